/*
 * Lays four child widgets of an owner as the bars of a rectangular frame, with geometry computed
 * by the free functions from an inner rectangle and a thickness. placeAround stores the inner
 * rectangle and lays the bars again only when it or the thickness has changed since the last
 * layout, and placeInside first converts an outer rectangle to an inner one. An event filter on
 * the owner raises the bars again whenever another widget child is added, so they stay on top. The
 * destructor deletes the bars through QPointer, which skips any the owner has already destroyed.
 */
#include "app/FocusFrame.h"

#include <QChildEvent>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace lex {

QRect toQRect(const EdgeRect &r)
{
    // Because right and bottom are exclusive, {10, 10, 40, 40} gives a 30×30 QRect at (10, 10).
    return QRect(QPoint(r.left, r.top), QSize(r.right - r.left, r.bottom - r.top));
}

FrameBars frameBars(const EdgeRect &inner, int width)
{
    const int w = width;
    const auto [l, t, r, b] = inner;
    // With inner {10, 10, 40, 40} and w = 2: left {9, 9, 10, 41}, right {40, 9, 41, 41}, top {9,
    // 9, 41, 10}, bottom {9, 40, 41, 41}. Each bar is one pixel thick, and top and bottom overlap
    // the side bars by one pixel.
    return FrameBars{
        .left = {l - w + 1, t - w + 1, l, b + w - 1},
        .right = {r, t - w + 1, r + w - 1, b + w - 1},
        .top = {l - 1, t - w + 1, r + 1, t},
        .bottom = {l - 1, b, r + 1, b + w - 1},
    };
}

EdgeRect innerOf(const EdgeRect &outer, int width)
{
    // With outer {0, 0, 100, 50} and width 3, the inner rectangle is {2, 2, 98, 48}, and frameBars
    // then puts the left bar at {0, 0, 2, 50}, flush with outer.
    const int edge = width - 1;
    return {outer.left + edge, outer.top + edge, outer.right - edge, outer.bottom - edge};
}

TFocusFrame::TFocusFrame(QWidget *owner) : QObject(owner)
{
    for (auto &bar : m_bars) {
        bar = new QWidget(owner);
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->setAutoFillBackground(true);
        bar->setVisible(m_visible);
    }
    // The default colour and inner rectangle are applied before any placement, so the bars have a
    // geometry from the start.
    setPenColor(m_color);
    layBars();
    if (owner)
        owner->installEventFilter(this);
}

TFocusFrame::~TFocusFrame()
{
    for (auto &bar : m_bars)
        delete bar.data();
}

void TFocusFrame::setPenColor(const QColor &color)
{
    m_color = color;
    for (auto &bar : m_bars) {
        if (!bar)
            continue;
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, color);
        bar->setPalette(palette);
    }
}

void TFocusFrame::setPenWidth(int width)
{
    // The new width takes effect at the next placeAround, because m_laidWidth then differs from
    // m_width.
    if (width > 0)
        m_width = width;
}

void TFocusFrame::setVisible(bool visible)
{
    m_visible = visible;
    for (auto &bar : m_bars)
        if (bar)
            bar->setVisible(visible);
    // The bars are raised on showing, since children added while they were hidden may now cover
    // them.
    if (visible)
        raiseBars();
}

void TFocusFrame::placeAround(const EdgeRect &inner)
{
    if (inner == m_inner && m_width == m_laidWidth)
        return;
    m_inner = inner;
    layBars();
}

void TFocusFrame::placeInside(const EdgeRect &outer)
{
    placeAround(innerOf(outer, m_width));
}

void TFocusFrame::layBars()
{
    m_laidWidth = m_width;
    const FrameBars bars = frameBars(m_inner, m_width);
    const auto place = [this](Bar which, const EdgeRect &r) {
        if (m_bars[which])
            m_bars[which]->setGeometry(toQRect(r));
    };
    place(Top, bars.top);
    place(Bottom, bars.bottom);
    place(Left, bars.left);
    place(Right, bars.right);
    raiseBars();
}

void TFocusFrame::raiseBars()
{
    for (auto &bar : m_bars)
        if (bar)
            bar->raise();
}

bool TFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A control added to the owner later would cover the frame.
    if (event->type() == QEvent::ChildAdded && watched == parent()) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The bars themselves are children of the owner, so they are excluded here.
        const bool isBar = std::any_of(m_bars.begin(), m_bars.end(),
                                       [child](const QPointer<QWidget> &bar) { return bar.data() == child; });
        if (child->isWidgetType() && !isBar)
            raiseBars();
    }
    // The event always passes on to the owner unchanged.
    return QObject::eventFilter(watched, event);
}

} // namespace lex
