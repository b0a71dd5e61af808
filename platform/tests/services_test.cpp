#include "platform/single_instance.h"
#include "platform/temp_dir.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Version, ProductNameAndNumbersComeFromTheBuild) {
    const auto v = platform::ProgramVersion();
    EXPECT_EQ(v.productName, QStringLiteral("Stonetrace"));
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 1);
    EXPECT_EQ(v.revision, 0);
}

TEST(PrivateTempDir, IsPrivateEndsWithSlashAndGoesAwayWithItsFiles) {
    QTemporaryDir system;
    qputenv("TMPDIR", QFile::encodeName(system.path()));
    QString path;
    {
        platform::PrivateTempDir dir;
        path = dir.Path();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(path.endsWith('/'));
        EXPECT_TRUE(path.startsWith(system.path() + '/')) << path.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        QFile f(path + "PICTMP77.BMP");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    qunsetenv("TMPDIR");
}

TEST(PrivateTempDir, IsEmptyWhenItCannotBeMade) {
    // Even root cannot make a directory in /proc.
    qputenv("TMPDIR", "/proc");
    platform::PrivateTempDir dir;
    EXPECT_TRUE(dir.Path().isEmpty());
    qunsetenv("TMPDIR");
}

TEST(SingleInstance, SecondHolderFailsUntilTheFirstEnds) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    {
        platform::SingleInstance first(QStringLiteral("test.lock"));
        EXPECT_TRUE(first.IsOnlyInstance());
        platform::SingleInstance second(QStringLiteral("test.lock"));
        EXPECT_FALSE(second.IsOnlyInstance());
    }
    platform::SingleInstance third(QStringLiteral("test.lock"));
    EXPECT_TRUE(third.IsOnlyInstance());
}

TEST(SingleInstance, LockOfACrashedHolderIsTakenOver) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    // A lock file as QLockFile writes it, naming a process that does not exist.
    QFile stale(QDir(runtime.path()).filePath("crashed.lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147480000\nstonetrace\n\n");
    stale.close();
    platform::SingleInstance next(QStringLiteral("crashed.lock"));
    EXPECT_TRUE(next.IsOnlyInstance());
}

}  // namespace
