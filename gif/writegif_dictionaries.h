// The LZW string tables the GIF writer can use. All of them map a (prefix code, colour index)
// pair to the code of that string and therefore give exactly the same codes; they differ only in
// speed and memory. writegif picks one by colour depth; the benchmark and the tests can force
// any of them through writegifWithTable.
#pragma once

#include "writegif.h"

namespace gif {

enum class StringTable {
    kAutomatic,   // what writegif uses: kTwoColours for 1 bit, kWindow for 8 bits, else kColumns
    kTwoColours,  // for 1 bit only (else kColumns): kColumns plus every code's grandchildren,
                  // so that two pixels take one lookup
    kColumns,     // a child code for every (code, colour) pair, 4096 x 2^bits 16-bit entries,
                  // colour-major
    kDirect,      // the same, code-major
    kMultiplicativeHash,  // 16,384 slots of 32 bits, multiplicative hash, linear probing
    kPrimeHash,           // 6,007 slots of 5 bytes, hash (129 c + 4 prefix) mod 6007, step c + 1
    kWindow,  // for 8 bits only (else kColumns): the roots' children direct (256 x 256), every
              // other code's in a tagged colour-major window of 512 codes, the few that find
              // their entry taken in a hash
};

int writegifWithTable(StringTable table, Output& output, const GifOptions& options,
                      std::span<std::uint8_t> pixelRow, const RowSource& rowSource);

}  // namespace gif
