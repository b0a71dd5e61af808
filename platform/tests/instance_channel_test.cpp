// The channel between two starts of the program: the message format, and a server and a client
// in one process speaking over a private socket.
#include "platform/instance_channel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::DecodedRequest;
using platform::InstanceRequest;
using Kind = platform::InstanceRequest::Kind;
using Status = platform::DecodedRequest::Status;

const InstanceRequest kOpen{Kind::Open, QString::fromUtf8("/home/ü/棋譜 1.grd")};
const InstanceRequest kRaise{Kind::Raise, {}};

QByteArray Header(char kind, int length) {
    QByteArray h("STNT\x01", 5);
    h += kind;
    h += char(length >> 8);
    h += char(length & 0xff);
    return h;
}

TEST(InstanceMessage, RoundTripsAndEveryPrefixIsIncomplete) {
    for (const InstanceRequest& request : {kOpen, kRaise}) {
        const QByteArray message = platform::EncodeInstanceRequest(request);
        ASSERT_FALSE(message.isEmpty());
        const DecodedRequest whole = platform::DecodeInstanceRequest(message);
        ASSERT_EQ(whole.status, Status::Complete);
        EXPECT_EQ(whole.request, request);
        for (qsizetype n = 0; n < message.size(); ++n)
            EXPECT_EQ(platform::DecodeInstanceRequest(message.first(n)).status, Status::Incomplete)
                << n;
    }
    EXPECT_EQ(platform::EncodeInstanceRequest(kOpen),
              Header('O', int(kOpen.path.toUtf8().size())) + kOpen.path.toUtf8());
}

TEST(InstanceMessage, RequestsThatCannotBeSentEncodeToNothing) {
    for (const QString& path : {QString(), QStringLiteral("relative.grd"),
                                QStringLiteral("/a") + QChar(0) + QStringLiteral("b.grd"),
                                u'/' + QString(platform::kMaxPayload, u'x')})
        EXPECT_TRUE(platform::EncodeInstanceRequest({Kind::Open, path}).isEmpty()) << path.size();
    EXPECT_FALSE(platform::EncodeInstanceRequest(
                     {Kind::Open, u'/' + QString(platform::kMaxPayload - 1, u'x')})
                     .isEmpty());
}

TEST(InstanceMessage, MalformedBytesAreInvalidAsSoonAsTheyShow) {
    const QByteArray good = platform::EncodeInstanceRequest({Kind::Open, QStringLiteral("/r.grd")});
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"another mark", QByteArray("XTNT")},
        {"a mark cut short by another byte", QByteArray("STx")},
        {"version 2", QByteArray("STNT\x02", 5)},
        {"version 0", QByteArray("STNT\x00", 5)},
        {"an unknown kind", QByteArray("STNT\x01Q", 6)},
        {"a raise with a payload", Header('R', 1) + "/"},
        {"an open without a path", Header('O', 0)},
        {"a payload over the bound", Header('O', int(platform::kMaxPayload) + 1)},
        {"a relative path", Header('O', 5) + "r.grd"},
        {"a NUL in the path", Header('O', 4) + QByteArray("/a\0b", 4)},
        {"invalid UTF-8", Header('O', 3) + "/\xff\xfe"},
        {"bytes after the message", good + "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DecodeInstanceRequest(c.bytes).status, Status::Invalid) << c.what;
}

class Channel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("channel"));
        ASSERT_TRUE(server.Listen(path)) << server.ErrorString().toStdString();
    }

    // Hands `request` over from another thread, as a second process would, while this thread's
    // event loop serves the window's end.
    platform::HandOverResult HandOver(const InstanceRequest& request) {
        auto result = std::async(std::launch::async, [this, request] {
            return platform::HandOverToRunningInstance(path, request);
        });
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();  // the queued report
        return result.get();
    }

    // Writes raw bytes as an outsider would and waits until the server closes the connection.
    void SendRaw(const QByteArray& bytes) {
        auto closed = std::async(std::launch::async, [this, bytes] {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (!socket.waitForConnected(5000)) return false;
            socket.write(bytes);
            socket.waitForBytesWritten(5000);
            while (socket.state() == QLocalSocket::ConnectedState)
                if (!socket.waitForReadyRead(10000)) break;
            return socket.readAll().isEmpty();  // no answer
        });
        while (closed.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(closed.get()) << "the server answered garbage";
    }

    QTemporaryDir dir;
    QString path;
    platform::InstanceServer server;
};

