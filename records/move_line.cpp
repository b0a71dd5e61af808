#include "records/move_line.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace records {

std::optional<QStringList> SplitMoveLine(QStringView line) {
    if (line.count(u' ') >= kMaxMoves) return std::nullopt;
    QStringList tokens;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != u' ') continue;
        tokens << line.sliced(start, i - start).toString();
        start = i + 1;
    }
    tokens << line.sliced(start).toString();
    return tokens;
}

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

std::optional<Point> TokenPoint(QStringView token) {
    if (token.isEmpty()) return std::nullopt;
    const int column = static_cast<int>(token[0].unicode()) - 'A';
    const auto row = ParseLenientNumber(token.mid(1));
    if (!row || !std::isfinite(*row)) return std::nullopt;
    // Row number r lies 15 - r lines below the top line.
    return Point{static_cast<double>(column), kStandardBoard.rows - *row};
}

Game GameFromTokens(const QStringList& tokens) {
    Game game;
    game.moves.reserve(static_cast<std::size_t>(tokens.size()));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        Move move;
        move.at = TokenPoint(tokens[i]);
        move.stone = AlternatingStone(static_cast<std::size_t>(i));
        game.moves.push_back(std::move(move));
    }
    return game;
}

}  // namespace records
