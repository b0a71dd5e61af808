#pragma once
// Unix signals turned into a Qt signal in the event loop. The handler only writes the signal's
// number to one end of a socket pair (all a signal handler may safely do); a QSocketNotifier on
// the other end reads it in the event loop, where the program may do anything.

#include <QObject>

#include <initializer_list>

class QSocketNotifier;

namespace platform {

class UnixSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals `numbers` for this object's lifetime; their earlier handling is restored
    // when it ends. Only one UnixSignals may exist at a time.
    explicit UnixSignals(std::initializer_list<int> numbers, QObject* parent = nullptr);
    ~UnixSignals() override;
    UnixSignals(const UnixSignals&) = delete;
    UnixSignals& operator=(const UnixSignals&) = delete;

    // False when the socket pair could not be made or a handler not be set.
    bool IsActive() const { return active_; }

signals:
    void Received(int signalNumber);

private:
    void ReadPending();

    QSocketNotifier* notifier_ = nullptr;
    bool active_ = false;
    struct Saved;
    Saved* saved_ = nullptr;
};

}  // namespace platform