TEST_F(Channel, OpenAndRaiseArriveAsSent) {
    QSignalSpy opened(&server, &platform::InstanceServer::OpenRequested);
    QSignalSpy raised(&server, &platform::InstanceServer::RaiseRequested);
    EXPECT_EQ(HandOver(kOpen), platform::HandOverResult::Delivered);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), kOpen.path);
    EXPECT_EQ(raised.size(), 0);

    EXPECT_EQ(HandOver(kRaise), platform::HandOverResult::Delivered);
    EXPECT_EQ(raised.size(), 1);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(Channel, GarbageIsDroppedAndTheChannelKeepsWorking) {
    QSignalSpy opened(&server, &platform::InstanceServer::OpenRequested);
    QSignalSpy raised(&server, &platform::InstanceServer::RaiseRequested);
    SendRaw("GET / HTTP/1.0\r\n\r\n");
    SendRaw(QByteArray("STNT\x02O\x00\x06/r.grd", 14));  // a later version
    SendRaw(Header('O', 3) + "/\xff\xfe");
    SendRaw(Header('O', 0xffff) + QByteArray(0xffff, '/'));
    SendRaw(platform::EncodeInstanceRequest(kOpen) + "more");
    EXPECT_EQ(opened.size(), 0);
    EXPECT_EQ(raised.size(), 0);

    EXPECT_EQ(HandOver(kOpen), platform::HandOverResult::Delivered);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(Channel, ASilentOrClosedConnectionIsDroppedAndOthersAreServed) {
    QSignalSpy opened(&server, &platform::InstanceServer::OpenRequested);
    // A message cut short, then the sender gone: nothing arrives, the channel still serves.
    auto cut = std::async(std::launch::async, [this] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000)) return false;
        socket.write(platform::EncodeInstanceRequest(kOpen).first(5));
        socket.waitForBytesWritten(5000);
        socket.disconnectFromServer();
        return true;
    });
    while (cut.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(cut.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(HandOver(kOpen), platform::HandOverResult::Delivered);
    EXPECT_EQ(opened.size(), 1);
}

TEST(ChannelServer, ReplacesALeftSocketFileAndKeepsItTheUsersOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("channel"));
    {
        // The socket file a killed copy leaves: bound, never removed.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    platform::InstanceServer server;
    ASSERT_TRUE(server.Listen(path)) << server.ErrorString().toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    {
        platform::InstanceServer ending;
        const QString other = dir.filePath(QStringLiteral("other"));
        ASSERT_TRUE(ending.Listen(other));
        ASSERT_TRUE(QFileInfo::exists(other));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("other"))))
        << "the socket file outlived its server";

    platform::InstanceServer tooLong;
    EXPECT_FALSE(tooLong.Listen(dir.filePath(QString(200, u'x'))));
    EXPECT_FALSE(tooLong.ErrorString().isEmpty());
}

TEST(ChannelClient, NoServerIsReported) {
    QTemporaryDir dir;
    EXPECT_EQ(platform::HandOverToRunningInstance(dir.filePath(QStringLiteral("none")), kRaise,
                                                  std::chrono::milliseconds(0)),
              platform::HandOverResult::NoServer);
}

TEST(ChannelPath, LiesInTheUsersRuntimeDirectory) {
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(platform::InstanceChannelPath(),
              runtime.filePath(QStringLiteral("stonetrace.socket")));
    qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
