/*
 * Paints the strip's button icons as vector shapes through a QIconEngine, so each size is drawn
 * fresh rather than scaled from an image. DrawnIcon wraps a TDrawnIconEngine that holds only the
 * icon kind. Its paint centres the largest square that fits the requested rect, scales it to a
 * unit square and hands it to drawIcon, which works in coordinates from 0 to 1. Pixmap requests go
 * through scaledPixmap, which paints onto a transparent pixmap at the device pixel ratio.
 */
#include "app/uDrawnIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace lex {

namespace {

// The ink is read from the application palette at each paint, so a palette change shows on the
// next repaint. Every mode but Disabled (Normal, Active, Selected) takes the Active group.
QColor inkFor(QIcon::Mode mode)
{
    const QPalette palette = QApplication::palette();
    return palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
}

// Colours that mean something: go, stop. Greyed like the ink when disabled.
QColor accent(QIcon::Mode mode, QColor colour)
{
    return mode == QIcon::Disabled ? inkFor(mode) : colour;
}

// Draws into a square of side 1 (the painter is scaled to the icon).
void drawIcon(QPainter &p, TStripIcon which, QIcon::Mode mode)
{
    const QColor ink = inkFor(mode);
    // The width 0.09 is in unit-square units, so it scales with the icon: at 32 pixels the stroke
    // is about 2.9 pixels wide.
    QPen pen(ink, 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (which) {
    case TStripIcon::SelectWords:
        for (double y : {0.25, 0.5, 0.75}) {
            // The brush fills only the dots, because a line is drawn with the pen alone.
            p.setBrush(ink);
            p.drawEllipse(QPointF(0.16, y), 0.06, 0.06);
            p.drawLine(QPointF(0.34, y), QPointF(0.88, y));
        }
        break;
    case TStripIcon::Sound: {
        QPainterPath speaker;
        speaker.moveTo(0.1, 0.38);
        speaker.lineTo(0.28, 0.38);
        speaker.lineTo(0.5, 0.18);
        speaker.lineTo(0.5, 0.82);
        speaker.lineTo(0.28, 0.62);
        speaker.lineTo(0.1, 0.62);
        speaker.closeSubpath();
        p.setBrush(ink);
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so this arc starts at -50 degrees and spans
        // 100, a right-facing curve centred on the horizontal. The two nested rects give two
        // waves.
        p.drawArc(QRectF(0.42, 0.32, 0.26, 0.36), -50 * 16, 100 * 16);
        p.drawArc(QRectF(0.38, 0.16, 0.5, 0.68), -50 * 16, 100 * 16);
        break;
    }
    case TStripIcon::Run: {
        const QColor go = accent(mode, QColor(0x2e, 0x8b, 0x3e));
        p.setPen(QPen(go, 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(go);
        p.drawPolygon(QPolygonF({QPointF(0.25, 0.15), QPointF(0.85, 0.5), QPointF(0.25, 0.85)}));
        break;
    }
    case TStripIcon::Stop: {
        const QColor stop = accent(mode, QColor(0xb0, 0x30, 0x30));
        p.setPen(QPen(stop, 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(stop);
        p.drawRoundedRect(QRectF(0.22, 0.22, 0.56, 0.56), 0.06, 0.06);
        break;
    }
    case TStripIcon::Prior:
    case TStripIcon::Next: {
        const bool next = which == TStripIcon::Next;
        // Prior mirrors Next across x = 0.5. For example, x(0.82) is 0.82 for Next and 0.18 for
        // Prior, so one drawing serves both arrows.
        const auto x = [next](double v) { return next ? v : 1.0 - v; };
        pen.setWidthF(0.11);
        p.setPen(pen);
        p.drawLine(QPointF(x(0.15), 0.5), QPointF(x(0.82), 0.5));
        p.drawPolyline(QPolygonF({QPointF(x(0.52), 0.2), QPointF(x(0.84), 0.5), QPointF(x(0.52), 0.8)}));
        break;
    }
    case TStripIcon::Level:
        pen.setWidthF(0.12);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(0.15, 0.52), QPointF(0.4, 0.77), QPointF(0.87, 0.25)}));
        break;
    case TStripIcon::Help: {
        // The brush is still NoBrush here, so the circle is an outline. The brush is set only for
        // the dot below.
        p.drawEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
        // A question mark: a hook over a short stem, and the dot.
        QPainterPath mark;
        mark.moveTo(0.36, 0.4);
        mark.cubicTo(0.36, 0.2, 0.64, 0.2, 0.64, 0.38);
        mark.cubicTo(0.64, 0.5, 0.5, 0.5, 0.5, 0.6);
        p.drawPath(mark);
        p.setBrush(ink);
        p.drawEllipse(QPointF(0.5, 0.74), 0.055, 0.055);
        break;
    }
    }
}

class TDrawnIconEngine : public QIconEngine {
public:
    explicit TDrawnIconEngine(TStripIcon which) : m_which(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // side is the shorter edge, and translating by half of the leftover centres the square.
        // For example, a 40×24 rect gives side 24 and an x offset of 8.
        const qreal side = std::min(rect.width(), rect.height());
        // save and restore return the caller's painter transform and render hints unchanged after
        // drawing.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side, side);
        drawIcon(*painter, m_which, mode);
        painter->restore();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap holds size×scale device pixels but reports the logical size through its
        // device pixel ratio. Painting the logical rect therefore fills it sharply at scale 2.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        // The pixmap is filled transparent first because only the shape is painted over it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QString key() const override { return QStringLiteral("LexDrawnIcon"); }
    // A clone needs only the icon kind, since that is the engine's whole state.
    QIconEngine *clone() const override { return new TDrawnIconEngine(m_which); }

private:
    TStripIcon m_which;
};

} // namespace

QIcon DrawnIcon(TStripIcon which) { return QIcon(new TDrawnIconEngine(which)); }

} // namespace lex
