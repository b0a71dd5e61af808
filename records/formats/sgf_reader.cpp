// Reading the main line of an SGF file's first game tree as a game. It walks the tree as the
// tree reader does (WalkTree), but keeps only the main line's values of the properties a game
// holds, so that a side line the tree reader refuses does not keep the main line from opening;
// they are read into the game once the walk has found the board and the texts' encoding.
#include "records/formats/sgf_reader.h"

#include "records/formats/board_filling.h"
#include "records/formats/sgf_syntax.h"
#include "translations/translate.h"

#include <limits>
#include <variant>

namespace records {

namespace {

using formats::BoardFilling;
using namespace formats::sgf;

// The texts a game holds.
bool IsText(Ident id) {
    return id == kPB || id == kPW || id == kRE || id == kDT || id == kEV || id == kRU || id == kC;
}

// The properties this reader uses; it looks at no other's values.
bool IsUsed(Ident id) {
    return id == kB || id == kW || id == kAB || id == kAW || id == kSZ || id == kCA || IsText(id);
}

// The most values of used properties the main line may hold. The fullest game on the largest
// board has, per point, a stone, a pass, a setup stone and a comment, and a few texts; twice that
// leaves room for comments split over several values, and it keeps a hostile file (a main line of
// nothing but passes or comments) from making a text as long as the file.
constexpr std::size_t kMaxMainLineValues =
    8 * std::size_t{formats::kMaxBoardLines} * formats::kMaxBoardLines;

// Any number of nodes: only those of the main line are looked at, and a game holds few of them.
constexpr std::size_t kAnyNodes = std::numeric_limits<std::size_t>::max();

// A value of a property the reader uses, on the main line, still as the file's bytes.
struct RawValue {
    std::size_t node = 0;  // the main line's node of the file it is in, from 0
    Ident ident = 0;
    QByteArrayView value;
    qsizetype offset = 0;  // of its '['
};

// The walk: the main line's board, its texts' bytes, and its values of the properties a game
// holds, kept to be read once the board and the encoding are known. A node the walk split off
// the node the file wrote it in (a second move) stays part of that node.
struct MainLine {
    Survey survey{IsText, true};
    std::vector<RawValue> values;
    std::size_t nodes = 0;

    std::optional<FormatError> Node(NodeIndex index, NodeIndex parent, bool mainLine, bool split) {
        if (mainLine && !split) ++nodes;
        return survey.Node(index, parent, mainLine, split);
    }
    std::optional<FormatError> Value(NodeIndex node, Ident ident, QByteArrayView value,
                                     qsizetype offset) {
        if (survey.onMainLine && IsUsed(ident)) {
            if (values.size() == kMaxMainLineValues)
                return AtByte(offset,
                              translations::Translate("records",
                                                      "has more than %1 property values on its "
                                                      "main line")
                                  .arg(kMaxMainLineValues));
            values.push_back({nodes - 1, ident, value, offset});
        }
        return survey.Value(node, ident, value, offset);
    }
};

// The game of the main line's values. A node gives its stones in the file's order, then its
// comments, which belong to its last move (those of the first node, or of one before any move,
// to the game; those of a node without a move to the move before it). Setup stones are the
// game's wherever the main line gives them.
class LineBuilder {
public:
    LineBuilder(BoardSize size, const char* encoding)
        : board_(size), encoding_(encoding), passTt_(size.columns <= 19 && size.rows <= 19) {
        game.size = size;
    }

    std::optional<FormatError> Add(const RawValue& v) {
        if (v.node != node_) EndNode(v.node);
        const Ident id = v.ident;
        const auto written = [&] { return Written(id, v.value); };
        if (id == kB || id == kW) {
            const auto point = MoveOf(id, v.value, v.offset, passTt_);
            if (!point) return point.error();
            Move move;
            move.stone = id == kB ? Stone::Black : Stone::White;
            const MoveValue& at = point.value();
            if (at.IsPass()) {
                if (auto problem = board_.Pass()) return AtByte(v.offset, *problem);
            } else {
                if (auto problem = board_.Place(at.column, at.row, written))
                    return AtByte(v.offset, *problem);
                move.at = Point{static_cast<double>(at.column), static_cast<double>(at.row)};
            }
            game.moves.push_back(std::move(move));
        } else if (id == kAB || id == kAW) {
            const auto points = SetupPointsOf(id, v.value, v.offset);
            if (!points) return points.error();
            const std::optional<Rectangle>& r = points.value();
            if (!r) return std::nullopt;
            for (int row = r->r1; row <= r->r2; ++row)
                for (int column = r->c1; column <= r->c2; ++column) {
                    if (auto problem = board_.Place(column, row, written))
                        return AtByte(v.offset, *problem);
                    game.setup.push_back(
                        {Point{static_cast<double>(column), static_cast<double>(row)},
                         id == kAB ? Stone::Black : Stone::White});
                }
        } else if (id == kC) {
            const QString text = DecodedText(v.value, false, encoding_);
            if (!comment_.isEmpty() && !text.isEmpty()) comment_ += u'\n';
            comment_ += text;
        } else if (QString* fact = FactOf(game, id)) {
            if (fact->isEmpty()) {
                *fact = DecodedText(v.value, true, encoding_);
                if (id == kRE) game.result = ResultOf(*fact);
            }
        }
        return std::nullopt;
    }

    // Gives the comments of the node read last to their move; `next` is read next.
    void EndNode(std::size_t next = 0) {
        if (!comment_.isEmpty()) {
            QString& target =
                node_ == 0 || game.moves.empty() ? game.comment : game.moves.back().comment;
            if (!target.isEmpty()) target += u'\n';
            target += comment_;
            comment_.clear();
        }
        node_ = next;
    }

    Game game;

private:
    BoardFilling board_;
    const char* encoding_;
    bool passTt_;
    std::size_t node_ = 0;  // the node being read
    QString comment_;       // its comments
};

}  // namespace

ParseResult ReadSgf(QByteArrayView bytes) {
    const qsizetype start = NextGameTree(bytes, 0);
    if (start < 0)
        return FormatError{QString(), translations::Translate("records", "is not an SGF record")};
    MainLine line;
    auto walked = WalkTree(bytes, start, kAnyNodes, line);
    if (auto* error = std::get_if<FormatError>(&walked)) return std::move(*error);
    const auto board = line.survey.Board();
    if (!board) return board.error();

    LineBuilder builder(board.value(), line.survey.Encoding());
    for (const RawValue& v : line.values)
        if (auto error = builder.Add(v)) return std::move(*error);
    builder.EndNode();
    return std::move(builder.game);
}

}  // namespace records
