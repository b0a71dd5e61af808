// Build tool: writes a file's bytes as a C++ array definition.
//   embed INPUT OUTPUT NAME  ->  extern const unsigned char NAME[]; extern const size_t NAME_size;
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: embed INPUT OUTPUT NAME\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "embed: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated from " << argv[1] << "; do not edit.\n#include <cstddef>\n"
        << "extern const unsigned char " << argv[3] << "[] = {";
    char buffer[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
        out << buffer;
    }
    out << "\n};\nextern const std::size_t " << argv[3] << "_size = " << bytes.size() << ";\n";
    return out.good() ? 0 : 1;
}
