#include "viewer/form1.h"

#include "about/form_info.h"
#include "board/drawing.h"
#include "board/geometry.h"
#include "board/scene.h"
#include "board/scene_painter.h"
#include "board/scene_pixels.h"
#include "platform/events.h"
#include "platform/picture_box.h"
#include "platform/pixel_icon.h"
#include "platform/screen.h"
#include "platform/version.h"
#include "rules/game_position.h"
#include "viewer/board_menu.h"
#include "viewer/board_tool_tip.h"
#include "viewer/opening_text.h"
#include "viewer/picture_output.h"
#include "viewer/position_model.h"
#include "viewer/review_marks.h"
#include "viewer/review_panel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QResizeEvent>
#include <QSettings>
#include <QToolButton>

#include <algorithm>

namespace viewer {

namespace {

struct ButtonEntry {
    ButtonId id;  // its place in the layout
    const char* objectName;
    const char* toolTip;  // marked for translation (viewer::Form1)
    const char* picture;
    QSize iconSize;
    double fontPoints;  // 0: the default font
    bool bold;
    void (Form1::*handler)();
};

// The ten toolbar buttons, in ButtonId order. The fonts have no visible effect, since the
// buttons carry no text.
const ButtonEntry kButtons[kButtonCount] = {
    {Open,
     "Cmd_Open",
     QT_TRANSLATE_NOOP("viewer::Form1", "開啟資料檔"),
     ":/icons/open.xpm",
     {16, 16},
     9.75,
     true,
     &Form1::Cmd_Open_Click},
    {Save,
     "Cmd_Save",
     QT_TRANSLATE_NOOP("viewer::Form1", "儲存目前棋譜畫面"),
     ":/icons/save.xpm",
     {16, 16},
     11.25,
     false,
     &Form1::Cmd_Save_Click},
    {Print,
     "Cmd_Print",
     QT_TRANSLATE_NOOP("viewer::Form1", "列印目前棋譜畫面"),
     ":/icons/print.xpm",
     {22, 20},
     0,
     false,
     &Form1::Cmd_Print_Click},
    {Copy,
     "Cmd_Copy",
     QT_TRANSLATE_NOOP("viewer::Form1", "複製畫面至剪貼簿"),
     ":/icons/copy.xpm",
     {16, 16},
     0,
     false,
     &Form1::Cmd_Copy_Click},
    {Start,
     "Cmd_Start",
     QT_TRANSLATE_NOOP("viewer::Form1", "第一步驟"),
     ":/icons/start.xpm",
     {22, 20},
     9.75,
     false,
     &Form1::Cmd_Start_Click},
    {Prev,
     "Cmd_Prev",
     QT_TRANSLATE_NOOP("viewer::Form1", "上一步"),
     ":/icons/prev.xpm",
     {22, 20},
     9.75,
     false,
     &Form1::Cmd_Prev_Click},
    {Next,
     "Cmd_Next",
     QT_TRANSLATE_NOOP("viewer::Form1", "下一步"),
     ":/icons/next.xpm",
     {22, 20},
     9.75,
     false,
     &Form1::Cmd_Next_Click},
    {End,
     "Cmd_End",
     QT_TRANSLATE_NOOP("viewer::Form1", "最後步驟"),
     ":/icons/end.xpm",
     {22, 20},
     9.75,
     false,
     &Form1::Cmd_End_Click},
    {Info,
     "Cmd_Info",
     QT_TRANSLATE_NOOP("viewer::Form1", "相關訊息"),
     ":/icons/info.xpm",
     {16, 16},
     9.75,
     true,
     &Form1::Cmd_Info_Click},
    {Exit,
     "Cmd_Exit",
     QT_TRANSLATE_NOOP("viewer::Form1", "關閉程式"),
     ":/icons/exit.xpm",
     {22, 20},
     12,
     false,
     &Form1::Cmd_Exit_Click},
};

// Whether the review panel is wanted for records other than .grd: the user's last choice (F2).
constexpr char kPanelKey[] = "review/panel";

// Whether a record holds more than a .grd can, which only the review panel shows: the players,
// thinking times or time left, variations, names, comments, labels, marks. A .psq file gives every
// move a time, 0 where its writer knew none (ours does so for a .grd game): only times above 0
// count.
bool HoldsReview(const records::GameTree& tree, const records::Game& game) {
    if (!game.blackPlayer.isEmpty() || !game.whitePlayer.isEmpty()) return true;
    if (tree.LineCount() > 1 || !tree.texts.empty() || !tree.labels.empty() ||
        !tree.marks.empty() || !game.comment.isEmpty())
        return true;
    return std::any_of(tree.nodes.begin(), tree.nodes.end(), [](const records::TreeNode& n) {
        return n.milliseconds > 0 || n.blackLeftMs >= 0 || n.whiteLeftMs >= 0;
    });
}
// The window's size and place, once the user has changed them (QWidget::saveGeometry).
constexpr char kGeometryKey[] = "window/geometry";

QString WithTrailingSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

}  // namespace

void SetButtonEnabled(QToolButton* button, bool enabled) {
    if (button->isEnabled() != enabled) button->setEnabled(enabled);
}

Form1::Form1(Form1Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(platform::PictureIcon(QStringLiteral(":/icons/stonetrace.xpm")));
    for (const ButtonEntry& entry : kButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(entry.objectName));
        button->setToolTip(tr(entry.toolTip));
        button->setIcon(platform::WholePixelIcon(QString::fromLatin1(entry.picture)));
        button->setIconSize(entry.iconSize);
        if (entry.fontPoints > 0) {
            QFont font(QStringLiteral("細明體"));
            font.setPointSizeF(entry.fontPoints);
            font.setBold(entry.bold);
            button->setFont(font);
        }
        buttons_[entry.id] = button;
    }

