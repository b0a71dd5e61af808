#pragma once
// The channel through which a second start of the program hands its request to the copy that
// already runs: "open this record" or only "show yourself". A local socket in the user's
// private runtime directory, so only the same user can speak to it: a Unix-domain stream socket
// made with the system's calls and watched by the event loop (Qt Core alone; Qt Network and its
// libraries cost the window's start some milliseconds).
//
// One message per connection, binary and versioned:
//   "STNT"   4 bytes, the channel's mark
//   version  1 byte, 1
//   kind     1 byte, 'R' raise (no payload) or 'O' open (payload: the record's absolute path)
//   length   2 bytes, big-endian, the payload's size, at most kMaxPayload
//   payload  the path as UTF-8 (no NUL, starting with "/")
// The running copy answers one byte 'A' once it has taken a well-formed message, then closes.
// Anything else (a wrong mark or version, a bad length, a path that is not absolute UTF-8) is
// dropped with the connection and never reaches the window.

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

class QSocketNotifier;

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace platform {

struct InstanceRequest {
    enum class Kind { Raise, Open };
    Kind kind = Kind::Raise;
    QString path;  // Open only: the record's absolute path

    friend bool operator==(const InstanceRequest&, const InstanceRequest&) = default;
};

inline constexpr int kInstanceProtocolVersion = 1;
inline constexpr qsizetype kInstanceHeaderSize = 8;
inline constexpr qsizetype kMaxPayload = 16384;

// The message for `request`; empty when the request cannot be sent (an Open whose path is not
// absolute, holds a NUL or is longer than kMaxPayload bytes as UTF-8).
QByteArray EncodeInstanceRequest(const InstanceRequest& request);

struct DecodedRequest {
    enum class Status { Incomplete, Complete, Invalid };
    Status status = Status::Incomplete;
    InstanceRequest request;  // when Complete
};
// Reads the message at the start of `bytes`; Incomplete while a well-formed beginning waits for
// more bytes, Invalid as soon as the bytes cannot begin a well-formed message.
DecodedRequest DecodeInstanceRequest(QByteArrayView bytes);

// The channel's socket path in the user's runtime directory; empty when there is none.
QString InstanceChannelPath();

// The running copy's end: listens and reports each well-formed request. Never blocks: every
// connection is read as its bytes arrive, bounded in size, and dropped when it stays silent.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts listening at `path`, replacing a socket file a crashed copy left behind: call it only
    // while holding the single-instance lock. False when the socket cannot be made.
    bool Listen(const QString& path);
    QString ErrorString() const;

signals:
    // A request arrived; signalled from the event loop, after the connection is answered.
    void RaiseRequested();
    void OpenRequested(const QString& absolutePath);

private:
    struct Connection;
    void Accept();
    void Read(int fd);
    // Closes a connection and forgets it.
    void Drop(int fd);
    void Deliver(const InstanceRequest& request);

    int listening_ = -1;
    QByteArray address_;  // the socket file, removed when the server goes
    QSocketNotifier* incoming_ = nullptr;
    QString error_;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

// The second copy's end: sends `request` to the server at `path` and waits for its answer.
// While the running copy is still starting the server may not listen yet, so connecting is tried
// again until `patience` has passed.
enum class HandOverResult { Delivered, NoServer, NotAnswered };
HandOverResult HandOverToRunningInstance(
    const QString& path, const InstanceRequest& request,
    std::chrono::milliseconds patience = std::chrono::milliseconds(3000));

}  // namespace platform
