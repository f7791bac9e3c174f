#pragma once
// Moving a pane by its corners and resizing it by its edges with the mouse,
// inside its parent.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

namespace lex {

enum class PaneZone { None, Corner, Left, Right, Top, Bottom };

// Where a point of a pane of the given size lies: within 10 pixels of a
// left or right edge and of a top or bottom edge is a corner; near one edge
// only is that edge; anywhere else is none.
PaneZone paneZoneAt(QPoint p, QSize size);

class TPaneDragger : public QObject {
public:
    explicit TPaneDragger(QWidget *pane);
    void setEnabled(bool on) { m_enabled = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_pane;
    bool m_enabled = false;
    PaneZone m_dragging = PaneZone::None;
    QPoint m_start;      // the mouse, in the parent's coordinates
    QRect m_startRect;   // the pane when the drag began
};

} // namespace lex
