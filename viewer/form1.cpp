#include "viewer/form1.h"

#include "board/drawing.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/temp_dir.h"
#include "platform/version.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QToolButton>

namespace viewer {

namespace {

struct ButtonLook {
    const char* toolTip;
    const char* picture;
    double fontPoints;  // 0: the default font
    bool bold;
};

// Tool tips, pictures and the fonts set on the buttons, in ButtonId order. The fonts have no
// visible effect, since the buttons carry no text.
constexpr ButtonLook kButtons[kButtonCount] = {
    {"開啟資料檔", ":/icons/open.xpm", 9.75, true},
    {"儲存目前棋譜畫面", ":/icons/save.xpm", 11.25, false},
    {"列印目前棋譜畫面", ":/icons/print.xpm", 0, false},
    {"複製畫面至剪貼簿", ":/icons/copy.xpm", 0, false},
    {"第一步驟", ":/icons/start.xpm", 9.75, false},
    {"上一步", ":/icons/prev.xpm", 9.75, false},
    {"下一步", ":/icons/next.xpm", 9.75, false},
    {"最後步驟", ":/icons/end.xpm", 9.75, false},
    {"相關訊息", ":/icons/info.xpm", 9.75, true},
    {"關閉程式", ":/icons/exit.xpm", 12, false},
};

QString WithTrailingSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

}  // namespace

void EnableButton(QToolButton* button) {
    if (!button->isEnabled()) button->setEnabled(true);
}

void DisableButton(QToolButton* button) { button->setEnabled(false); }

Form1::Form1(Form1Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/stonetrace.xpm")));
    for (int id = 0; id < kButtonCount; ++id) {
        auto* button = new QToolButton(this);
        const ButtonLook& look = kButtons[id];
        button->setToolTip(QString::fromUtf8(look.toolTip));
        button->setIcon(QIcon(QString::fromLatin1(look.picture)));
        button->setIconSize(id == Open || id == Save || id == Copy || id == Info ? QSize(16, 16)
                                                                                 : QSize(22, 20));
        if (look.fontPoints > 0) {
            QFont font(QStringLiteral("細明體"));
            font.setPointSizeF(look.fontPoints);
            font.setBold(look.bold);
            button->setFont(font);
        }
        buttons_[id] = button;
    }
    static const char* const kNames[kButtonCount] = {
        "Cmd_Open", "Cmd_Save", "Cmd_Print", "Cmd_Copy", "Cmd_Start",
        "Cmd_Prev", "Cmd_Next", "Cmd_End",   "Cmd_Info", "Cmd_Exit"};
    for (int id = 0; id < kButtonCount; ++id)
        buttons_[id]->setObjectName(QString::fromLatin1(kNames[id]));

    Pic_Show = new platform::PictureBox(kBoardPictureSize, kBoardPictureSize, this);
    Pic_Show->setObjectName(QStringLiteral("Pic_Show"));
    Pic_Show->SetKeyHandler([this](int key) { return BoardKey(key); });

    connect(Cmd_Open, &QToolButton::clicked, this, &Form1::Cmd_Open_Click);
    connect(Cmd_Save, &QToolButton::clicked, this, &Form1::Cmd_Save_Click);
    connect(Cmd_Print, &QToolButton::clicked, this, &Form1::Cmd_Print_Click);
    connect(Cmd_Copy, &QToolButton::clicked, this, &Form1::Cmd_Copy_Click);
    connect(Cmd_Start, &QToolButton::clicked, this, &Form1::Cmd_Start_Click);
    connect(Cmd_Prev, &QToolButton::clicked, this, &Form1::Cmd_Prev_Click);
    connect(Cmd_Next, &QToolButton::clicked, this, &Form1::Cmd_Next_Click);
    connect(Cmd_End, &QToolButton::clicked, this, &Form1::Cmd_End_Click);
    connect(Cmd_Info, &QToolButton::clicked, this, &Form1::Cmd_Info_Click);
    connect(Cmd_Exit, &QToolButton::clicked, this, &Form1::Cmd_Exit_Click);

    // Record files dropped on the window are opened (external_open.cpp).
    setAcceptDrops(true);
}

Form1::~Form1() = default;

bool Form1::Form_Load() {
    if (!services_.isOnlyInstance()) return false;

    tempDir_ = std::make_unique<platform::PrivateTempDir>();
    state_.TempDir = tempDir_->Path();

    const QString programDir = services_.programDir.isEmpty()
                                   ? QCoreApplication::applicationDirPath()
                                   : services_.programDir;
    state_.OpenDir = WithTrailingSlash(programDir);
    state_.SaveDir = state_.OpenDir;

    ArrangeControls();
    board::DrawEmptyBoard(*Pic_Show);

    const bool printer =
        services_.printerAvailable ? services_.printerAvailable() : platform::PrinterAvailable();
    if (!printer) Cmd_Print->setEnabled(false);
    return true;
}

void Form1::ArrangeControls() {
    const platform::ScreenMetrics screen = platform::PrimaryScreen();
    LayoutInput in;
    in.twipsPerPixelX = screen.twipsPerPixelX;
    in.twipsPerPixelY = screen.twipsPerPixelY;
    in.screenWidthTwips = screen.widthTwips;
    in.screenHeightTwips = screen.heightTwips;
    const QRect frame = frameGeometry();
    in.outerWidthTwips = frame.width() * screen.twipsPerPixelX;
    in.outerHeightTwips = frame.height() * screen.twipsPerPixelY;
    in.clientWidth = width();
    in.clientHeight = height();
    ApplyLayout(ComputeLayout(in));

    state_.TwipsPerPixelX = layout_.twipsPerPixelX;
    state_.TwipsPerPixelY = layout_.twipsPerPixelY;
    state_.ProductTitle = platform::ProgramVersion().productName;
    setWindowTitle(state_.ProductTitle);
    state_.LastMoveIndex = -1;
    DisableButton(Cmd_Next);
    DisableButton(Cmd_End);
    DisableButton(Cmd_Start);
    DisableButton(Cmd_Prev);
}

void Form1::ApplyLayout(const WindowLayout& layout) {
    layout_ = layout;
    auto place = [](QWidget* w, const ControlRect& r) {
        w->setGeometry(qRound(r.left), qRound(r.top), qRound(r.width), qRound(r.height));
    };
    for (int id = 0; id < kButtonCount; ++id) place(buttons_[id], layout.buttons[id]);
    place(Pic_Show, layout.picture);
    setFixedSize(layout.clientWidth, layout.clientHeight);
    move(qRound(layout.leftTwips / layout.twipsPerPixelX),
         qRound(layout.topTwips / layout.twipsPerPixelY));
}

void Form1::FocusBoard() { Pic_Show->setFocus(Qt::OtherFocusReason); }

void Form1::Cmd_Exit_Click() { close(); }

void Form1::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

void Form1::Form_QueryUnload() {
    unloading_ = true;
    Pic_Show->surface().ReleaseBackground();
    tempDir_.reset();
    QCoreApplication::exit(0);
}

}  // namespace viewer
