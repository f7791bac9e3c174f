/*
 * Draws one line of text marked up with a small subset of HTML. Only <b>, and <font> with face,
 * size and color, change the style. Other tags are dropped while their text is kept, and &amp;
 * &lt; &gt; &quot; are decoded. parse turns the markup into runs_, pieces of text each with its
 * own font and colour, and sizeHint and paintEvent measure and draw them side by side on one
 * shared baseline. A change of markup, margins, font or palette goes through changed(), which asks
 * for new geometry and a repaint.
 */
#include "app/uMarkupLabel.h"

#include "app/uRichWord.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace lex {

namespace {

// The font and colour in force at a point of the parse. A copy is saved for each open tag.
struct TStyle {
    QFont font;
    QColor colour;
};

// The text with &amp; &lt; &gt; &quot; replaced by what they stand for; any
// other "&" stays as it is.
QString decodeEntities(const QString &text)
{
    static const std::pair<QLatin1String, QChar> kEntities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&quot;"), QLatin1Char('"')},
    };
    // Text with no "&" is returned as it is.
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool decoded = false;
        if (text[i] == QLatin1Char('&')) {
            for (const auto &[entity, c] : kEntities) {
                // The match ignores case, so "&AMP;" decodes too. "&nbsp;" matches no entity and
                // stays as written.
                if (QStringView(text).mid(i).startsWith(entity, Qt::CaseInsensitive)) {
                    result += c;
                    // Jumps to the entity's last character, and the loop's ++i moves past it:
                    // "&lt;" advances 3 here, then 1.
                    i += entity.size() - 1;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            result += text[i];
    }
    return result;
}

// The inside of a tag, between "<" and ">": its name in lower case, whether
// it closes, and its attributes with the names in lower case.
struct TTag {
    QString name;
    bool closing = false;
    QList<std::pair<QString, QString>> attributes;
};

// Reads the inside of a tag. " font color=\"red\" size=3" gives the name font with the attributes
// (color, red) and (size, 3). A slash after the name, as in "br/", is skipped.
TTag readTag(QStringView inside)
{
    TTag tag;
    qsizetype i = 0;
    const qsizetype n = inside.size();
    auto skipBlanks = [&] {
        while (i < n && inside[i].isSpace())
            ++i;
    };
    auto readName = [&] {
        const qsizetype start = i;
        while (i < n && !inside[i].isSpace() && inside[i] != QLatin1Char('=')
               && inside[i] != QLatin1Char('/'))
            ++i;
        // Names are lower-cased. Attribute values keep their case.
        return inside.mid(start, i - start).toString().toLower();
    };

    skipBlanks();
    if (i < n && inside[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    tag.name = readName();
    while (i < n) {
        skipBlanks();
        if (i < n && inside[i] == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const QString name = readName();
        // A character that cannot start a name, such as a stray "=", is skipped one at a time.
        if (name.isEmpty()) {
            ++i;
            continue;
        }
        skipBlanks();
        QString value;
        if (i < n && inside[i] == QLatin1Char('=')) {
            ++i;
            skipBlanks();
            qsizetype start = i;
            if (i < n && (inside[i] == QLatin1Char('"') || inside[i] == QLatin1Char('\''))) {
                const QChar quote = inside[i];
                start = ++i;
                while (i < n && inside[i] != quote)
                    ++i;
                value = inside.mid(start, i - start).toString();
                // An unclosed quote takes the rest of the tag as the value.
                if (i < n)
                    ++i;
            } else {
                while (i < n && !inside[i].isSpace())
                    ++i;
                value = inside.mid(start, i - start).toString();
            }
        }
        tag.attributes.append({name, decodeEntities(value)});
    }
    return tag;
}

// A blank face and a size that is not a number are ignored, and sizes below 1 become 1. A colour
// is used only when TextColour returns one.
void applyFontAttributes(const TTag &tag, TStyle &style)
{
    for (const auto &[name, value] : tag.attributes) {
        if (name == QLatin1String("face")) {
            if (!value.trimmed().isEmpty())
                style.font.setFamily(value.trimmed());
        } else if (name == QLatin1String("size")) {
            bool ok = false;
            const int points = value.trimmed().toInt(&ok);
            if (ok)
                style.font.setPointSize(std::max(points, 1));
        } else if (name == QLatin1String("color")) {
            if (const std::optional<QColor> colour = TextColour(value))
                style.colour = *colour;
        }
    }
}

} // namespace

TMarkupLabel::TMarkupLabel(QWidget *parent)
    : QWidget(parent)
{
}

void TMarkupLabel::setMarkup(const QString &markup)
{
    // The same markup is neither parsed again nor relaid.
    if (markup == markup_)
        return;
    markup_ = markup;
    parse();
    changed();
}

void TMarkupLabel::setMargins(int left, int top, int right)
{
    left_ = left;
    top_ = top;
    right_ = right;
    changed();
}

void TMarkupLabel::setLeftMargin(int left) { setMargins(left, top_, right_); }
void TMarkupLabel::setTopMargin(int top) { setMargins(left_, top, right_); }
void TMarkupLabel::setRightMargin(int right) { setMargins(left_, top_, right); }

void TMarkupLabel::setTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TMarkupLabel::setBackgroundColour(const QColor &colour)
{
    background_ = colour;
    update();
}

// The sum of the runs' advances, without the margins.
int TMarkupLabel::markupWidth() const
{
    int width = 0;
    for (const TMarkupRun &run : runs_)
        width += QFontMetrics(run.font).horizontalAdvance(run.text);
    return width;
}

QSize TMarkupLabel::sizeHint() const
{
    int ascent = 0;
    int descent = 0;
    for (const TMarkupRun &run : runs_) {
        const QFontMetrics metrics(run.font);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
    }
    // An empty label keeps one line of the widget's font in height.
    if (runs_.isEmpty())
        ascent = fontMetrics().height();
    // There is no bottom margin: the height is the top margin plus the tallest ascent and the
    // deepest descent.
    return QSize(left_ + markupWidth() + right_, top_ + ascent + descent);
}

QSize TMarkupLabel::minimumSizeHint() const
{
    // Lets layouts shrink the label to nothing.
    return QSize(0, 0);
}

void TMarkupLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!transparent_)
        painter.fillRect(rect(), background_);

    int ascent = 0;
    for (const TMarkupRun &run : runs_)
        ascent = std::max(ascent, QFontMetrics(run.font).ascent());
    // Every run shares the baseline set by the tallest ascent, so mixed sizes line up along the
    // bottom of the letters.
    const int baseline = top_ + ascent;
    int x = left_;
    for (const TMarkupRun &run : runs_) {
        painter.setFont(run.font);
        painter.setPen(run.colour);
        painter.drawText(QPoint(x, baseline), run.text);
        x += QFontMetrics(run.font).horizontalAdvance(run.text);
    }
}

void TMarkupLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Text outside all tags takes the label's font and colour.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        parse();
        changed();
    }
}

