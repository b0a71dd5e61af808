#pragma once
// A small XML tokenizer for documents of plain elements, attributes and text in UTF-8, such as a
// renju.net database: several times the speed of QXmlStreamReader on them, and as strict about
// well-formedness. It reads the device in blocks, holding one token at a time, and recurses on
// nothing.
//
// It takes elements (with namespace prefixes checked as declared), attributes in single or double
// quotes, text, the five entities XML has built in and character references, comments, CDATA
// sections, processing instructions, the XML declaration and a document type without an internal
// subset. What lies beyond that can only be in the prolog, before the root element: a document in
// another encoding (a byte order mark of UTF-16 or UTF-32, an encoding declared other than
// UTF-8), an unusual XML declaration or a document type with declarations. There it stops with
// NeedsFullReader, and hands back the bytes read so far for a full XML reader to start from.
// Internal to the record formats.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace records::formats {

class XmlTokenizer {
public:
    enum class Token {
        StartElement,  // LocalName(), Attribute(); an empty element gives its EndElement next
        EndElement,
        Text,             // character data, a reference or a CDATA section: AppendText()
        End,              // the document ended well-formed
        Error,            // ErrorLine(), ErrorText(); every later call returns Error again
        NeedsFullReader,  // TakeBytesRead() and a full XML reader; later calls return it again
    };

    explicit XmlTokenizer(QIODevice& device);

    Token Next();

    // The element's name without its namespace prefix, as UTF-8 (StartElement, EndElement).
    QByteArrayView LocalName() const;
    // The value of the attribute whose qualified name is `name`, its references replaced and its
    // white space normalised as XML does; an empty string when the element has none.
    QString Attribute(QByteArrayView name) const;
    // The attributes of a StartElement by place, namespace declarations among them.
    std::size_t AttributeCount() const { return attributes_.size(); }
    QByteArrayView AttributeName(std::size_t index) const {
        return QByteArrayView(buffer_.data() + attributes_[index].name,
                              static_cast<qsizetype>(attributes_[index].nameSize));
    }
    // Appends the text of a Text token as its bytes when it is ASCII with nothing to replace, or
    // returns false.
    bool AppendAsciiText(QByteArray& out) const;
    // Appends the text of a Text token, its references replaced and its line ends made LF.
    void AppendText(QString& out) const;
    // The line (from 1) the current token begins on.
    qint64 Line() const { return LineAt(start_); }

    // The line of the error and what it is, as one sentence ("Opening and ending tag mismatch.").
    qint64 ErrorLine() const { return errorLine_; }
    const QString& ErrorText() const { return errorText_; }

    // Every byte read from the device so far, from its first (after NeedsFullReader).
    QByteArray TakeBytesRead();

private:
    enum class Step { Done, Incomplete, Failed };
    struct Attr {
        std::size_t name, nameSize, value, valueSize;
        bool plain;  // no reference and no white space but spaces: the bytes are the value
    };

    bool Fill();
    Step Markup(Token& token);
    Step StartTag(Token& token);
    Step EndTag(Token& token);
    Step Comment();
    Step CData(Token& token);
    Step ProcessingInstruction();
    Step XmlDeclaration();
    Step DocumentType();
    Step Text(Token& token);
    Step Name(std::size_t& at, std::size_t& colon);
    Step Reference(std::size_t& at);
    Step Char(std::size_t& at);
    // The UTF-8 sequence at `at`, its lead byte 0x80 or above: Done with its code and length,
    // Incomplete when the next block may complete it, Failed (said) when it is none.
    Step Sequence(std::size_t at, char32_t& code, int& length);
    // Fails on the character at `at`, which XML does not allow there.
    Step NotAllowed(std::size_t at);
    Step CheckNamespaces();
    void EndNamespaces();
    Step Fail(std::size_t at, QString text);
    // The data ends inside a construct: a premature end of the document (PrematureEnd) once the
    // device has no more, else Incomplete, to be read again with the next block.
    Step PrematureEnd();
    Step MoreNeeded();
    Step Foreign();
    qint64 LinesBetween(std::size_t from, std::size_t to) const;
    qint64 LineAt(std::size_t at) const;
    static void Decode(QByteArrayView bytes, bool attribute, QString& out);

    QIODevice& device_;
    std::vector<char> buffer_;
    std::size_t end_ = 0;    // bytes held
    std::size_t start_ = 0;  // where the token being read begins
    std::size_t pos_ = 0;    // what is being read
    bool eof_ = false;
    // The line at lineMark_ in the buffer, counted only as far as a line was asked for.
    mutable qint64 line_ = 1;
    mutable std::size_t lineMark_ = 0;

    // The document so far.
    bool rootSeen_ = false;
    bool rootClosed_ = false;
    bool atDocumentStart_ = true;
    bool pendingEnd_ = false;  // an empty element's end is due
    Token state_ = Token::Text;
    std::string openNames_;  // the qualified names of the open elements, one after the other
    std::vector<std::size_t> openStarts_;
    // The prefixes bound, and for each binding in the open elements the one it hides.
    std::unordered_map<std::string, QString> bound_;
    struct Namespace {
        std::string prefix;
        std::optional<QString> hidden;
        std::size_t depth;
    };
    std::vector<Namespace> namespaces_;
    bool hasNamespaces_ = false;

    // The current token.
    std::size_t nameAt_ = 0, nameSize_ = 0, localAt_ = 0;
    std::vector<Attr> attributes_;
    mutable std::size_t lastAttribute_ = 0;  // the one Attribute() found last
    struct Recent {
        static constexpr qsizetype kMost = 16;
        char name[kMost], bytes[kMost];
        qsizetype nameSize = -1, size = 0;
        QString value;
    };
    mutable std::vector<Recent> recent_ = std::vector<Recent>(16);  // by place in the element
    // The values of digits only, by their number and length, up to a bound.
    static constexpr qsizetype kMostNumbers = 1 << 16;
    mutable QHash<quint64, QString> numbers_;
    std::size_t textAt_ = 0, textSize_ = 0;
    bool textPlain_ = true;
    bool textCData_ = false;

    qint64 errorLine_ = 0;
    QString errorText_;
};

}  // namespace records::formats
