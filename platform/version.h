#pragma once
// The program's own version information: product name and version numbers.

#include <QString>

namespace platform {

struct VersionInfo {
    QString productName;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

VersionInfo ProgramVersion();

}  // namespace platform
