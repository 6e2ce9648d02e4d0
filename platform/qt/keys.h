// keys.h: Qt keys translated to the virtual-key codes that the game reads.
#pragma once

#include <Qt>

class QKeyEvent;

// The code given to keys that have no virtual-key code of their own.
inline constexpr int kUnknownVirtualKey = 255;

// Returns the virtual-key code of a Qt key; modifiers other than the keypad are ignored,
// so a modified arrow gives the plain arrow code.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Returns the virtual-key code of a key event.
int VirtualKeyOf(const QKeyEvent& event);
