#pragma once
// A label that draws a small HTML-like markup on one line, the way the word
// view shows the current word cut into coloured pieces.
//
// The markup:
//   <b> ... </b>                        bold
//   <font face=".." size=".." color=".."> ... </font>
//                                       face, size in points, colour; each
//                                       attribute optional, in any order,
//                                       quoted with " or ' (or unquoted)
// A colour is a standard name of ColourText (any case) or "#rrggbb". A
// closing tag brings back the style that was in force before its opening
// tag; a closing tag without an open one, and any other tag, are ignored.
// In text and attributes &amp; &lt; &gt; &quot; stand for & < > ".
// Outside all tags the label's own font and foreground colour hold. A size
// below 1 point is drawn at 1 point.
//
// All pieces of text stand left to right on one common baseline, beginning
// at the left margin; the tallest piece touches the top margin. Nothing is
// wrapped or clipped to the right margin: the owner keeps the text inside.
// Mouse events are left to the parent.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

namespace lex {

// A piece of text in one style.
struct TMarkupRun {
    QString text;
    QFont font;
    QColor colour;
};

class TMarkupLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TMarkupLabel(QWidget *parent = nullptr);

    void setMarkup(const QString &markup);
    QString markup() const { return markup_; }

    void setMargins(int left, int top, int right);
    void setLeftMargin(int left);
    void setTopMargin(int top);
    void setRightMargin(int right);
    int leftMargin() const { return left_; }
    int topMargin() const { return top_; }
    int rightMargin() const { return right_; }

    // Transparent: no background is painted, so the parent's shows.
    void setTransparent(bool transparent);
    bool isTransparent() const { return transparent_; }
    // Black at first.
    void setBackgroundColour(const QColor &colour);
    QColor backgroundColour() const { return background_; }

    // The pieces of the markup as they are drawn, in order.
    const QList<TMarkupRun> &runs() const { return runs_; }
    // The width in pixels that the pieces take, margins not included.
    int markupWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void parse();
    void changed();

    QString markup_;
    QList<TMarkupRun> runs_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    bool transparent_ = false;
    QColor background_ = Qt::black;
};

} // namespace lex
