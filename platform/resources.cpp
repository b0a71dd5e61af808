#include "platform/resources.h"

namespace platform {

std::optional<QByteArray> LoadResource(std::span<const Resource> table, const QString& type,
                                       int id) {
    for (const Resource& r : table) {
        if (r.id == id && type == QLatin1String(r.type))
            return QByteArray(reinterpret_cast<const char*>(r.bytes.data()),
                              static_cast<qsizetype>(r.bytes.size()));
    }
    return std::nullopt;
}

}  // namespace platform
