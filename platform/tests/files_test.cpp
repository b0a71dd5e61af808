#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::LastLineScanner;

struct Scanned {
    QByteArray line;
    bool truncated;
};

// Feeds `text` cut into pieces of `piece` bytes (0: all at once).
Scanned Scan(QByteArrayView text, qsizetype piece, qsizetype keep = 1000) {
    LastLineScanner s(keep);
    if (piece == 0) {
        s.Feed(text);
    } else {
        for (qsizetype i = 0; i < text.size(); i += piece)
            s.Feed(text.sliced(i, std::min(piece, text.size() - i)));
    }
    return {s.Line(), s.Truncated()};
}

TEST(LastLineScanner, LineEndsAreCrLfOrALoneCrButNotALoneLf) {
    struct Case {
        QByteArray text;
        QByteArray last;
    };
    const Case cases[] = {
        {"", ""},
        {"H8", "H8"},
        {"H8\r\n", "H8"},  // no empty line after the final line end
        {"H8\r", "H8"},
        {"free\r\nH8 I9\r\n", "H8 I9"},
        {"free\rH8 I9", "H8 I9"},        // a lone CR ends a line
        {"free\nH8 I9", "free\nH8 I9"},  // a lone LF does not
        {"free\r\nH8\nI9\r\n", "H8\nI9"},
        {"H8\r\n\r\n", ""},  // ends with an empty line
        {"H8\r\r", ""},
        {"\r\n", ""},
        {"H8\r\n\n", "\n"},  // CR LF, then a line holding one LF
        {"H8\n\r\n", "H8\n"},
        {"a\r\r\nb", "b"},
        {QByteArray("x\r\nH8\0I9", 8), QByteArray("H8\0I9", 5)},
    };
    for (const Case& c : cases)
        for (qsizetype piece : {0, 1, 2, 3}) {
            const Scanned got = Scan(c.text, piece);
            EXPECT_EQ(got.line, c.last) << c.text.toStdString() << " in pieces of " << piece;
            EXPECT_FALSE(got.truncated);
        }
}

TEST(LastLineScanner, KeepsOnlyTheFirstBytesOfAHugeLineAndOnlyTheLastLineCounts) {
    const QByteArray huge(100000, 'x');
    for (qsizetype piece : {0, 7, 4096}) {
        Scanned got = Scan(huge, piece, 10);
        EXPECT_EQ(got.line, QByteArray(10, 'x'));
        EXPECT_TRUE(got.truncated);
        got = Scan(huge + "\r\n", piece, 10);
        EXPECT_TRUE(got.truncated) << "the huge line is still the last one";
        // A long line before the last one does not matter.
        got = Scan(huge + "\r\nH8 I9\r\n", piece, 10);
        EXPECT_EQ(got.line, "H8 I9");
        EXPECT_FALSE(got.truncated);
    }
    EXPECT_FALSE(Scan(QByteArray(10, 'x'), 0, 10).truncated) << "exactly keepBytes fits";
    EXPECT_TRUE(Scan(QByteArray(11, 'x'), 0, 10).truncated);
}

class Files : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(Files, OrdinaryFilesAreRegularAndNotHidden) {
    ASSERT_TRUE(dir.isValid());
    const QString plain = Write(QStringLiteral("game.grd"), "H8");
    const QString hidden = Write(QStringLiteral(".game.grd"), "H8");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.grd")));
    const QString fifo = dir.filePath(QStringLiteral("pipe.grd"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.grd"));
    ASSERT_TRUE(QFile::link(plain, link));
    const QString dangling = dir.filePath(QStringLiteral("dangling.grd"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), dangling));

    EXPECT_TRUE(platform::IsOrdinaryFile(plain));
    EXPECT_TRUE(platform::IsOrdinaryFile(link));
    EXPECT_FALSE(platform::IsOrdinaryFile(hidden));
    EXPECT_FALSE(platform::IsOrdinaryFile(dir.filePath(QStringLiteral("folder.grd"))));
    EXPECT_FALSE(platform::IsOrdinaryFile(fifo));
    EXPECT_FALSE(platform::IsOrdinaryFile(dangling));
    EXPECT_FALSE(platform::IsOrdinaryFile(dir.filePath(QStringLiteral("missing.grd"))));
    EXPECT_FALSE(platform::IsOrdinaryFile(QString()));
    EXPECT_FALSE(platform::IsOrdinaryFile(QStringLiteral("/dev/null")));
    // The spelling counts: another case is another file here.
    EXPECT_FALSE(platform::IsOrdinaryFile(dir.filePath(QStringLiteral("GAME.GRD"))));
}

TEST_F(Files, ReadsTheLastLineOfAFile) {
    QByteArray big;
    for (int i = 0; i < 20000; ++i) big += "free line " + QByteArray::number(i) + "\r\n";
    const QString path = Write(QStringLiteral("big.grd"), big + "H8 I9 G7\r\n");
    const platform::LastTextLine got = platform::ReadLastTextLine(path, 100);
    EXPECT_TRUE(got.error.isEmpty()) << got.error.toStdString();
    EXPECT_EQ(got.line, "H8 I9 G7");
    EXPECT_FALSE(got.truncated);

    const platform::LastTextLine empty =
        platform::ReadLastTextLine(Write(QStringLiteral("empty.grd"), ""), 100);
    EXPECT_TRUE(empty.error.isEmpty());
    EXPECT_TRUE(empty.line.isEmpty());
}

TEST_F(Files, FailuresAreDescribedInPlainWordsNamingThePath) {
    const QString missing = dir.filePath(QStringLiteral("missing.grd"));
    platform::LastTextLine got = platform::ReadLastTextLine(missing, 100);
    EXPECT_TRUE(got.error.startsWith(QStringLiteral("Cannot open the file ") + missing))
        << got.error.toStdString();

    got = platform::ReadLastTextLine(dir.path(), 100);
    EXPECT_TRUE(got.error.contains(dir.path())) << "a directory cannot be read as text";
}

TEST_F(Files, AnUnreadableFileIsDescribedNamingThePath) {
    if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
    const QString locked = Write(QStringLiteral("locked.grd"), "H8");
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
    const platform::LastTextLine got = platform::ReadLastTextLine(locked, 100);
    EXPECT_TRUE(got.error.startsWith(QStringLiteral("Cannot open the file ") + locked))
        << got.error.toStdString();
}

}  // namespace
