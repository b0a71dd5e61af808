#include "records/read_result.h"

namespace records {

QString DescribeReadError(const ReadError& e) {
    switch (e.kind) {
        case ReadFailure::NotARecord: return QStringLiteral("The file not GRD File ");
        case ReadFailure::Missing: return QStringLiteral("The GRD file not exists: ") + e.path;
        case ReadFailure::SystemError: return e.reason;
        case ReadFailure::LineTooLong:
            return QStringLiteral("The last line of the file %1 is longer than 32,767 characters.")
                .arg(e.path);
        case ReadFailure::DataError: return QStringLiteral("資料檔錯誤");
        case ReadFailure::TooManyMoves:
            return QStringLiteral("The record has more than 255 moves: ") + e.path;
        case ReadFailure::Malformed:
        case ReadFailure::BoardTooLarge: break;
    }
    QString sentence = e.where.isEmpty()
                           ? QStringLiteral("The file %1 %2").arg(e.path, e.problem)
                           : QStringLiteral("%1 of the file %2 %3").arg(e.where, e.path, e.problem);
    sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(u'.')) sentence += u'.';
    return sentence;
}

}  // namespace records
