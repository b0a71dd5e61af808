#pragma once
// Lines the program prints on its standard streams, in the local encoding.

#include <QString>

#include <cstdio>

namespace viewer {

// `text` with a newline when it has none, flushed at once.
void PrintLine(std::FILE* stream, const QString& text);
// "stonetrace: TEXT" on standard error.
void Complain(const QString& text);

}  // namespace viewer
