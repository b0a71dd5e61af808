#include "platform/clock.h"

#include <QElapsedTimer>

namespace platform {

qint64 MonotonicMilliseconds() {
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}

}  // namespace platform
