#include "viewer/review_panel.h"

#include "viewer/opening_text.h"
#include "viewer/position_model.h"
#include "viewer/review_marks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace viewer {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ReviewPanel", text); }

QLabel* PlainLabel(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Record text is never markup: a comment "<b>" shows as those three characters.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Selectable with the mouse (its context menu copies); the keys stay the board's.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QString Seconds(int milliseconds) {
    return QStringLiteral("%1 s").arg(milliseconds / 1000.0, 0, 'f', milliseconds % 1000 ? 1 : 0);
}

QString MoveText(const records::GameTree& tree, records::NodeIndex node, int number) {
    const records::TreeNode& n = tree.node(node);
    const QString colour = n.stone == records::Stone::Black
                               ? Tr(QT_TRANSLATE_NOOP("ReviewPanel", "Black"))
                               : Tr(QT_TRANSLATE_NOOP("ReviewPanel", "White"));
    const QString point = n.move == records::NodeMove::Point
                              ? PointName(n.column, n.row, tree.info.size.rows)
                              : Tr(QT_TRANSLATE_NOOP("ReviewPanel", "pass"));
    QString text = QStringLiteral("%1. %2 %3").arg(number).arg(colour, point);
    if (n.milliseconds >= 0) text += QStringLiteral("  ") + Seconds(n.milliseconds);
    return text;
}

// The nodes below `from` down to `to`, `to` last.
std::vector<records::NodeIndex> BranchTo(const records::GameTree& tree, records::NodeIndex from,
                                         records::NodeIndex to) {
    std::vector<records::NodeIndex> nodes;
    for (records::NodeIndex i = to; i != from && i != records::kNoNode; i = tree.node(i).parent)
        nodes.push_back(i);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

}  // namespace

QString PointName(int column, int row, int rows) {
    return QString(QChar(u'A' + column)) + QString::number(rows - row);
}

ReviewPanel::ReviewPanel(PositionModel& position, QWidget* parent)
    : QWidget(parent),
      position_(position),
      facts_(PlainLabel(this, QStringLiteral("Facts"))),
      moves_(new QListWidget(this)),
      name_(PlainLabel(this, QStringLiteral("NodeName"))),
      comment_(PlainLabel(this, QStringLiteral("Comment"))),
      alternatives_(new QListWidget(this)) {
    setObjectName(QStringLiteral("ReviewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 5, 5);
    layout->addWidget(facts_);
    moves_->setObjectName(QStringLiteral("Moves"));
    moves_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(moves_, 3);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    layout->addWidget(name_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("CommentArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(comment_);
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 2);
    auto* heading =
        new QLabel(Tr(QT_TRANSLATE_NOOP("ReviewPanel", "Alternatives of the next move:")), this);
    layout->addWidget(heading);
    alternatives_->setObjectName(QStringLiteral("Alternatives"));
    alternatives_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(alternatives_, 1);

    connect(&position_, &PositionModel::gameChanged, this, &ReviewPanel::ShowGame);
    // A rule chosen in the board's menu may name the opening, or no longer.
    connect(&position_, &PositionModel::drawOptionsChanged, this, &ReviewPanel::ShowFacts);
    connect(&position_, &PositionModel::lineChanged, this, &ReviewPanel::ShowFacts);
    connect(&position_, &PositionModel::lineChanged, this, &ReviewPanel::ShowLine);
    connect(&position_, &PositionModel::moveShown, this, &ReviewPanel::ShowPosition);
    connect(moves_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!updating_) position_.ShowMove(moves_->row(item) - 1);
    });
    connect(alternatives_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        position_.FollowAlternative(static_cast<std::size_t>(alternatives_->row(item)));
    });
    // Made when first wanted, perhaps with a record loaded already: it starts from it. Before
    // the first record it stays empty, as it was then.
    if (position_.Tree().size() > 0) {
        ShowGame();
        ShowPosition();
    }
}

void ReviewPanel::ShowGame() {
    ShowFacts();
    ShowLine();
}

