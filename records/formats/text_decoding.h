#pragma once
// Turning the text of a record into a QString when the record's encoding is not certain.
// Internal to the record formats.

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

namespace records::formats {

bool IsAscii(QByteArrayView bytes);

// Whether `bytes` are complete, valid text in `encoding` (a name Qt's decoders know, such as
// "UTF-8", "GBK", "Big5"). False for a name Qt does not know.
bool IsValidIn(QByteArrayView bytes, const char* encoding);

// `bytes` decoded with the first of `encodings` they are valid in, else with the last one,
// replacing what it cannot decode. ASCII is taken as it is.
QString DecodeFirstValid(QByteArrayView bytes, std::initializer_list<const char*> encodings);

// `bytes` decoded with `encoding`, replacing what it cannot decode; Latin-1 when Qt does not know
// the encoding.
QString DecodeWith(QByteArrayView bytes, const char* encoding);

}  // namespace records::formats
