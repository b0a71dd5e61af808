#pragma once
// Raw-data resources carried inside the executable, found by type name and numeric id.

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace platform {

struct Resource {
    const char* type;
    int id;
    std::span<const unsigned char> bytes;
};

// The bytes of the resource of that type and id in `table`, or nothing when there is none.
std::optional<QByteArray> LoadResource(std::span<const Resource> table, const QString& type,
                                       int id);

}  // namespace platform