    Pic_Show = new platform::PictureBox(kBoardPictureSize, kBoardPictureSize, this);
    Pic_Show->setObjectName(QStringLiteral("Pic_Show"));
    Pic_Show->SetKeyHandler([this](int key) { return BoardKey(key); });
    Pic_Show->setContextMenuPolicy(Qt::CustomContextMenu);
    Pic_Show->SetRedraw([this](QSize deviceSize) { return DrawnAt(deviceSize); });

    position_ = new PositionModel(this);
    Pic_Show->SetClickHandler([this](QPoint at) { BoardClick(at); });
    opener_ = std::make_unique<RecordOpener>(*this, services_.messages, services_.dialogs,
                                             services_.chooseGame);
    output_ = std::make_unique<PictureOutput>(
        *this, *Pic_Show,
        PictureOutput::Services{services_.messages, services_.dialogs, services_.printerAvailable,
                                services_.printPicture, services_.ownResources,
                                services_.chooseScale});
    menu_ = std::make_unique<BoardMenu>(*this, *position_, *output_);
    connect(position_, &PositionModel::gameChanged, this, &Form1::ShowGame);
    connect(position_, &PositionModel::moveShown, this, &Form1::RedrawPosition);
    connect(position_, &PositionModel::drawOptionsChanged, this, &Form1::RedrawPosition);
    connect(position_, &PositionModel::drawOptionsChanged, this, &Form1::UpdateToolTip);
    connect(position_, &PositionModel::lineChanged, this, &Form1::UpdateToolTip);
    connect(position_, &PositionModel::navigationChanged, this, &Form1::UpdateButtons);
    connect(output_.get(), &PictureOutput::stateChanged, this, &Form1::UpdateButtons);

    connect(Pic_Show, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { ShowDiagramMenu(Pic_Show->mapToGlobal(at)); });

    for (const ButtonEntry& entry : kButtons)
        connect(buttons_[entry.id], &QToolButton::clicked, this, entry.handler);

    // Record files dropped on the window are opened (external_open.cpp).
    setAcceptDrops(true);
}

