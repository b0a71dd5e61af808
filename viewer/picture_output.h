#pragma once
// Handing the picture on: the GIF export of the Save button (through the converter, in the
// window's private temporary directory), the printer, the clipboard, and the diagrams the board's
// menu saves (PNG, SVG, PDF, the animated GIF). It owns where the save dialog starts, the
// temporary directory, and whether an export is running, and tells every failure.

#include "platform/resources.h"
#include "viewer/scale_dialog.h"

#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <span>

class QImage;
class QWidget;

namespace platform {
class FileDialogs;
class MessageBoxes;
class PictureBox;
class PrivateTempDir;
}  // namespace platform

namespace viewer {

class PositionModel;

class PictureOutput : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::MessageBoxes& messages;
        platform::FileDialogs& dialogs;
        // Whether a default printer exists, called once where the answer is needed (the window
        // asks the system on a thread of its own from its start); empty means ask the system here.
        std::function<bool()> printerAvailable;
        // Prints the board picture; empty means the system's default printer.
        std::function<bool(const QImage&)> printPicture;
        // The program's own resources; the GIF export takes the converter from here.
        std::span<const platform::Resource> ownResources;
        // Asks the scale of a PNG, SVG or PDF diagram; empty means the scale dialog.
        ScaleChooser chooseScale;
    };

    // `window` owns the dialogs and message boxes and shows the busy pointer; `picture` is the
    // board picture handed on.
    PictureOutput(QWidget& window, platform::PictureBox& picture, Services services);
    ~PictureOutput() override;

    // Start-up: the private temporary directory and where the save dialog starts.
    void Start(const QString& saveDir);
    // Whether a printer can be used, asked once at start-up: without an answer from the owner the
    // question is put on a thread of its own (asking the print system takes longer than the rest
    // of the start-up), and FindPrinter takes its answer, before the window is first shown.
    void StartPrinterSearch();
    void FindPrinter();
    // The window closes: a running export ends at once, the temporary directory goes.
    void Close();

    // The Save button: the board as a GIF through the converter.
    void SaveGif();
    // The board's menu: the position shown as PNG, SVG or PDF at the scale the user chooses
    // after the file (the last run's choice first, 1x at a first start), or the game as an
    // animated GIF at the window picture's size.
    void SaveDiagram(const PositionModel& position, bool animation);
    // The board's menu: the record, its whole tree, as SGF (".sgf" added to a name without it).
    void SaveRecord(const PositionModel& position);
    void Print();
    void Copy();

    bool CanPrint() const { return canPrint_; }
    // Whether an export runs (the Save button cannot be clicked meanwhile).
    bool Exporting() const { return exporting_; }
    const QString& SaveDir() const { return saveDir_; }
    // The private temporary directory ending with "/", or empty.
    const QString& TempDir() const { return tempDirPath_; }

signals:
    // CanPrint or Exporting changed.
    void stateChanged();

private:
    void SetExporting(bool exporting);
    // The message of a GIF export that did not complete.
    void ShowExportFailed();
    // Whether a picture may be written to `target`: a new name may, an existing file (a hidden
    // one, one behind a link) only when the user says so; a name that is no file (a dangling
    // link, a folder, a device, a pipe) never, with the export's failure box.
    bool MayWriteTo(const QString& target);
    // The system's description of a failure nobody expected, as "錯誤".
    void ShowUnexpectedError(const QString& description);

    QWidget& window_;
    platform::PictureBox& picture_;
    Services services_;
    QString saveDir_;  // start directory of the save dialog, ending with "/"
    std::unique_ptr<platform::PrivateTempDir> tempDir_;
    QString tempDirPath_;
    std::future<bool> printerSearch_;
    bool canPrint_ = true;
    bool exporting_ = false;
    // Set once the window is closing, so a wait still running in an export ends at once.
    bool closing_ = false;
};

}  // namespace viewer
