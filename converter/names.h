// File names of the converter: splitting a name into directory, base name and extension, and the
// wildcard search for input files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace b2g {

struct NameParts {
    std::string directory;  // up to and including the last "/", empty when there is none
    std::string base;       // the last component without its extension
    std::string extension;  // from the last dot of the last component on, the dot included
    bool hasDirectory = false;
    bool hasBase = false;
    bool hasExtension = false;
    bool hasWildcard = false;  // "*" or "?" in the base name or the extension

    std::string Joined() const { return directory + base + extension; }
};

NameParts SplitName(std::string_view name);

// "*" matches any run of characters (dots included), "?" any one character; letters match
// regardless of case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// Names of the ordinary files in `directory` (the current directory when empty) that match
// `pattern`, sorted by name. Hidden files (a leading dot) and directories are left out; links
// count as the file they lead to.
std::vector<std::string> FindMatchingFiles(const std::string& directory, std::string_view pattern);

// The ordinary file in `directory` (the current directory when empty) called `name`, as the file
// system spells it: `name` itself when it exists as spelt, else the first in name order of the
// files whose names equal it regardless of case; nothing when there is none. Links count as
// the file they lead to.
std::optional<std::string> FindFileIgnoringCase(const std::string& directory,
                                                std::string_view name);

}  // namespace b2g
