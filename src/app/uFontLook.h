#pragma once
// Fonts and colours as the settings file keeps them, and as Qt draws them.

#include "settings/uSettings.h"

#include <QColor>
#include <QFont>
#include <QObject>

class QPlainTextEdit;

namespace lex {

// A colour kept as 0x00BBGGRR.
QColor colourOf(quint32 c);
quint32 colourValue(const QColor &c);
QFont fontOf(const FontParam &f);
// The font, or where its face is missing the desktop's fixed-pitch one.
QFont withFixedPitchFallback(QFont font);
FontParam fontParamOf(const QFont &font, const QColor &colour, quint8 charset);

// The colours a text pane shows. The learner's background and text colours
// (no text colour: the desktop's text) show as they are on a light desktop;
// on a dark one the background turns to its dark shade and the text to a
// light one that reads on it, and back when the desktop turns light. A
// colour the pane's look menu puts in its palette is the learner's new
// choice.
class TPaneColours : public QObject {
public:
    TPaneColours(QPlainTextEdit *pane, const QColor &background);
    // The pane's colours; null when it has none.
    static TPaneColours *of(const QPlainTextEdit *pane);

    // The learner's colours, as the settings keep them.
    void choose(const QColor &background, const QColor &text);
    QColor background() const { return m_background; }
    // With none chosen, the desktop's text as a light desktop shows it.
    QColor text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();

    QPlainTextEdit *m_pane;
    QColor m_background, m_text; // the learner's
    QColor m_shownBackground, m_shownText;
    bool m_showing = false;
};

} // namespace lex
