/*
 * Lets the mouse move a pane by its corners and resize it by its edges, inside its parent.
 * paneZoneAt sorts a point of the pane into a zone. TPaneDragger filters the mouse events of the
 * pane, and of its viewport when the pane is a scroll area. A left press in a zone starts a drag,
 * each move follows it and the release ends it. The filter does nothing until setEnabled(true).
 */
#include "app/uPaneDrag.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace lex {

PaneZone paneZoneAt(QPoint p, QSize size)
{
    const int near = 10;
    // The right and bottom zones are measured from the last pixel: for a width of 200, x from 189
    // to 199 is right.
    const bool left = p.x() <= near, right = p.x() >= size.width() - 1 - near;
    const bool top = p.y() <= near, bottom = p.y() >= size.height() - 1 - near;
    // A pane 21 pixels wide or less is near both side edges at once; left is then checked before
    // right.
    if ((left || right) && (top || bottom))
        return PaneZone::Corner;
    if (left)
        return PaneZone::Left;
    if (right)
        return PaneZone::Right;
    if (top)
        return PaneZone::Top;
    if (bottom)
        return PaneZone::Bottom;
    return PaneZone::None;
}

TPaneDragger::TPaneDragger(QWidget *pane) : QObject(pane), m_pane(pane)
{
    pane->installEventFilter(this);
    // A scroll area's viewport receives the mouse events, so it is watched as well as the pane.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(pane))
        area->viewport()->installEventFilter(this);
    // Tracking delivers moves with no button pressed, which the cursor shape below needs.
    pane->setMouseTracking(true);
}

bool TPaneDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled || !m_pane)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *me = static_cast<QMouseEvent *>(event);
    auto *from = static_cast<QWidget *>(watched);
    // Points from the viewport are mapped into the pane, so the zones are judged the same way for
    // both.
    const QPoint inPane = from->mapTo(m_pane, me->position().toPoint());
    QWidget *parent = m_pane->parentWidget();
    const QPoint inParent = m_pane->mapToParent(inPane);

    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        const PaneZone zone = paneZoneAt(inPane, m_pane->size());
        if (zone == PaneZone::None)
            return false;
        m_dragging = zone;
        // The start is kept in the parent's coordinates because the pane's own coordinates shift
        // with the pane while it is dragged, which would make the offset drift.
        m_start = inParent;
        m_startRect = m_pane->geometry();
        return true;
    }
    if (type == QEvent::MouseButtonRelease && m_dragging != PaneZone::None) {
        m_dragging = PaneZone::None;
        return true;
    }
    if (type == QEvent::MouseMove && m_dragging != PaneZone::None) {
        const QPoint d = inParent - m_start;
        QRect r = m_startRect;
        switch (m_dragging) {
        // A corner moves the whole pane; an edge moves only that side, which resizes the pane.
        case PaneZone::Corner: r.translate(d); break;
        case PaneZone::Left: r.setLeft(r.left() + d.x()); break;
        case PaneZone::Right: r.setRight(r.right() + d.x()); break;
        case PaneZone::Top: r.setTop(r.top() + d.y()); break;
        case PaneZone::Bottom: r.setBottom(r.bottom() + d.y()); break;
        case PaneZone::None: break;
        }
        // A rectangle smaller than 40 by 30, or wholly outside the parent, is not applied, but the
        // move is still consumed; the next move is measured from the same start.
        if (r.width() >= 40 && r.height() >= 30 && parent && parent->rect().intersects(r))
            m_pane->setGeometry(r);
        return true;
    }
    if (type == QEvent::MouseMove) {
        // The cursor tells what a press would do.
        const QRect inner = m_pane->rect().adjusted(3, 3, -3, -3);
        const PaneZone zone = paneZoneAt(inPane, m_pane->size());
        // Within 3 pixels of the border, or away from every zone, the cursor is unset; only a
        // corner shows the move cursor.
        if (!inner.contains(inPane) || zone == PaneZone::None)
            m_pane->unsetCursor();
        else if (zone == PaneZone::Corner)
            m_pane->setCursor(Qt::SizeAllCursor);
    }
    return false;
}

} // namespace lex
