#include "web/engine/uPageHooks.h"

#include <QPointer>
#include <QTimer>

namespace lex {

// The work is queued so that the channel's message handling has ended
// before files are fetched and copied or the main window moves on.
void TPageHooks::click(const QString &src, int width, int height, int clickId, bool shown)
{
    const TPageClick clicked{src, width, height, clickId, shown};
    QTimer::singleShot(0, this, [this, clicked] {
        if (onClick)
            onClick(clicked);
    });
}

// Queued as the click is, so it never comes before its click.
void TPageHooks::picture(int clickId, const QString &base64)
{
    QTimer::singleShot(0, this, [this, clickId, base64] {
        if (onPicture)
            onPicture(clickId, base64);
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
