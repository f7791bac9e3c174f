#pragma once
// The word panel of the study window: the word cut into its morphemes, the
// phonetic symbols above it, the definition below and the meanings of its
// roots under that, inside a frame in the colour of the word's level. It
// draws what it is given and tells the window where the learner clicked.

#include "app/uRichWord.h"
#include "app/uWordAccessible.h"
#include "settings/uSettings.h"

#include <QFrame>

class QLabel;
class QMouseEvent;
class QTimer;

namespace lex {

class TFocusFrame;
class TMarkupLabel;

class TWordView : public QFrame {
    Q_OBJECT
public:
    // Where a click landed.
    enum class Part { PhoneticRow, Word, Definition, RootMeanings, Phonetics };

    explicit TWordView(QWidget *parent = nullptr);

    TRichWordFormat &format() { return m_format; }
    const TRichWordFormat &format() const { return m_format; }

    // ---- what is shown
    // englishOnly: the English definition even where a local one exists.
    void LayOutWordView(const TRichWord &word, bool englishOnly);
    // open: a set is open; text: the word's phonetic symbols; wanted: the
    // learner shows them. A word without phonetics shows no brackets.
    void ShowPhoneticLine(bool open, const QString &text, bool wanted);
    void ClearWordView();
    void setPhoneticShown(bool shown);
    void setDefinitionShown(bool shown);
    void setRootMeaningsShown(bool shown);
    // A local definition is drawn bold.
    void setDefinitionBold(bool bold);
    // Hides the definition for ms milliseconds (shown again only when
    // shown is still wanted then).
    void delayDefinition(int ms, const std::function<bool()> &shown);
    void DelayDefinition_TimerTimer();
    // The word itself shows or hides (the learner tests whether they know it).
    void toggleWord();
    // For a practice mode that asks the word: the word, its phonetics and
    // its roots' meanings stay hidden, whatever else asks for them, until
    // it is switched off. For one that asks the meaning (meanings), the
    // definition stays hidden in the same way.
    void setQuizMode(bool on, bool meanings = false);
    bool quizMode() const { return m_quiz; }
    bool quizMeanings() const { return m_quizMeanings; }

    // What a screen reader reads of the panel now.
    TWordReading reading() const;

    // ---- the level frame
    QColor levelColour() const;
    // Draws the frame in the colour (the frame keeps its colour while hidden).
    void setLevelColour(const QColor &colour);
    void setLevelFrameShown(bool shown);

    // ---- fonts and colours
    void setBackground(const QColor &colour);
    void setRootColour(const QColor &colour);
    void setWordFont(const FontParam &font);
    void setDefinitionFont(const FontParam &font);
    void setRootMeaningsFont(const FontParam &font);
    void setPhoneticFont(const FontParam &font);
    void setBracketFont(const FontParam &font);

    // ---- handlers by their known names
    void MarkupWord_PnlResize();
    void MarkupWord_PnlMouseUp(QMouseEvent *event);
    void Meanings_LabMouseUp(QMouseEvent *event);
    void Root1ShortMeanings_LabMouseUp(QMouseEvent *event);
    void Root2ShortMeanings_LabMouseUp(QMouseEvent *event);
    void PhoneticSymbol_LabClick();

signals:
    // The panel's size changed: the word wants drawing again.
    void resized();
    // A left click on a part of the panel.
    void clicked(lex::TWordView::Part part);
    // A right click: leftHalf tells which half of the panel.
    void menuWanted(const QPoint &global, bool leftHalf);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceMarkupLabel();
    void ScaleWordView();
    void setLabelLook(QLabel *label, const QFont &font, const QColor &colour);
    // The brackets in their own face and colour at the symbols' size, on
    // the symbols' baseline either side of them.
    void fitBrackets();
    void placeBrackets();
    void showReadable(QLabel *label);
    QList<QLabel *> labels() const;
    // Tells screen readers when what the panel shows has changed.
    void announce();

    TMarkupLabel *RichWord_Lab;
    QLabel *PhoneticSymbol_Lab;
    QLabel *LeftBracket_Lab;
    QLabel *RightBracket_Lab;
    QLabel *Meanings_Lab;
    QLabel *Root1ShortMeanings_Lab;
    QLabel *Root2ShortMeanings_Lab;
    TFocusFrame *LevelFrame;
    QTimer *DelayDefinition_Timer;
    std::function<bool()> m_definitionWanted;
    QFont m_bracketFont; // as chosen, before it takes the symbols' size
    QColor m_bracketColour;
    TRichWordFormat m_format;
    int ReferencePanelHeight;
    bool m_quizMeanings = false;
    bool m_quiz = false;
    // The word on show, its pieces and its whole definition, for reading.
    QString m_word;
    QStringList m_pieces;
    QString m_definition;
    TWordReading m_read;
};

} // namespace lex