Form1::~Form1() = default;

bool Form1::Form_Load() {
    if (!services_.isOnlyInstance()) return false;

    const QString programDir =
        WithTrailingSlash(services_.programDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                                         : services_.programDir);
    output_->Start(programDir);
    opener_->SetOpenDir(programDir);

    ArrangeControls();
    // The print system answers while the board is drawn; the answer is in before the window
    // shows, so the Print button looks at its first paint as it always did.
    output_->StartPrinterSearch();
    RestoreRememberedGeometry();
    menu_->LoadRememberedOptions();
    // The same size as the walk down from the top finds, in fewer fonts made.
    board::FitFontHeightNear(Pic_Show->surface(), board::kLabelFont,
                             platform::ProcessPendingEvents);
    board::DrawEmptyBoard(Pic_Show->surface());
    Pic_Show->Refresh();

    output_->FindPrinter();
    return true;
}

const ViewerState& Form1::State() const {
    ViewerState& s = state_;
    s.TempDir = output_->TempDir();
    s.ProductTitle = opener_->ProductTitle();
    s.RecordFileName = opener_->RecordFileName();
    s.TwipsPerPixelX = twipsPerPixelX_;
    s.TwipsPerPixelY = twipsPerPixelY_;
    s.OpenDir = opener_->OpenDir();
    s.SaveDir = output_->SaveDir();
    s.RecordPath = opener_->RecordPath();
    s.Game = position_->Game();
    s.LastMoveIndex = position_->LastMoveIndex();
    s.CurrentMoveIndex = position_->CurrentMoveIndex();
    s.DrawOptions = position_->DrawOptions();
    return s;
}

void Form1::UpdateButtons() {
    SetButtonEnabled(Cmd_Prev, position_->CanStepBack());
    SetButtonEnabled(Cmd_Start, position_->CanStepBack());
    SetButtonEnabled(Cmd_Next, position_->CanStepForward());
    SetButtonEnabled(Cmd_End, position_->CanStepForward());
    SetButtonEnabled(Cmd_Save, !output_->Exporting());
    SetButtonEnabled(Cmd_Print, output_->CanPrint());
}

LayoutInput Form1::MeasureWindow(QSize picture) const {
    const platform::ScreenMetrics screen =
        services_.screen ? services_.screen() : platform::PrimaryScreen();
    LayoutInput in;
    in.twipsPerPixelX = screen.twipsPerPixelX;
    in.twipsPerPixelY = screen.twipsPerPixelY;
    in.screenWidthTwips = screen.widthTwips;
    in.screenHeightTwips = screen.heightTwips;
    in.availableLeftTwips = screen.availableLeftTwips;
    in.availableTopTwips = screen.availableTopTwips;
    in.availableWidthTwips = screen.availableWidthTwips;
    in.availableHeightTwips = screen.availableHeightTwips;
    const QRect frame = frameGeometry();
    in.outerWidthTwips = frame.width() * screen.twipsPerPixelX;
    in.outerHeightTwips = frame.height() * screen.twipsPerPixelY;
    in.clientWidth = width();
    in.clientHeight = height();
    in.pictureWidth = picture.width();
    in.pictureHeight = picture.height();
    in.sidePanelWidth = sidePanelWidth_;
    return in;
}

void Form1::ArrangeControls() {
    startInput_ = MeasureWindow(QSize(kBoardPictureSize, kBoardPictureSize));
    seedLayout_ = ComputeLayout(startInput_);
    ApplyLayout(seedLayout_);

    twipsPerPixelX_ = layout_.twipsPerPixelX;
    twipsPerPixelY_ = layout_.twipsPerPixelY;
    opener_->ShowProductTitle(platform::ProgramVersion().productName);
    position_->Clear();
}

