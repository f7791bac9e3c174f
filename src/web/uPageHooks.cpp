#include "uPageHooks.h"

#include <QPointer>
#include <QTimer>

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

// The work is queued so that the channel's message handling has ended
// before files are fetched and copied or the main window moves on.
void TPageHooks::click(const QString &src, int width, int height)
{
    QTimer::singleShot(0, this, [this, src, width, height] {
        if (onClick)
            onClick(src, width, height);
    });
}

void TPageHooks::keyUp(int keyCode)
{
    QTimer::singleShot(0, this, [this, keyCode] {
        if (onKeyUp)
            onKeyUp(keyCode);
    });
}

} // namespace lex
