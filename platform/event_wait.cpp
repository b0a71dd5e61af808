#include "platform/event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <limits>

namespace platform {

void WaitForEvents(qint64 maxMilliseconds) {
    if (maxMilliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // The timer's own event ends the sleep at the deadline when nothing else arrives.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(
        static_cast<int>(qMin<qint64>(maxMilliseconds, std::numeric_limits<int>::max())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace platform