void Form1::ApplyLayout(const WindowLayout& layout) {
    naturalLayout_ = layout;
    const ClientSize least = MinimumClientSize(layout, seedLayout_);
    setMinimumSize(least.width, least.height);
    resize(layout.clientWidth, layout.clientHeight);
    PlaceControls(layout);
    move(qRound(layout.leftTwips / layout.twipsPerPixelX),
         qRound(layout.topTwips / layout.twipsPerPixelY));
}

void Form1::PlaceControls(const WindowLayout& layout) {
    layout_ = layout;
    // Both edges rounded, so that buttons side by side at a fractional width (37.5 pixels at
    // 144 dpi) meet without sharing a pixel column.
    auto place = [](QWidget* w, const ControlRect& r) {
        const int left = qRound(r.left), top = qRound(r.top);
        w->setGeometry(left, top, qRound(r.right()) - left, qRound(r.top + r.height) - top);
    };
    for (int id = 0; id < kButtonCount; ++id) place(buttons_[id], layout.buttons[id]);
    // The natural window shows what it always has (a board scaled down to fit the screen, the
    // surface averaged); any other size is drawn afresh.
    Pic_Show->SetRedrawnWhenScaled(layout.clientWidth != naturalLayout_.clientWidth ||
                                   layout.clientHeight != naturalLayout_.clientHeight);
    Pic_Show->SetShownSize(QSize(qRound(layout.picture.width), qRound(layout.picture.height)));
    place(Pic_Show, layout.picture);
    if (sidePanel_) {
        place(sidePanel_, layout.sidePanel);
        sidePanel_->setVisible(layout.sidePanel.width > 0);
    }
}

void Form1::SetSidePanelWidget(QWidget* panel) {
    sidePanel_ = panel;
    sidePanelReplaced_ = true;
    PlaceControls(layout_);
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (naturalLayout_.clientWidth == 0) return;  // not laid out yet
    PlaceControls(FitLayout(naturalLayout_, {width(), height()}, sidePanelWidth_));
}

bool Form1::SizedByUser() const {
    return isMaximized() || isFullScreen() ||
           size() != QSize(naturalLayout_.clientWidth, naturalLayout_.clientHeight);
}

ReviewPanel* Form1::Panel() {
    if (!panel_) {
        // Its widgets (two lists, a scroll area) cost the start-up a few milliseconds, and a
        // 15 x 15 .grd never shows it. Made when first wanted, it starts from the record shown.
        panel_ = new ReviewPanel(*position_, this);
        panel_->hide();
        // Placed in the layout's side panel whenever it has room.
        if (!sidePanelReplaced_) sidePanel_ = panel_;
    }
    return panel_;
}

void Form1::SetSidePanelWidth(int width) {
    width = std::max(0, width);
    if (width == sidePanelWidth_) return;
    if (width > 0) Panel();
    sidePanelWidth_ = width;
    if (naturalLayout_.clientWidth == 0) return;  // Form_Load lays the window out with it
    const bool sizedByUser = SizedByUser();
    startInput_.sidePanelWidth = width;
    seedLayout_ = ComputeLayout(startInput_);
    const QPoint place = pos();
    const QSize picture = board::Geometry(boardShown_).PictureSize();
    const WindowLayout natural = ComputeLayout(
        boardShown_ == records::kStandardBoard ? startInput_ : MeasureWindow(picture));
    if (sizedByUser) {
        FitIntoWindow(natural);
    } else {
        ApplyLayout(natural);
        move(place);  // the window widens where it stands
    }
}

std::optional<records::Point> Form1::BoardPointAt(QPoint position) const {
    return viewer::BoardPointAt(layout_, boardShown_, position.x(), position.y());
}

QImage Form1::DrawnAt(QSize deviceSize) const {
    // The scene the window's pixels are drawn from (DrawEmptyBoard, DrawPosition), in the
    // picture's pixel units, scaled to the device.
    const board::Scene scene =
        position_->HasGame()
            ? board::PositionScene(position_->Game(), position_->CurrentMoveIndex() + 1,
                                   position_->ShownDrawOptions())
            : board::EmptyBoardScene(boardShown_);
    QImage image(deviceSize, QImage::Format_RGB32);
    // 96 dpi, whatever the screen's: one unit of the scene is one pixel of the window's picture.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(double(deviceSize.width()) / scene.size.width(),
                  double(deviceSize.height()) / scene.size.height());
    board::PaintScene(painter, scene);
    return image;
}

