// Reading every game tree of an SGF collection, whole. Each game tree is read in two passes over
// the same tokens: the first finds the main line's board size and declared encoding and the
// bytes of every text, from which the one encoding of the tree is chosen; the second builds the
// tree and checks every line on the board as it goes. Neither keeps a list of property values,
// and neither recurses: a stack of open game trees holds where each variation began.
#include "records/formats/board_filling.h"
#include "records/formats/sgf_reader.h"
#include "records/formats/sgf_syntax.h"
#include "records/formats/text_decoding.h"
#include "translations/translate.h"

#include <cmath>
#include <limits>
#include <utility>
#include <variant>

namespace records {

namespace {

using namespace formats::sgf;

// The texts of the tree: the facts, names, comments and labels.
bool IsText(Ident id) {
    return id == kPB || id == kPW || id == kRE || id == kDT || id == kEV || id == kRU ||
           id == kON || id == kBTIME || id == kWTIME || id == kALT || id == kSWAP || id == kC ||
           id == kN || id == kLB;
}

// "12.5" seconds as milliseconds, for times up to some 24 days.
std::optional<std::int32_t> Seconds(QByteArrayView raw) {
    bool ok = false;
    const double seconds = Unescape(raw, true).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 ||
        seconds > std::numeric_limits<std::int32_t>::max() / 1000.0)
        return std::nullopt;
    return static_cast<std::int32_t>(std::llround(seconds * 1000));
}

std::optional<std::int32_t> Milliseconds(QByteArrayView raw) {
    bool ok = false;
    const qlonglong ms = Unescape(raw, true).trimmed().toLongLong(&ok);
    if (!ok || ms < 0 || ms > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(ms);
}

// The second pass: the tree.
class Builder {
public:
    Builder(GameTree& tree, const char* encoding, std::size_t& entries)
        : tree_(tree),
          encoding_(encoding),
          entries_(entries),
          filling_(tree.info.size),
          passTt_(tree.info.size.columns <= 19 && tree.info.size.rows <= 19) {}

    std::optional<FormatError> Node(NodeIndex index, NodeIndex parent, bool onMainLine, bool) {
        if (auto error = PlaceMove()) return error;
        onMainLine_ = onMainLine;
        if (index != 0) tree_.AddChild(parent);
        filling_.Enter(index, parent);
        return std::nullopt;
    }

    std::optional<FormatError> Value(NodeIndex node, Ident id, QByteArrayView value,
                                     qsizetype offset) {
        const auto at = [offset](QString problem) {
            return std::optional<FormatError>(AtByte(offset, std::move(problem)));
        };
        const auto written = [&] { return Written(id, value); };
        TreeNode& n = tree_.nodes[static_cast<std::size_t>(node)];
        if (id == kB || id == kW) {
            // Placed when the node ends: its setup comes first, wherever the file puts it.
            const auto move = MoveOf(id, value, offset, passTt_);
            if (!move) return move.error();
            n.stone = id == kB ? Stone::Black : Stone::White;
            move_ = Pending{node, move.value().column, move.value().row, offset, written()};
        } else if (id == kAB || id == kAW || id == kAE) {
            const auto points = SetupPointsOf(id, value, offset);
            if (!points) return points.error();
            const std::optional<Rectangle>& r = points.value();
            if (!r) return std::nullopt;
            const SetupKind kind = id == kAB   ? SetupKind::Black
                                   : id == kAW ? SetupKind::White
                                               : SetupKind::Empty;
            const std::optional<Stone> stone =
                kind == SetupKind::Empty
                    ? std::nullopt
                    : std::optional(kind == SetupKind::Black ? Stone::Black : Stone::White);
            for (int row = r->r1; row <= r->r2; ++row)
                for (int column = r->c1; column <= r->c2; ++column) {
                    if (auto problem = filling_.Setup(column, row, stone, written))
                        return at(*problem);
                    if (auto error = Entry(offset)) return error;
                    tree_.AddSetup(node, column, row, kind);
                }
        } else if (id == kTR || id == kSQ || id == kCR || id == kMA) {
            const QByteArrayView trimmed = value.trimmed();
            if (trimmed.isEmpty()) return std::nullopt;
            const auto r = PointsOf(trimmed);
            if (!r || !filling_.Contains(r->c1, r->r1) || !filling_.Contains(r->c2, r->r2))
                return at(translations::Translate(
                              "records", "has a mark that is not a point of the %1 board: %2")
                              .arg(formats::BoardSizeText(tree_.info.size), written()));
            const MarkShape shape = id == kTR   ? MarkShape::Triangle
                                    : id == kSQ ? MarkShape::Square
                                    : id == kCR ? MarkShape::Circle
                                                : MarkShape::Cross;
            for (int row = r->r1; row <= r->r2; ++row)
                for (int column = r->c1; column <= r->c2; ++column) {
                    if (auto error = Entry(offset)) return error;
                    tree_.AddMark(node, column, row, shape);
                }
        } else if (id == kLB) {
            const qsizetype colon = value.indexOf(':');
            const QByteArrayView point = (colon < 0 ? value : value.first(colon)).trimmed();
            const int column = point.size() == 2 ? Coordinate(point[0]) : -1;
            const int row = point.size() == 2 ? Coordinate(point[1]) : -1;
            if (colon < 0 || !filling_.Contains(column, row))
                return at(translations::Translate(
                              "records", "has a label that is not at a point of the %1 board: %2")
                              .arg(formats::BoardSizeText(tree_.info.size), written()));
            if (auto error = Entry(offset)) return error;
            tree_.AddLabel(node, column, row, Text(value.sliced(colon + 1), true));
        } else if (id == kC || id == kN) {
            const QString text = Text(value, id == kN);
            if (text.isEmpty()) return std::nullopt;
            QString& joined = id == kC ? comment_ : name_;
            if (node != textNode_) Flush(node);
            if (!joined.isEmpty()) joined += id == kC ? u'\n' : u' ';
            joined += text;
        } else if (id == kBL || id == kWL) {
            const auto ms = Seconds(value);
            if (!ms)
                return at(translations::Translate("records",
                                                  "has a time that is not a number of seconds: %1")
                              .arg(written()));
            (id == kBL ? n.blackLeftMs : n.whiteLeftMs) = *ms;
        } else if (id == kMS) {
            const auto ms = Milliseconds(value);
            if (!ms)
                return at(translations::Translate("records",
                                                  "has a thinking time that is not a number of "
                                                  "milliseconds: %1")
                              .arg(written()));
            n.milliseconds = *ms;
        } else if (id == kSN) {
            n.start = true;
        } else if (QString* fact = onMainLine_ ? FactOf(tree_.info, id) : nullptr) {
            if (fact->isEmpty()) {
                *fact = Text(value, true);
                if (id == kRE) tree_.info.result = ResultOf(*fact);
            }
        }
        return std::nullopt;
    }

    // Puts the last node's move on the board.
    std::optional<FormatError> PlaceMove() {
        if (!move_) return std::nullopt;
        const Pending m = *std::exchange(move_, std::nullopt);
        TreeNode& n = tree_.nodes[static_cast<std::size_t>(m.node)];
        if (m.column < 0) {
            if (auto problem = filling_.Pass()) return AtByte(m.offset, *problem);
            n.move = NodeMove::Pass;
            return std::nullopt;
        }
        if (auto problem = filling_.Place(m.column, m.row, [&] { return m.written; }))
            return AtByte(m.offset, *problem);
        n.move = NodeMove::Point;
        n.column = static_cast<std::int8_t>(m.column);
        n.row = static_cast<std::int8_t>(m.row);
        return std::nullopt;
    }

    // Puts the texts gathered for a node into the tree.
    void Flush(NodeIndex next) {
        if (textNode_ != kNoNode) {
            TreeNode& n = tree_.nodes[static_cast<std::size_t>(textNode_)];
            if (!name_.isEmpty()) n.name = tree_.AddText(name_);
            if (!comment_.isEmpty()) n.comment = tree_.AddText(comment_);
        }
        name_.clear();
        comment_.clear();
        textNode_ = next;
    }

private:
    QString Text(QByteArrayView raw, bool simple) const {
        return DecodedText(raw, simple, encoding_);
    }

    std::optional<FormatError> Entry(qsizetype offset) {
        if (entries_++ < kMaxTreeNodes) return std::nullopt;
        return AtByte(offset, translations::Translate(
                                  "records", "has more than %1 setup stones, labels and marks")
                                  .arg(Count(kMaxTreeNodes)));
    }

    GameTree& tree_;
    const char* encoding_;
    bool onMainLine_ = true;
    std::size_t& entries_;
    formats::TreeFilling filling_;
    bool passTt_;
    struct Pending {
        NodeIndex node;
        int column, row;  // -1 for a pass
        qsizetype offset;
        QString written;
    };
    std::optional<Pending> move_;   // the current node's, not yet on the board
    NodeIndex textNode_ = kNoNode;  // the node whose texts are gathered
    QString name_, comment_;
};

}  // namespace

Result<SgfCollection, FormatError> ReadSgfTree(QByteArrayView bytes) {
    SgfCollection collection;
    std::size_t nodes = 0, entries = 0;
    for (qsizetype start = NextGameTree(bytes, 0); start >= 0;) {
        Survey survey{IsText};
        auto surveyed = WalkTree(bytes, start, kMaxTreeNodes - nodes, survey);
        if (auto* error = std::get_if<FormatError>(&surveyed)) return std::move(*error);
        const Walk walk = std::get<Walk>(surveyed);
        const auto board = survey.Board();
        if (!board) return board.error();
        GameTree& tree = collection.emplace_back();
        tree.info.size = board.value();
        const char* encoding = survey.Encoding();
        Builder builder(tree, encoding, entries);
        auto built = WalkTree(bytes, start, kMaxTreeNodes, builder);
        if (auto* error = std::get_if<FormatError>(&built)) return std::move(*error);
        if (auto error = builder.PlaceMove()) return std::move(*error);
        builder.Flush(kNoNode);
        tree.Finish();
        nodes += walk.nodes;
        start = NextGameTree(bytes, walk.end);
    }
    if (collection.empty())
        return FormatError{QString(), translations::Translate("records", "is not an SGF record")};
    return collection;
}

}  // namespace records
