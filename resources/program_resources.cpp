#include "resources/program_resources.h"

#include <cstddef>

extern const unsigned char kConverterBytes[];
extern const std::size_t kConverterBytes_size;

namespace resources {

std::span<const platform::Resource> ProgramResources() {
    static const platform::Resource table[] = {
        {kConverterType, kConverterId, {kConverterBytes, kConverterBytes_size}},
    };
    return table;
}

}  // namespace resources
