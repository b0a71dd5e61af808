/*
 * Splits an XML document read from a QIODevice into start tags, end tags and text, checking
 * well-formedness and namespace prefixes. Next drives it: Text or Markup reads one token from the
 * buffer, and when the bytes run out Fill gets more and the token is read again from its start.
 * Names, attributes and text are kept as offsets into the buffer, so LocalName, Attribute and the
 * Append methods must be called before Next is called again. Other encodings or a DOCTYPE with
 * declarations end in NeedsFullReader, after which TakeBytesRead hands over the bytes read.
 */
#include "records/formats/xml_tokenizer.h"

#include "translations/translate.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace records::formats {

namespace {

// The first block read, and what each later read asks for at least; a token longer than the
// buffer doubles it.
constexpr std::size_t kBlock = std::size_t{256} * 1024;

// XML knows these four white space characters and no others: a form feed or a no-break space does
// not count and goes on to the character checks.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII letters and '_' begin a name; digits, '-', '.' and ':' may follow.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kPlainNameChar = 4 };
// ':' gets kNameChar but not kPlainNameChar, so the quick loop in Name stops at it and the slower
// one records where the prefix ends.
constexpr std::array<unsigned char, 128> kName = [] {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (start) table[c] = kNameStart | kNameChar | kPlainNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') table[c] = kNameChar | kPlainNameChar;
        if (c == ':') table[c] = kNameChar;  // a prefix's end, counted
    }
    return table;
}();

// The mask merely keeps the index inside the table: 0xE1 would be looked up as 0x61, 'a'. Callers
// must know that the byte is below 0x80.
bool IsAsciiNameStart(unsigned char c) { return kName[c & 0x7F] & kNameStart; }
bool IsAsciiNameChar(unsigned char c) { return kName[c & 0x7F] & kNameChar; }

// Two short byte strings are the same: most differ in their size or first byte.
bool Same(QByteArrayView a, QByteArrayView b) {
    // The size is compared first, so a[0] and b[0] are read only when both strings have a byte.
    return a.size() == b.size() && (a.isEmpty() || a[0] == b[0]) &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size())) == 0;
}

// XML's NameStartChar and NameChar above ASCII.
bool IsNameStartCode(char32_t c) {
    // The gaps matter as much as the ranges: 0xD7 and 0xF7, the multiplication and division signs,
    // are left out. ASCII is not covered, since Name settles bytes below 0x80 with kName.
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameCode(char32_t c) {
    // These may follow in a name but not begin one: the middle dot, the combining marks and two
    // tie characters.
    return IsNameStartCode(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

// A character XML allows in a document.
bool IsXmlChar(char32_t c) {
    // Zero is left out, which lets Reference take the 0 of CharacterReference as a bad reference.
    // So are the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Reads the UTF-8 sequence at `p` (its lead byte 0x80 or above) of the `available` bytes: its
// length, 0 when it is no valid sequence, -1 when it may be one but goes past the bytes held.
int DecodeUtf8(const unsigned char* p, std::size_t available, char32_t& code) {
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // Leads 0xC0 and 0xC1 could begin only overlong forms and those above 0xF4 only codes past
    // 0x10FFFF, while 0x80 to 0xBF are continuation bytes. None of them has a branch, so they give
    // 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        // After 0xE0 a second byte below 0xA0 would spell a code under 0x800, which has a shorter
        // form.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        // 0xF0 with a second byte below 0x90 would spell a code under 0x10000, which has a shorter
        // form; 0xF4 with one above 0x8F would go past 0x10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        // Asked for each byte in turn, so -1 means that the bytes held so far fit. A wrong byte
        // gives 0 at once, even when the rest of the sequence is not held.
        if (static_cast<std::size_t>(k) >= available) return -1;
        const unsigned char c = p[k];
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
        // Each further byte adds six bits. For E2 82 AC the code goes from 2 to 2 * 64 + 2 = 130,
        // then to 130 * 64 + 44 = 8364, which is 0x20AC, the euro sign.
        code = (code << 6) | (c & 0x3F);
    }
    return length;
}

// Bytes that need no look in text (kText), in an attribute value (kValue), in a comment
// (kComment) or in a processing instruction or CDATA section (kPlain): printable ASCII but the
// ones that end or change what is read there.
enum : unsigned char { kText = 1, kValue = 2, kComment = 4, kPlain = 8 };
// Everything outside printable ASCII stays 0, so tabs, line ends, control characters and bytes
// from 0x80 up leave the quick loops and are looked at one by one. Both quotes stop a value, since
// the table cannot know which of them opened it.
constexpr std::array<unsigned char, 256> kFast = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0x20; c < 0x7F; ++c) {
        table[c] = kText | kValue | kComment | kPlain;
        if (c == '<' || c == '&' || c == ']') table[c] &= ~kText;
        if (c == '<' || c == '&' || c == '"' || c == '\'') table[c] &= ~kValue;
        if (c == '-') table[c] &= ~kComment;
        if (c == '?' || c == ']') table[c] &= ~kPlain;
    }
    return table;
}();

// The five entities XML has built in.
char PredefinedEntity(QByteArrayView name) {
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "amp") return '&';
    if (name == "apos") return '\'';
    if (name == "quot") return '"';
    // 0 stands for an unknown name, which Reference reports as an undeclared entity.
    return 0;
}

// The value of the character reference `digits` (after "&#"), or 0 when it has none or too many.
char32_t CharacterReference(QByteArrayView digits) {
    // Only a small 'x' marks hexadecimal: "X41" is read as decimal, and its 'X' makes the result
    // 0.
    const bool hex = !digits.isEmpty() && digits[0] == 'x';
    if (hex) digits = digits.sliced(1);
    if (digits.isEmpty()) return 0;
    char32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        // Setting bit 0x20 folds 'A' to 'F' onto 'a' to 'f'. For "x4A" the digits are 4 and 10,
        // and the value goes from 4 to 4 * 16 + 10 = 74, the letter 'J'.
        if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') digit = (c | 0x20) - 'a' + 10;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        // Checked after each digit, so the value is at most 0x10FFFF before the next
        // multiplication and 32 bits cannot overflow, however many digits come.
        if (value > 0x10FFFF) return 0;
    }
    return value;
}

// ASCII goes in as Latin-1, without UTF-8 decoding. Decode and AppendText cut their runs at ASCII
// bytes, so no multi-byte sequence is split between two calls.
void AppendUtf8(QString& out, QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        out.append(QLatin1StringView(bytes.data(), bytes.size()));
    else
        out.append(QString::fromUtf8(bytes));
}

}  // namespace

