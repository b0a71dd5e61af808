#include "platform/instance_channel.h"

#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kMark[4] = {'S', 'T', 'N', 'T'};
constexpr char kRaise = 'R';
constexpr char kOpen = 'O';
constexpr char kAnswer = 'A';
// Connections read at the same time; more are refused until one ends.
constexpr int kMaxConnections = 8;
// A connection that sends nothing for this long is dropped.
constexpr int kIdleMilliseconds = 5000;
// How long the second copy waits for the answer once connected.
constexpr int kAnswerMilliseconds = 5000;

// The socket address of `path`; false when the path does not fit in one.
bool SocketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.contains('\0') || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Waits until `fd` is ready for `events` or `deadline` passes; false then.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

// A descriptor that is closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool SendablePath(const QByteArray& utf8) {
    return !utf8.isEmpty() && utf8.size() <= kMaxPayload && utf8.startsWith('/') &&
           !utf8.contains('\0');
}

}  // namespace

QByteArray EncodeInstanceRequest(const InstanceRequest& request) {
    QByteArray payload;
    if (request.kind == InstanceRequest::Kind::Open) {
        payload = request.path.toUtf8();
        if (!SendablePath(payload)) return {};
    }
    QByteArray message(kMark, sizeof kMark);
    message += char(kInstanceProtocolVersion);
    message += request.kind == InstanceRequest::Kind::Open ? kOpen : kRaise;
    message += char((payload.size() >> 8) & 0xff);
    message += char(payload.size() & 0xff);
    message += payload;
    return message;
}

DecodedRequest DecodeInstanceRequest(QByteArrayView bytes) {
    using Status = DecodedRequest::Status;
    const auto invalid = [] { return DecodedRequest{Status::Invalid, {}}; };
    const qsizetype markSeen = std::min<qsizetype>(bytes.size(), sizeof kMark);
    if (bytes.first(markSeen) != QByteArrayView(kMark, markSeen)) return invalid();
    if (bytes.size() > 4 && bytes[4] != char(kInstanceProtocolVersion)) return invalid();
    if (bytes.size() > 5 && bytes[5] != kRaise && bytes[5] != kOpen) return invalid();
    if (bytes.size() < kInstanceHeaderSize) return {};
    const bool open = bytes[5] == kOpen;
    const qsizetype length = (qsizetype(quint8(bytes[6])) << 8) | quint8(bytes[7]);
    if (open ? (length == 0 || length > kMaxPayload) : length != 0) return invalid();
    if (bytes.size() < kInstanceHeaderSize + length) return {};
    if (bytes.size() > kInstanceHeaderSize + length) return invalid();  // one message only

    if (!open) return {Status::Complete, {InstanceRequest::Kind::Raise, {}}};
    const QByteArray payload = bytes.sliced(kInstanceHeaderSize).toByteArray();
    if (!SendablePath(payload)) return invalid();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString path = utf8.decode(payload);
    if (utf8.hasError()) return invalid();
    return {Status::Complete, {InstanceRequest::Kind::Open, std::move(path)}};
}

QString InstanceChannelPath() {
    const QString dir = UserRuntimeDirectory();
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("stonetrace.socket"));
}

// One connection being read: its descriptor, what it has sent so far, and the timer that drops it
// when it stays silent.
struct InstanceServer::Connection {
    int fd = -1;
    QByteArray buffer;
    QSocketNotifier* readable = nullptr;
    QTimer* idle = nullptr;
};

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() {
    // The notifiers (children, deleted after this) stop watching before their descriptors close.
    for (auto& [fd, connection] : connections_) {
        connection->readable->setEnabled(false);
        ::close(fd);
    }
    if (incoming_) incoming_->setEnabled(false);
    if (listening_ >= 0) {
        // The socket file goes with the listener, as the lock does.
        ::unlink(address_.constData());
        ::close(listening_);
    }
}

bool InstanceServer::Listen(const QString& path) {
    sockaddr_un address;
    if (!SocketAddress(path, address)) {
        error_ = SystemError(ENAMETOOLONG);
        return false;
    }
    // A socket file a crashed copy left behind goes; the lock's holder is the only listener.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error_ = SystemError(errno);
        return false;
    }
    // The socket file itself is the user's only, besides sitting in the user's own directory.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        error_ = SystemError(errno);
        ::close(fd);
        return false;
    }
    listening_ = fd;
    address_ = QByteArray(address.sun_path);
    incoming_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &InstanceServer::Accept);
    return true;
}

