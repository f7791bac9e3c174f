#pragma once
// A frame of four filled bars laid over a parent widget, such as the level
// frame around the word panel.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>

class QWidget;

namespace lex {

// A pixel rectangle by its edges; right and bottom are exclusive, so the
// width is right - left.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const EdgeRect &, const EdgeRect &) = default;
};

// The widget rectangle covering exactly the pixels of r.
QRect toQRect(const EdgeRect &r);

struct FrameBars {
    EdgeRect left, right, top, bottom;

    friend bool operator==(const FrameBars &, const FrameBars &) = default;
};

// The bars of a frame of thickness width around the inner rectangle. Each
// bar is width - 1 pixels thick; the side bars run the full height, the top
// and bottom bars fit between them with one pixel of overlap.
FrameBars frameBars(const EdgeRect &inner, int width);

// The inner rectangle that puts the bars along the inside of outer's edges.
EdgeRect innerOf(const EdgeRect &outer, int width);

// Four bars of one colour placed as children of the owner widget, above its
// other children and transparent to the mouse.
class TFocusFrame : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor PenColor READ penColor WRITE setPenColor)
    Q_PROPERTY(int PenWidth READ penWidth WRITE setPenWidth)

public:
    enum Bar { Top, Bottom, Left, Right };

    explicit TFocusFrame(QWidget *owner);
    ~TFocusFrame() override;

    QColor penColor() const { return m_color; }
    // Recolours all four bars at once.
    void setPenColor(const QColor &color);

    int penWidth() const { return m_width; }
    // Values of 0 or less are ignored; a new thickness shows at the next
    // placement.
    void setPenWidth(int width);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    EdgeRect innerRect() const { return m_inner; }
    // Placing where the frame already is, with the thickness it already
    // shows, does nothing.
    void placeAround(const EdgeRect &inner);
    void placeInside(const EdgeRect &outer);

    QWidget *bar(Bar which) const { return m_bars[which]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layBars();
    void raiseBars();

    QColor m_color = Qt::black;
    int m_width = 2;
    int m_laidWidth = 2; // the thickness the bars show
    bool m_visible = true;
    EdgeRect m_inner{10, 10, 40, 40};
    std::array<QPointer<QWidget>, 4> m_bars;
};

} // namespace lex
