#pragma once
// The main window: a toolbar of ten picture buttons above the board picture, resizable, the
// board growing and shrinking with it (layout.h), a side panel's room at its right when one is
// asked for. Its handlers are thin: the parts below own the state and do the work, and the window
// draws and sets its buttons from what the position model announces.
//
//   PositionModel  the game, the move shown, numbering and marker, which way one can step
//   RecordOpener   the open dialog, reading a record, choosing a game, the refusal; the caption
//   PictureOutput  the GIF export, the printer, the clipboard, the diagrams saved
//   BoardMenu      the board's context menu and its keys
//   ReviewPanel    the facts, the move list, the comment and the alternatives beside the board

#include "platform/resources.h"
#include "platform/screen.h"
#include "records/read_result.h"
#include "viewer/game_chooser.h"
#include "viewer/layout.h"
#include "viewer/record_opener.h"
#include "viewer/scale_dialog.h"
#include "viewer/viewer_state.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QDragEnterEvent;
class QDropEvent;
class QImage;
class QToolButton;

namespace platform {
class FileDialogs;
class MessageBoxes;
class PictureBox;
}  // namespace platform

namespace viewer {

class BoardMenu;
class PictureOutput;
class PositionModel;
class ReviewPanel;

// What the window needs from outside; tests hand in doubles.
struct Form1Services {
    Form1Services(platform::MessageBoxes& m, platform::FileDialogs& d) : messages(m), dialogs(d) {}

    platform::MessageBoxes& messages;
    platform::FileDialogs& dialogs;
    // True when no other copy of the program runs (the caller keeps the lock for the run).
    std::function<bool()> isOnlyInstance = [] { return true; };
    // Directory that holds the program file; empty means the running executable's directory.
    QString programDir;
    // Whether a default printer exists, called once before the window shows (the window's start
    // asks the system on a thread while the window is built); empty means ask the system then.
    std::function<bool()> printerAvailable;
    // Prints the board picture; empty means the system's default printer.
    std::function<bool(const QImage&)> printPicture;
    // The screen the window is laid out for; empty means the primary screen.
    std::function<platform::ScreenMetrics()> screen;
    // The program's own resources; the GIF export takes the converter ("CUSTOM" 101) from here.
    // The executable carries them and hands them in (resources::ProgramResources()).
    std::span<const platform::Resource> ownResources;
    // Lets the user choose one game of a database; the game's index, or nothing when cancelled.
    RecordOpener::GameChooser chooseGame = ChooseGame;
    // Asks the scale of a diagram saved from the board's menu.
    ScaleChooser chooseScale = ChooseDiagramScale;
};

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Form1Services services, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up before the window is first shown. False when another copy of the program runs:
    // the caller then ends the program at once, showing nothing.
    bool Form_Load();

    // Click handlers, one per toolbar button.
    void Cmd_Open_Click();
    void Cmd_Save_Click();
    void Cmd_Print_Click();
    void Cmd_Copy_Click();
    void Cmd_Start_Click();
    void Cmd_Prev_Click();
    void Cmd_Next_Click();
    void Cmd_End_Click();
    void Cmd_Info_Click();
    void Cmd_Exit_Click();

    // Opens `path` exactly as if it had been chosen in the open dialog.
    void OpenRecordPath(const QString& path);
    // Shows a game just read: its last move, the back pair on. A board of another size than the
    // one shown first resizes the window around the new board's picture, placed afresh as at
    // start-up (the 15 x 15 board gives back the start-up window exactly), unless the user has
    // sized the window: it then keeps its size and place, the new board fitted into it. False,
    // changing nothing, for a board the window cannot draw (outside board::IsDrawableSize).
    bool LoadGame(records::Game game);
    // Shows a record just read, its whole tree, as LoadGame shows its game. The review panel shows
    // for a record of any format but .grd as the user last chose with F2 and, until the user has
    // chosen, for a record that holds more than a .grd can: players, thinking times, variations,
    // names, comments, labels or marks.
    bool LoadRecord(OpenedRecord record);

    // F2: shows or hides the review panel, and remembers the choice for the records to come.
    void ToggleReviewPanel();
    bool ReviewPanelShown() const { return panelShown_; }
    // The review panel, made the first time it is wanted (a record that shows it, F2, a look
    // at it): a start-up with no record, or with a .grd, never makes it.
    ReviewPanel* Panel();

