#include "output/safe_write.h"

#include "platform/safe_file.h"
#include "translations/translate.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace output {

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes, Replace replace) {
    const QFileInfo target(path);
    const auto write = [&] {
        return platform::ReplaceFileContents(
            target.absoluteFilePath(), bytes,
            replace == Replace::Never ? platform::Existing::Keep : platform::Existing::Replace);
    };
    // The directories above the file are made when the write finds them missing, not looked
    // for first: making a directory that exists takes its parent's lock, for which the writers
    // of a batch would queue at every picture.
    platform::ReplaceResult written = write();
    if (written.status == platform::ReplaceStatus::Failed &&
        (written.errorNumber == ENOENT || written.errorNumber == ENOTDIR)) {
        if (!QDir().mkpath(target.absolutePath())) return {WriteOutcome::DirectoryNotMade, {}};
        written = write();
    }
    switch (written.status) {
        case platform::ReplaceStatus::Replaced: return {WriteOutcome::Written, {}};
        case platform::ReplaceStatus::Exists: return {WriteOutcome::Exists, {}};
        case platform::ReplaceStatus::NotRegularFile:
            return {target.isDir() ? WriteOutcome::IsDirectory : WriteOutcome::NotRegularFile, {}};
        case platform::ReplaceStatus::Failed: break;
    }
    return {WriteOutcome::Failed, written.reason};
}

QString DescribeWriteProblem(const WriteResult& result) {
    switch (result.outcome) {
        case WriteOutcome::Written: return {};
        case WriteOutcome::Exists: return translations::Translate("output", "exists already");
        case WriteOutcome::IsDirectory: return translations::Translate("output", "is a directory");
        case WriteOutcome::NotRegularFile:
            return translations::Translate("output", "is not a regular file");
        case WriteOutcome::DirectoryNotMade:
            return translations::Translate("output",
                                           "cannot be written: its directory cannot be made");
        case WriteOutcome::NotMade: return result.reason;
        case WriteOutcome::Failed: break;
    }
    return translations::Translate("output", "cannot be written: %1").arg(result.reason);
}

}  // namespace output
