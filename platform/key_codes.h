// key_codes.h: the virtual-key codes that front ends hand the game, for the keys it names.
#pragma once

inline constexpr int kKeyTab = 9;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyCapsLock = 20;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyLeftSystem = 91;
inline constexpr int kKeyRightSystem = 92;
inline constexpr int kKeyMenu = 93;
inline constexpr int kKeySemicolon = 186;
inline constexpr int kKeyEquals = 187;
inline constexpr int kKeyMinus = 189;
// The code of a key that has none of its own: codes are one byte, and this one names no key.
inline constexpr int kKeyUnknown = 255;
