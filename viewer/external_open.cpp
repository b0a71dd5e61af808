// Records from outside the window: handed over by another start of the program, or dropped on
// the window. Both open the record as the open dialog's choice would.
#include "viewer/form1.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace viewer {

namespace {

// The first local file among the dragged URLs; empty when there is none.
QString FirstLocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

void Form1::RaiseAndOpen(const QString& path) {
    if (unloading_) return;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    if (path.isEmpty()) return;
    waitingRecord_ = path;  // a later one replaces one still waiting
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    OpenWaitingRecord();
}

void Form1::OpenWaitingRecord() {
    const QString path = std::exchange(waitingRecord_, QString());
    if (!path.isEmpty() && !unloading_) OpenRecordPath(path);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
    const QString path = FirstLocalFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so the program the file came from is not kept waiting by a
    // message box about it.
    QTimer::singleShot(0, this, [this, path] { RaiseAndOpen(path); });
}

bool Form1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The last modal dialog has closed: a record that waited for it is opened now.
    if (event->type() == QEvent::WindowUnblocked && !waitingRecord_.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            if (!QApplication::activeModalWidget()) OpenWaitingRecord();
        });
    }
    return handled;
}

}  // namespace viewer
