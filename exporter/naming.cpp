#include "exporter/naming.h"

#include "exporter/record_source.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace exporter {

namespace {

// The path without the record's extension (the last one: "a.b.psq" gives "a.b").
QString WithoutExtension(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}

}  // namespace

RecordPlan PlanRecords(const ExportOptions& options) {
    RecordPlan plan;
    for (const QString& input : options.inputs) {
        const QFileInfo info(input);
        if (!info.isDir()) {
            RecordJob job;
            job.record = input;
            job.exactOutput = options.filename;
            const QString stem = WithoutExtension(info.fileName());
            job.outputStem = options.dir.isEmpty() ? info.absolutePath() + u'/' + stem
                                                   : options.dir + u'/' + stem;
            plan.jobs.push_back(job);
            continue;
        }
        QStringList found;
        QDirIterator it(input, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (HasRecordExtension(path)) found << QDir::cleanPath(path);
        }
        std::sort(found.begin(), found.end());
        if (found.isEmpty()) plan.emptyDirectories << input;
        const QDir base(input);
        for (const QString& path : found) {
            RecordJob job;
            job.record = path;
            job.outputStem =
                options.dir.isEmpty()
                    ? WithoutExtension(path)
                    : options.dir + u'/' + WithoutExtension(base.relativeFilePath(path));
            plan.jobs.push_back(job);
        }
    }

    QHash<QString, int> uses;
    for (const RecordJob& job : plan.jobs) ++uses[job.outputStem];
    for (RecordJob& job : plan.jobs) {
        if (job.exactOutput.isEmpty() && uses[job.outputStem] > 1)
            job.outputStem += u'.' + QFileInfo(job.record).suffix();
    }
    return plan;
}

QString OutputPath(const RecordJob& job, const QString& gameSuffix, const QString& pictureSuffix,
                   PictureType type) {
    const QString added = gameSuffix + pictureSuffix;
    if (!job.exactOutput.isEmpty()) {
        if (added.isEmpty()) return job.exactOutput;
        const QFileInfo info(job.exactOutput);
        const QString suffix = info.suffix();
        if (suffix.isEmpty() || info.fileName() == u'.' + suffix) return job.exactOutput + added;
        return job.exactOutput.left(job.exactOutput.size() - suffix.size() - 1) + added + u'.' +
               suffix;
    }
    return job.outputStem + added + u'.' + TypeName(type);
}

}  // namespace exporter
