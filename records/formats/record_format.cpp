#include "records/formats/record_format.h"

#include <QString>

namespace records {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

QByteArrayView WithoutBom(QByteArrayView head) {
    return head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head;
}

bool IsSgf(QByteArrayView head) {
    head = WithoutBom(head);
    qsizetype i = 0;
    while (i < head.size() && IsBlank(head[i])) ++i;
    if (i >= head.size() || head[i] != '(') return false;
    ++i;
    while (i < head.size() && IsBlank(head[i])) ++i;
    return i < head.size() && head[i] == ';';
}

// An XML document whose first element is <database>: the declaration, comments, processing
// instructions and a DOCTYPE may come before it.
bool IsRif(QByteArrayView head) {
    head = WithoutBom(head);
    qsizetype i = 0;
    while (true) {
        while (i < head.size() && IsBlank(head[i])) ++i;
        if (i >= head.size() || head[i] != '<') return false;
        const QByteArrayView rest = head.sliced(i);
        qsizetype end = -1;
        if (rest.startsWith("<?"))
            end = head.indexOf("?>", i) + 2;
        else if (rest.startsWith("<!--"))
            end = head.indexOf("-->", i) + 3;
        else if (rest.startsWith("<!"))
            end = head.indexOf('>', i) + 1;
        else {
            constexpr QByteArrayView tag = "<database";
            if (!rest.startsWith(tag)) return false;
            if (rest.size() == tag.size()) return true;  // the head ends inside the tag
            const char next = rest[tag.size()];
            return IsBlank(next) || next == '>' || next == '/';
        }
        if (end <= i) return false;
        i = end;
    }
}

std::optional<RecordFormat> ByExtension(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) return std::nullopt;
    const QStringView ext = fileName.sliced(dot + 1);
    const auto is = [ext](QStringView e) { return ext.compare(e, Qt::CaseInsensitive) == 0; };
    if (is(u"psq")) return RecordFormat::Psq;
    if (is(u"sgf")) return RecordFormat::Sgf;
    if (is(u"lib")) return RecordFormat::RenLib;
    if (is(u"rif")) return RecordFormat::Rif;
    if (is(u"grd")) return RecordFormat::Grd;
    return std::nullopt;
}

}  // namespace

std::optional<RecordFormat> DetectFormat(QByteArrayView head, QStringView fileName) {
    if (head.startsWith("Piskvorky ")) return RecordFormat::Psq;
    if (head.size() >= 8 && head.startsWith("\xFFRenLib\xFF")) return RecordFormat::RenLib;
    if (IsSgf(head)) return RecordFormat::Sgf;
    if (IsRif(head)) return RecordFormat::Rif;
    if (auto byName = ByExtension(fileName)) return byName;
    if (!head.isEmpty() && static_cast<unsigned char>(head[0]) == 0x78) return RecordFormat::RenLib;
    return std::nullopt;
}

}  // namespace records
