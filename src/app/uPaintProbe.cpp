#include "app/uPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace lex {

void TPaintProbe::attachIfAsked(const QStringList &arguments, QWidget *window)
{
    if (arguments.contains(QLatin1String("--exit-after-paint")))
        new TPaintProbe(window);
}

TPaintProbe::TPaintProbe(QWidget *window)
    : QObject(window)
{
    window->installEventFilter(this);
}

bool TPaintProbe::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_done) {
        m_done = true;
        // After the paint has been handled and flushed to the screen.
        QTimer::singleShot(0, [] {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            // Leave at once: no settings are gathered, nothing is written.
            std::_Exit(0);
        });
    }
    return false;
}

} // namespace lex
