#pragma once
// The program's own resources: raw data carried inside the executable.

#include "platform/resources.h"

#include <span>

namespace resources {

// Type "CUSTOM", id 101: the bitmap-to-GIF converter program.
inline constexpr int kConverterId = 101;
inline constexpr const char* kConverterType = "CUSTOM";

std::span<const platform::Resource> ProgramResources();

}  // namespace resources
