#include "exporter/record_source.h"

#include "records/formats/psq_reader.h"
#include "records/formats/record_format.h"
#include "records/formats/renlib_reader.h"
#include "records/formats/rif_reader.h"
#include "records/formats/sgf_reader.h"
#include "records/record_reader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace exporter {

namespace {

// Larger files are no records: the largest RenLib libraries stay far below.
constexpr qint64 kMaxRecordBytes = 256 * 1024 * 1024;

QString Failure(const records::ReadError& error) { return records::DescribeReadError(error); }

records::ReadError Malformed(const QString& path, const records::FormatError& e) {
    records::ReadError error;
    error.kind = records::ReadFailure::Malformed;
    error.path = path;
    error.where = e.where;
    error.problem = e.problem;
    return error;
}

records::ReadError SystemError(const QString& path, const QString& reason) {
    records::ReadError error;
    error.kind = records::ReadFailure::SystemError;
    error.path = path;
    error.reason = QStringLiteral("Cannot read the file %1: %2.").arg(path, reason);
    return error;
}

}  // namespace

bool HasRecordExtension(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"grd" || suffix == u"psq" || suffix == u"sgf" || suffix == u"lib" ||
           suffix == u"rif";
}

records::Result<std::vector<SourceGame>, QString> ReadGames(const QString& path) {
    std::optional<records::RecordFormat> format;
    QByteArray bytes;
    {
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
            if (file.size() > kMaxRecordBytes)
                return Failure(SystemError(path, QStringLiteral("it is larger than 256 MB")));
            bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                return Failure(SystemError(path, file.errorString()));
            format = records::DetectFormat(QByteArrayView(bytes).first(std::min<qsizetype>(
                                               bytes.size(), records::kFormatHeadSize)),
                                           QFileInfo(path).fileName());
        }
    }

    std::vector<SourceGame> games;
    if (format == records::RecordFormat::Rif) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        auto database = records::ListRifGames(buffer);
        if (!database) return Failure(Malformed(path, database.error()));
        for (std::size_t i = 0; i < database.value().games.size(); ++i) {
            auto game = records::ReadRifGame(database.value(), i);
            if (!game) return Failure(Malformed(path, game.error()));
            games.push_back({std::move(game).value(), QStringLiteral("-%1").arg(i + 1)});
        }
        if (games.empty())
            return Failure(Malformed(path, {QString(), QStringLiteral("holds no game")}));
        return games;
    }

    // The common entry point first: it knows .grd and, in time, every format.
    auto read = records::ReadRecordFile(path);
    if (read.ok() || !format || *format == records::RecordFormat::Grd) {
        if (!read) return Failure(read.error());
        games.push_back({std::move(read).value(), QString()});
        return games;
    }
    records::ParseResult parsed = records::FormatError{};
    switch (*format) {
        case records::RecordFormat::Psq: parsed = records::ReadPsq(bytes); break;
        case records::RecordFormat::Sgf: parsed = records::ReadSgf(bytes); break;
        case records::RecordFormat::RenLib: parsed = records::ReadRenLib(bytes); break;
        case records::RecordFormat::Grd:
        case records::RecordFormat::Rif: break;
    }
    if (!parsed) return Failure(Malformed(path, parsed.error()));
    games.push_back({std::move(parsed).value(), QString()});
    return games;
}

}  // namespace exporter
