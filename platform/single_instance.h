#pragma once
// Tells whether another copy of the program is running, through a lock file held for the whole
// run. A lock left by a copy that crashed is stale and is taken over.

#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

// The user's private runtime directory: XDG_RUNTIME_DIR when it is the user's own with mode
// 0700, else the private fallback Qt makes (/tmp/runtime-USER, mode 0700); empty when there is
// none. Files there are the user's alone.
QString UserRuntimeDirectory();

class SingleInstance {
public:
    enum class State {
        Held,           // this process holds the lock: no other copy runs
        HeldElsewhere,  // another running copy holds it
        Unavailable,    // the lock file cannot be made (e.g. a read-only directory, or no
                        // private runtime directory at all)
    };

    // `name` is the lock file's name inside `directory`; an empty directory means the user's
    // runtime directory. Without one the lock is Unavailable: a directory other users may
    // write is never used, since a lock file planted there would hold off every start.
    explicit SingleInstance(const QString& name, const QString& directory = {});
    // True when this process holds the lock: no other copy runs.
    bool IsOnlyInstance() const { return state_ == State::Held; }
    State state() const { return state_; }
    // The lock file's path, for messages; only the name when there is no directory for it.
    QString Path() const;
    // Why the lock is Unavailable, in a few words ("permission denied").
    QString Reason() const { return reason_; }

private:
    std::unique_ptr<QLockFile> lock_;
    QString path_;
    State state_ = State::Unavailable;
    QString reason_;
};

}  // namespace platform
