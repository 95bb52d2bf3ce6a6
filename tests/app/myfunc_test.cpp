// Message boxes, the busy state and the default error box.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QPushButton>

#include "ErrorBox.h"
#include "ModalAnswerer.h"
#include "MyFunc.h"

namespace quorvel {
namespace {

using test::ModalAnswerer;
using test::Press;

// overrideCursor() returns null while no override is set, so the pointer is tested before its
// shape is read.
bool Busy() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

TEST(ConfirmDlg, TrueOnlyForYes) {
    struct Case {
        const char* Note;
        ModalAnswerer::Step Answer;
        bool Expected;
    };
    const Case Cases[] = {
        {"Yes", Press(QMessageBox::Yes), true},
        {"Cancel", Press(QMessageBox::Cancel), false},
        {"Escape", test::Type(Qt::Key_Escape), false},
    };
    for (const Case& C : Cases) {
        // A new answerer for each case keeps Seen down to the boxes of that case, and the answer
        // has to be in place before ConfirmDlg waits for one.
        ModalAnswerer Answerer({C.Answer});
        EXPECT_EQ(ConfirmDlg(QStringLiteral("确定退出吗？")), C.Expected) << C.Note;
        ASSERT_EQ(Answerer.Seen.size(), 1u) << C.Note;
        EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("确定退出吗？"));
        EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Question);
        // The platform's button layout decides their order on screen.
        QList<QMessageBox::StandardButton> Buttons = Answerer.Seen[0].Buttons;
        // Sorting goes by enum value, Yes (0x4000) before Cancel (0x400000), which is the order
        // the expected list has to keep.
        std::sort(Buttons.begin(), Buttons.end());
        EXPECT_EQ(Buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::Cancel}));
    }
}

TEST(ShowMsgDlg, IconByKindAndNothingAboveFour) {
    // The position in this array is the kind passed to ShowMsgDlg: 0 expects Information, 3
    // Critical and 4 a box without an icon.
    const QMessageBox::Icon Icons[] = {QMessageBox::Information, QMessageBox::Question, QMessageBox::Warning,
                                       QMessageBox::Critical, QMessageBox::NoIcon};
    for (unsigned Kind = 0; Kind < 5; ++Kind) {
        ModalAnswerer Answerer({Press(QMessageBox::Ok)});
        ShowMsgDlg(QStringLiteral("复制成功！"), Kind);
        ASSERT_EQ(Answerer.Seen.size(), 1u) << "kind " << Kind;
        EXPECT_EQ(Answerer.Seen[0].Icon, Icons[Kind]) << "kind " << Kind;
        EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("复制成功！"));
        EXPECT_EQ(Answerer.Seen[0].Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
    // 5 is the first value past the last kind, so it pins the boundary; 1000 stands for values far
    // beyond it.
    for (unsigned Kind : {5u, 6u, 1000u}) {
        ModalAnswerer Answerer;
        ShowMsgDlg(QStringLiteral("x"), Kind);
        // Gives a box that was only queued the chance to appear before Seen is checked for being
        // empty.
        QApplication::processEvents();
        EXPECT_TRUE(Answerer.Seen.empty()) << "kind " << Kind;
    }
}

TEST(Busy, OneBusyOffEndsAnyNumberOfBusyOn) {
    QPushButton Button;
    BusyOn(&Button);
    // Qt keeps override cursors on a stack, so two pushes with a single restore would leave a wait
    // cursor behind and fail the null check below.
    BusyOn(&Button);
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(Button.isEnabled());
    BusyOff(&Button);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Button.isEnabled());
}

TEST(Busy, WithoutAControlOnlyTheCursorChanges) {
    QPushButton Disabled;
    Disabled.setEnabled(false);
    BusyOn(nullptr);
    EXPECT_TRUE(Busy());
    BusyOff(nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Disabled.isEnabled());
    // A control disabled before the busy state is enabled by its end all the same.
    BusyOn(&Disabled);
    BusyOff(&Disabled);
    EXPECT_TRUE(Disabled.isEnabled());
}

TEST(Busy, ScopeEndsTheBusyStateWhenAnErrorLeavesIt) {
    QPushButton Button;
    try {
        // The scope lives inside the try block, so unwinding destroys it before the handler is
        // entered and the checks below see the state it left.
        TBusyScope Scope(&Button);
        EXPECT_TRUE(Busy());
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Button.isEnabled());
}

TEST(ErrorBox, AddsAFullStopAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* Message;
        const char* Shown;
    };
    // The last character decides. '!' (0x21), '"' (0x22) and '-' (0x2D) sort before '.' (0x2E) and
    // the text stays as it is; '/' (0x2F), digits, letters and the full-width '！' (U+FF01) sort
    // after it and gain a full stop. Empty text stays empty.
    const Case Cases[] = {
        {"abc", "abc."},
        {"abc.", "abc."},
        {"abc!", "abc!"},
        {"x -", "x -"},
        {"A/", "A/."},  // '/' sorts right after '.'
        {"1", "1."},
        {"12A4: 条码必须是数字！", "12A4: 条码必须是数字！."},
        {"无法打开 \"Back.bmp\"", "无法打开 \"Back.bmp\""},
        {"", ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(C.Message)).toStdString(), C.Shown) << C.Message;
}

TEST(ErrorBox, GuardShowsTheErrorAndGoesOn) {
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    int StepsRun = 0;
    const bool Completed = Guarded([&] {
        // The first increment makes StepsRun 1 and the throw skips the second, so a final 1 shows
        // that the step ran once and was left at the error.
        if (++StepsRun == 1) throw std::runtime_error("ABC : 条码必须是数字！");
        ++StepsRun;
    });
    EXPECT_FALSE(Completed);
    EXPECT_EQ(StepsRun, 1);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Title, ApplicationTitle());
    EXPECT_EQ(Answerer.Seen[0].Title, QStringLiteral("Quorvel条码生成器软件 V11.9"));
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("ABC : 条码必须是数字！."));
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Answerer.Seen[0].Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_TRUE(Guarded([] {}));
}

}  // namespace
}  // namespace quorvel
