// What a Linux desktop user expects around the window: Qt's own dialogs in the window's
// language, the save dialog back in the folder used last (also after a restart), the
// About window in the middle of the desktop, and a desktop entry and AppStream metainfo
// that the desktop's tools accept without a remark.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTranslator>

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureFile.h"
#include "QtTexts.h"
#include "UAbout.h"

namespace quorvel {
namespace {

using test::Inspect;
using test::ModalAnswerer;
using test::SaveAs;

struct LanguageCase {
    const char* Locale;
    const char* Cancel;  // how the standard Cancel button reads
    friend void PrintTo(const LanguageCase& Case, std::ostream* Out) { *Out << Case.Locale; }
};

class QtLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(QtLanguage, StandardTextsComeInTheLocalesLanguageElseInChinese) {
    QTranslator Texts;
    ASSERT_TRUE(LoadQtTexts(Texts, QLocale(QString::fromLatin1(GetParam().Locale))))
        << "Debian's qt6-translations-l10n is installed by the scripts";
    EXPECT_EQ(Texts.translate("QPlatformTheme", "Cancel"), QString::fromUtf8(GetParam().Cancel));
}

INSTANTIATE_TEST_SUITE_P(Cases, QtLanguage,
                         ::testing::Values(LanguageCase{"C", "取消"}, LanguageCase{"en_US", "取消"},
                                           LanguageCase{"zh_CN", "取消"}, LanguageCase{"de_DE", "Abbrechen"},
                                           LanguageCase{"fr_FR", "Annuler"},
                                           LanguageCase{"sw_KE", "取消"}));  // no Swahili texts in the package

TEST(QtLanguage, TheChineseTextsNameTheDialogsTheWindowOpens) {
    QTranslator Texts;
    ASSERT_TRUE(LoadQtTexts(Texts, QLocale::c()));
    EXPECT_EQ(Texts.translate("QColorDialog", "Select Color"), QStringLiteral("选择颜色"));
    EXPECT_EQ(Texts.translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    EXPECT_FALSE(Texts.translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").isEmpty());
}

// The user's settings in a folder of the test's own.
class DesktopTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Settings.isValid());
        test::KeepSettingsIn(Settings.path());
    }
    void TearDown() override {
        test::KeepSettingsIn(test::ProgramSettings::Folder());
        MainWindowTest::TearDown();
    }
    QTemporaryDir Settings;
};

TEST_F(DesktopTest, TheSaveDialogOpensInTheFolderUsedLastAlsoAfterARestart) {
    ASSERT_TRUE(QDir(Folder.path()).mkpath(QStringLiteral("labels")));
    const QString Labels = QFileInfo(Folder.filePath(QStringLiteral("labels"))).canonicalFilePath();
    {
        auto First = CreateWithBackground();
        ModalAnswerer Answerer({SaveAs(Labels + QStringLiteral("/first"))});
        QTest::mouseClick(First->btn_savepic, Qt::LeftButton);
        ASSERT_EQ(Answerer.Seen.size(), 1u);
        ASSERT_TRUE(QFileInfo::exists(Labels + QStringLiteral("/first.bmp")));
    }
    EXPECT_TRUE(QFileInfo::exists(Settings.filePath(QStringLiteral("quorvel/quorvel.conf"))));
    EXPECT_EQ(LastPictureFolder(), Labels);

    // The next start: a new window, the folder read back from the settings file.
    auto Second = CreateWithBackground();
    QString Shown;
    ModalAnswerer Answerer({Inspect([&](QWidget* Dialog) {
        auto* Files = qobject_cast<QFileDialog*>(Dialog);
        ASSERT_NE(Files, nullptr);
        Shown = QFileInfo(Files->directory().absolutePath()).canonicalFilePath();
        Files->reject();
    })});
    QTest::mouseClick(Second->btn_savepic, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Shown, Labels);
}

TEST_F(DesktopTest, AFolderThatRefusedThePictureIsNotRemembered) {
    // A folder holding a read-only picture of the name chosen: the save fails there.
    QDir Root(Folder.path());
    ASSERT_TRUE(Root.mkpath(QStringLiteral("kept")) && Root.mkpath(QStringLiteral("refusing")));
    const QString ReadOnly = Root.filePath(QStringLiteral("refusing/picture.bmp"));
    {
        QFile File(ReadOnly);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("BM");
    }
    ASSERT_TRUE(QFile::setPermissions(ReadOnly, QFileDevice::ReadOwner));
    const QString Kept = QFileInfo(Root.filePath(QStringLiteral("kept"))).canonicalFilePath();
    RememberPictureFolder(Kept);
    auto Window = CreateWithBackground();
    ModalAnswerer Answerer({SaveAs(ReadOnly), test::Press(QMessageBox::Yes), test::Press(QMessageBox::Ok)});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    // The file dialog shows up again while the question to replace closes.
    ASSERT_FALSE(Answerer.Seen.empty());
    EXPECT_EQ(Answerer.Seen.back().Icon, QMessageBox::Critical) << ::testing::PrintToString(Answerer.Seen);
    EXPECT_TRUE(Answerer.Seen.back().Text.contains(QStringLiteral("只读"))) << Answerer.Seen.back().Text.toStdString();
    EXPECT_EQ(LastPictureFolder(), Kept);
}

TEST_F(DesktopTest, AFolderThatIsGoneLeavesTheDialogWhereItWas) {
    RememberPictureFolder(Folder.filePath(QStringLiteral("gone")));
    auto Window = CreateWithBackground();
    const QString Before = Window->dlg1->directory().absolutePath();
    ModalAnswerer Answerer({Inspect([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->reject(); })});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Window->dlg1->directory().absolutePath(), Before);
}

