// The keyboard-state panel of the status bar.
#include <gtest/gtest.h>

#include "KeyStatusBar.h"

namespace quorvel {
namespace {

// Renders the bar twice, first with the locks off and then with the first and third on, and
// compares the pixels inside the first three caption rectangles: a changed lock must look
// different, an unchanged one identical.
TEST(KeyStatusBar, ALockThatIsOnIsDrawnDifferentlyFromOneThatIsOff) {
    TKeyStatusBar Bar(nullptr);
    Bar.resize(400, 20);
    Bar.SetKeyStates({});
    const QImage Off = Bar.grab().toImage();
    Bar.SetKeyStates({true, false, true});
    const QImage On = Bar.grab().toImage();
    EXPECT_EQ(Bar.KeyCaptions(), (QStringList{"CAPS", "NUM", "SCRL", "INS"}));
    EXPECT_NE(On.copy(Bar.CaptionRect(0)), Off.copy(Bar.CaptionRect(0))) << "CAPS";
    EXPECT_EQ(On.copy(Bar.CaptionRect(1)), Off.copy(Bar.CaptionRect(1))) << "NUM stayed off";
    EXPECT_NE(On.copy(Bar.CaptionRect(2)), Off.copy(Bar.CaptionRect(2))) << "SCRL";
}

}  // namespace
}  // namespace quorvel
