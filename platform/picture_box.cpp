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

void PictureBox::SetPictureSize(QSize size) {
    surface_ = Surface(size.width(), size.height());
    SetShownSize(size);
}

void PictureBox::SetShownSize(QSize size) {
    if (size != this->size()) setFixedSize(size);
    update();
}

void PictureBox::Refresh() { repaint(); }

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = surface_.Image();
    if (image.size() == size()) {
        painter.drawImage(event->rect(), image, event->rect());
    } else {
        // Averaged over each shown pixel's area, so thin lines and small digits stay legible.
        painter.drawImage(0, 0,
                          image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (keyHandler_ && keyHandler_(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace platform
