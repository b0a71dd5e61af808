#include "viewer/position_model.h"

#include "board/rule_marks.h"
#include "rules/game_position.h"

#include <algorithm>
#include <utility>

namespace viewer {

namespace {

void Apply(PairChange change, bool& enabled) {
    if (change != PairChange::Keep) enabled = change == PairChange::Enable;
}

}  // namespace

PositionModel::PositionModel(QObject* parent) : QObject(parent) {}

void PositionModel::Clear() {
    last_ = -1;
    back_ = false;
    forward_ = false;
    emit navigationChanged();
}

void PositionModel::Load(records::Game game) {
    records::GameTree tree = records::TreeFromGame(game);
    Load(std::move(game), std::move(tree));
}

void PositionModel::Load(records::Game game, records::GameTree tree) {
    // The tree's main line must be the game's moves, for the game is what is drawn along it.
    std::size_t moves = 0;
    for (records::NodeIndex i = 0; i != records::kNoNode; i = tree.node(i).firstChild)
        if (tree.node(i).move != records::NodeMove::None) ++moves;
    if (tree.size() == 0 || moves != game.moves.size()) tree = records::TreeFromGame(game);
    recordRule_ = rules::RuleOfGame(game);
    mainGame_ = std::move(game);
    tree_ = std::move(tree);
    chosen_.clear();
    // A library's start position: the line through it, shown there.
    const auto start = std::find_if(tree_.nodes.begin(), tree_.nodes.end(),
                                    [](const records::TreeNode& n) { return n.start; });
    const records::NodeIndex startNode =
        start == tree_.nodes.end() ? records::kNoNode
                                   : static_cast<records::NodeIndex>(start - tree_.nodes.begin());
    if (startNode != records::kNoNode)
        for (records::NodeIndex i = startNode; tree_.node(i).parent != records::kNoNode;
             i = tree_.node(i).parent)
            if (tree_.node(tree_.node(i).parent).firstChild != i) chosen_[tree_.node(i).parent] = i;
    BuildLine();
    drawOptions_.numberFrom = 1;  // a new game is numbered from its first move
    emit gameChanged();
    if (startNode != records::kNoNode && last_ >= 0) {
        // The position of the start node: its move, or the move before it.
        int p = 0;
        for (records::NodeIndex i : tree_.PathTo(startNode))
            if (tree_.node(i).move != records::NodeMove::None) ++p;
        p = std::clamp(p - 1 + offset_, 0, std::max(last_, 0));
        Show(SettleAt(p, last_));
        return;
    }
    // The last move, drawn; then the forward pair off and the back pair on.
    Show(StepToLast(last_));
}

records::NodeIndex PositionModel::ChosenChild(records::NodeIndex node) const {
    const auto it = chosen_.find(node);
    return it != chosen_.end() ? it->second : tree_.node(node).firstChild;
}

void PositionModel::BuildLine() {
    moveNodes_.clear();
    offset_ = records::NextMoveNodes(tree_, 0).size() > 1 ? 1 : 0;
    records::NodeIndex leaf = 0;
    for (records::NodeIndex i = 0; i != records::kNoNode; i = ChosenChild(i)) {
        leaf = i;
        if (tree_.node(i).move != records::NodeMove::None) moveNodes_.push_back(i);
    }
    records::NodeIndex mainLeaf = 0;
    while (tree_.node(mainLeaf).firstChild != records::kNoNode)
        mainLeaf = tree_.node(mainLeaf).firstChild;
    // The main line is the game as read, also when choices made further off it are kept.
    if (leaf == mainLeaf) {
        game_ = mainGame_;
    } else if (std::optional<records::Game> line =
                   records::GameAlongLine(tree_, tree_.LineThrough(leaf))) {
        game_ = std::move(*line);
    }
    last_ = static_cast<int>(moveNodes_.size()) - 1 + offset_;
}

records::NodeIndex PositionModel::PositionNode(int p) const {
    return p < offset_ ? 0 : moveNodes_[static_cast<std::size_t>(p - offset_)];
}

records::NodeIndex PositionModel::BranchNode(int p) const {
    records::NodeIndex node = PositionNode(p);
    for (records::NodeIndex next = ChosenChild(node);
         next != records::kNoNode && tree_.node(next).move == records::NodeMove::None;
         next = ChosenChild(next))
        node = next;
    return node;
}

records::NodeIndex PositionModel::CurrentNode() const {
    if (!HasGame() || current_ < offset_) return 0;
    return moveNodes_[static_cast<std::size_t>(current_ - offset_)];
}

std::vector<records::NodeIndex> PositionModel::CurrentNodes() const {
    std::vector<records::NodeIndex> nodes;
    if (!HasGame()) return nodes;
    const records::NodeIndex last = BranchNode(current_);
    // The first move shown as the start (no empty board before it) takes the root's nodes too:
    // the game's comment, and what the record gives before the first move.
    const records::NodeIndex first = current_ == 0 ? 0 : CurrentNode();
    for (records::NodeIndex i = first; i != records::kNoNode; i = ChosenChild(i)) {
        nodes.push_back(i);
        if (i == last) break;
    }
    return nodes;
}

std::vector<records::NodeIndex> PositionModel::Alternatives() const {
    if (!HasGame()) return {};
    std::vector<records::NodeIndex> next = records::NextMoveNodes(tree_, PositionNode(current_));
    if (next.size() < 2) return {};
    return next;
}

records::NodeIndex PositionModel::ChosenAlternative() const {
    if (Alternatives().empty()) return records::kNoNode;
    // Down the chosen children to the next move, or to the end of a line that holds none.
    records::NodeIndex node = ChosenChild(PositionNode(current_));
    while (tree_.node(node).move == records::NodeMove::None &&
           tree_.node(node).firstChild != records::kNoNode)
        node = ChosenChild(node);
    return node;
}

void PositionModel::ChooseThrough(records::NodeIndex from, records::NodeIndex to) {
    for (records::NodeIndex i = to; i != from && i != records::kNoNode; i = tree_.node(i).parent) {
        const records::NodeIndex parent = tree_.node(i).parent;
        if (parent == records::kNoNode) break;
        if (tree_.node(parent).firstChild == i)
            chosen_.erase(parent);
        else
            chosen_[parent] = i;
    }
}

std::size_t PositionModel::CurrentLine() const {
    if (tree_.size() == 0) return 1;
    records::NodeIndex leaf = 0;
    for (records::NodeIndex i = 0; i != records::kNoNode; i = ChosenChild(i)) leaf = i;
    return tree_.LineThrough(leaf);
}

bool PositionModel::ChooseAlternative(int delta) {
    const std::vector<records::NodeIndex> alternatives = Alternatives();
    if (alternatives.size() < 2) return false;
    const auto at = std::find(alternatives.begin(), alternatives.end(), ChosenAlternative());
    const int count = static_cast<int>(alternatives.size());
    const int from = static_cast<int>(at - alternatives.begin());
    // Round the alternatives: Down after the last one comes back to the first.
    const int to = ((from + delta) % count + count) % count;
    ChooseThrough(PositionNode(current_), alternatives[static_cast<std::size_t>(to)]);
    BuildLine();
    emit lineChanged();
    Show(SettleAt(current_, last_));
    return true;
}

bool PositionModel::FollowAlternative(std::size_t k) {
    const std::vector<records::NodeIndex> alternatives = Alternatives();
    if (k >= alternatives.size()) return false;
    ChooseThrough(PositionNode(current_), alternatives[k]);
    BuildLine();
    emit lineChanged();
    // The pairs as the new line needs them: the line chosen before may have ended here, its
    // forward pair off.
    Show(SettleAt(std::min(current_ + 1, last_), last_));
    return true;
}

void PositionModel::ShowMove(int index) {
    if (!HasGame()) return;
    Show(SettleAt(std::clamp(index + offset_, 0, last_), last_));
}

void PositionModel::ToFirst() {
    if (HasGame()) Show(StepToFirst());
}

void PositionModel::ToLast() {
    if (HasGame()) Show(StepToLast(last_));
}

void PositionModel::Forward(int count) {
    if (HasGame()) Show(StepForward(current_, last_, count));
}

void PositionModel::Back(int count) {
    if (HasGame()) Show(StepBack(current_, count));
}

void PositionModel::SetRuleMarks(bool showForbidden, std::optional<rules::Rule> chosenRule) {
    showForbidden_ = showForbidden;
    chosenRule_ = chosenRule;
    emit drawOptionsChanged();
}

void PositionModel::SetRecordRule(std::optional<rules::Rule> rule) {
    recordRule_ = rule;
    emit drawOptionsChanged();
}

std::optional<rules::Opening> PositionModel::RenjuOpening() const {
    if (!HasGame() || KnownRule() != rules::Rule::Renju) return std::nullopt;
    return rules::OpeningOfGame(game_);
}

board::DrawOptions PositionModel::ShownDrawOptions() const {
    if (!HasGame()) return drawOptions_;
    const int shown = CurrentMoveIndex() + 1;
    const board::RuleMarkChoice choice{
        .forbidden = showForbidden_,
        .winningLine = CurrentMoveIndex() == LastMoveIndex() && KnownRule().has_value()};
    if (!choice.forbidden && !choice.winningLine) return drawOptions_;
    // A record that names no rule is judged as renju once the user shows forbidden points.
    return board::WithRuleMarks(drawOptions_, game_, shown,
                                KnownRule().value_or(rules::Rule::Renju), choice);
}

void PositionModel::SetDrawOptions(const board::DrawOptions& options) {
    drawOptions_ = options;
    emit drawOptionsChanged();
}

void PositionModel::Show(const NavigationStep& planned) {
    current_ = planned.index;
    const unsigned serial = ++stepsShown_;
    // The drawing handles window events during its font search; a click handled there shows its
    // own move, and the drawing then shows the index as it is by that time. This step's button
    // changes were planned for the index it set; after another step they would no longer fit
    // (the forward pair could stay off in the middle of the game), so the buttons then follow
    // the index that is shown.
    emit moveShown();
    const NavigationStep step = serial == stepsShown_ ? planned : SettleAt(current_, last_);
    Apply(step.back, back_);
    Apply(step.forward, forward_);
    emit navigationChanged();
}

}  // namespace viewer
