#pragma once
// A borderless widget that shows a Surface. All drawing goes into the surface's persistent image;
// the screen shows it after Refresh().

#include "platform/surface.h"

#include <QWidget>

#include <functional>

namespace platform {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(int width, int height, QWidget* parent = nullptr);

    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    // Repaints the screen from the image now.
    void Refresh();

    // Called for every key pressed while the box has the focus; returns whether it was used.
    void SetKeyHandler(std::function<bool(int key)> handler) { keyHandler_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Surface surface_;
    std::function<bool(int)> keyHandler_;
};

}  // namespace platform
