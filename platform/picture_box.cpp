#include "platform/picture_box.h"

#include <QKeyEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(int width, int height, QWidget* parent)
    : QWidget(parent), surface_(width, height) {
    setFixedSize(width, height);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::Refresh() { repaint(); }

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_.Image(), event->rect());
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (keyHandler_ && keyHandler_(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace platform