// The device is held by reference and must outlive the tokenizer. Nothing is read from it here;
// the first call of Next does that.
XmlTokenizer::XmlTokenizer(QIODevice& device) : device_(device) { buffer_.resize(kBlock); }

// Moves the unfinished token to the front of the buffer and appends one read from the device.
// Offsets and pointers taken before the call no longer hold, so the methods that read a token do
// not call it: they return Incomplete, and Next fills between two attempts.
bool XmlTokenizer::Fill() {
    // The prolog is kept from the document's first byte, for a full reader to start from.
    const std::size_t keep = rootSeen_ ? start_ : 0;
    if (keep > 0) {
        // The lines before the cut have to be counted now, as their bytes are about to be
        // overwritten. LineAt leaves lineMark_ at `keep` or beyond, so the subtraction after it
        // cannot go below zero.
        LineAt(keep);
        lineMark_ -= keep;
        std::memmove(buffer_.data(), buffer_.data() + keep, end_ - keep);
        end_ -= keep;
        start_ -= keep;
    }
    pos_ = start_;  // the token is read again from its start
    // A token that fills the buffer leaves no room even after the move, so the buffer grows. At
    // least half a block is free afterwards: a read into no space would return 0 and pass for the
    // end of the input.
    if (buffer_.size() - end_ < kBlock / 2) buffer_.resize(std::max(buffer_.size() * 2, kBlock));
    const qint64 read =
        device_.read(buffer_.data() + end_, static_cast<qint64>(buffer_.size() - end_));
    // A failed read, which gives -1, ends the input just as 0 does. The token is then tried once
    // more with eof_ set.
    if (read <= 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(read);
    return true;
}

qint64 XmlTokenizer::LinesBetween(std::size_t from, std::size_t to) const {
    // A CR LF is one line end, as a lone CR is.
    const char* b = buffer_.data();
    // The first pass counts each LF, the second each CR without an LF after it: "a\r\nb\rc" gives
    // 1 and 1. The look behind the CR may go past `to`, up to end_, so a CR LF divided between two
    // ranges counts once, with its LF.
    qint64 lines = 0;
    for (const char* p = b + from;
         (p = static_cast<const char*>(std::memchr(p, '\n', to - (p - b)))); ++p)
        ++lines;
    for (const char* p = b + from;
         (p = static_cast<const char*>(std::memchr(p, '\r', to - (p - b)))); ++p)
        lines += static_cast<std::size_t>(p - b) + 1 >= end_ || p[1] != '\n';
    return lines;
}

// From the mark onward the count goes forward and moves the mark along. A position before the mark
// is worked out by counting back, and the mark stays, so line_ and lineMark_ keep belonging
// together.
qint64 XmlTokenizer::LineAt(std::size_t at) const {
    // Counted only when asked, from where the count last stopped.
    if (at < lineMark_) return line_ - LinesBetween(at, lineMark_);
    line_ += LinesBetween(lineMark_, at);
    lineMark_ = at;
    return line_;
}

// Records the line and the message and sets state_, which makes later calls of Next return Error
// without reading on. The position is held to the bytes in the buffer, since LineAt scans up to
// it.
XmlTokenizer::Step XmlTokenizer::Fail(std::size_t at, QString text) {
    errorLine_ = LineAt(std::min(at, end_));
    errorText_ = std::move(text);
    state_ = Token::Error;
    return Step::Failed;
}

XmlTokenizer::Step XmlTokenizer::PrematureEnd() {
    return Fail(end_, translations::Translate("records", "Premature end of document."));
}

// For the places where a token cannot be complete with the bytes held. Incomplete makes Next fill
// the buffer and start the token over; once the input has ended, the same place is an error.
XmlTokenizer::Step XmlTokenizer::MoreNeeded() { return eof_ ? PrematureEnd() : Step::Incomplete; }

// Returns Failed so that the reading methods unwind as for an error, but state_ says that the
// document is only left to another reader. It is called before rootSeen_ is set, while Fill still
// keeps the buffer from the first byte.
XmlTokenizer::Step XmlTokenizer::Foreign() {
    state_ = Token::NeedsFullReader;
    return Step::Failed;
}

// The bytes returned and what the device has yet to give make up the whole document when the
// tokenizer stopped with NeedsFullReader. The buffer is emptied, so the offsets of the last token
// are void afterwards.
QByteArray XmlTokenizer::TakeBytesRead() {
    QByteArray bytes(buffer_.data(), static_cast<qsizetype>(end_));
    buffer_ = {};
    end_ = start_ = pos_ = 0;
    return bytes;
}

// "'x'" for a printable ASCII character, "U+00E9" for another.
static QString Shown(const char* b, std::size_t at, std::size_t end) {
    if (at >= end) return translations::Translate("records", "the end of the document");
    const auto c = static_cast<unsigned char>(b[at]);
    if (c >= 0x20 && c < 0x7F) return u'\'' + QString(QLatin1Char(static_cast<char>(c))) + u'\'';
    char32_t code = c;
    // DecodeUtf8 may have stored part of a code before it failed, so the bare byte is put back: a
    // stray 0xE9 is shown as U+00E9 and not as the 9 left of its low bits.
    if (c >= 0x80 &&
        DecodeUtf8(reinterpret_cast<const unsigned char*>(b) + at, end - at, code) <= 0)
        code = c;
    // The number is padded to four digits, and toUpper is there because arg writes hexadecimal
    // letters small.
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
}

XmlTokenizer::Step XmlTokenizer::Sequence(std::size_t at, char32_t& code, int& length) {
    length =
        DecodeUtf8(reinterpret_cast<const unsigned char*>(buffer_.data()) + at, end_ - at, code);
    if (length > 0) return Step::Done;
    // A sequence cut by the end of the buffer may be whole after the next read; one cut by the end
    // of the document is an error.
    if (length < 0 && !eof_) return Step::Incomplete;
    return Fail(at, translations::Translate("records", "Encountered incorrectly encoded content."));
}

XmlTokenizer::Step XmlTokenizer::NotAllowed(std::size_t at) {
    return Fail(at, translations::Translate("records", "Character %1 is not allowed in XML.")
                        .arg(Shown(buffer_.data(), at, end_)));
}

// Moves `at` over one character, or leaves it alone when the result is not Done. The scanning
// loops come here for what kFast does not let through, and must have made sure that `at` is below
// end_.
XmlTokenizer::Step XmlTokenizer::Char(std::size_t& at) {
    char32_t code = static_cast<unsigned char>(buffer_[at]);
    int length = 1;
    if (code >= 0x80)
        if (const Step read = Sequence(at, code, length); read != Step::Done) return read;
    if (!IsXmlChar(code)) return NotAllowed(at);
    at += static_cast<std::size_t>(length);
    return Step::Done;
}

// Reads the name at `at` and leaves `at` just behind it; `colon` gets the offset of its ':' or
// npos. For "x:team>" the colon is at first + 1 and `at` stops on '>'. When the buffer ends right
// after a valid name the result is still Incomplete, because the next block may carry the name on.
XmlTokenizer::Step XmlTokenizer::Name(std::size_t& at, std::size_t& colon) {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    colon = std::string::npos;
    const std::size_t first = at;
    // The usual name, ASCII letters and digits without a prefix, at a glance.
    if (at < end_ && b[at] < 0x80 && IsAsciiNameStart(b[at])) {
        ++at;
        while (at < end_ && b[at] < 0x80 && (kName[b[at]] & kPlainNameChar)) ++at;
    }
    // Takes over where the quick path stopped. If that path took anything, `at` is past `first`,
    // so what comes next is judged as a following character and not as a beginning one.
    for (;;) {
        if (at == end_) {
            if (!eof_) return Step::Incomplete;
            break;
        }
        const unsigned char c = b[at];
        if (c < 0x80) {
            if (at == first ? !IsAsciiNameStart(c) : !IsAsciiNameChar(c)) {
                // A name ends at white space or what may follow it; another mark (a digit
                // first) is in it, and makes it no name.
                if (c < 0x20 && !IsSpace(c)) return NotAllowed(at);
                if (c > 0x20 && c <= 0x7F &&
                    std::string_view("/>=?;\"'<&").find(static_cast<char>(c)) ==
                        std::string_view::npos)
                    return Fail(at, translations::Translate("records", "Invalid XML name."));
                break;
            }
            if (c == ':') {
                // A qualified name has one prefix at most, so "a:b:c" is refused at its second
                // colon.
                if (colon != std::string::npos)
                    return Fail(at, translations::Translate("records", "Invalid XML name."));
                colon = at;
            }
            ++at;
            continue;
        }
        char32_t code = 0;
        int length = 0;
        if (const Step read = Sequence(at, code, length); read != Step::Done) return read;
        if (at == first ? !IsNameStartCode(code) : !IsNameCode(code))
            return Fail(at, translations::Translate("records", "Invalid XML name."));
        at += static_cast<std::size_t>(length);
    }
    // Nothing was taken: the name ended at once, as in "< a" or "</>", or the document did.
    if (at == first)
        return Fail(at, translations::Translate("records", "Expected a name, but got %1.")
                            .arg(Shown(buffer_.data(), at, end_)));
    // "x:" has a prefix but no local name. ':' cannot begin a name, so with this check both sides
    // of a colon hold at least one character, which CheckNamespaces counts on when it cuts names
    // there.
    if (colon != std::string::npos && colon + 1 == at)
        return Fail(at, translations::Translate("records", "Invalid XML name."));
    return Step::Done;
}

// Checks the reference that begins at `at` and moves `at` behind its ';'. Nothing is decoded here:
// Decode does that when the text or value is asked for, and counts on this check having passed.
XmlTokenizer::Step XmlTokenizer::Reference(std::size_t& at) {
    const char* b = buffer_.data();
    std::size_t i = at + 1;
    // A reference is short: the bytes up to its ';' are looked at together.
    while (i < end_ && i - at < 64 && b[i] != ';' && b[i] != '<' && !IsSpace(b[i])) ++i;
    // Reaching the end of the buffer decides nothing yet. Stopping at '<', at white space or after
    // 64 bytes does: there is no ';' in reach.
    if (i == end_ && !eof_) return Step::Incomplete;
    if (i == end_ || b[i] != ';') {
        if (at + 1 < end_ && b[at + 1] == '#')
            return Fail(at, translations::Translate("records", "Invalid character reference."));
        return Fail(at, translations::Translate(
                            "records", "An '&' begins no reference, such as &amp; or &#38;."));
    }
    const QByteArrayView inner(b + at + 1, static_cast<qsizetype>(i - at - 1));
    if (!inner.isEmpty() && inner[0] == '#') {
        // CharacterReference gives 0 for a malformed or too large number and IsXmlChar refuses 0,
        // so one test covers those, "&#0;" and a surrogate such as "&#xD800;".
        if (!IsXmlChar(CharacterReference(inner.sliced(1))))
            return Fail(at, translations::Translate("records", "Invalid character reference."));
    } else if (!PredefinedEntity(inner)) {
        // An entity's name must be a name to be named at all.
        std::size_t nameEnd = at + 1, colon = 0;
        // The reference is wrong in any case; Name only finds the fitting message. For "&;" it
        // reports that a name was expected, for "&a/b;" it stops at the '/', short of i, and for
        // "&foo;" it reaches i, so the entity is called undeclared.
        if (Name(nameEnd, colon) == Step::Failed) return Step::Failed;
        if (nameEnd != i)
            return Fail(at, translations::Translate(
                                "records", "An '&' begins no reference, such as &amp; or &#38;."));
        return Fail(at, translations::Translate("records", "Entity '%1' not declared.")
                            .arg(QString::fromUtf8(inner)));
    }
    at = i + 1;
    return Step::Done;
}

// Reads on to the next token the caller is shown. An error, the need for a full reader and the end
// are final: once state_ holds one of them, each further call returns it again.
XmlTokenizer::Token XmlTokenizer::Next() {
    if (state_ == Token::Error || state_ == Token::NeedsFullReader || state_ == Token::End)
        return state_;
    if (pendingEnd_) {
        // The second half of an empty element such as <a/>. The name offsets of its start tag are
        // untouched, so LocalName gives the right name for this end as well.
        pendingEnd_ = false;
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
        EndNamespaces();
        if (openStarts_.empty()) rootClosed_ = true;
        return Token::EndElement;
    }
    for (;;) {
        start_ = pos_;
        if (pos_ == end_) {
            if (!eof_) {
                // The result is not needed: a failed Fill sets eof_, and the next round decides by
                // that.
                Fill();
                continue;
            }
            // The input may end only after a root element has come and been closed.
            if (!rootSeen_ || !openStarts_.empty()) {
                PrematureEnd();
                return state_;
            }
            state_ = Token::End;
            return state_;
        }
        if (atDocumentStart_) {
            // The encoding: UTF-8 with or without its byte order mark is read here; a byte order
            // mark of UTF-16 or UTF-32, or the zero bytes of either, goes to the full reader.
            if (end_ - pos_ < 4 && !eof_) {
                Fill();
                continue;
            }
            const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
            const std::size_t held = end_ - pos_;
            // In UTF-16 a '<' is 3C 00 or 00 3C, so a zero among the first two bytes gives it away
            // without a mark; FE and FF begin the marks.
            if (b[0] == 0 || (held >= 2 && b[1] == 0) || b[0] == 0xFE || b[0] == 0xFF) {
                Foreign();
                return state_;
            }
            // start_ moves along with pos_, so a retry of the first token begins behind the mark.
            // atDocumentStart_ stays set, and an XML declaration may still follow.
            if (held >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) pos_ = start_ = 3;
        }
        Token token = Token::Text;
        const Step step = buffer_[pos_] == '<' ? Markup(token) : Text(token);
        if (step == Step::Incomplete) {
            // The attempt is given up whole and the token read afresh with more bytes. This works
            // because the reading methods change the element stack and the bindings only when
            // nothing can be Incomplete any more.
            pos_ = start_;
            if (eof_) {
                PrematureEnd();
                return state_;
            }
            Fill();
            continue;
        }
        if (step == Step::Failed) return state_;
        // Cleared only once a token is complete, so a first token that had to be retried still
        // counts as being at the start.
        atDocumentStart_ = false;
        if (token == Token::End) continue;  // what the caller is not shown
        return token;
    }
}

// Takes everything up to the next '<', or to the end of the input, as one token. The run has to be
// in the buffer as a whole, so a long text makes Fill enlarge the buffer.
XmlTokenizer::Step XmlTokenizer::Text(Token& token) {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    std::size_t i = pos_;
    bool plain = true;
    for (;;) {
        while (i < end_ && (kFast[b[i]] & kText)) ++i;
        if (i == end_) {
            if (!eof_) return Step::Incomplete;
            break;
        }
        const unsigned char c = b[i];
        if (c == '<') break;
        if (c == '\n' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '\r') {
            // No longer plain: a CR has to become LF, and a reference, below, has to be replaced.
            // AppendText decodes only texts marked this way, and AppendAsciiText declines them.
            plain = false;
            ++i;
            continue;
        }
        if (c == '&') {
            plain = false;
            if (const Step s = Reference(i); s != Step::Done) return s;
            continue;
        }
        if (c == ']') {
            // Two more bytes tell "]]>" from a harmless ']'. At the end of the input there are
            // none to wait for, and the bracket is ordinary text.
            if (i + 2 >= end_ && !eof_) return Step::Incomplete;
            if (i + 2 < end_ && b[i + 1] == ']' && b[i + 2] == '>')
                return Fail(i, translations::Translate("records",
                                                       "Sequence ']]>' not allowed in content."));
            ++i;
            continue;
        }
        if (const Step s = Char(i); s != Step::Done) return s;
    }
    if (!rootSeen_ || rootClosed_) {
        // Outside the root only white space.
        std::size_t firstInk = pos_;
        while (firstInk < i && IsSpace(b[firstInk])) ++firstInk;
        // The bytes are judged as written, so "&#32;" before the root is an error although it
        // stands for a space.
        if (firstInk < i)
            return Fail(
                firstInk,
                rootSeen_ ? translations::Translate("records", "Extra content at end of document.")
                          : translations::Translate("records", "Start tag expected."));
        pos_ = i;
        token = Token::End;  // white space outside the root: not shown
        return Step::Done;
    }
    textAt_ = pos_;
    textSize_ = i - pos_;
    textPlain_ = plain;
    textCData_ = false;
    pos_ = i;
    token = Token::Text;
    return Step::Done;
}

XmlTokenizer::Step XmlTokenizer::Markup(Token& token) {
    const char* b = buffer_.data();
    if (pos_ + 1 >= end_) return MoreNeeded();
    const char next = b[pos_ + 1];
    if (next == '/') return EndTag(token);
    if (next == '?') {
        // Token::End is used here as a sign to Next that there is nothing to show, and Next goes
        // on to the following token. The real end of the document is set by Next itself.
        token = Token::End;
        return ProcessingInstruction();
    }
    if (next != '!') return StartTag(token);
    // "<!--", "<![CDATA[" or "<!DOCTYPE", told apart by as many bytes as are held.
    const auto startsWith = [&](QByteArrayView what) -> int {  // 1 yes, 0 no, -1 not yet known
        const std::size_t held = end_ - pos_;
        // Compares only what is held. With "<!-" the comment test gives -1 and the other two 0, so
        // more bytes are asked for; with "<!x" all three give 0 and the markup is refused at once.
        const std::size_t n = std::min<std::size_t>(held, static_cast<std::size_t>(what.size()));
        if (std::memcmp(b + pos_, what.data(), n) != 0) return 0;
        return n == static_cast<std::size_t>(what.size()) ? 1 : -1;
    };
    const int comment = startsWith("<!--"), cdata = startsWith("<![CDATA["),
              doctype = startsWith("<!DOCTYPE");
    if (comment == 1) {
        token = Token::End;
        return Comment();
    }
    if (cdata == 1) return CData(token);
    if (doctype == 1) {
        token = Token::End;
        return DocumentType();
    }
    if (comment < 0 || cdata < 0 || doctype < 0) return MoreNeeded();
    return Fail(pos_ + 2,
                translations::Translate(
                    "records", "Expected '--', '[CDATA[' or 'DOCTYPE' after '<!', but got %1.")
                    .arg(Shown(b, pos_ + 2, end_)));
}

// Reads and checks the whole tag before it touches rootSeen_, openStarts_ or openNames_, so an
// Incomplete halfway can be tried again. The name offsets and attributes_ are simply set anew by
// each attempt.
XmlTokenizer::Step XmlTokenizer::StartTag(Token& token) {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    if (rootClosed_)
        return Fail(pos_, translations::Translate("records", "Extra content at end of document."));
    std::size_t i = pos_ + 1, colon = 0;
    if (const Step s = Name(i, colon); s != Step::Done) return s;
    nameAt_ = pos_ + 1;
    nameSize_ = i - nameAt_;
    localAt_ = colon == std::string::npos ? nameAt_ : colon + 1;
    bool namespaced = colon != std::string::npos;
    attributes_.clear();
    // The largest value, which wraps to 0 when Attribute adds 1, so the first search in this tag
    // begins at its first attribute.
    lastAttribute_ = std::size_t(-1);
    bool empty = false;
    for (;;) {
        const std::size_t before = i;
        while (i < end_ && IsSpace(b[i])) ++i;
        if (i == end_) return MoreNeeded();
        if (b[i] == '>') {
            ++i;
            break;
        }
        if (b[i] == '/') {
            if (i + 1 == end_) return MoreNeeded();
            if (b[i + 1] != '>')
                return Fail(
                    i + 1, translations::Translate("records", "Expected '>' after '/', but got %1.")
                               .arg(Shown(buffer_.data(), i + 1, end_)));
            i += 2;
            empty = true;
            break;
        }
        // No white space was skipped, so the next attribute touches what stands before it, as in
        // a="1"b="2".
        if (i == before)
            return Fail(i, translations::Translate(
                               "records",
                               "Expected white space, '>' or '/>' after a name or a value, but "
                               "got %1.")
                               .arg(Shown(buffer_.data(), i, end_)));
        const std::size_t name = i;
        std::size_t attributeColon = 0;
        if (const Step s = Name(i, attributeColon); s != Step::Done) return s;
        const std::size_t nameSize = i - name;
        // A prefix, or a name beginning with "xmlns", calls for CheckNamespaces. Other tags go
        // without it until some tag has declared a prefix.
        if (attributeColon != std::string::npos ||
            (nameSize >= 5 && std::memcmp(b + name, "xmlns", 5) == 0))
            namespaced = true;
        while (i < end_ && IsSpace(b[i])) ++i;
        if (i == end_) return MoreNeeded();
        if (b[i] != '=')
            return Fail(i, translations::Translate(
                               "records", "Expected '=' after the attribute's name, but got %1.")
                               .arg(Shown(buffer_.data(), i, end_)));
        ++i;
        while (i < end_ && IsSpace(b[i])) ++i;
        if (i == end_) return MoreNeeded();
        const unsigned char quote = b[i];
        if (quote != '"' && quote != '\'')
            return Fail(
                i, translations::Translate(
                       "records", "Expected a quote to begin the attribute's value, but got %1.")
                       .arg(Shown(buffer_.data(), i, end_)));
        const std::size_t value = ++i;
        bool plain = true;
        for (;;) {
            while (i < end_ && (kFast[b[i]] & kValue)) ++i;
            if (i == end_) return MoreNeeded();
            const unsigned char c = b[i];
            if (c == quote) break;
            // The table stops at either quote; the one that did not open the value belongs to it,
            // as the apostrophe in a="it's".
            if (c == '"' || c == '\'') {
                ++i;
            } else if (c == '<') {
                return Fail(i, translations::Translate(
                                   "records", "'<' is not allowed in an attribute value."));
            } else if (c == '&') {
                plain = false;
                if (const Step s = Reference(i); s != Step::Done) return s;
            } else if (c == '\t' || c == '\n' || c == '\r') {
                // Not plain, since Decode makes a space of each of these in a value.
                plain = false;
                ++i;
            } else if (const Step s = Char(i); s != Step::Done) {
                return s;
            }
        }
        // The range leaves out the quotes. `plain` tells that the bytes between them are the value
        // as it stands, with no reference or white space to replace.
        attributes_.push_back({name, nameSize, value, i - value, plain});
        ++i;
    }
    pos_ = i;

    // Each attribute once.
    const auto nameOf = [b](const Attr& a) {
        return QByteArrayView(reinterpret_cast<const char*>(b) + a.name,
                              static_cast<qsizetype>(a.nameSize));
    };
    // Up to 16 names are compared in pairs, 16 * 15 / 2 = 120 comparisons at most. More are sorted
    // to bring equal ones side by side, so a tag with very many attributes does not take quadratic
    // time. Names are compared as written, prefix included, and an error is placed at the tag's
    // '>'.
    if (attributes_.size() > 1 && attributes_.size() <= 16) {
        for (std::size_t m = 1; m < attributes_.size(); ++m)
            for (std::size_t k = 0; k < m; ++k)
                if (Same(nameOf(attributes_[k]), nameOf(attributes_[m])))
                    return Fail(pos_ - 1,
                                translations::Translate("records", "Attribute '%1' redefined.")
                                    .arg(QString::fromUtf8(nameOf(attributes_[m]))));
    } else if (attributes_.size() > 16) {
        std::vector<QByteArrayView> names;
        names.reserve(attributes_.size());
        for (const Attr& a : attributes_) names.push_back(nameOf(a));
        std::sort(names.begin(), names.end());
        const auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice != names.end())
            return Fail(pos_ - 1, translations::Translate("records", "Attribute '%1' redefined.")
                                      .arg(QString::fromUtf8(*twice)));
    }
    // The tag is complete by now and CheckNamespaces does not return Incomplete, so a retry cannot
    // add the same bindings twice.
    if (namespaced || hasNamespaces_)
        if (const Step s = CheckNamespaces(); s != Step::Done) return s;

    rootSeen_ = true;
    // The open names stand end to end in one string, and openStarts_ holds where each begins.
    // Inside <db><team> the string is "dbteam" and the starts are 0 and 2; closing team cuts the
    // string back to 2.
    openStarts_.push_back(openNames_.size());
    openNames_.append(reinterpret_cast<const char*>(b) + nameAt_, nameSize_);
    // For <a/> the caller first gets the start, and the next call of Next delivers the end.
    pendingEnd_ = empty;
    token = Token::StartElement;
    return Step::Done;
}

