#include "viewer/picture_output.h"

#include "board/diagram.h"
#include "board/geometry.h"
#include "exporter/animation.h"
#include "exporter/pictures.h"
#include "output/bitmap.h"
#include "output/gif_export.h"
#include "platform/clipboard.h"
#include "platform/event_wait.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/picture_box.h"
#include "platform/pointer.h"
#include "platform/printer.h"
#include "platform/printing.h"
#include "platform/safe_file.h"
#include "platform/temp_dir.h"
#include "records/formats/sgf_writer.h"
#include "viewer/position_model.h"
#include "viewer/save_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include <exception>
#include <utility>

namespace viewer {

namespace {

// The scale last chosen for a diagram.
constexpr char kScaleKey[] = "diagram/scale";

}  // namespace

PictureOutput::PictureOutput(QWidget& window, platform::PictureBox& picture, Services services)
    : window_(window), picture_(picture), services_(std::move(services)) {}

PictureOutput::~PictureOutput() = default;

void PictureOutput::Start(const QString& saveDir) {
    tempDir_ = std::make_unique<platform::PrivateTempDir>();
    tempDirPath_ = tempDir_->Path();
    saveDir_ = saveDir;
}

void PictureOutput::StartPrinterSearch() {
    // An answer the owner gives (the window's, asked on a thread of its own from its start, or a
    // test's) is taken when it is needed, on no thread of its own; without one the print system
    // is asked here, on a thread.
    if (services_.printerAvailable) {
        printerSearch_ = std::async(std::launch::deferred, services_.printerAvailable);
        return;
    }
    printerSearch_ = std::async(std::launch::async, platform::PrinterAvailable);
}

void PictureOutput::FindPrinter() {
    if (!printerSearch_.valid()) StartPrinterSearch();
    canPrint_ = printerSearch_.get();
    emit stateChanged();
}

void PictureOutput::Close() {
    closing_ = true;
    tempDir_.reset();
}

void PictureOutput::SetExporting(bool exporting) {
    exporting_ = exporting;
    emit stateChanged();
}

void PictureOutput::ShowExportFailed() {
    platform::MessageBoxSpec failed;
    failed.text = QCoreApplication::translate("viewer::PictureOutput", "執行過程失敗!!");
    failed.title = QCoreApplication::translate("viewer::PictureOutput", "失敗");
    failed.icon = platform::MessageIcon::Critical;
    services_.messages.Show(&window_, failed);
}

void PictureOutput::ShowUnexpectedError(const QString& description) {
    platform::MessageBoxSpec error;
    error.text = description;
    error.title = QCoreApplication::translate("viewer::PictureOutput", "錯誤");
    error.icon = platform::MessageIcon::Critical;
    services_.messages.Show(&window_, error);
}

bool PictureOutput::MayWriteTo(const QString& target) {
    // The name itself is looked at, not what a link points to: a dangling link, a folder, a
    // device or a pipe is never written through, and is left as it is.
    const platform::TargetKind kind = platform::ClassifySaveTarget(target);
    if (kind == platform::TargetKind::Unsuitable) {
        ShowExportFailed();
        return false;
    }
    if (kind == platform::TargetKind::Missing) return true;
    // Any existing file is asked about, a hidden one and one behind a link too: replacing it
    // silently would lose it.
    platform::MessageBoxSpec question;
    question.text =
        QCoreApplication::translate("viewer::PictureOutput", "檔案已存在，確定要取代嗎？");
    question.title = QCoreApplication::translate("viewer::PictureOutput", "確認");
    question.icon = platform::MessageIcon::Warning;
    question.buttons = platform::MessageButtons::YesNo;
    question.defaultButton = platform::MessageAnswer::No;
    return services_.messages.Show(&window_, question) == platform::MessageAnswer::Yes;
}

void PictureOutput::SaveGif() {
    // Puts the window back to normal; it comes before any message box.
    const auto backToNormal = [this] {
        platform::ShowDefaultPointer(&window_);
        SetExporting(false);
    };
    try {
        const QString chosen = ShowSaveDialog(services_.dialogs, &window_, saveDir_);
        if (chosen.isEmpty()) return;
        const QString target = GifTargetPath(chosen);

        if (!MayWriteTo(target)) return;

        // Without the private temporary directory there is nowhere safe to write the
        // converter and its files: the current directory could hold a user's file of the same
        // name, which the clean-up would delete.
        if (tempDirPath_.isEmpty()) {
            ShowExportFailed();
            return;
        }

        platform::ShowBusyPointer(&window_);
        SetExporting(true);
        output::ExportSettings settings;
        settings.tempDir = tempDirPath_;
        settings.resources = services_.ownResources;
        settings.abandoned = [this] { return closing_; };
        settings.wait = platform::WaitForEvents;
        const output::ExportResult result =
            output::ExportBoardGif(settings, picture_.surface(), target);
        // The window has closed meanwhile: nothing more to show.
        if (result.status == output::ExportStatus::Abandoned || closing_) return;

        backToNormal();
        if (result.status == output::ExportStatus::Failed) ShowExportFailed();
        if (result.status == output::ExportStatus::Error) ShowUnexpectedError(result.error);
    } catch (const std::exception& e) {
        backToNormal();
        ShowUnexpectedError(QString::fromLocal8Bit(e.what()));
    }
}

void PictureOutput::Print() {
    // Every failure is silent: there is nothing the user could do about it here.
    const QImage& image = picture_.surface().Image();
    if (services_.printPicture)
        services_.printPicture(image);
    else
        platform::PrintPictureOnDefaultPrinter(image);
}

void PictureOutput::Copy() {
    // A clipboard that cannot take the picture leaves the click without effect, quietly.
    platform::SetClipboardImage(picture_.surface().Image());
}

void PictureOutput::SaveDiagram(const PositionModel& position, bool animation) {
    platform::FileDialogSpec spec;
    spec.title = QCoreApplication::translate("viewer::PictureOutput", "Save File");
    spec.filterName =
        animation
            ? QCoreApplication::translate("viewer::PictureOutput", "GIF Files (*.gif)")
            : QCoreApplication::translate("viewer::PictureOutput", "Pictures (*.png *.svg *.pdf)");
    spec.pattern = animation ? QStringLiteral("*.gif") : QStringLiteral("*.png");
    spec.initialDir = saveDir_;
    QString path = services_.dialogs.GetSaveFileName(&window_, spec);
    if (path.isEmpty()) return;
    saveDir_ = QFileInfo(path).absolutePath() + u'/';

    exporter::ExportOptions options;
    // The picture has the rule marks the board shows; the animation has each frame's own.
    options.draw = animation ? position.DrawOptions() : position.ShownDrawOptions();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (animation) {
        options.marks = {.forbidden = position.ShowForbidden(),
                         .winningLine = position.KnownRule().has_value()};
        options.rule = position.KnownRule();
        options.type = exporter::PictureType::Gif;
        options.animate = true;
        if (suffix != u"gif") path += QStringLiteral(".gif");
    } else if (suffix == u"svg") {
        options.type = exporter::PictureType::Svg;
    } else if (suffix == u"pdf") {
        options.type = exporter::PictureType::Pdf;
    } else {
        options.type = exporter::PictureType::Png;
        if (suffix != u"png") path += QStringLiteral(".png");
    }
    options.move = position.HasGame() ? position.CurrentMoveIndex() + 1 : 0;

    if (!animation) {
        QSettings settings;
        const int last = settings.value(QLatin1String(kScaleKey), 1).toInt();
        const QSize picture = board::Geometry(position.Game().size).PictureSize();
        const std::optional<int> scale = services_.chooseScale
                                             ? services_.chooseScale(&window_, picture, last)
                                             : ChooseDiagramScale(&window_, picture, last);
        if (!scale) return;
        settings.setValue(QLatin1String(kScaleKey), *scale);
        options.scale = *scale;
    }

    if (!MayWriteTo(path)) return;
    const auto pictures = exporter::MakePictures(position.Game(), options);
    if (!pictures) {
        ShowUnexpectedError(QCoreApplication::translate("viewer::PictureOutput", "%1 %2.")
                                .arg(path, pictures.error()));
        return;
    }
    // As the GIF export's copy: the old file stays whole unless the new one is wholly written,
    // and a link keeps pointing to the file it replaced.
    const platform::ReplaceResult written =
        platform::ReplaceFileContents(path, pictures.value().front().bytes);
    if (written.status == platform::ReplaceStatus::NotRegularFile) ShowExportFailed();
    if (written.status == platform::ReplaceStatus::Failed)
        ShowUnexpectedError(
            QCoreApplication::translate("viewer::PictureOutput", "Cannot write the file %1: %2.")
                .arg(path, written.reason));
}

}  // namespace viewer

