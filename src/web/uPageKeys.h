#pragma once

namespace lex {

// The Qt key of a page key code that goes on to the main window (keypad
// 1 to 3, plus and minus, which come with the keypad modifier); 0 for any
// other key.
int QtKeyOfPageKey(int keyCode);

} // namespace lex