XmlTokenizer::Step XmlTokenizer::CheckNamespaces() {
    const char* b = buffer_.data();
    // The element is not on openStarts_ yet, hence the 1: declarations on the root get depth 1.
    // EndNamespaces compares with this after the element has been removed.
    const std::size_t depth = openStarts_.size() + 1;
    const auto view = [b](std::size_t at, std::size_t size) {
        return QByteArrayView(b + at, static_cast<qsizetype>(size));
    };
    // The declarations first: they hold for the element's own name and attributes.
    for (const Attr& a : attributes_) {
        const QByteArrayView name = view(a.name, a.nameSize);
        // A bare "xmlns" is passed over: names without a prefix are not looked up here, so a
        // default namespace has nothing to serve.
        if (!name.startsWith("xmlns:")) continue;
        const QByteArrayView prefix = name.sliced(6);
        QString uri;
        if (a.plain)
            uri = QString::fromUtf8(view(a.value, a.valueSize));
        else
            Decode(view(a.value, a.valueSize), true, uri);
        // Namespaces in XML 1.0 does not let an empty value take a prefix back, and "xmlns" itself
        // cannot be declared as a prefix.
        if (uri.isEmpty() || prefix == "xmlns")
            return Fail(pos_ - 1,
                        translations::Translate("records", "Illegal namespace declaration."));
        // Bound by a table, the binding it hides kept to be restored at the element's end: a
        // file of many prefixes costs no more than one of a few.
        std::string key = prefix.toByteArray().toStdString();
        const auto bound = bound_.find(key);
        // This has to come before bound_ is changed: it copies the key, which is moved away next,
        // and the outer binding, which is overwritten next.
        namespaces_.push_back(
            {key, bound != bound_.end() ? std::optional<QString>(bound->second) : std::nullopt,
             depth});
        bound_[std::move(key)] = uri;
        hasNamespaces_ = true;
    }
    const auto uriOf = [this](QByteArrayView prefix, QString& uri) {
        // The prefix "xml" is bound without any declaration, and asking for it first means that no
        // entry in bound_ can change it.
        if (prefix == "xml") {
            uri = QStringLiteral("http://www.w3.org/XML/1998/namespace");
            return true;
        }
        const auto bound = bound_.find(std::string(prefix.data(), prefix.size()));
        if (bound == bound_.end()) return false;
        uri = bound->second;
        return true;
    };
    const auto undeclared = [this](QByteArrayView prefix) {
        return Fail(pos_ - 1,
                    translations::Translate("records", "Namespace prefix '%1' is not declared.")
                        .arg(QString::fromUtf8(prefix)));
    };
    QString uri;
    // The 1 taken off is the colon. For "x:team" localAt_ is nameAt_ + 2, so the prefix looked up
    // is the single byte "x".
    if (localAt_ != nameAt_ && !uriOf(view(nameAt_, localAt_ - nameAt_ - 1), uri))
        return undeclared(view(nameAt_, localAt_ - nameAt_ - 1));
    // No two attributes of the same namespace and local name.
    std::vector<std::pair<QString, QByteArrayView>> expanded;
    for (const Attr& a : attributes_) {
        const QByteArrayView name = view(a.name, a.nameSize);
        if (name == "xmlns" || name.startsWith("xmlns:")) continue;
        const qsizetype colon = name.indexOf(':');
        // An attribute without a prefix is in no namespace and cannot clash with a prefixed one;
        // two of the same spelling were already refused by StartTag.
        if (colon < 0) continue;
        if (!uriOf(name.first(colon), uri)) return undeclared(name.first(colon));
        expanded.emplace_back(uri, name.sliced(colon + 1));
    }
    // Sorted by URI and then local name, so equal pairs end up side by side. With a and b bound to
    // one URI, a:id and b:id are found here, though their spellings differ.
    std::sort(expanded.begin(), expanded.end());
    const auto twice = std::adjacent_find(expanded.begin(), expanded.end());
    if (twice != expanded.end())
        return Fail(pos_ - 1, translations::Translate("records", "Attribute '%1' redefined.")
                                  .arg(QString::fromUtf8(twice->second)));
    return Step::Done;
}