QString InstanceServer::ErrorString() const { return error_; }

void InstanceServer::Accept() {
    for (;;) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none waiting (EAGAIN), or a connection gone before it was taken
        }
        if (int(connections_.size()) >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connection->idle = new QTimer(this);
        connection->idle->setSingleShot(true);
        connect(connection->idle, &QTimer::timeout, this, [this, fd] { Drop(fd); });
        connection->idle->start(kIdleMilliseconds);
        connect(connection->readable, &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
        connections_.emplace(fd, std::move(connection));
    }
}

void InstanceServer::Read(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    Connection& c = *found->second;
    // Never more than one message's worth is kept.
    char chunk[4096];
    const qsizetype room = kInstanceHeaderSize + kMaxPayload + 1 - c.buffer.size();
    const ssize_t got =
        ::read(fd, chunk, std::size_t(std::min<qsizetype>(room, qsizetype(sizeof chunk))));
    if (got < 0) {
        if (errno != EAGAIN && errno != EINTR) Drop(fd);
        return;
    }
    if (got == 0) {  // closed before a whole message came
        Drop(fd);
        return;
    }
    c.buffer.append(chunk, got);
    const DecodedRequest decoded = DecodeInstanceRequest(c.buffer);
    switch (decoded.status) {
        case DecodedRequest::Status::Incomplete: c.idle->start(kIdleMilliseconds); return;
        case DecodedRequest::Status::Invalid: Drop(fd); return;
        case DecodedRequest::Status::Complete:
            // One byte into an empty socket buffer: it never blocks.
            (void)::send(fd, &kAnswer, 1, MSG_NOSIGNAL);
            Drop(fd);
            Deliver(decoded.request);
            return;
    }
}

void InstanceServer::Drop(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    const std::unique_ptr<Connection> c = std::move(found->second);
    connections_.erase(found);
    c->readable->setEnabled(false);
    c->readable->deleteLater();
    c->idle->stop();
    c->idle->deleteLater();
    ::close(fd);
}

void InstanceServer::Deliver(const InstanceRequest& request) {
    // Queued, so what the window does with it (a message box, say) runs outside this socket's
    // signal and the answer has gone out first.
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (request.kind == InstanceRequest::Kind::Open)
                emit OpenRequested(request.path);
            else
                emit RaiseRequested();
        },
        Qt::QueuedConnection);
}

HandOverResult HandOverToRunningInstance(const QString& path, const InstanceRequest& request,
                                         std::chrono::milliseconds patience) {
    const QByteArray message = EncodeInstanceRequest(request);
    sockaddr_un address;
    if (path.isEmpty() || message.isEmpty() || !SocketAddress(path, address))
        return HandOverResult::NoServer;
    QDeadlineTimer deadline(patience);
    std::unique_ptr<Descriptor> socket;
    for (;;) {
        socket = std::make_unique<Descriptor>(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (socket->get() < 0) return HandOverResult::NoServer;
        // A local connection is made at once or refused (no socket file, nobody listening, a
        // full backlog): refused, it is tried again until the patience is spent.
        if (::connect(socket->get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
            0)
            break;
        if (deadline.hasExpired()) return HandOverResult::NoServer;
        QThread::msleep(50);
    }
    // Once connected, the running copy answers from its event loop, which a modal dialog keeps
    // running too.
    const int fd = socket->get();
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0)
        return HandOverResult::NotAnswered;
    QDeadlineTimer answerDeadline(kAnswerMilliseconds);
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.constData() + sent, std::size_t(message.size() - sent),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return HandOverResult::NotAnswered;
        if (!WaitFor(fd, POLLOUT, answerDeadline)) return HandOverResult::NotAnswered;
    }
    for (;;) {
        char answer = 0;
        const ssize_t n = ::read(fd, &answer, 1);
        if (n == 1)
            return answer == kAnswer ? HandOverResult::Delivered : HandOverResult::NotAnswered;
        if (n == 0) return HandOverResult::NotAnswered;  // closed without an answer
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return HandOverResult::NotAnswered;
        if (!WaitFor(fd, POLLIN, answerDeadline)) return HandOverResult::NotAnswered;
    }
}

}  // namespace platform
