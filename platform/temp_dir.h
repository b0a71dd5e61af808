#pragma once
// A private temporary directory (mode 0700) inside the system's temporary directory, made when
// the program starts and removed with everything in it when the program ends. Files written
// there under fixed names cannot be planted or swapped by another user.

#include <QString>

namespace platform {

class PrivateTempDir {
public:
    PrivateTempDir();
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    // The directory ending with "/", or empty when it could not be made.
    const QString& Path() const { return path_; }

private:
    QString path_;
};

}  // namespace platform
