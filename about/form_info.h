#pragma once
// The About window: product name and version, what the program is for, and the contact lines.

#include "platform/version.h"

#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;

namespace about {

// "About " + product + " v" + major + "." + minor + revision: 1.0.0 gives "v1.00".
QString AboutCaption(const platform::VersionInfo& version);
// The description: three paragraphs joined by CR LF CR LF, no line end at the end.
QString AboutDescription();
// "作者：" + author, the home page, "E-Mail:" + address, joined by CR LF.
QString AboutContactLines(const QString& author, const QString& homePage, const QString& email);
// The contact lines with the settings compiled into the program.
QString ProgramContactLines();

// The labels' font, one that shows Traditional Chinese.
inline constexpr char kAboutFontFamily[] = "AR PL UMing TW";

class Form_Info : public QDialog {
    Q_OBJECT
public:
    // `icon` is the main window's icon, which the window carries too.
    explicit Form_Info(QIcon icon, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Cmd_Exit = nullptr;

    // Every way of closing (the button, Enter, Escape, the close box) ends here.
    void done(int result) override;

private:
    void Form_Load();
    void Cmd_Exit_Click();
    void Form_QueryUnload();

    QIcon icon_;
};

}  // namespace about
