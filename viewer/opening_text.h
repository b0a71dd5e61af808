#pragma once

// A renju opening as the window shows it: its name in the user's language, then its code
// ("Kagetsu (4D)"; in Chinese the Chinese name followed by the Japanese one players use
// everywhere, "花月 Kagetsu (4D)").

#include "rules/openings.h"

#include <QString>

#include <span>

namespace viewer {

// The opening's name in the user's language.
QString OpeningName(const rules::Opening& opening);

// The name and the code: "Kagetsu (4D)".
QString OpeningText(const rules::Opening& opening);

// The English names as the translation files list them (context "viewer::Opening"), 1D ... 13D
// then 1I ... 13I, for the test that keeps them in step with the rules' table.
std::span<const char* const> OpeningNamesToTranslate();

}  // namespace viewer