namespace viewer {

void PictureOutput::SaveRecord(const PositionModel& position) {
    if (!records::HoldsOnlyBoardPoints(position.Game())) {
        ShowUnexpectedError(QCoreApplication::translate(
            "viewer::PictureOutput",
            "The record has moves between or beyond the lines, which an SGF record cannot hold."));
        return;
    }
    platform::FileDialogSpec spec;
    spec.title = QStringLiteral("Save File");
    spec.filterName =
        QCoreApplication::translate("viewer::PictureOutput", "SGF game records (*.sgf)");
    spec.pattern = QStringLiteral("*.sgf");
    spec.initialDir = saveDir_;
    QString path = services_.dialogs.GetSaveFileName(&window_, spec);
    if (path.isEmpty()) return;
    saveDir_ = QFileInfo(path).absolutePath() + u'/';
    if (QFileInfo(path).suffix().toLower() != u"sgf") path += QStringLiteral(".sgf");
    if (!MayWriteTo(path)) return;
    // The old file stays whole unless the new one is wholly written.
    const platform::ReplaceResult written =
        platform::ReplaceFileContents(path, records::WriteSgf(position.Tree()));
    if (written.status == platform::ReplaceStatus::NotRegularFile) ShowExportFailed();
    if (written.status == platform::ReplaceStatus::Failed)
        ShowUnexpectedError(
            QCoreApplication::translate("viewer::PictureOutput", "Cannot write the file %1: %2.")
                .arg(path, written.reason));
}

}  // namespace viewer
