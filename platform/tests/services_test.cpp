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

#include <optional>
#include <utility>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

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

TEST(PrivateTempDir, IsNamedAfterItsProcess) {
    QTemporaryDir system;
    qputenv("TMPDIR", QFile::encodeName(system.path()));
    platform::PrivateTempDir dir;
    const QString name = QFileInfo(dir.Path().chopped(1)).fileName();
    const QString prefix = QStringLiteral("stonetrace-%1-").arg(::getpid());
    EXPECT_TRUE(name.startsWith(prefix)) << name.toStdString();
    EXPECT_EQ(name.size(), prefix.size() + 6);
    dir.Remove();
    EXPECT_TRUE(dir.Path().isEmpty());
    EXPECT_TRUE(QDir(system.path()).isEmpty()) << "removed at once";
    dir.Remove();
    qunsetenv("TMPDIR");
}

// TMPDIR unset, empty, relative, naming no directory or not UTF-8: /tmp, never the current
// directory.
TEST(PrivateTempDir, FallsBackToTmpWhenTmpdirIsUnusable) {
    QTemporaryDir cwd;
    const QString oldCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    ASSERT_TRUE(QDir(cwd.path()).mkdir(QStringLiteral("relative")));
    const QByteArray notUtf8 = QFile::encodeName(cwd.path()) + "/\xff\xfe";
    ASSERT_EQ(::mkdir(notUtf8.constData(), 0700), 0);
    const std::optional<QByteArray> values[] = {std::nullopt, QByteArray(""),
                                                QByteArray("relative"),
                                                QByteArray("/no/such/folder"), notUtf8};
    for (const auto& value : values) {
        if (value)
            qputenv("TMPDIR", *value);
        else
            qunsetenv("TMPDIR");
        const std::string shown = value ? value->toStdString() : "(unset)";
        EXPECT_EQ(platform::SystemTempDir(), QStringLiteral("/tmp")) << shown;
        platform::PrivateTempDir dir;
        EXPECT_TRUE(dir.Path().startsWith(QStringLiteral("/tmp/stonetrace-"))) << shown;
    }
    qputenv("TMPDIR", QFile::encodeName(cwd.path()) + "//");
    EXPECT_EQ(platform::SystemTempDir(), cwd.path());
    qunsetenv("TMPDIR");
    QDir::setCurrent(oldCwd);
    for (const QByteArray& folder :
         {QFile::encodeName(cwd.path()),
          QFile::encodeName(cwd.filePath(QStringLiteral("relative"))), notUtf8}) {
        const QStringList made =
            QDir(QFile::decodeName(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_TRUE(made.filter(QStringLiteral("stonetrace-")).isEmpty())
            << "made in " << folder.toStdString();
    }
    ::rmdir(notUtf8.constData());
}

// A pid that belonged to a process which has ended.
pid_t EndedPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PrivateTempDir, RemovesOnlyTheStaleDirectoriesOfEndedProcesses) {
    QTemporaryDir system;
    QTemporaryDir outside;
    const QDir root(system.path());
    const QString outsideFile = outside.filePath(QStringLiteral("keep.txt"));
    {
        QFile f(outsideFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    const pid_t gone = EndedPid();
    const QString stale = QStringLiteral("stonetrace-%1-aB3xYz").arg(gone);
    const QString stale2 = QStringLiteral("stonetrace-%1-000000").arg(EndedPid());
    ASSERT_TRUE(root.mkpath(stale + QStringLiteral("/deeper/still")));
    ASSERT_TRUE(root.mkdir(stale2));
    {
        QFile f(root.filePath(stale + QStringLiteral("/deeper/PICTMP77.BMP")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM");
    }
    // Links inside a stale directory are removed as links; what they point to stays.
    ASSERT_TRUE(QFile::link(outsideFile, root.filePath(stale + QStringLiteral("/file-link"))));
    ASSERT_TRUE(QFile::link(outside.path(), root.filePath(stale + QStringLiteral("/dir-link"))));

    // Not ours to touch: a live process's directory, a link and a file with a stale name, names
    // of other shapes.
    const QString live = QStringLiteral("stonetrace-%1-qwerty").arg(::getppid());
    ASSERT_TRUE(root.mkdir(live));
    const QString link = QStringLiteral("stonetrace-%1-linked").arg(gone);
    ASSERT_TRUE(QFile::link(outside.path(), root.filePath(link)));
    const QString file = QStringLiteral("stonetrace-%1-afile1").arg(gone);
    QFile(root.filePath(file)).open(QIODevice::WriteOnly);
    QStringList kept = {live,
                        link,
                        file,
                        QStringLiteral("stonetrace-AbCdEf"),
                        QStringLiteral("stonetrace-%1-toolong").arg(gone),
                        QStringLiteral("other-%1-abcdef").arg(gone)};
    for (int i = 3; i < kept.size(); ++i) ASSERT_TRUE(root.mkdir(kept[i]));
    QString foreign;
    if (::geteuid() == 0) {  // another user's directory, by its name stale
        foreign = QStringLiteral("stonetrace-%1-nobody").arg(gone);
        ASSERT_TRUE(root.mkdir(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(root.filePath(foreign)).constData(), 65534, 65534), 0);
        kept << foreign;
    }

    qputenv("TMPDIR", QFile::encodeName(system.path()));
    {
        platform::PrivateTempDir dir;
        ASSERT_FALSE(dir.Path().isEmpty());
        kept << QFileInfo(dir.Path().chopped(1)).fileName();
        kept.sort();
        EXPECT_EQ(
            root.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            kept);
    }
    qunsetenv("TMPDIR");
    EXPECT_TRUE(QFileInfo::exists(outsideFile));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"keep.txt"}));
    EXPECT_EQ(platform::RemoveStaleTempDirs(system.path()), 0) << "nothing more is stale";
}

TEST(PrivateTempDir, ALiveOwnersDirectoryIsKeptWhateverPidItsNameHolds) {
    // A copy whose pid means nothing here (another pid namespace, another host sharing the
    // temporary directory) looks gone by its pid alone: its directory, renamed to carry a pid
    // that has ended, stands for it. It is kept while its owner lives, removed once it ended.
    QTemporaryDir system;
    qputenv("TMPDIR", QFile::encodeName(system.path()));
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        platform::PrivateTempDir dir;
        const QByteArray path = QFile::encodeName(dir.Path());
        if (::write(toParent[1], path.constData(), path.size()) != path.size()) ::_exit(1);
        ::close(toParent[1]);
        char c;
        while (::read(toChild[0], &c, 1) > 0) {}
        ::_exit(0);  // as if killed: the directory stays, only the process's lock goes
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    QByteArray made;
    char buffer[4096];
    for (ssize_t n; (n = ::read(toParent[0], buffer, sizeof buffer)) > 0;) made.append(buffer, n);
    ::close(toParent[0]);
    ASSERT_FALSE(made.isEmpty());

    QDir root(system.path());
    const QString renamed = root.filePath(QStringLiteral("stonetrace-%1-abcdef").arg(EndedPid()));
    ASSERT_TRUE(root.rename(QFile::decodeName(made.chopped(1)), renamed));
    {
        QFile f(renamed + QStringLiteral("/PICTMP77.BMP"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM");
    }
    EXPECT_EQ(platform::RemoveStaleTempDirs(system.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(renamed + QStringLiteral("/PICTMP77.BMP")))
        << "a live copy's directory is not emptied";

    ::close(toChild[1]);  // the owner ends
    int status = 0;
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(renamed));
    EXPECT_EQ(platform::RemoveStaleTempDirs(system.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(renamed));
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

TEST(SingleInstance, ALockThatCannotBeMadeIsToldFromAnotherCopy) {
    QTemporaryDir parent;
    // A directory where the lock's name is taken by a directory, which no copy ever holds.
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("taken")));
    ASSERT_TRUE(QDir(parent.path()).mkpath(QStringLiteral("taken/test.lock")));
    struct Case {
        const char* what;
        QString directory;
    };
    const Case cases[] = {
        // Not writable even for root, like a read-only runtime directory.
        {"a directory nobody may write", QStringLiteral("/proc")},
        {"a directory that does not exist", parent.filePath(QStringLiteral("missing/deeper"))},
        {"a lock name taken by a directory", parent.filePath(QStringLiteral("taken"))},
    };
    for (const Case& c : cases) {
        platform::SingleInstance lock(QStringLiteral("test.lock"), c.directory);
        EXPECT_EQ(lock.state(), platform::SingleInstance::State::Unavailable) << c.what;
        EXPECT_FALSE(lock.IsOnlyInstance()) << c.what;
        EXPECT_FALSE(lock.Reason().isEmpty()) << c.what;
        EXPECT_EQ(lock.Path(), QDir(c.directory).filePath(QStringLiteral("test.lock"))) << c.what;
    }

    // In a writable directory the same name is held, then held elsewhere.
    platform::SingleInstance first(QStringLiteral("test.lock"), parent.path());
    EXPECT_EQ(first.state(), platform::SingleInstance::State::Held);
    platform::SingleInstance second(QStringLiteral("test.lock"), parent.path());
    EXPECT_EQ(second.state(), platform::SingleInstance::State::HeldElsewhere);
    EXPECT_TRUE(second.Reason().isEmpty());
}

TEST(SingleInstance, WithoutAPrivateRuntimeDirectoryTheLockIsUnavailableNotShared) {
    // No XDG_RUNTIME_DIR, and Qt's own fallback ($TMPDIR/runtime-USER) unusable: the lock must
    // not go to the shared temporary directory, where another user's file would hold it.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const QString fallbackName = QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name);
    struct Case {
        const char* what;
        bool rootOnly;
    };
    const Case cases[] = {
        {"a file where the fallback directory would be", false},
        {"the fallback directory made by another user", true},
    };
    for (const Case& c : cases) {
        if (c.rootOnly && ::geteuid() != 0) continue;
        QTemporaryDir shared;
        const QString fallback = QDir(shared.path()).filePath(fallbackName);
        if (c.rootOnly) {
            ASSERT_TRUE(QDir(shared.path()).mkdir(fallbackName));
            const QByteArray path = QFile::encodeName(fallback);
            ASSERT_EQ(::chmod(path.constData(), 0700), 0);
            ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
        } else {
            QFile file(fallback);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(shared.path()));
        ASSERT_TRUE(platform::UserRuntimeDirectory().isEmpty()) << c.what;
        {
            platform::SingleInstance lock(QStringLiteral("test.lock"));
            EXPECT_EQ(lock.state(), platform::SingleInstance::State::Unavailable) << c.what;
            EXPECT_EQ(lock.Reason(), QStringLiteral("there is no private runtime directory"))
                << c.what;
            EXPECT_EQ(lock.Path(), QStringLiteral("test.lock")) << c.what;
            EXPECT_EQ(QDir(shared.path())
                          .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                      QStringList({fallbackName}))
                << c.what << ": nothing is written in the shared directory";
        }
    }
    for (const auto& [name, value] :
         {std::pair("XDG_RUNTIME_DIR", savedRuntime), std::pair("TMPDIR", savedTmp)}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

}  // namespace