    // -- Records from outside the window (external_open.cpp): another start of the program hands
    // one over, or one is dropped on the window.
public slots:
    // Brings the window to the front and activates it; when `path` is not empty, opens it as
    // OpenRecordPath does. While a modal dialog is up the record waits for it to close, as a
    // click on the open button would.
    void RaiseAndOpen(const QString& path);

public:
    // The window's state under the names it has always had, gathered from the parts that own it.
    // A snapshot: it is gathered again at every call.
    const ViewerState& State() const;
    const PositionModel& Position() const { return *position_; }
    platform::PictureBox& PicShow() { return *Pic_Show; }
    QToolButton* Button(ButtonId id) const { return buttons_[id]; }
    // The controls as they are placed now, in the window's present client area.
    const WindowLayout& Layout() const { return layout_; }
    // The board's window as the program lays it out for the board shown, before the user
    // resizes it: at start-up the seed's window.
    const WindowLayout& NaturalLayout() const { return naturalLayout_; }
    // The point of the board shown under `position`, a pixel of the picture box, through the
    // scale the picture is shown at; nothing off the board's points.
    std::optional<records::Point> BoardPointAt(QPoint position) const;
    // Makes room right of the board for a side panel `width` pixels wide (0: none, at start-up).
    // A window at its natural size widens by it; one the user has sized keeps its size and the
    // board gives up the room.
    void SetSidePanelWidth(int width);
    int SidePanelWidth() const { return sidePanelWidth_; }
    // The widget (a child of the window) that fills that room whenever the controls are placed;
    // shown while the room is wider than 0. Null: none.
    void SetSidePanelWidget(QWidget* panel);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A drop of local files opens the first of them, as RaiseAndOpen does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    // The board grows and shrinks with the window.
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeControls();
    // The screen and the window as they are now, for a picture of the given natural size.
    LayoutInput MeasureWindow(QSize picture) const;
    // Makes `layout` the window's natural one: its least size, its size and its place.
    void ApplyLayout(const WindowLayout& layout);
    // Places the controls as `layout` says, the window keeping its size.
    void PlaceControls(const WindowLayout& layout);
    // Makes `natural` the window's natural layout while the window keeps the size the user gave
    // it (grown to the new least size if need be), the controls fitted into it.
    void FitIntoWindow(const WindowLayout& natural);
    // Whether the window is other than its natural size: resized or maximised by the user.
    bool SizedByUser() const;
    // The picture shown, painted afresh by the vector back end in an image of `deviceSize`.
    QImage DrawnAt(QSize deviceSize) const;
    // The window's size and place as the user left them (QSettings), kept once they differ
    // from the natural window's, forgotten when they are the natural window's again.
    void RestoreRememberedGeometry();
    void RememberGeometry();
    // A new empty board of `size` in the picture box, and the window laid out around it.
    void ShowBoardOfSize(records::BoardSize size);
    // The window laid out around the board shown and the review panel when it shows.
    void LayOutWindow();
    // Whether the review panel shows for the record just loaded.
    bool PanelWanted() const;
    // A click on the board: a letter of an alternative goes on with it.
    void BoardClick(QPoint picturePixel);
    void Form_QueryUnload();
    // Keys pressed while the board has the focus; true when the key was used.
    bool BoardKey(int key);
    // -- The board's context menu and its keys (BoardMenu, board_menu.cpp).
public:
    void ShowDiagramMenu(QPoint globalPos);
    // N numbers from the move shown, S from the start, L marks the last move, H hides numbers.
    bool DiagramKey(int key);
    void SetDrawOptions(const board::DrawOptions& options);

private:
    // A new game: its summary over the board, and the board of its size.
    void ShowGame();
    // The board's tool tip: the game's summary, and the renju opening's name when the game is
    // judged by renju.
    void UpdateToolTip();
    // The renju opening's name and code ("Kagetsu (4D)") when the game is judged by renju, else
    // empty.
    QString OpeningText() const;
    // Draws the move shown (CurrentMoveIndex, read after the font search, which handles window
    // events) with the drawing options, and refreshes the screen.
    void RedrawPosition();
    // Every button's enabled state from the parts' state: the back and forward pairs from the
    // position, Save while no export runs, Print when a printer can be used.
    void UpdateButtons();
    void FocusBoard();
    // Opens the record RaiseAndOpen keeps while a modal dialog is up, once none is.
    void OpenWaitingRecord();
    QString waitingRecord_;

    Form1Services services_;
    // The parts; made once the board picture exists.
    PositionModel* position_ = nullptr;  // a child of the window
    std::unique_ptr<RecordOpener> opener_;
    std::unique_ptr<PictureOutput> output_;
    std::unique_ptr<BoardMenu> menu_;
    // The screen's resolution the window was laid out for at start-up.
    std::int16_t twipsPerPixelX_ = 0;
    std::int16_t twipsPerPixelY_ = 0;
    // What State() gathers into.
    mutable ViewerState state_;
    // Set once the window is closing, so a wait still running in a handler ends at once.
    bool unloading_ = false;
    WindowLayout layout_;
    WindowLayout naturalLayout_;
    // The 15 x 15 board's window at start-up: the least size of every window.
    WindowLayout seedLayout_;
    int sidePanelWidth_ = 0;
    QPointer<QWidget> sidePanel_;
    // What ArrangeControls measured at start-up: the 15 x 15 board is laid out from it again.
    LayoutInput startInput_;
    records::BoardSize boardShown_ = records::kStandardBoard;
    ReviewPanel* panel_ = nullptr;  // a child of the window, made by Panel()
    // Set once SetSidePanelWidget has placed another widget in the side panel's room.
    bool sidePanelReplaced_ = false;
    bool panelShown_ = false;
    // The format of the record loaded; nothing for a game handed in by LoadGame.
    std::optional<records::RecordFormat> format_;
    std::array<QToolButton*, kButtonCount> buttons_{};
    platform::PictureBox* Pic_Show = nullptr;
    QToolButton*& Cmd_Open = buttons_[Open];
    QToolButton*& Cmd_Save = buttons_[Save];
    QToolButton*& Cmd_Print = buttons_[Print];
    QToolButton*& Cmd_Copy = buttons_[Copy];
    QToolButton*& Cmd_Start = buttons_[Start];
    QToolButton*& Cmd_Prev = buttons_[Prev];
    QToolButton*& Cmd_Next = buttons_[Next];
    QToolButton*& Cmd_End = buttons_[End];
    QToolButton*& Cmd_Info = buttons_[Info];
    QToolButton*& Cmd_Exit = buttons_[Exit];
};

// Makes a button enabled or disabled, touching it only when it is not so already.
void SetButtonEnabled(QToolButton* button, bool enabled);

}  // namespace viewer
