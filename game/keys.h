// keys.h: which key presses the game ignores altogether.
#pragma once

#include "platform/key_codes.h"

// Tells whether a key never moves the figure and never counts: Tab, Caps Lock, the modifiers
// and the system keys, pressed alone. Every other key is a move.
constexpr bool NeverMoves(int key) {
    switch (key) {
        case kKeyTab:
        case kKeyShift:
        case kKeyControl:
        case kKeyAlt:
        case kKeyCapsLock:
        case kKeyLeftSystem:
        case kKeyRightSystem:
            return true;
        default:
            return false;
    }
}
