#include "viewer/opening_text.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <array>
#include <string>

namespace viewer {

namespace {

// The names lupdate reads into the translation files; the Chinese translations carry the Chinese
// name and the Japanese one.
constexpr std::array<const char*, 26> kNames{
    QT_TRANSLATE_NOOP("viewer::Opening", "Kansei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Keigetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Sosei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Kagetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Zangetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Ugetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Kinsei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Shogetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Kyugetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Shingetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Zuisei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Sangetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Yusei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Chosei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Kyogetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Kosei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Suigetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Ryusei"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Ungetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Hogetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Rangetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Gingetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Myojo"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Shagetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Meigetsu"),
    QT_TRANSLATE_NOOP("viewer::Opening", "Suisei"),
};

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QString OpeningName(const rules::Opening& opening) {
    const std::string name(opening.name);
    return QCoreApplication::translate("viewer::Opening", name.c_str());
}

QString OpeningText(const rules::Opening& opening) {
    return QStringLiteral("%1 (%2)").arg(OpeningName(opening), FromView(opening.code));
}

std::span<const char* const> OpeningNamesToTranslate() { return kNames; }

}  // namespace viewer
