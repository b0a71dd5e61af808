#include "exporter/naming.h"

#include "exporter/lines.h"
#include "exporter/terminal_text.h"
#include "records/formats/record_format.h"
#include "translations/translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace exporter {

namespace {

// The path without the record's extension (the last one: "a.b.psq" gives "a.b").
QString WithoutExtension(const QString& path) {
    // A name with a dot after its first character has what follows its last dot as its suffix;
    // QFileInfo, which the rest go to, says the same at many times the cost.
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > slash + 1) return path.left(dot);
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}

// Whether `path` is absolute and as QDir::cleanPath leaves it: no empty, "." or ".." part and no
// "/" at the end (but the root's).
bool IsCleanAbsolute(const QString& path) {
    if (!path.startsWith(u'/')) return false;
    if (path.size() == 1) return true;
    if (path.endsWith(u'/')) return false;
    qsizetype start = 1;  // the part after each "/"
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/') continue;
        const qsizetype length = i - start;
        if (length == 0 || (length == 1 && path[start] == u'.') ||
            (length == 2 && path[start] == u'.' && path[start + 1] == u'.'))
            return false;
        start = i + 1;
    }
    return true;
}

// Where a stem points, for comparing stems: the same text for the same place. (The stems of a
// directory's records are clean absolute paths already, as a rule.)
QString Key(const QString& stem) {
    if (IsCleanAbsolute(stem)) return stem;
    return QDir::cleanPath(QFileInfo(stem).absoluteFilePath());
}

// What an export adds to a record's stem in the names of its files, in this order, each number
// from 1: "-<game>" for a game of a database, "-line-<line>" for a line of --all-lines,
// "-<diagram>" for a diagram of a series.
struct Additions {
    bool lines = false;
    bool diagrams = true;
};

// The length of the addition "-" and a number from 1 ("-[1-9][0-9]*") that `text` ends in, after
// `before` ("-line" for a line's); 0 when it ends in none.
qsizetype NumberAddition(const QString& text, QStringView before = {}) {
    qsizetype i = text.size();
    while (i > 0 && text[i - 1] >= u'0' && text[i - 1] <= u'9') --i;
    if (i == text.size() || text[i] == u'0' || i == 0 || text[i - 1] != u'-') return 0;
    const qsizetype start = i - 1 - before.size();
    if (start <= 0 || QStringView(text).mid(start, before.size()) != before) return 0;
    return text.size() - start;
}

// Given a stem, the stems it may have been made from by `additions` (none when it does not end
// in one), each once.
QStringList StemsItMayExtend(const QString& key, Additions additions) {
    // Most keys end in no addition at all, and then extend nothing: no list is made for them.
    if (NumberAddition(key) == 0 &&
        (!additions.lines || NumberAddition(key, kLineAddition.chopped(1)) == 0))
        return {};
    QStringList stems{key};
    // From the last addition to the first: each may be there or not.
    const auto strip = [&stems](QStringView before) {
        const qsizetype count = stems.size();
        for (qsizetype i = 0; i < count; ++i)
            if (const qsizetype length = NumberAddition(stems[i], before); length > 0)
                stems << stems[i].chopped(length);
    };
    if (additions.diagrams) strip({});
    if (additions.lines) strip(kLineAddition.chopped(1));
    strip({});
    stems.removeFirst();
    stems.removeDuplicates();
    return stems;
}

