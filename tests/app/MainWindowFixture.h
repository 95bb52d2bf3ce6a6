// The main window in a folder of its own, for tests that drive it like a user: the
// background picture is written there on demand, web addresses are recorded instead of
// opened, and the settings the window keeps go to a folder of the test program's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>

#include "Shell.h"
#include "UMain.h"
#include "ValueSheet.h"

namespace quorvel::test {

/// Keeps the user settings that the code under test writes (~/.config/quorvel) in Folder.
inline void KeepSettingsIn(const QString& Folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Folder);
}

// The test program's own settings folder, for its whole run: a test that saves a picture
// must not send the user's next save dialog somewhere else, and no test may be sent by an
// earlier one into a folder the file dialog cannot list (a save into /proc is one test).
class ProgramSettings : public ::testing::Environment {
public:
    static QString Folder() { return Dir() ? Dir()->path() : QString(); }
    void SetUp() override {
        Dir() = std::make_unique<QTemporaryDir>();
        KeepSettingsIn(Folder());
    }
    void TearDown() override { Dir().reset(); }

private:
    static std::unique_ptr<QTemporaryDir>& Dir() {
        static std::unique_ptr<QTemporaryDir> Value;
        return Value;
    }
};

inline ::testing::Environment* const ProgramSettingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProgramSettings);

inline const QColor BackColour(0xDD, 0xEE, 0xCC);

inline bool Dark(const QImage& Picture, int X, int Y) { return qGray(Picture.pixel(X, Y)) < 100; }

// The smallest rectangle holding every dark pixel inside Area.
inline QRect DarkBox(const QImage& Picture, const QRect& Area) {
    QRect Box;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            if (Dark(Picture, X, Y)) Box |= QRect(X, Y, 1, 1);
    return Box;
}

/// The line edit of the property sheet's open editor, also inside a drop-down.
inline QLineEdit* EditorLine(TfrmMain& Window) {
    QWidget* Editor = Window.PropEdit->Editor();
    if (auto* Combo = qobject_cast<QComboBox*>(Editor)) return Combo->lineEdit();
    return qobject_cast<QLineEdit*>(Editor);
}

/// Like a user: the row's editor, all its text selected, the clipboard pasted over it: one
/// change of the row, however long the text. The editor's line, or nullptr when none opens.
inline QLineEdit* PasteIntoRow(TfrmMain& Window, int Row, const QString& Text) {
    Window.PropEdit->EditRow(Row);
    QLineEdit* Edit = EditorLine(Window);
    if (!Edit) return nullptr;
    QGuiApplication::clipboard()->setText(Text);
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    return Edit;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        QApplication::setQuitOnLastWindowClosed(false);
        SavedOpener = UrlOpener();
        UrlOpener() = [this](const QUrl& Url) { Opened.push_back(Url); };
        ASSERT_TRUE(Folder.isValid());
    }
    void TearDown() override {
        UrlOpener() = SavedOpener;
        QLocale::setDefault(QLocale::system());
    }

    void WriteBackground(QSize Size) {
        QImage Picture(Size, QImage::Format_RGB32);
        Picture.fill(BackColour);
        ASSERT_TRUE(Picture.save(Folder.filePath(QStringLiteral("Back.bmp")), "BMP"));
    }

    std::unique_ptr<TfrmMain> Create() { return std::make_unique<TfrmMain>(Folder.path()); }

    // With the background present, so that no redraw raises an error.
    std::unique_ptr<TfrmMain> CreateWithBackground() {
        WriteBackground({369, 153});
        return Create();
    }

    static bool NotBusy(QWidget* Control) { return !QApplication::overrideCursor() && Control->isEnabled(); }

    QTemporaryDir Folder;
    std::vector<QUrl> Opened;
    TUrlOpener SavedOpener;
};

}  // namespace quorvel::test
