#include "web/engine/uPageHooks.h"

#include <QPointer>
#include <QTimer>

namespace lex {

// The work is queued so that the channel's message handling has ended
// before files are fetched and copied or the main window moves on.
void TPageHooks::click(const QString &src, int width, int height)
{
    QTimer::singleShot(0, this, [this, src, width, height] {
        if (onClick)
            onClick(src, width, height);
    });
}

void TPageHooks::pressed(const QString &link)
{
    guard.pressed(link.isEmpty() ? QUrl() : QUrl(link));
}

void TPageHooks::keyUp(int keyCode)
{
    QTimer::singleShot(0, this, [this, keyCode] {
        if (onKeyUp)
            onKeyUp(keyCode);
    });
}

} // namespace lex
