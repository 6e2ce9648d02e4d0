// browser_keys.h: the browser's key events and swipes as the virtual-key codes of the game's key
// table.
#pragma once

#include <string_view>

// Returns the virtual-key code of a key event by its `key` name, `keyCode` and `location`: the
// browsers' key codes are those of a US keyboard, but for a few keys that some browsers number
// otherwise or not at all.
int BrowserVirtualKey(std::string_view name, int keyCode, int location);

// Returns whether a virtual-key code is an arrow's, which never scrolls the page.
bool IsArrowKey(int key);

// Returns the arrow key of a swipe's main direction, from its movement in screen pixels; a tie
// goes to the vertical one.
int SwipeKey(double dx, double dy);
