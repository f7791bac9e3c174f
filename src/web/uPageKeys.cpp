/*
 * Maps the page key codes that pass on to the main window onto Qt keys; any other code gives 0.
 */
#include "web/uPageKeys.h"

#include <Qt>

namespace lex {

int QtKeyOfPageKey(int keyCode)
{
    switch (keyCode) {
    case 97:
        return Qt::Key_1;
    case 98:
        return Qt::Key_2;
    case 99:
        return Qt::Key_3;
    case 107:
        return Qt::Key_Plus;
    case 109:
        return Qt::Key_Minus;
    default:
        return 0;
    }
}

} // namespace lex
