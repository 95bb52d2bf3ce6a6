// The program: the application title, the main window, the event loop.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

#include "Anchors.h"
#include "ErrorBox.h"
#include "QtTexts.h"
#include "UMain.h"

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setOrganizationName(QStringLiteral("quorvel"));
    // Docks and task bars find the icon and name through the installed desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quorvel.Quorvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel.svg")));
    QTranslator QtTexts;
    if (quorvel::LoadQtTexts(QtTexts, QLocale::system())) QApplication::installTranslator(&QtTexts);
    quorvel::SetApplicationTitle(QStringLiteral("Quorvel条码生成器软件 V11.9"));

    quorvel::TfrmMain frmMain;
    quorvel::CentreOnDesktop(frmMain);
    frmMain.show();
    return Application.exec();
}
