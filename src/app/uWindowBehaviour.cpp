/*
 * Holds two event filters. TWindowDragger turns a press of any button but the right one into a
 * window move: first the window system is asked, otherwise the window follows the mouse from press
 * to release. TWheelToKeys turns wheel turns into Up or Down key presses and releases, counting
 * 120 units as one notch.
 */
#include "app/uWindowBehaviour.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace lex {

void TWindowDragger::watch(QWidget *widget) { widget->installEventFilter(this); }

bool TWindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        QWidget *window = widget->window();
        if (me->button() == Qt::RightButton)
            return false; // the pane's pop-up menu
        if (window->windowHandle() && window->windowHandle()->startSystemMove())
            return true;
        m_window = window;
        // The offset keeps the grabbed point under the cursor. A press at (500,300) on a frame
        // that starts at (400,200) gives (100,100); a move to (600,350) then puts the frame at
        // (500,250).
        m_offset = me->globalPosition().toPoint() - window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_window) {
            auto *me = static_cast<QMouseEvent *>(event);
            m_window->move(me->globalPosition().toPoint() - m_offset);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_window) {
            m_window = nullptr;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TWheelToKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (wheel->angleDelta().y() == 0)
        return false;
    // A scroll area's viewport gets the wheel; its keys belong to the area.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        area && area->viewport() == widget)
        widget = area;
    // Part notches carry over: two deltas of 60 give no key and then one Up. Division truncates
    // toward zero, so -180 gives one Down and keeps -60.
    m_rest += wheel->angleDelta().y();
    int notches = m_rest / 120;
    m_rest -= notches * 120;
    const Qt::Key key = notches > 0 ? Qt::Key_Up : Qt::Key_Down;
    for (int i = 0; i < std::abs(notches); ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // The wheel event is taken even when no whole notch was reached, so the widget never scrolls
    // by itself.
    return true;
}

} // namespace lex