// To be called after the element has left openStarts_: bindings made at depth 3 go when 2 elements
// are still open. A prefix that hid an outer binding gets that one back, any other is forgotten.
void XmlTokenizer::EndNamespaces() {
    while (!namespaces_.empty() && namespaces_.back().depth > openStarts_.size()) {
        Namespace& last = namespaces_.back();
        if (last.hidden)
            bound_[last.prefix] = *last.hidden;
        else
            bound_.erase(last.prefix);
        namespaces_.pop_back();
    }
}

XmlTokenizer::Step XmlTokenizer::EndTag(Token& token) {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    if (openStarts_.empty())
        return Fail(pos_, rootClosed_ ? translations::Translate("records",
                                                                "Extra content at end of document.")
                                      : translations::Translate("records", "Start tag expected."));
    std::size_t i = pos_ + 2, colon = 0;
    if (const Step s = Name(i, colon); s != Step::Done) return s;
    const QByteArrayView name(reinterpret_cast<const char*>(b) + pos_ + 2,
                              static_cast<qsizetype>(i - pos_ - 2));
    while (i < end_ && IsSpace(b[i])) ++i;
    if (i == end_) return MoreNeeded();
    if (b[i] != '>')
        return Fail(i,
                    translations::Translate("records", "Expected '>' after the name, but got %1.")
                        .arg(Shown(buffer_.data(), i, end_)));
    // The innermost open name runs from here to the end of openNames_. The comparison takes it as
    // written, prefix included, so <a:x> cannot be closed by </b:x> even if both prefixes mean the
    // same namespace.
    const std::size_t open = openStarts_.back();
    const QByteArrayView opened(openNames_.data() + open,
                                static_cast<qsizetype>(openNames_.size() - open));
    if (name != opened)
        return Fail(
            pos_, translations::Translate("records", "Opening and ending tag mismatch: %1 ends %2.")
                      .arg(QStringLiteral("</%1>").arg(QString::fromUtf8(name)),
                           QStringLiteral("<%1>").arg(QString::fromUtf8(opened))));
    // From here on nothing can fail or be Incomplete, so the element may be taken off the stack.
    // The offsets point at the name in the end tag, where LocalName finds it.
    nameAt_ = pos_ + 2;
    nameSize_ = name.size();
    localAt_ = colon == std::string::npos ? nameAt_ : colon + 1;
    pos_ = i + 1;
    openNames_.resize(open);
    openStarts_.pop_back();
    EndNamespaces();
    if (openStarts_.empty()) rootClosed_ = true;
    token = Token::EndElement;
    return Step::Done;
}

