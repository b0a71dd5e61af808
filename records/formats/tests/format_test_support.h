#pragma once
// What the record format tests share: reading fixtures, naming points, and the truncation check
// every reader must pass.

#include "records/read_result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace records {
inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << '(' << p.column << ',' << p.row << ')';
}
}  // namespace records

namespace formattest {

inline QByteArray Fixture(const QString& relative) {
    QFile file(QStringLiteral(STONETRACE_TESTDATA_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot open " << relative.toStdString();
    return file.readAll();
}

inline records::Point P(int column, int row) {
    return records::Point{static_cast<double>(column), static_cast<double>(row)};
}

// The points of the moves, in order (passes as (-1,-1)).
inline std::vector<records::Point> Points(const records::Game& game) {
    std::vector<records::Point> out;
    for (const records::Move& m : game.moves) out.push_back(m.at.value_or(P(-1, -1)));
    return out;
}

inline std::string Str(const QString& s) { return s.toStdString(); }

// Every prefix of `bytes` reads as an error with a problem text or as a game whose moves begin
// the whole file's moves.
inline void ExpectEveryTruncationSafe(
    const QByteArray& bytes, const std::function<records::ParseResult(QByteArrayView)>& read) {
    const auto whole = read(bytes);
    ASSERT_TRUE(whole) << Str(whole.error().where) << ' ' << Str(whole.error().problem);
    const std::vector<records::Point> all = Points(whole.value());
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so that reading past them is seen by the sanitizers.
        const QByteArray prefix = bytes.first(n);
        const auto result = read(prefix);
        if (!result) {
            EXPECT_FALSE(result.error().problem.isEmpty()) << n;
            continue;
        }
        const std::vector<records::Point> got = Points(result.value());
        ASSERT_LE(got.size(), all.size()) << n;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin())) << n;
    }
}

}  // namespace formattest