void Form1::RestoreRememberedGeometry() {
    const QByteArray geometry = QSettings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
}

void Form1::RememberGeometry() {
    QSettings settings;
    const QPoint naturalPlace(qRound(naturalLayout_.leftTwips / naturalLayout_.twipsPerPixelX),
                              qRound(naturalLayout_.topTwips / naturalLayout_.twipsPerPixelY));
    if (SizedByUser() || pos() != naturalPlace)
        settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    else
        settings.remove(QLatin1String(kGeometryKey));
}

void Form1::ShowBoardOfSize(records::BoardSize size) {
    boardShown_ = size;
    const QSize picture = board::Geometry(size).PictureSize();
    Pic_Show->SetPictureSize(picture);
    // The same steps as at start-up, on the new surface; no events are handled in between, so
    // nothing else can draw on the board while it is rebuilt.
    board::FitFontHeight(Pic_Show->surface(), board::kLabelFont);
    board::DrawEmptyBoard(Pic_Show->surface(), size);
    LayOutWindow();
}

void Form1::LayOutWindow() {
    // The 15 x 15 board comes back exactly as start-up placed it; another size is laid out for
    // the screen and the window's frame as they are now. A window the user has sized keeps its
    // size and place, the new board fitted into it.
    const QSize picture = board::Geometry(boardShown_).PictureSize();
    const bool sizedByUser = SizedByUser();
    const WindowLayout natural = ComputeLayout(
        boardShown_ == records::kStandardBoard ? startInput_ : MeasureWindow(picture));
    if (!sizedByUser) {
        ApplyLayout(natural);
        return;
    }
    FitIntoWindow(natural);
}

void Form1::FitIntoWindow(const WindowLayout& natural) {
    naturalLayout_ = natural;
    const ClientSize least = MinimumClientSize(natural, seedLayout_);
    setMinimumSize(least.width, least.height);
    resize(std::max(width(), least.width), std::max(height(), least.height));
    PlaceControls(FitLayout(natural, {width(), height()}, sidePanelWidth_));
}

bool Form1::PanelWanted() const {
    if (format_ == records::RecordFormat::Grd) return false;
    const QVariant chosen = QSettings().value(QLatin1String(kPanelKey));
    if (chosen.isValid()) return chosen.toBool();
    return HoldsReview(position_->Tree(), position_->Game());
}

void Form1::ToggleReviewPanel() {
    panelShown_ = !panelShown_;
    QSettings().setValue(QLatin1String(kPanelKey), panelShown_);
    SetSidePanelWidth(panelShown_ ? kReviewPanelWidth : 0);
}

void Form1::ShowGame() {
    const records::Game& game = position_->Game();
    UpdateToolTip();
    const bool panel = PanelWanted();
    if (game.size != boardShown_) {
        panelShown_ = panel;
        SetSidePanelWidth(panel ? kReviewPanelWidth : 0);
        ShowBoardOfSize(game.size);
    } else if (panel != panelShown_) {
        panelShown_ = panel;
        SetSidePanelWidth(panel ? kReviewPanelWidth : 0);
    }
}

void Form1::UpdateToolTip() {
    // Players, result and event, where the record has them, over the board: the layout stays.
    QString tip = BoardToolTip(position_->Game());
    // The renju opening's name, when the game is judged by renju (a .grd names no rule: only once
    // the user chooses renju in the board's menu).
    if (const QString opening = OpeningText(); !opening.isEmpty()) {
        if (!tip.isEmpty()) tip += u'\n';
        tip += QCoreApplication::translate("viewer::Form1", "Opening: %1").arg(opening);
    }
    Pic_Show->setToolTip(tip);
}