// Gives every record of the plan files of its own, decided by the names alone, so the same
// inputs give the same files whatever order the records are drawn in. A record keeps its
// extension in its files' names (game.psq.png) when another record has the same stem
// (game.psq and game.sgf), and when its stem is another record's stem with what a database or a
// series adds to it (g-1.psq beside g.rif, whose games are g-1, g-2, ...). A line of
// --all-lines needs no such care between two records: every name of the run then holds exactly
// one "-line-<n>", after the stem and the game, so two records' names meet only where their
// stems differ by a game's number. It does where the export writes records (sgf, psq) and the
// run's records are files of that type: a record keeps its extension when what it writes could
// be named like one of them (a.sgf's lines a-line-1.psq, a-line-2.psq beside the record
// a-line-2.psq; a database db.rif's games beside db-2.psq), so that nothing it writes falls on a
// record being exported. That is repeated until no name is taken twice. Records that still share
// a stem (the same relative path below two directories mirrored into one --export-dir, or one
// record given twice) are kept apart by exporting the first in the plan and refusing the others
// (RecordJob::sharesPicturesWith).
void KeepApart(std::vector<RecordJob>& jobs, const ExportOptions& options) {
    // Between two records' stems: a database's game and a series' diagram.
    constexpr Additions kBetweenRecords{};
    // The records of the run whose files the export's could be named as: the stems that would
    // give such a file's name (its name without the extension, and that without what the export
    // adds), each with its record.
    QMultiHash<QString, std::size_t> recordFileStems;
    if (options.record != RecordExport::None) {
        const QString extension = u'.' + WrittenExtension(options);
        const Additions written{.lines = options.allLines, .diagrams = false};
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (!jobs[i].record.endsWith(extension)) continue;
            const QString file = Key(jobs[i].record.chopped(extension.size()));
            recordFileStems.insert(file, i);
            for (const QString& stem : StemsItMayExtend(file, written))
                recordFileStems.insert(stem, i);
        }
    }
    // Whether what the record `i` writes under the stem `key` could fall on another record.
    const auto namesARecordFile = [&recordFileStems](const QString& key, std::size_t i) {
        for (auto it = recordFileStems.constFind(key);
             it != recordFileStems.cend() && it.key() == key; ++it)
            if (*it != i) return true;
        return false;
    };
    // Each stem's key, made once (it is most of the work) and again only when the stem grows.
    std::vector<QString> keys(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].exactOutput.isEmpty()) keys[i] = Key(jobs[i].outputStem);
    // What each key may extend, the same for as long as the key is.
    std::vector<QStringList> extends(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i)
        extends[i] = StemsItMayExtend(keys[i], kBetweenRecords);
    std::vector<bool> extended(jobs.size(), false);
    bool grewAny = false;
    for (bool changed = true; changed;) {
        changed = false;
        QHash<QString, int> uses;
        uses.reserve(qsizetype(jobs.size()));
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].exactOutput.isEmpty()) ++uses[keys[i]];
        std::vector<std::size_t> grown;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            RecordJob& job = jobs[i];
            if (!job.exactOutput.isEmpty() || extended[i]) continue;
            bool clash = uses.value(keys[i]) > 1;
            for (const QString& shorter : extends[i]) clash = clash || uses.contains(shorter);
            clash = clash || namesARecordFile(keys[i], i);
            if (!clash) continue;
            job.outputStem += u'.' + QFileInfo(job.record).suffix();
            extended[i] = true;
            changed = true;
            grown.push_back(i);
        }
        grewAny = grewAny || changed;
        // The keys change after the pass, which counted every stem as it was.
        for (const std::size_t i : grown) {
            keys[i] = Key(jobs[i].outputStem);
            extends[i] = StemsItMayExtend(keys[i], kBetweenRecords);
        }
    }
    // No name was taken twice, nor extended by another's additions, in the one pass: none is.
    if (!grewAny) return;
    // What is still taken twice after that: the first record in the plan keeps the name.
    QHash<QString, std::size_t> first;
    first.reserve(qsizetype(jobs.size()));
    for (std::size_t i = jobs.size(); i-- > 0;)
        if (jobs[i].exactOutput.isEmpty()) first[keys[i]] = i;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        RecordJob& job = jobs[i];
        if (!job.exactOutput.isEmpty()) continue;
        if (const std::size_t j = first.value(keys[i]); j != i) {
            job.sharesPicturesWith = jobs[j].record;
            continue;
        }
        // Left only by an extension that itself ends in such an addition (a record named
        // "g.rif-2" on the command line).
        for (const QString& shorter : extends[i]) {
            if (const auto it = first.constFind(shorter); it != first.cend()) {
                job.sharesPicturesWith = jobs[*it].record;
                break;
            }
        }
    }
}

// How deep below a directory given records are looked for: deeper than any real tree, short of
// what a loop of bind mounts would make.
constexpr int kDeepestDirectory = 64;

