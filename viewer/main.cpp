// Stonetrace: shows a five-in-a-row game record with numbered stones.
#include "platform/file_dialog_qt.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "viewer/form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // The program speaks Traditional Chinese, so Qt's own buttons (Yes/No, dialog labels) do too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_TW"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    platform::QtMessageBoxes messages;
    platform::QtFileDialogs dialogs;
    platform::SingleInstance instance(QStringLiteral("stonetrace.lock"));

    viewer::Form1Services services(messages, dialogs);
    services.isOnlyInstance = [&instance] { return instance.IsOnlyInstance(); };
    viewer::Form1 form(std::move(services));
    if (!form.Form_Load()) return 0;
    form.show();

    const QStringList args = app.arguments();
    if (args.size() >= 2) form.OpenRecordPath(args.at(1));
    return app.exec();
}
