#include "driver.h"

#include "names.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace b2g {

namespace {

constexpr std::size_t kMaxOptionText = 8;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

Failure CantOpen(const std::string& path) { return Failure{"Can't open", path}; }

// True when writing to outputPath would destroy a file that must stay: the input itself (under
// any name) or another bitmap, as when a shell hands over "*.bmp" expanded into two names.
bool OutputWouldDestroyInput(const std::string& inputPath, const std::string& outputPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(inputPath, outputPath, ec) && !ec) return true;
    if (!fs::is_regular_file(outputPath, ec)) return false;
    const File existing(std::fopen(outputPath.c_str(), "rb"));
    if (!existing) return false;
    char magic[2];
    return std::fread(magic, 1, 2, existing.get()) == 2 && magic[0] == 'B' && magic[1] == 'M';
}

std::optional<Failure> ConvertFile(const std::string& inputPath, const std::string& outputPath,
                                   const std::string& optionText) {
    const File input(std::fopen(inputPath.c_str(), "rb"));
    if (!input) return CantOpen(inputPath);
    std::setvbuf(input.get(), nullptr, _IONBF, 0);  // rows are read in large chunks anyway

    if (OutputWouldDestroyInput(inputPath, outputPath)) return CantOpen(outputPath);
    File output(std::fopen(outputPath.c_str(), "wb"));
    if (!output) return CantOpen(outputPath);
    std::setvbuf(output.get(), nullptr, _IONBF, 0);  // the GIF writer buffers its output itself

    gif::FileOutput gifOutput(output.get());
    if (auto failure = ConvertBitmap(input.get(), gifOutput, optionText)) return failure;
    if (std::fclose(output.release()) != 0)
        return Failure{"writegif: error", std::to_string(gif::kWriteFailed)};
    return std::nullopt;
}

}  // namespace

std::optional<Failure> Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Failure{"Give input file name!", ""};
    if (arguments.size() > 3) return Failure{"Too many arguments", ""};

    // The first argument without a leading "-" names the input, any later one the output (the
    // last one wins); an argument with "-" is the option, the last one winning.
    std::string inputName, outputName, optionText;
    bool haveInput = false;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && argument[0] == '-')
            optionText = argument.substr(1, kMaxOptionText);
        else if (!haveInput) {
            inputName = argument;
            haveInput = true;
        } else
            outputName = argument;
    }

    NameParts input = SplitName(inputName);
    if (!input.hasExtension) {
        input.extension = ".bmp";
        inputName += ".bmp";
    } else if (input.extension == ".") {
        input.extension = ".bmp";
        inputName += "bmp";
    }
    input.hasExtension = true;

    const NameParts output = SplitName(outputName);
    if (output.hasWildcard) return Failure{"Wildcards not allowed in output filespec", ""};

    std::vector<std::string> matches;
    if (input.hasWildcard) {
        matches = FindMatchingFiles(input.directory, input.base + input.extension);
    } else {
        std::error_code ec;
        if (std::filesystem::is_regular_file(inputName, ec))
            matches.push_back(input.base + input.extension);
    }
    if (matches.empty()) return CantOpen(inputName);

    for (const std::string& match : matches) {
        // The output is named after the matching file's name up to its first dot, and goes to
        // the output's directory, the current one when the output names none.
        const std::string base = match.substr(0, match.find('.'));
        const std::string outputPath = output.directory + (output.hasBase ? output.base : base) +
                                       (output.hasExtension ? output.extension : ".gif");
        if (auto failure = ConvertFile(input.directory + match, outputPath, optionText))
            return failure;
    }
    return std::nullopt;
}

}  // namespace b2g
