#pragma once
// Which lines of a record's tree a command line asks for (--line=N, --all-lines), for the export
// and for --info alike, and what a line adds to the name of its file.

#include "base/result.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace exporter {

// What the file of a line adds to the record's name under --all-lines: this and the line's
// number from 1 ("-line-2").
inline constexpr QStringView kLineAddition = u"-line-";
QString LineSuffix(std::size_t line);

// The lines wanted of a tree of `count` lines (1: the main line, the others numbered in the
// order their last moves come in the record): line `line` alone, or every line with `all`. A
// line the tree lacks is a failure, as the end of a sentence ("has no line 4; its tree has 3
// lines").
base::Result<std::vector<std::size_t>, QString> LinesWanted(std::size_t count, int line, bool all);

}  // namespace exporter
