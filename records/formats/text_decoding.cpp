#include "records/formats/text_decoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace records::formats {

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsValidIn(QByteArrayView bytes, const char* encoding) {
    if (IsAscii(bytes)) return true;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) return false;
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString DecodeWith(QByteArrayView bytes, const char* encoding) {
    if (IsAscii(bytes)) return QString::fromLatin1(bytes);
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString DecodeFirstValid(QByteArrayView bytes, std::initializer_list<const char*> encodings) {
    if (IsAscii(bytes)) return QString::fromLatin1(bytes);
    const char* last = "ISO-8859-1";
    for (const char* encoding : encodings) {
        last = encoding;
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid()) continue;
        QString text = decoder.decode(bytes);
        if (!decoder.hasError()) return text;
    }
    return DecodeWith(bytes, last);
}

}  // namespace records::formats
