// The program: the application title, the main window, the event loop.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include "ErrorBox.h"
#include "UMain.h"

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel.svg")));
    // Standard buttons (Yes, Cancel, OK) in the user's language where Qt has it.
    QTranslator QtTexts;
    if (QtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&QtTexts);
    quorvel::SetApplicationTitle(QStringLiteral("Quorvel条码生成器软件 V11.9"));

    quorvel::TfrmMain frmMain;
    if (const QScreen* Screen = frmMain.screen()) {
        const QRect Desktop = Screen->availableGeometry();
        frmMain.move(Desktop.center() - frmMain.rect().center());
    }
    frmMain.show();
    return Application.exec();
}
