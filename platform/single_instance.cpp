#include "platform/single_instance.h"

#include "platform/temp_dir.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

SingleInstance::SingleInstance(const QString& name) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = SystemTempDir();
    lock_ = std::make_unique<QLockFile>(QDir(dir).filePath(name));
    // The holder's pid is checked by tryLock, so a crashed holder's lock counts as stale at
    // once; no time-based staleness, since a long-running copy must keep its lock.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
}

}  // namespace platform