XmlTokenizer::Step XmlTokenizer::Comment() {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    // Begins behind "<!--", so the opening dashes cannot serve as closing ones: "<!-->" is still
    // an open comment.
    std::size_t i = pos_ + 4;
    for (;;) {
        while (i < end_ && (kFast[b[i]] & kComment)) ++i;
        if (i == end_) return MoreNeeded();
        if (b[i] == '-') {
            // Three bytes are needed to tell "-->" from a single dash and from a "--" in the
            // middle, which is an error.
            if (i + 2 >= end_) return MoreNeeded();
            if (b[i + 1] == '-') {
                if (b[i + 2] != '>')
                    return Fail(i, translations::Translate(
                                       "records", "'--' is not allowed inside a comment."));
                pos_ = i + 3;
                return Step::Done;
            }
            ++i;
            continue;
        }
        if (const Step s = Char(i); s != Step::Done) return s;
    }
}

XmlTokenizer::Step XmlTokenizer::CData(Token& token) {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    if (!rootSeen_ || rootClosed_)
        return Fail(pos_, rootSeen_ ? translations::Translate("records",
                                                              "Extra content at end of document.")
                                    : translations::Translate("records", "Start tag expected."));
    // "<![CDATA[" is 9 bytes long. An empty section passes straight to "]]>" and gives a Text
    // token of size 0.
    std::size_t i = pos_ + 9;
    bool plain = true;
    for (;;) {
        while (i < end_ && (kFast[b[i]] & kPlain)) ++i;
        if (i == end_) return MoreNeeded();
        if (b[i] == ']') {
            if (i + 2 >= end_) return MoreNeeded();
            if (b[i + 1] == ']' && b[i + 2] == '>') break;
            ++i;
            continue;
        }
        // kPlain also serves processing instructions, so it stops at '?', which means nothing
        // here. '&' and '<' run through unnoticed, as CDATA holds no markup.
        if (b[i] == '?' || b[i] == '\t' || b[i] == '\n') {
            ++i;
            continue;
        }
        // Char, on the next line, steps over the CR; the mark makes AppendText turn it into LF
        // later.
        if (b[i] == '\r') plain = false;
        if (const Step s = Char(i); s != Step::Done) return s;
    }
    textAt_ = pos_ + 9;
    textSize_ = i - textAt_;
    textPlain_ = plain;
    textCData_ = true;
    pos_ = i + 3;
    token = Token::Text;
    return Step::Done;
}

