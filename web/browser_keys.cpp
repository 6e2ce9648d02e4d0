// browser_keys.cpp: the browser's key codes that differ from the desktop's virtual keys.
#include "web/browser_keys.h"

#include <cmath>

#include "platform/key_codes.h"

namespace {

// The key event's location of the right-hand one of a pair of keys.
constexpr int kRightLocation = 2;

// Key codes of Firefox, for keys that the others number as the desktop does.
constexpr int kFirefoxSemicolon = 59;
constexpr int kFirefoxEquals = 61;
constexpr int kFirefoxMinus = 173;
constexpr int kFirefoxMeta = 224;

}  // namespace

int BrowserVirtualKey(std::string_view name, int keyCode, int location) {
    if (name == "AltGraph") return kKeyAlt;
    if (name == "Meta" || name == "OS")
        return location == kRightLocation ? kKeyRightSystem : kKeyLeftSystem;
    if (name == "ContextMenu") return kKeyMenu;
    switch (keyCode) {
        case kFirefoxSemicolon:
            return kKeySemicolon;
        case kFirefoxEquals:
            return kKeyEquals;
        case kFirefoxMinus:
            return kKeyMinus;
        case kFirefoxMeta:
            return kKeyLeftSystem;
        default:
            return keyCode > 0 && keyCode < kKeyUnknown ? keyCode : kKeyUnknown;
    }
}

bool IsArrowKey(int key) {
    return key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown;
}

int SwipeKey(double dx, double dy) {
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? kKeyRight : kKeyLeft;
    return dy > 0 ? kKeyDown : kKeyUp;
}
