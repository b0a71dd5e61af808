#include "names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace b2g {

NameParts SplitName(std::string_view name) {
    NameParts parts;
    const std::size_t slash = name.rfind('/');
    const std::size_t lastStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.directory = std::string(name.substr(0, lastStart));
    const std::string_view last = name.substr(lastStart);
    const std::size_t dot = last.rfind('.');
    parts.base = std::string(last.substr(0, dot));
    if (dot != std::string_view::npos) parts.extension = std::string(last.substr(dot));
    parts.hasDirectory = !parts.directory.empty();
    parts.hasBase = !parts.base.empty();
    parts.hasExtension = !parts.extension.empty();
    parts.hasWildcard = last.find_first_of("*?") != std::string_view::npos;
    return parts;
}

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    // Iterative matching with one backtracking point, the last "*" seen.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> FindMatchingFiles(const std::string& directory, std::string_view pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(directory.empty() ? fs::path(".") : fs::path(directory), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !MatchesWildcard(pattern, name)) continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> FindFileIgnoringCase(const std::string& directory,
                                                std::string_view name) {
    namespace fs = std::filesystem;
    const fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
    std::error_code ec;
    if (fs::is_regular_file(folder / name, ec)) return std::string(name);
    const auto sameIgnoringCase = [name](std::string_view other) {
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(),
                          [](char a, char b) { return Lower(a) == Lower(b); });
    };
    std::optional<std::string> found;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!sameIgnoringCase(entry) || (found && *found <= entry)) continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError)) found = entry;
    }
    return found;
}

}  // namespace b2g