XmlTokenizer::Step XmlTokenizer::ProcessingInstruction() {
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    std::size_t i = pos_ + 2, colon = 0;
    if (const Step s = Name(i, colon); s != Step::Done) return s;
    const QByteArrayView target(reinterpret_cast<const char*>(b) + pos_ + 2,
                                static_cast<qsizetype>(i - pos_ - 2));
    // The name is compared as a whole, so <?xml-stylesheet ...?> is an ordinary instruction and
    // may stand elsewhere.
    if (target.compare("xml", Qt::CaseInsensitive) == 0) {
        if (!atDocumentStart_)
            return Fail(pos_, translations::Translate("records",
                                                      "XML declaration not at start of document."));
        // Another spelling at the very start, such as <?XML, is left to the full reader to judge.
        if (target != "xml") return Foreign();
        return XmlDeclaration();
    }
    // Name stops at end_ only when the input has ended. Asking first keeps the reads of b[i] and
    // b[i + 1] below inside the bytes held.
    if (i == end_ || (b[i] == '?' && i + 1 == end_)) return MoreNeeded();
    if (!(b[i] == '?' && b[i + 1] == '>') && !IsSpace(b[i]))
        return Fail(i, translations::Translate(
                           "records", "Expected white space or '?>' after the name, but got %1.")
                           .arg(Shown(buffer_.data(), i, end_)));
    for (;;) {
        while (i < end_ && (kFast[b[i]] & kPlain)) ++i;
        if (i == end_) return MoreNeeded();
        if (b[i] == '?') {
            if (i + 1 == end_) return MoreNeeded();
            if (b[i + 1] == '>') break;
            ++i;
            continue;
        }
        if (b[i] == ']' || b[i] == '\t' || b[i] == '\n') {
            ++i;
            continue;
        }
        if (const Step s = Char(i); s != Step::Done) return s;
    }
    pos_ = i + 2;
    return Step::Done;
}

