#pragma once
// Tells whether another copy of the program is running, through a lock file held for the whole
// run. A lock left by a copy that crashed is stale and is taken over.

#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

class SingleInstance {
public:
    // `name` is the lock file's name inside the user's runtime directory (the temporary
    // directory when there is none).
    explicit SingleInstance(const QString& name);
    // True when this process holds the lock: no other copy runs.
    bool IsOnlyInstance() const { return held_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

}  // namespace platform
