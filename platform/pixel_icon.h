#pragma once
// Button pictures drawn in whole pixels (the toolbar's 16-colour pictures): on a screen of two,
// three or four device pixels to a pixel each pixel becomes a block of 2 x 2, 3 x 3 or 4 x 4,
// never blurred by smooth scaling. Between those ratios Qt scales the nearest block picture.

#include <QIcon>
#include <QImage>
#include <QString>

namespace platform {

// The picture at `path`, as QImage(path) reads it. A file whose name ends in a format Qt Gui
// reads itself (.xpm, .png, .bmp) is read by that reader alone: Qt would first ask every image
// plugin whether it knows the content, which loads them all (SVG, GIF, ICO, JPEG and their
// libraries), a few milliseconds of the window's start for its toolbar pictures.
QImage ReadPicture(const QString& path);

// The icon of the picture at `path`, with its copies scaled by 2, 3 and 4 as whole pixels.
QIcon WholePixelIcon(const QString& path);

// The icon of the picture at `path`, as QIcon(path) shows it, read by ReadPicture.
QIcon PictureIcon(const QString& path);

}  // namespace platform
