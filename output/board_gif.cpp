#include "output/board_gif.h"

#include "output/bitmap.h"

#include <writegif.h>

#include <cstring>

namespace output {

namespace {

class ByteOutput final : public gif::Output {
public:
    explicit ByteOutput(QByteArray& bytes) : bytes_(bytes) {}
    bool Write(const std::uint8_t* data, std::size_t size) override {
        bytes_.append(reinterpret_cast<const char*>(data), qsizetype(size));
        return true;
    }

private:
    QByteArray& bytes_;
};

}  // namespace

std::array<std::uint8_t, 48> BitmapPaletteTable() {
    std::array<std::uint8_t, 48> table{};
    for (std::size_t i = 0; i < kBitmapPalette.size(); ++i) {
        table[3 * i] = std::uint8_t(qRed(kBitmapPalette[i]));
        table[3 * i + 1] = std::uint8_t(qGreen(kBitmapPalette[i]));
        table[3 * i + 2] = std::uint8_t(qBlue(kBitmapPalette[i]));
    }
    return table;
}

std::vector<std::uint8_t> PaletteIndices(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> out(std::size_t(image.width()) * std::size_t(image.height()));
    QRgb lastColour = 0;
    int lastIndex = 0;  // black, the index of colour 0
    std::uint8_t* at = out.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = line[x] & RGB_MASK;
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = NearestPaletteIndex(colour);
            }
            *at++ = std::uint8_t(lastIndex);
        }
    }
    return out;
}

QByteArray EncodeBoardGif(const QImage& picture) {
    const int width = picture.width(), height = picture.height();
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
    const std::vector<std::uint8_t> indices = PaletteIndices(picture);
    const std::array<std::uint8_t, 48> palette = BitmapPaletteTable();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    int next = 0;
    QByteArray bytes;
    ByteOutput out(bytes);
    const int status =
        gif::writegif(out, height, width, 4, palette, nullptr, row, [&](std::span<std::uint8_t> r) {
            std::memcpy(r.data(), indices.data() + std::size_t(next) * std::size_t(width),
                        std::size_t(width));
            ++next;
            return width;
        });
    if (status != gif::kDone) return {};
    return bytes;
}

}  // namespace output
