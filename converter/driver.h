// The converter's run: arguments, names, the wildcard search and one conversion per matching
// input file.
#pragma once

#include "bitmap_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace b2g {

// Runs the converter on its arguments (without the program name). Returns the failure that
// ended the run, or nothing when every conversion succeeded. All files are closed on return.
std::optional<Failure> Run(const std::vector<std::string>& arguments);

}  // namespace b2g