XmlTokenizer::Step XmlTokenizer::XmlDeclaration() {
    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?> as written by anyone: anything
    // else (another encoding above all) is for the full reader.
    const char* b = buffer_.data();
    const char* found = nullptr;
    // A declaration is short. If its "?>" is not within 4096 bytes the full reader gets the
    // document, instead of the buffer being filled further in search of it.
    for (std::size_t k = pos_; k + 1 < end_ && k - pos_ < 4096; ++k)
        if (b[k] == '?' && b[k + 1] == '>') {
            found = b + k;
            break;
        }
    if (!found) return !eof_ && end_ - pos_ < 4096 ? Step::Incomplete : Foreign();
    // Begins behind "<?xml", 5 bytes, with the white space still there, since `pair` asks for some
    // before each key.
    QByteArrayView rest(b + pos_ + 5, found - (b + pos_ + 5));
    // Takes key="value" off the front of `rest` and returns the value; when that fails, `rest` is
    // left as it was. From ` version="1.0" encoding="UTF-8"` the key version returns 1.0 and
    // leaves ` encoding="UTF-8"`.
    const auto pair = [&rest](QByteArrayView key) -> std::optional<QByteArrayView> {
        if (rest.isEmpty() || !IsSpace(static_cast<unsigned char>(rest[0]))) return std::nullopt;
        QByteArrayView r = rest.trimmed();
        if (!r.startsWith(key)) return std::nullopt;
        r = r.sliced(key.size()).trimmed();
        if (!r.startsWith('=')) return std::nullopt;
        r = r.sliced(1).trimmed();
        if (r.isEmpty() || (r[0] != '"' && r[0] != '\'')) return std::nullopt;
        const qsizetype close = r.indexOf(r[0], 1);
        if (close < 0) return std::nullopt;
        rest = r.sliced(close + 1);
        // `close` is the offset of the second quote: for "1.0" in quotes it is 4, and the 3 bytes
        // from offset 1 are the value.
        return r.sliced(1, close - 1);
    };
    const auto version = pair("version");
    if (!version || *version != "1.0") return Foreign();
    if (rest.trimmed().startsWith("encoding")) {
        const auto encoding = pair("encoding");
        if (!encoding || encoding->compare("UTF-8", Qt::CaseInsensitive) != 0) return Foreign();
    }
    if (rest.trimmed().startsWith("standalone")) {
        const auto standalone = pair("standalone");
        if (!standalone || (*standalone != "yes" && *standalone != "no")) return Foreign();
    }
    // Something unknown, or the keys in another order, is still here at this point, so standalone
    // before encoding goes to the full reader.
    if (!rest.trimmed().isEmpty()) return Foreign();
    pos_ = static_cast<std::size_t>(found - b) + 2;
    return Step::Done;
}

XmlTokenizer::Step XmlTokenizer::DocumentType() {
    // <!DOCTYPE database>, naming the root and nothing more; a document type with an external
    // identifier or declarations is for the full reader, and comes only before the root.
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    if (rootSeen_)
        return Fail(pos_, translations::Translate(
                              "records",
                              "A document type declaration is allowed only before the root "
                              "element."));
    std::size_t i = pos_ + 9;
    // 9 is the length of "<!DOCTYPE". A declaration cut off by the end of the input is handed on
    // as well, and not reported from here.
    if (i == end_) return eof_ ? Foreign() : Step::Incomplete;
    if (!IsSpace(b[i])) return Foreign();
    while (i < end_ && IsSpace(b[i])) ++i;
    std::size_t colon = 0;
    const Step s = Name(i, colon);
    if (s == Step::Incomplete) return s;
    // Name has already set state_ to Error; Foreign replaces that with NeedsFullReader, so the
    // full reader has the last word.
    if (s == Step::Failed) return Foreign();
    while (i < end_ && IsSpace(b[i])) ++i;
    if (i == end_) return eof_ ? Foreign() : Step::Incomplete;
    if (b[i] != '>') return Foreign();
    pos_ = i + 1;
    return Step::Done;
}

