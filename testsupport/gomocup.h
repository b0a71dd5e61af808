#pragma once
// Turns the Gomocup game records of testdata/gomocup (.psq: a header line, then one line
// "x,y,time_ms" per move, then free lines) into our record form: the .psq lines kept as free
// lines, then a last line of tokens such as H8 (column letter A ... O for x = 1 ... 15, row number
// 16 - y). Header-only, for tests and benchmarks.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace gomocup {

// The folder of the real Gomocup .psq files kept in the repository (testdata/gomocup).
inline QString FixtureDir() { return QStringLiteral(STONETRACE_TESTDATA_DIR "/gomocup"); }

inline QStringList PsqFiles(const QString& dir) {
    QStringList out;
    for (const QString& name :
         QDir(dir).entryList({QStringLiteral("*.psq")}, QDir::Files, QDir::Name))
        out << dir + u'/' + name;
    return out;
}

struct Game {
    QByteArray psq;      // the file as it is
    QStringList tokens;  // the moves in playing order
};

inline Game ReadPsq(const QString& path) {
    Game game;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return game;
    game.psq = file.readAll();
    const QList<QByteArray> lines = game.psq.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(',');
        if (fields.size() != 3) break;
        bool okX = false, okY = false, okT = false;
        const int x = fields[0].toInt(&okX), y = fields[1].toInt(&okY);
        fields[2].toInt(&okT);
        if (!okX || !okY || !okT) break;
        game.tokens << QStringLiteral("%1%2").arg(QChar(u'A' + x - 1)).arg(16 - y);
    }
    return game;
}

// The record file's bytes: every .psq line as a free line, then the move line, all ending in
// CR LF.
inline QByteArray RecordBytes(const Game& game) {
    QByteArray out = game.psq;
    if (!out.endsWith("\r\n")) out += "\r\n";
    return out + game.tokens.join(u' ').toLatin1() + "\r\n";
}

}  // namespace gomocup