QString Form1::OpeningText() const {
    const auto opening = position_->RenjuOpening();
    return opening ? viewer::OpeningText(*opening) : QString();
}

void Form1::RedrawPosition() {
    if (!position_->HasGame()) return;
    auto& surface = Pic_Show->surface();
    const int numberHeight =
        board::FitFontHeight(surface, board::kNumberFont, platform::ProcessPendingEvents);
    board::DrawPosition(surface, position_->Game(), position_->CurrentMoveIndex() + 1, numberHeight,
                        position_->ShownDrawOptions());
    // The letters of the alternatives and the record's labels and marks at this position.
    const records::GameTree& tree = position_->Tree();
    const std::vector<records::NodeIndex> alternatives = position_->Alternatives();
    if (!alternatives.empty() || !tree.labels.empty() || !tree.marks.empty()) {
        const std::vector<records::NodeIndex> nodes = position_->CurrentNodes();
        const std::vector<records::PlacedStone> stones =
            records::PositionAt(tree, position_->CurrentNode());
        const std::vector<board::Element> marks =
            ReviewMarks(tree, nodes, alternatives, position_->ChosenAlternative(), stones);
        if (!marks.empty()) board::DrawElements(surface, marks, numberHeight);
    }
    Pic_Show->Refresh();
}

void Form1::FocusBoard() { Pic_Show->setFocus(Qt::OtherFocusReason); }

void Form1::Cmd_Open_Click() {
    if (std::optional<OpenedRecord> record = opener_->ChooseAndRead())
        LoadRecord(std::move(*record));
    FocusBoard();
}

void Form1::OpenRecordPath(const QString& path) {
    if (std::optional<OpenedRecord> record = opener_->ReadGiven(path))
        LoadRecord(std::move(*record));
    FocusBoard();
}

bool Form1::LoadGame(records::Game game) {
    if (!board::IsDrawableSize(game.size)) return false;
    format_.reset();
    position_->Load(std::move(game));
    return true;
}

bool Form1::LoadRecord(OpenedRecord record) {
    if (!board::IsDrawableSize(record.game.size)) return false;
    format_ = record.format;
    // A RenLib library names no rule, and is renju.
    const bool renjuLibrary =
        record.format == records::RecordFormat::RenLib && !rules::RuleOfGame(record.game);
    position_->Load(std::move(record.game), std::move(record.tree));
    if (renjuLibrary) position_->SetRecordRule(rules::Rule::Renju);
    return true;
}

void Form1::BoardClick(QPoint picturePixel) {
    const std::vector<records::NodeIndex> alternatives = position_->Alternatives();
    if (alternatives.empty()) return;
    if (const auto k = AlternativeAt(position_->Tree(), alternatives, picturePixel))
        position_->FollowAlternative(*k);
    FocusBoard();
}

void Form1::Cmd_Save_Click() {
    FocusBoard();
    output_->SaveGif();
}

void Form1::Cmd_Print_Click() {
    FocusBoard();
    output_->Print();
}

void Form1::Cmd_Copy_Click() {
    output_->Copy();
    FocusBoard();
}

void Form1::Cmd_Info_Click() {
    about::Form_Info info(windowIcon());
    info.exec();
    FocusBoard();
}

void Form1::ShowDiagramMenu(QPoint globalPos) {
    menu_->Show(globalPos);
    FocusBoard();
}

bool Form1::DiagramKey(int key) { return menu_->Key(key); }

void Form1::SetDrawOptions(const board::DrawOptions& options) { menu_->SetDrawOptions(options); }

void Form1::Cmd_Exit_Click() { close(); }

void Form1::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

void Form1::Form_QueryUnload() {
    unloading_ = true;
    RememberGeometry();
    Pic_Show->surface().ReleaseBackground();
    output_->Close();
    QCoreApplication::exit(0);
}

}  // namespace viewer
