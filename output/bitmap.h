#pragma once
// The Bitmap module: the board picture as an uncompressed 16-colour (4 bits a pixel) Windows
// bitmap file, the input of the converter program.
//
// File layout, little-endian: a 14-byte file header ("BM", file size, two reserved words, offset
// 118 of the pixel rows), the 40-byte information header (width, positive height, 1 plane,
// 4 bits, no compression, image size, zero resolutions and colour counts), 16 palette entries of
// 4 bytes (blue, green, red, 0), then the rows, bottom row first, each padded to a multiple of
// 4 bytes; within a row the even pixel sits in the high nibble.

#include <QtGui/qrgb.h>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace platform {
class Surface;
}

namespace output {

inline constexpr std::int32_t kBitmapPixelOffset = 118;

// The 16 colours of the file's palette, index 0 first, as a bitmap reader shows them.
extern const std::array<QRgb, 16> kBitmapPalette;

// The palette index nearest to `colour` (squared distance over red, green and blue); of two
// equally near entries the lower index.
int NearestPaletteIndex(QRgb colour);

// Bytes per pixel row: the smallest multiple of 4 that holds `width` pixels of 4 bits.
std::int64_t RowStride(std::int64_t width);

// The whole file for a `width` x `height` bitmap whose pixels come from `pixels` (pixels that
// `pixels` does not cover are index 0). Throws std::invalid_argument for a width or height of 0
// or less and std::overflow_error when the sizes do not fit the file's signed 32-bit fields.
QByteArray EncodeBitmap16(std::int64_t width, std::int64_t height, const QImage& pixels);

// Writes the picture of `picture` to `path`: the size from its background picture, the pixels
// from its current image, as a new file (platform::WriteNewFile, mode 0644). Returns 0 when the
// whole file was written, else the system's error code (no partial file stays). The errors of
// EncodeBitmap16 reach the caller before anything at `path` is touched.
std::int32_t SaveBoardBitmap(const platform::Surface& picture, const QString& path);

}  // namespace output