void TMarkupLabel::parse()
{
    runs_.clear();
    // Text outside any tag starts with the widget's font and its WindowText colour.
    TStyle style{font(), palette().color(QPalette::WindowText)};
    style.font.setStyleStrategy(QFont::PreferAntialias);
    // Each open tag with the style that was in force before it.
    QList<std::pair<QString, TStyle>> open;

    auto addText = [&](QStringView text) {
        if (!text.isEmpty())
            runs_.append({decodeEntities(text.toString()), style.font, style.colour});
    };

    const QStringView markup(markup_);
    qsizetype i = 0;
    while (i < markup.size()) {
        const qsizetype lt = markup.indexOf(QLatin1Char('<'), i);
        const qsizetype gt = lt < 0 ? -1 : markup.indexOf(QLatin1Char('>'), lt);
        // With no "<", or a "<" without a later ">", the rest is plain text: "a < b" stays one
        // run.
        if (gt < 0) {
            addText(markup.mid(i));
            break;
        }
        addText(markup.mid(i, lt - i));
        i = gt + 1;

        const TTag tag = readTag(markup.mid(lt + 1, gt - lt - 1));
        // Tags other than b and font are dropped, and the style goes on unchanged.
        if (tag.name != QLatin1String("b") && tag.name != QLatin1String("font"))
            continue;
        if (tag.closing) {
            // A closing tag restores the style saved by the innermost open tag with its name and
            // drops every tag opened after it. In "<b>x<font color=red>y</b>z", z is plain. A
            // closing tag with no match is ignored.
            for (qsizetype k = open.size() - 1; k >= 0; --k) {
                if (open[k].first == tag.name) {
                    style = open[k].second;
                    open.resize(k);
                    break;
                }
            }
            continue;
        }
        // The style is saved before the tag changes it, so the closing tag can restore it.
        open.append({tag.name, style});
        if (tag.name == QLatin1String("b"))
            style.font.setBold(true);
        else
            applyFontAttributes(tag, style);
    }
}

void TMarkupLabel::changed()
{
    updateGeometry();
    update();
}

} // namespace lex
