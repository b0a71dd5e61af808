#pragma once
// Printing one picture as one page, without any dialog.

class QImage;
class QPrinter;

namespace platform {

// Pixels of a picture are taken at this resolution when it is printed at its natural size.
inline constexpr int kScreenDotsPerInch = 96;

// Prints `picture` as one page of `printer`: its top-left corner at the top-left corner of the
// printable area, at its natural size (each pixel 1/96 inch, scaled to the printer's resolution),
// not stretched to the page; a picture wider or taller than the printable area at that size is
// scaled down, its proportions kept, to just fit it. False when the page could not be begun or
// finished.
bool PrintPicture(QPrinter& printer, const QImage& picture);

// The same on the system's default printer. False when there is none or printing failed.
bool PrintPictureOnDefaultPrinter(const QImage& picture);

}  // namespace platform