QByteArrayView XmlTokenizer::LocalName() const {
    // Takes the prefix and its colon off the size: for "x:team" the name has 6 bytes, localAt_ is
    // 2 further on, and 4 remain. The view points into the buffer and holds until the next call of
    // Next.
    return QByteArrayView(buffer_.data() + localAt_,
                          static_cast<qsizetype>(nameSize_ - (localAt_ - nameAt_)));
}

// Finds an attribute by its name as written, prefix included, and returns its decoded value. One
// that is missing and one that is empty both give a null QString, so a caller cannot tell them
// apart.
QString XmlTokenizer::Attribute(QByteArrayView name) const {
    // Asked for in the order the file writes them, each is found at the first look.
    const std::size_t count = attributes_.size();
    // Goes once round the list, beginning behind the last attribute found: with 3 attributes and
    // the last hit at 1, the order is 2, 0, 1. Without attributes the loop does not run, so there
    // is no division by zero.
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = (lastAttribute_ + 1 + k) % count;
        const Attr& a = attributes_[at];
        if (!Same(QByteArrayView(buffer_.data() + a.name, static_cast<qsizetype>(a.nameSize)),
                  name))
            continue;
        lastAttribute_ = at;
        if (a.valueSize == 0) return QString();
        const QByteArrayView value(buffer_.data() + a.value, static_cast<qsizetype>(a.valueSize));
        // The same value as the last one of this place in its element (a result, a round, a
        // rule) is the same string, shared.
        Recent* recent = at < recent_.size() ? &recent_[at] : nullptr;
        // The name has to match as well as the value, because another kind of element may have
        // another attribute in this place. Values that are not plain stay out, so equal bytes mean
        // an equal string.
        if (recent && a.plain && Same(QByteArrayView(recent->name, recent->nameSize), name) &&
            Same(QByteArrayView(recent->bytes, recent->size), value))
            return recent->value;
        // A number (an id of the tables) is one string however often it comes.
        quint64 number = 0;
        if (a.plain && value.size() <= 9) {
            for (const char c : value) {
                if (c < '0' || c > '9') {
                    number = 0;
                    break;
                }
                // Adding 1 to each digit keeps leading zeros apart and makes any string of digits
                // differ from 0, which stands for "not a number": "7" gives 8 and "007" gives 1,
                // 11 and then 118.
                number = number * 10 + static_cast<quint64>(c - '0') + 1;
            }
        }
        QString out;
        if (number) {
            // The size is at most 9 and fits in the low four bits. "7" has the key 8 * 16 + 1 =
            // 129, "007" has 118 * 16 + 3 = 1891, so each keeps its own spelling.
            const quint64 key = number * 16 + static_cast<quint64>(value.size());
            const auto known = numbers_.constFind(key);
            if (known != numbers_.constEnd()) return *known;
            out = QString::fromLatin1(value);
            // When the table is full, new numbers are still returned but no longer remembered,
            // which bounds its memory.
            if (numbers_.size() < kMostNumbers) numbers_.insert(key, out);
            return out;
        }
        if (a.plain)
            out = QString::fromUtf8(value);
        else
            Decode(value, true, out);
        // Longer names and values do not fit the fixed arrays and are not remembered; the entry
        // already in this place then stays.
        if (recent && a.plain && value.size() <= Recent::kMost && name.size() <= Recent::kMost) {
            std::memcpy(recent->name, name.data(), static_cast<std::size_t>(name.size()));
            recent->nameSize = name.size();
            std::memcpy(recent->bytes, value.data(), static_cast<std::size_t>(value.size()));
            recent->size = value.size();
            recent->value = out;
        }
        return out;
    }
    return QString();
}

// A quick way for callers collecting bytes. It returns false, with `out` untouched, when the text
// needs decoding or has a byte from 0x80 up; AppendText can take the same token then.
bool XmlTokenizer::AppendAsciiText(QByteArray& out) const {
    if (!textPlain_) return false;
    const char* text = buffer_.data() + textAt_;
    for (std::size_t k = 0; k < textSize_; ++k)
        if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
    out.append(text, static_cast<qsizetype>(textSize_));
    return true;
}

// Adds to `out` without clearing it, so a text that comes as several tokens, around a comment or a
// CDATA section, can be gathered in one string.
void XmlTokenizer::AppendText(QString& out) const {
    const QByteArrayView text(buffer_.data() + textAt_, static_cast<qsizetype>(textSize_));
    if (textPlain_) {
        AppendUtf8(out, text);
        return;
    }
    if (textCData_) {
        // Only the line ends change.
        qsizetype run = 0;
        // `run` is where the bytes not yet copied begin. In "a\r\nb" the CR at 1 sends out "a" and
        // an LF, the LF at 2 is skipped, and run becomes 3, so "b" follows after the loop.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != '\r') continue;
            AppendUtf8(out, text.sliced(run, i - run));
            out.append(u'\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            run = i + 1;
        }
        AppendUtf8(out, text.sliced(run));
        return;
    }
    Decode(text, false, out);
}

// The text or attribute value `bytes`, checked already, with its references replaced, its line
// ends made LF and, in a value, every white space character a space.
void XmlTokenizer::Decode(QByteArrayView bytes, bool attribute, QString& out) {
    // Copies stretches between the places that change. The value "a&amp;b\r\nc" gives "a", then
    // '&' with run at 6, then "b" and one space for the CR LF with run at 9, then "c": "a&b c".
    qsizetype run = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '&') {
            AppendUtf8(out, bytes.sliced(run, i - run));
            // Text and StartTag had each '&' checked by Reference, so the ';' is there and a name
            // is one of the five built in. Bytes that were not checked must not be passed in.
            const qsizetype end = bytes.indexOf(';', i);
            const QByteArrayView inner = bytes.sliced(i + 1, end - i - 1);
            if (inner.startsWith('#')) {
                const char32_t code = CharacterReference(inner.sliced(1));
                const char32_t units[] = {code};
                // fromUcs4 makes a surrogate pair of a code above 0xFFFF. The character goes
                // straight to `out`, so "&#10;" in a value stays a line feed while a written one
                // becomes a space.
                out.append(QString::fromUcs4(units, 1));
            } else {
                out.append(QLatin1Char(PredefinedEntity(inner)));
            }
            i = end;
            run = i + 1;
        } else if (c == '\r' || (attribute && (c == '\n' || c == '\t'))) {
            AppendUtf8(out, bytes.sliced(run, i - run));
            out.append(attribute ? u' ' : u'\n');
            // The LF of a CR LF is skipped, so the pair gives one character and not two.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            run = i + 1;
        }
    }
    AppendUtf8(out, bytes.sliced(run));
}

}  // namespace records::formats
