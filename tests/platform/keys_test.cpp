// keys_test.cpp: Qt keys to virtual-key codes.
#include "platform/qt/keys.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/key_codes.h"

namespace {

// A Qt key with the modifiers held, and the virtual-key code expected for the pair.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, GivesTheDesktopCode) {
    EXPECT_EQ(VirtualKeyOf(GetParam().qtKey, GetParam().modifiers), GetParam().code);
}

// The modifiers matter for digits, where the keypad's 7 gives 103 and not '7', but not for arrows.
// Qt reports Shift+Tab as a key of its own, Backtab, which must give Tab's 9. Shifted symbols go
// back to the digit key that carries them on a US keyboard, such as '%' to '5'.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(KeyCase{Qt::Key_Left, {}, 37}, KeyCase{Qt::Key_Up, {}, 38},
                      KeyCase{Qt::Key_Right, {}, 39}, KeyCase{Qt::Key_Down, {}, 40},
                      KeyCase{Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, 37},
                      KeyCase{Qt::Key_Down, Qt::KeypadModifier, 40}, KeyCase{Qt::Key_A, {}, 'A'},
                      KeyCase{Qt::Key_Z, Qt::ShiftModifier, 'Z'}, KeyCase{Qt::Key_0, {}, '0'},
                      KeyCase{Qt::Key_7, Qt::KeypadModifier, 103}, KeyCase{Qt::Key_Shift, {}, 16},
                      KeyCase{Qt::Key_Control, {}, 17}, KeyCase{Qt::Key_Alt, {}, 18},
                      KeyCase{Qt::Key_CapsLock, {}, 20}, KeyCase{Qt::Key_Meta, {}, 91},
                      KeyCase{Qt::Key_Menu, {}, 93}, KeyCase{Qt::Key_Tab, {}, 9},
                      KeyCase{Qt::Key_Backtab, {}, 9}, KeyCase{Qt::Key_Space, {}, 32},
                      KeyCase{Qt::Key_Return, {}, 13}, KeyCase{Qt::Key_Escape, {}, 27},
                      KeyCase{Qt::Key_F1, {}, 112}, KeyCase{Qt::Key_F12, {}, 123},
                      KeyCase{Qt::Key_Percent, {}, '5'}, KeyCase{Qt::Key_ParenLeft, {}, '9'}));

TEST(KeyTableTest, NoOtherKeyPosesAsAnArrow) {
    // Any key but the four arrows repeats the last direction, so no other key may give an
    // arrow's code.
    const std::set<int> arrows{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    // Qt numbers these keys by character, and '%', '&', the apostrophe and '(' are 37 to 40,
    // exactly the arrows' codes. Passing Qt's number through unchanged would turn them into
    // arrows.
    for (int key = Qt::Key_Space; key <= Qt::Key_ydiaeresis; ++key) {
        const int code = VirtualKeyOf(key);
        EXPECT_TRUE(code < kKeyLeft || code > kKeyDown) << "Qt key " << key;
    }
    // The range of special keys contains the real arrows, which are skipped since they do give
    // these codes.
    for (int key = Qt::Key_Escape; key <= Qt::Key_Direction_R; ++key) {
        if (arrows.count(key)) continue;
        const int code = VirtualKeyOf(key);
        EXPECT_TRUE(code < kKeyLeft || code > kKeyDown) << "Qt key " << key;
    }
}

}  // namespace
