#include "board/geometry.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace board {

std::optional<double> ParseLenientNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) -> char16_t { return k < n ? text[k].unicode() : u'\0'; };
    auto isDigit = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9'; };

    while (at(i) == u' ' || at(i) == u'\t') ++i;
    std::string ascii;
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-') ascii += '-';
        ++i;
    }
    bool digits = false;
    while (isDigit(i)) {
        ascii += static_cast<char>(at(i++));
        digits = true;
    }
    if (at(i) == u'.') {
        ascii += '.';
        ++i;
        while (isDigit(i)) {
            ascii += static_cast<char>(at(i++));
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    if (at(i) == u'e' || at(i) == u'E') {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (at(k) == u'+' || at(k) == u'-') exponent += static_cast<char>(at(k++));
        if (isDigit(k)) {
            while (isDigit(k)) exponent += static_cast<char>(at(k++));
            ascii += exponent;
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small zero, as a plain conversion would.
        const bool negative = ascii.front() == '-';
        const auto e = ascii.find('e');
        const bool tiny = e != std::string::npos && ascii[e + 1] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<int> ToPixel(double value) {
    // Keep well inside int so that offsets such as "x - w/2 + 1" cannot overflow.
    constexpr double kLimit = 1 << 30;
    if (!std::isfinite(value) || std::fabs(value) > kLimit) return std::nullopt;
    return static_cast<int>(std::floor(value + 0.5));
}

std::optional<QPoint> StoneCentre(QStringView token) {
    if (token.isEmpty()) return std::nullopt;
    const int column = static_cast<int>(token[0].unicode()) - 'A';
    const auto row = ParseLenientNumber(token.mid(1));
    if (!row) return std::nullopt;
    const auto x = ToPixel(BoardGeometry::ColumnX(column));
    const auto y = ToPixel(BoardGeometry::RowY(*row));
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

}  // namespace board