void ReviewPanel::ShowFacts() {
    const records::Game& g = position_.Tree().info;
    QStringList facts;
    const auto add = [&facts](const char* what, const QString& value) {
        if (!value.isEmpty()) facts << Tr(what).arg(value);
    };
    add(QT_TRANSLATE_NOOP("ReviewPanel", "Black: %1"), g.blackPlayer);
    add(QT_TRANSLATE_NOOP("ReviewPanel", "White: %1"), g.whitePlayer);
    add(QT_TRANSLATE_NOOP("ReviewPanel", "Result: %1"), g.resultText);
    add(QT_TRANSLATE_NOOP("ReviewPanel", "Event: %1"), g.event);
    add(QT_TRANSLATE_NOOP("ReviewPanel", "Date: %1"), g.date);
    add(QT_TRANSLATE_NOOP("ReviewPanel", "Rule: %1"), g.rule);
    if (const auto opening = position_.RenjuOpening())
        facts << Tr(QT_TRANSLATE_NOOP("ReviewPanel", "Opening: %1 (%2)"))
                     .arg(OpeningName(*opening),
                          QString::fromUtf8(opening->code.data(), qsizetype(opening->code.size())));
    facts_->setText(facts.join(u'\n'));
    facts_->setVisible(!facts.isEmpty());
}

void ReviewPanel::ShowLine() {
    const records::GameTree& tree = position_.Tree();
    updating_ = true;
    moves_->clear();
    // The first row is the start, the empty board or the setup before the first move.
    moves_->addItem(Tr(QT_TRANSLATE_NOOP("ReviewPanel", "Start")));
    int number = 0;
    for (records::NodeIndex node : position_.MoveNodes())
        moves_->addItem(MoveText(tree, node, ++number));
    updating_ = false;
}

void ReviewPanel::ShowPosition() {
    const records::GameTree& tree = position_.Tree();
    updating_ = true;
    const int row = position_.CurrentMoveIndex() + 1;
    if (row < moves_->count()) {
        moves_->setCurrentRow(row);
        moves_->scrollToItem(moves_->item(row));
    }
    updating_ = false;
    QStringList names, comments;
    const std::vector<records::NodeIndex> shownNodes = position_.CurrentNodes();
    for (records::NodeIndex node : shownNodes) {
        if (!tree.Name(node).isEmpty()) names << tree.Name(node);
        if (!tree.Comment(node).isEmpty()) comments << tree.Comment(node);
    }
    name_->setText(names.join(u'\n'));
    name_->setVisible(!names.isEmpty());
    comment_->setText(comments.join(QStringLiteral("\n\n")));
    alternatives_->clear();
    const std::vector<records::NodeIndex> alternatives = position_.Alternatives();
    const records::NodeIndex chosen = position_.ChosenAlternative();
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        const records::NodeIndex node = alternatives[k];
        const auto point = AlternativePoint(tree, node);
        QString text = AlternativeLetter(k) + QStringLiteral("  ");
        if (point)
            text += PointName(int(point->column), int(point->row), tree.info.size.rows);
        else if (tree.node(node).move == records::NodeMove::Pass)
            text += Tr(QT_TRANSLATE_NOOP("ReviewPanel", "pass"));
        else  // a line that ends before another move
            text += Tr(QT_TRANSLATE_NOOP("ReviewPanel", "no move"));
        const QString label = AlternativeLabel(tree, shownNodes, node);
        if (!label.isEmpty()) text += QStringLiteral("  \u201C%1\u201D").arg(label);
        // The names on the way to it: a variation named at a node without a move before it.
        for (records::NodeIndex i : BranchTo(tree, position_.CurrentNode(), node))
            if (!tree.Name(i).isEmpty()) text += QStringLiteral("  ") + tree.Name(i);
        auto* item = new QListWidgetItem(text, alternatives_);
        if (node == chosen) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            alternatives_->setCurrentItem(item);
        }
    }
}

}  // namespace viewer