TEST_F(DesktopTest, TheAboutWindowIsCentredOnTheDesktopNotOverTheMainWindow) {
    auto Window = CreateWithBackground();
    Window->move(0, 0);
    Window->show();
    const QPoint Desktop = Window->screen()->availableGeometry().center();
    ASSERT_GT((Window->geometry().center() - Desktop).manhattanLength(), 20) << "the test needs them apart";
    QPoint Centre;
    ModalAnswerer Answerer({Inspect([&](QWidget* Dialog) {
        Centre = Dialog->geometry().center();
        static_cast<QDialog*>(Dialog)->accept();
    })});
    QTest::mouseClick(Window->btn_about, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    // Placed before it is shown, when the window frame's size is not known yet.
    EXPECT_LE((Centre - Desktop).manhattanLength(), 8) << Centre.x() << "," << Centre.y();
}

QString Asset(const char* Name) {
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../assets/") + QLatin1String(Name));
}

QString RunTool(const QString& Program, const QStringList& Arguments, int& Status) {
    QProcess Tool;
    Tool.setProcessChannelMode(QProcess::MergedChannels);
    Tool.start(Program, Arguments);
    Status = -1;
    if (!Tool.waitForStarted(10000)) return {};
    if (Tool.waitForFinished(60000) && Tool.exitStatus() == QProcess::NormalExit) Status = Tool.exitCode();
    return QString::fromUtf8(Tool.readAll());
}

TEST(DesktopFiles, TheDesktopEntryPassesWithoutEvenAHint) {
    int Status = -1;
    const QString Said = RunTool(QStringLiteral("desktop-file-validate"), {Asset("example.quorvel.Quorvel.desktop")}, Status);
    if (Status == -1 && Said.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Said, QString()) << "one main category, every key known";
}

TEST(DesktopFiles, TheMetainfoValidatesWithoutWarningsAndNamesTheDesktopEntry) {
    int Status = -1;
    const QString Said =
        RunTool(QStringLiteral("appstreamcli"), {"validate", "--no-net", Asset("example.quorvel.Quorvel.metainfo.xml")}, Status);
    if (Status == -1 && Said.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    EXPECT_EQ(Status, 0) << Said.toStdString();
    // Errors and warnings start their lines with E: and W:; the rest are notes on taste
    // (an id under an example domain).
    for (const QString& Line : Said.split(u'\n'))
        EXPECT_FALSE(Line.startsWith(QStringLiteral("E:")) || Line.startsWith(QStringLiteral("W:"))) << Line.toStdString();
    QFile Metainfo(Asset("example.quorvel.Quorvel.metainfo.xml"));
    ASSERT_TRUE(Metainfo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Metainfo.readAll().contains("<launchable type=\"desktop-id\">example.quorvel.Quorvel.desktop</launchable>"));
}

}  // namespace
}  // namespace quorvel
