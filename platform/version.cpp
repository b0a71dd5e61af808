#include "platform/version.h"

#include "platform/version_info.h"

namespace platform {

VersionInfo ProgramVersion() {
    return {QStringLiteral(STONETRACE_PRODUCT_NAME), STONETRACE_VERSION_MAJOR,
            STONETRACE_VERSION_MINOR, STONETRACE_VERSION_REVISION};
}

}  // namespace platform
