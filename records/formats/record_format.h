#pragma once
// Which format a record file is in, from its first bytes and its name.

#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace records {

enum class RecordFormat { Grd, Psq, Sgf, RenLib, Rif };

// How many bytes of a file DetectFormat needs to see at most.
inline constexpr qsizetype kFormatHeadSize = 4096;

// The content decides first: "Piskvorky " at the start is a Gomocup .psq record; "(" then ";"
// (after a byte order mark and blanks) SGF; 0xFF "RenLib" 0xFF a RenLib library; an XML document
// whose root is <database> a renju.net database. Then the name's extension, in any case: .psq,
// .sgf, .lib, .rif, .grd. A name that says none of these still gives a RenLib library when the
// first byte is 0x78 (the H8 node that header-less libraries start with): that byte alone, "x",
// begins too many texts to outweigh the name. Nothing when neither content nor name says.
// `head` is the start of the file, up to kFormatHeadSize bytes.
std::optional<RecordFormat> DetectFormat(QByteArrayView head, QStringView fileName);

}  // namespace records