// A name's extension, compared as HasAnyRecordExtension compares it: on the bytes after the last
// dot, so a name that is no valid text is told too.
bool HasRecordExtensionBytes(QByteArrayView name) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0) return false;
    return records::HasAnyRecordExtension(QStringLiteral("x.") +
                                          QString::fromLatin1(name.sliced(dot + 1)));
}

// Every regular file (or link to one) with a record extension below the directory `dir`, its
// hidden files and subdirectories too (a link to a directory is not followed), into `found`.
// Nothing is left out unsaid: a directory that cannot be read, and a record whose path is no
// valid text (a name of bytes that Qt's paths cannot hold), each add a sentence to `problems`.
void FindRecords(const QByteArray& dir, int depth, QStringList& found,
                 std::vector<QString>& problems) {
    DIR* d = ::opendir(dir.constData());
    if (!d) {
        problems.push_back(
            translations::Translate("exporter", "%1 cannot be read: %2.")
                .arg(ShowFileName(dir), QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    std::vector<QByteArray> subdirectories;
    // Each entry's path is made in one buffer, after the directory's.
    QByteArray path = dir.endsWith('/') ? dir : dir + '/';
    const qsizetype dirLength = path.size();
    errno = 0;
    while (const dirent* entry = ::readdir(d)) {
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..") continue;
        path.truncate(dirLength);
        path.append(name);
        // The entry's type as the directory gives it (most file systems do), else as lstat
        // says: a look at each of thousands of records would be most of the search's time.
        struct stat st {};
        if (entry->d_type == DT_DIR) {
            subdirectories.push_back(path);
            continue;
        }
        if (entry->d_type == DT_REG) {
            if (!HasRecordExtensionBytes(name)) continue;
        } else {
            if (::lstat(path.constData(), &st) != 0) continue;  // gone meanwhile
            if (S_ISDIR(st.st_mode)) {
                subdirectories.push_back(path);
                continue;
            }
            if (!HasRecordExtensionBytes(name)) continue;
            if (S_ISLNK(st.st_mode) && (::stat(path.constData(), &st) != 0)) continue;
            if (!S_ISREG(st.st_mode)) continue;
        }
        // A name of ASCII alone (nearly every one) is the same text in every encoding; any
        // other must come back as the same bytes.
        const bool ascii = std::all_of(path.cbegin(), path.cend(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const QString text = ascii ? QString::fromLatin1(path) : QFile::decodeName(path);
        if (!ascii && QFile::encodeName(text) != path) {
            problems.push_back(
                translations::Translate(
                    "exporter", "%1 is not exported: its name is not valid UTF-8; rename it.")
                    .arg(ShowFileName(path)));
            continue;
        }
        found << (IsCleanAbsolute(text) ? text : QDir::cleanPath(text));
    }
    ::closedir(d);
    for (const QByteArray& sub : subdirectories) {
        if (depth + 1 >= kDeepestDirectory) {
            problems.push_back(translations::Translate("exporter",
                                                       "%1 is not searched: it lies more than %2 "
                                                       "directories deep.")
                                   .arg(ShowFileName(sub))
                                   .arg(kDeepestDirectory));
            continue;
        }
        FindRecords(sub, depth + 1, found, problems);
    }
}

// The path below `prefix` without its extension, where WithoutExtension would find it by the
// last dot alone; nothing when the path lies elsewhere or needs a closer look.
std::optional<QStringView> PlainStem(const QString& path, const QString& prefix) {
    if (!path.startsWith(prefix)) return std::nullopt;
    const QStringView below = QStringView(path).mid(prefix.size());
    const qsizetype slash = below.lastIndexOf(u'/');
    const qsizetype dot = below.lastIndexOf(u'.');
    if (dot <= slash + 1) return std::nullopt;
    return below.left(dot);
}

// Sorts the paths as QString's order does. They share the searched directory's path in front,
// which is left out of the comparisons, and are sorted as views, which move without touching
// the strings' reference counts: the sort of thousands of records was a fifth of the plan.
void SortPaths(QStringList& paths) {
    if (paths.size() < 2) return;
    qsizetype common = paths.front().size();
    for (const QString& path : paths) {
        common = std::min(common, path.size());
        qsizetype i = 0;
        while (i < common && path[i] == paths.front()[i]) ++i;
        common = i;
    }
    struct Entry {
        QStringView rest;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        entries.push_back({QStringView(paths[i]).mid(common), i});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.rest < b.rest; });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const Entry& entry : entries) sorted.push_back(paths[entry.index]);
    paths.swap(sorted);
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
        const std::size_t problemsBefore = plan.unreadable.size();
        FindRecords(QFile::encodeName(input), 0, found, plan.unreadable);
        SortPaths(found);
        if (found.isEmpty() && plan.unreadable.size() == problemsBefore)
            plan.emptyDirectories << input;
        plan.jobs.reserve(plan.jobs.size() + std::size_t(found.size()));
        const QDir base(input);
        // The paths found begin with the directory as cleaned; what follows is the path below
        // it, which QDir would work out at length for each of them.
        QString prefix = QDir::cleanPath(input);
        if (!prefix.endsWith(u'/')) prefix += u'/';
        for (const QString& path : found) {
            RecordJob job;
            job.record = path;
            if (options.dir.isEmpty()) {
                job.outputStem = WithoutExtension(path);
            } else if (const std::optional<QStringView> stem = PlainStem(path, prefix)) {
                // Made in one piece: the folder, then the path below the directory without its
                // extension.
                job.outputStem.reserve(options.dir.size() + 1 + stem->size());
                job.outputStem.append(options.dir).append(u'/').append(*stem);
            } else {
                const QString below =
                    path.startsWith(prefix) ? path.mid(prefix.size()) : base.relativeFilePath(path);
                job.outputStem = options.dir + u'/' + WithoutExtension(below);
            }
            plan.jobs.push_back(std::move(job));
        }
    }

    // A record given twice (a file and a directory that holds it) is exported once. One input
    // gives every record once.
    QSet<QString> seen;
    if (options.inputs.size() > 1)
        std::erase_if(plan.jobs, [&](const RecordJob& job) {
            const QString key = Key(job.record);
            if (seen.contains(key)) return true;
            seen.insert(key);
            return false;
        });
    KeepApart(plan.jobs, options);
    return plan;
}

namespace {

std::optional<QPair<quint64, quint64>> FileId(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return QPair<quint64, quint64>(quint64(st.st_dev), quint64(st.st_ino));
}

}  // namespace

QString RecordFiles::RecordAt(const QString& path) const {
    if (jobs_.empty()) return {};
    const auto id = FileId(path);
    if (!id) return {};
    // Nothing has been replaced before the first name that exists is asked about, so the
    // records are as they were at the start.
    std::call_once(looked_, [this] {
        for (const RecordJob& job : jobs_)
            if (const auto record = FileId(job.record)) records_.insert(*record, job.record);
    });
    return records_.value(*id);
}

QString WrittenExtension(const ExportOptions& options) {
    switch (options.record) {
        case RecordExport::Sgf: return QStringLiteral("sgf");
        case RecordExport::Psq: return QStringLiteral("psq");
        case RecordExport::None: break;
    }
    return TypeName(options.type);
}

QString OutputPath(const RecordJob& job, const QString& gameSuffix, const QString& pictureSuffix,
                   PictureType type) {
    return OutputPath(job, gameSuffix, pictureSuffix, TypeName(type));
}

QString OutputPath(const RecordJob& job, const QString& gameSuffix, const QString& pictureSuffix,
                   const QString& extension) {
    const QString added = gameSuffix + pictureSuffix;
    if (!job.exactOutput.isEmpty()) {
        if (added.isEmpty()) return job.exactOutput;
        const QFileInfo info(job.exactOutput);
        const QString suffix = info.suffix();
        if (suffix.isEmpty() || info.fileName() == u'.' + suffix) return job.exactOutput + added;
        return job.exactOutput.left(job.exactOutput.size() - suffix.size() - 1) + added + u'.' +
               suffix;
    }
    return job.outputStem + added + u'.' + extension;
}

}  // namespace exporter
