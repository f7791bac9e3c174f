/*
 * Lays out and drives the word panel: a markup label for the word cut into pieces, plus plain-text
 * labels for phonetics, brackets, definition and root meanings. These are placed by fixed offsets
 * tuned to a 163-pixel panel and rescaled on every height change. LayOutWordView positions
 * everything for one word, while the show and hide setters and the two quiz flags decide
 * visibility. Each of those ends in announce, which compares the new screen-reader reading with
 * the last and sends accessibility events only on a change. Clicks on child labels are caught by
 * the event filter, mapped into panel coordinates and classified into a Part.
 */
#include "app/uWordView.h"

#include "app/FocusFrame.h"
#include "app/uFontLook.h"
#include "app/uMarkupLabel.h"
#include "settings/uContrast.h"
#include "widgets/uNamed.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <utility>

namespace lex {

namespace {

// Where the labels stand in a panel of the designed height.
constexpr int kDesignPanelHeight = 163;
// Vertical offsets in pixels for a panel of kDesignPanelHeight. After the first height change,
// ScaleWordView scales the labels' current positions, not these constants.
constexpr int kPhoneticTop = 4;
constexpr int kWordLabelHeight = 100;
constexpr int kWordTopMargin = 20;
constexpr int kMeaningsTop = 96;
constexpr int kRootMeaningsTop = 126;
constexpr const char *kChosenColour = "chosenColour"; // a label's colour as chosen, before contrast
constexpr int kDefinitionMargin = 8; // between the definition and the panel's edges

// adjustSize makes the label's width follow the text, which the centring arithmetic in
// LayOutWordView and ShowPhoneticLine reads right after.
void fitText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

// ReferencePanelHeight starts at the design height, so the first resize scales the designed
// offsets by the real height.
TWordView::TWordView(QWidget *parent)
    : QFrame(parent), RichWord_Lab(named(new TMarkupLabel(this), "RichWord_Lab")),
      PhoneticSymbol_Lab(named(new QLabel(this), "PhoneticSymbol_Lab")),
      LeftBracket_Lab(named(new QLabel(QStringLiteral("[ "), this), "LeftBracket_Lab")),
      RightBracket_Lab(named(new QLabel(QStringLiteral(" ]"), this), "RightBracket_Lab")),
      Meanings_Lab(named(new QLabel(this), "Meanings_Lab")),
      Root1ShortMeanings_Lab(named(new QLabel(this), "Root1ShortMeanings_Lab")),
      Root2ShortMeanings_Lab(named(new QLabel(this), "Root2ShortMeanings_Lab")),
      LevelFrame(named(new TFocusFrame(this), "LevelFrame")),
      DelayDefinition_Timer(named(new QTimer(this), "DelayDefinition_Timer")), ReferencePanelHeight(kDesignPanelHeight)
{
    setObjectName(QStringLiteral("MarkupWord_Pnl"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 240));
    setPalette(pal);
    setMinimumHeight(60);
    // labels() leaves out RichWord_Lab, so the word label stays visible. The three meaning labels
    // are shown again below, leaving only the phonetic row hidden.
    for (QLabel *l : labels())
        l->hide();
    RichWord_Lab->setTransparent(true);
    RichWord_Lab->setMargins(0, kWordTopMargin, 0);
    RichWord_Lab->setGeometry(0, 0, width(), kWordLabelHeight);
    // Plain text, so characters such as '<' in a definition are shown as they are and not read as
    // markup.
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab, Meanings_Lab, Root1ShortMeanings_Lab,
                      Root2ShortMeanings_Lab})
        l->setTextFormat(Qt::PlainText);
    PhoneticSymbol_Lab->move(0, kPhoneticTop);
    // Drawn from their tops, so that a label's baseline is its top plus
    // its font's ascent.
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Meanings_Lab->move(5, kMeaningsTop);
    Meanings_Lab->setAlignment(Qt::AlignCenter);
    Root1ShortMeanings_Lab->move(5, kRootMeaningsTop);
    Root2ShortMeanings_Lab->move(5, kRootMeaningsTop);
    Meanings_Lab->show();
    Root1ShortMeanings_Lab->show();
    Root2ShortMeanings_Lab->show();
    // The learner's fonts and colours replace these when the settings are read.
    setBackground(QColor(0, 0, 0));
    setLabelLook(Meanings_Lab, QFont(QStringLiteral("Verdana"), 11), QColor(255, 255, 255));
    setLabelLook(Root1ShortMeanings_Lab, QFont(QStringLiteral("Times New Roman"), 11), QColor(0, 128, 0));
    setLabelLook(Root2ShortMeanings_Lab, QFont(QStringLiteral("Times New Roman"), 11), QColor(0, 128, 0));
    QFont phonetic(QStringLiteral("Lexomancer Phonetic"), 11);
    phonetic.setFamilies({QStringLiteral("Lexomancer Phonetic"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
    setLabelLook(PhoneticSymbol_Lab, phonetic, QColor(0, 128, 128));
    // fitBrackets copies the symbols' size, so it must come after the phonetic label has its font.
    m_bracketFont = QFont(QStringLiteral("Roman"), 9);
    m_bracketFont.setBold(true);
    m_bracketColour = QColor(0, 128, 128);
    fitBrackets();
    // Releases on these six labels are routed through eventFilter; RichWord_Lab has no filter
    // installed.
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab, Meanings_Lab, Root1ShortMeanings_Lab,
                      Root2ShortMeanings_Lab})
        l->installEventFilter(this);
    connect(DelayDefinition_Timer, &QTimer::timeout, this, &TWordView::DelayDefinition_TimerTimer);
    InstallWordAccessibility();
}

QList<QLabel *> TWordView::labels() const
{
    return {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab, Meanings_Lab, Root1ShortMeanings_Lab,
            Root2ShortMeanings_Lab};
}

// The chosen colour is kept as a property so that a later setBackground can derive the readable
// colour again; adjustSize refits the label to the new font.
void TWordView::setLabelLook(QLabel *label, const QFont &font, const QColor &colour)
{
    label->setFont(font);
    label->setProperty(kChosenColour, colour);
    showReadable(label);
    label->adjustSize();
}

void TWordView::showReadable(QLabel *label)
{
    // The colour chosen for the label, made readable on the word panel.
    QPalette p = label->palette();
    // Starting each time from the stored choice rather than the current palette keeps earlier
    // adjustments from feeding into later ones.
    p.setColor(QPalette::WindowText, ReadableOn(label->property(kChosenColour).value<QColor>(),
                                                palette().color(QPalette::Window)));
    label->setPalette(p);
}

void TWordView::setBackground(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    RichWord_Lab->setBackgroundColour(colour);
    // Only labels that already have a chosen colour are adjusted; a label with no property has
    // never been through setLabelLook.
    for (QLabel *l : labels())
        if (l->property(kChosenColour).isValid())
            showReadable(l);
}

// Order matters: the root labels are sized first, their width and height decide where the
// definition wraps, and the definition's height then pushes the root row down.
void TWordView::LayOutWordView(const TRichWord &word, bool englishOnly)
{
    // The word, centred in the label.
    const TMorphemeSlots morphemes = word.morphemes();
    const QStringList pieces = SplitWordIntoPieces(word.word, morphemes);
    // Computed from the margins the label has before this call changes them.
    const int available = RichWord_Lab->width() - RichWord_Lab->leftMargin() - RichWord_Lab->rightMargin();
    m_word = word.word;
    m_pieces = pieces;
    const QString markup = BuildWordMarkup(pieces, morphemes, m_format, available);
    const int w = MeasureWord(word.word, int(pieces.size()), m_format, m_format.workingSize);
    RichWord_Lab->setRightMargin(0);
    // The left margin centres the measured word. For example, a label 400 wide and a word 300 wide
    // give a margin of 50. A word 394 or wider gives a margin of 3 or less, and the label is then
    // left empty.
    const int m = (RichWord_Lab->width() - w) / 2;
    if (m <= 4) {
        RichWord_Lab->setMarkup(QString());
    } else {
        RichWord_Lab->setLeftMargin(m);
        RichWord_Lab->setMarkup(markup);
    }

    // The meanings of the two roots.
    fitText(Root1ShortMeanings_Lab, word.factors[2].shortMeaning);
    fitText(Root2ShortMeanings_Lab, word.factors[3].shortMeaning);
    Root1ShortMeanings_Lab->setToolTip(word.factors[2].hint);
    Root2ShortMeanings_Lab->setToolTip(word.factors[3].hint);
    const int c = RichWord_Lab->x() + RichWord_Lab->width() / 2;
    // With two roots they sit either side of centre c with a 15-pixel gap. For example, with c=200
    // and a first label 80 wide, x=105 and the second label is at 215. With one root it is
    // centred: 200-40=160.
    if (!word.factors[3].morpheme.isEmpty()) {
        Root1ShortMeanings_Lab->move(c - Root1ShortMeanings_Lab->width() - 15, Root1ShortMeanings_Lab->y());
        Root2ShortMeanings_Lab->move(c + 15, Root2ShortMeanings_Lab->y());
    } else {
        Root1ShortMeanings_Lab->move(c - Root1ShortMeanings_Lab->width() / 2, Root1ShortMeanings_Lab->y());
    }
    // The first root is clamped to 5 pixels from the left. If it then reaches past the second, it
    // is narrowed to end 4 pixels before it: at x 5, width 200 and a second root at 100, the width
    // becomes 91.
    if (Root1ShortMeanings_Lab->x() < 5)
        Root1ShortMeanings_Lab->move(5, Root1ShortMeanings_Lab->y());
    if (!Root2ShortMeanings_Lab->text().isEmpty() &&
        Root2ShortMeanings_Lab->x() < Root1ShortMeanings_Lab->x() + Root1ShortMeanings_Lab->width())
        Root1ShortMeanings_Lab->resize(Root2ShortMeanings_Lab->x() - Root1ShortMeanings_Lab->x() - 4,
                                       Root1ShortMeanings_Lab->height());

    // The definition, below the word.
    const QString definition = englishOnly || word.localDefinition.isEmpty() ? word.englishDefinition
                                                                                 : word.localDefinition;
    // It wraps within the panel in as many lines as there is room for above
    // the root meanings; the whole text is in its tooltip.
    QString tip = definition;
    // When a local definition is shown, the tooltip adds the English one after a blank line. When
    // the English one is shown, it appears once.
    if (!word.englishDefinition.isEmpty() && word.englishDefinition != definition)
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n\n")) + word.englishDefinition;
    Meanings_Lab->setToolTip(tip);
    const bool roots = !word.factors[2].shortMeaning.isEmpty() || !word.factors[3].shortMeaning.isEmpty();
    // Room reserved under the definition: the root row's height plus 6, or only 2 when neither
    // root has a meaning.
    const int rootRoom = roots ? Root1ShortMeanings_Lab->sizeHint().height() + 6 : 2;
    const int lineHeight = QFontMetrics(Meanings_Lab->font()).lineSpacing();
    // For example, height 163, top 96, root room 22 and line spacing 15 give (163-96-22)/15 = 3
    // lines; never fewer than 1.
    const int lines = std::max(1, (height() - Meanings_Lab->y() - rootRoom) / std::max(lineHeight, 1));
    // Wrap width is the panel less 8 pixels on each side, but never under 20.
    const int room = std::max(width() - 2 * kDefinitionMargin, 20);
    fitText(Meanings_Lab, WrapToLines(definition, Meanings_Lab->font(), room, lines).join(QLatin1Char('\n')));
    // Centred under the word's centre c, but never left of the 8-pixel margin.
    Meanings_Lab->move(std::max(c - Meanings_Lab->width() / 2, kDefinitionMargin), Meanings_Lab->y());

    // Root meanings stay clear of the definition and inside the panel.
    const int definitionBottom = Meanings_Lab->y() + Meanings_Lab->height();
    int top = Root1ShortMeanings_Lab->y();
    // With less than 2 pixels of clearance, the root row moves to 6 pixels below the definition.
    // It is still capped at 6 pixels above the panel's bottom, so in a short panel the cap wins
    // over the clearance.
    if (top < definitionBottom + 2)
        top = definitionBottom + 6;
    const int lowest = height() - Root1ShortMeanings_Lab->height() - 6;
    if (top >= lowest)
        top = lowest;
    Root1ShortMeanings_Lab->move(Root1ShortMeanings_Lab->x(), top);
    Root2ShortMeanings_Lab->move(Root2ShortMeanings_Lab->x(), top);
    // Kept unwrapped and simplified, so the reading gets one line rather than the label's inserted
    // line breaks.
    m_definition = definition.simplified();
    // A single announce after everything has moved, so screen readers get one update for the new
    // word.
    announce();
}

void TWordView::ClearWordView()
{
    PhoneticSymbol_Lab->clear();
    setPhoneticShown(false); // no empty brackets over an empty panel
    RichWord_Lab->setMarkup(QString());
    Meanings_Lab->clear();
    Root1ShortMeanings_Lab->clear();
    Root2ShortMeanings_Lab->clear();
    m_word.clear();
    m_pieces.clear();
    m_definition.clear();
    announce();
}

// When no set is open, the label keeps its old text and only its visibility changes.
void TWordView::ShowPhoneticLine(bool open, const QString &text, bool wanted)
{
    if (open) {
        fitText(PhoneticSymbol_Lab, text);
        // Centred on the whole panel's width, not on the word label's centre.
        const int left = (width() - PhoneticSymbol_Lab->width()) / 2;
        PhoneticSymbol_Lab->move(left, PhoneticSymbol_Lab->y());
        // The brackets read the label's new position and width, so they are placed after it moves.
        placeBrackets();
    }
    setPhoneticShown(wanted && open && !PhoneticSymbol_Lab->text().isEmpty());
}

void TWordView::setPhoneticShown(bool shown)
{
    // Quiz mode wins, and nothing records the refused request, so after quiz mode ends a fresh
    // call is needed to show the row.
    shown = shown && !m_quiz;
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab})
        l->setVisible(shown);
    announce();
}

void TWordView::setDefinitionShown(bool shown)
{
    // As with the phonetics, a definition refused during a meaning quiz stays hidden until it is
    // asked for again.
    Meanings_Lab->setVisible(shown && !m_quizMeanings);
    announce();
}

void TWordView::setRootMeaningsShown(bool shown)
{
    // Either quiz flag hides the root meanings.
    shown = shown && !m_quiz && !m_quizMeanings;
    Root1ShortMeanings_Lab->setVisible(shown);
    Root2ShortMeanings_Lab->setVisible(shown);
    announce();
}

void TWordView::setDefinitionBold(bool bold)
{
    // The label is not resized here; the next layout refits it to the bold or plain font.
    QFont f = Meanings_Lab->font();
    f.setBold(bold);
    Meanings_Lab->setFont(f);
}

void TWordView::delayDefinition(int ms, const std::function<bool()> &shown)
{
    // Restarting the timer means a newer call replaces a pending one, and its shown function is
    // the one asked at timeout.
    Meanings_Lab->hide();
    m_definitionWanted = shown;
    DelayDefinition_Timer->stop();
    DelayDefinition_Timer->setInterval(ms);
    DelayDefinition_Timer->start();
    announce();
}

void TWordView::DelayDefinition_TimerTimer()
{
    // An empty function counts as still wanted, but a meaning quiz keeps the definition hidden
    // regardless.
    Meanings_Lab->setVisible((!m_definitionWanted || m_definitionWanted()) && !m_quizMeanings);
    // Stopped at its first timeout, so each delayDefinition shows the definition at most once.
    DelayDefinition_Timer->stop();
    announce();
}

void TWordView::toggleWord()
{
    // In quiz mode the toggle is ignored and announce finds nothing changed.
    if (!m_quiz)
        RichWord_Lab->setVisible(!RichWord_Lab->isVisible());
    announce();
}

void TWordView::setQuizMode(bool on, bool meanings)
{
    // Switching quiz mode off shows the word again but leaves phonetics, roots and definition
    // hidden until their own setters are called.
    m_quiz = on;
    m_quizMeanings = meanings;
    RichWord_Lab->setVisible(!on);
    if (on)
        setPhoneticShown(false);
    if (on || meanings)
        setRootMeaningsShown(false);
    if (meanings)
        Meanings_Lab->hide();
    announce();
}

TWordReading TWordView::reading() const
{
    TWordReading r;
    // isHidden reads each label's own flag, so the reading does not depend on whether the panel
    // itself is on screen.
    if (!RichWord_Lab->isHidden())
        r.word = m_word;
    QStringList parts;
    if (!PhoneticSymbol_Lab->isHidden() && !PhoneticSymbol_Lab->text().isEmpty())
        parts << QLatin1Char('[') + PhoneticSymbol_Lab->text() + QLatin1Char(']');
    // Pieces are added only when the word is read and was cut into more than one; for example,
    // pieces un and do give "un-do".
    if (!r.word.isEmpty() && m_pieces.size() > 1)
        parts << m_pieces.join(QLatin1Char('-'));
    if (!Meanings_Lab->isHidden() && !m_definition.isEmpty())
        parts << m_definition;
    for (const QLabel *root : {Root1ShortMeanings_Lab, Root2ShortMeanings_Lab})
        if (!root->isHidden() && !root->text().isEmpty())
            parts << root->text();
    // For example, "[abc]. un-do. to reverse. not" for the phonetics, pieces, definition and one
    // root meaning.
    r.details = parts.join(QStringLiteral(". "));
    return r;
}

void TWordView::announce()
{
    const TWordReading now = reading();
    // Setters call this freely; when the reading has not changed, no event is sent.
    if (now == m_read)
        return;
    // exchange stores the new reading and keeps the old one for comparing name, description and
    // text.
    const TWordReading before = std::exchange(m_read, now);
    // The accessible name is set even when no assistive technology is active, so one that attaches
    // later finds it current.
    RichWord_Lab->setAccessibleName(now.word);
    if (!QAccessible::isActive())
        return;
    if (now.word != before.word) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    if (now.details != before.details) {
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    // The text event covers the whole old and new text from position 0 rather than the changed
    // span.
    QAccessibleTextUpdateEvent changed(this, 0, before.whole(), now.whole());
    QAccessible::updateAccessibility(&changed);
}

// ------------------------------------------------------------- the frame

QColor TWordView::levelColour() const { return LevelFrame->penColor(); }

void TWordView::setLevelColour(const QColor &colour)
{
    LevelFrame->setPenColor(colour);
    // Every colour change also sets the pen width to 5 and refits the frame to the panel's
    // rectangle.
    LevelFrame->setPenWidth(5);
    LevelFrame->placeInside({0, 0, width(), height()});
}

void TWordView::setLevelFrameShown(bool shown) { LevelFrame->setVisible(shown); }

// ------------------------------------------------------ fonts and colours

void TWordView::setRootColour(const QColor &colour) { m_format.colours[2] = m_format.colours[3] = colour; }

void TWordView::setWordFont(const FontParam &f)
{
    // The labels below the word move by the change of the word's height.
    static const QString sample = QStringLiteral("Lexomancer");
    // Heights of a sample's bounding box in the old and new face. For example, a before of 30 and
    // an after of 40 give d=-10, so the labels below move down 10.
    const int before = QFontMetrics(QFont(m_format.face, std::max(m_format.baseSize, 1))).boundingRect(sample).height();
    const int after = QFontMetrics(QFont(f.face, std::max(f.size, 1))).boundingRect(sample).height();
    const int d = before - after;
    for (QLabel *l : {Root1ShortMeanings_Lab, Root2ShortMeanings_Lab, Meanings_Lab})
        l->move(l->x(), l->y() - d);
    // The word label changes by the same amount, but never drops below its top margin plus 20.
    RichWord_Lab->resize(RichWord_Lab->width(), std::max(RichWord_Lab->height() - d, RichWord_Lab->topMargin() + 20));
    const int wordBottom = RichWord_Lab->y() + RichWord_Lab->height();
    // If the definition would still overlap the word label, it is pushed to 4 pixels below it.
    if (Meanings_Lab->y() < wordBottom)
        Meanings_Lab->move(Meanings_Lab->x(), wordBottom + 4);
    m_format.face = f.face;
    m_format.baseSize = std::max(f.size, 1);
    // Slots 0, 1, 4 and 5 take the word's colour; slots 2 and 3 are the roots', set by
    // setRootColour.
    for (int slot : {0, 1, 4, 5})
        m_format.colours[size_t(slot)] = colourOf(f.colour);
}

void TWordView::setDefinitionFont(const FontParam &f)
{
    const int before = Meanings_Lab->height();
    setLabelLook(Meanings_Lab, fontOf(f), colourOf(f.colour));
    // The roots move down by as much as the definition label grew, or up if it shrank.
    const int growth = Meanings_Lab->height() - before;
    for (QLabel *l : {Root1ShortMeanings_Lab, Root2ShortMeanings_Lab})
        l->move(l->x(), l->y() + growth);
}

void TWordView::setRootMeaningsFont(const FontParam &f)
{
    setLabelLook(Root1ShortMeanings_Lab, fontOf(f), colourOf(f.colour));
    setLabelLook(Root2ShortMeanings_Lab, fontOf(f), colourOf(f.colour));
}

void TWordView::setPhoneticFont(const FontParam &f)
{
    QFont font = fontOf(f);
    // IPA needs a face that has its characters.
    font.setFamilies({f.face, QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
    setLabelLook(PhoneticSymbol_Lab, font, colourOf(f.colour));
    // The brackets take the symbols' size, so they are refitted after every phonetic font change.
    fitBrackets();
}

void TWordView::setBracketFont(const FontParam &f)
{
    m_bracketFont = fontOf(f);
    m_bracketColour = colourOf(f.colour);
    fitBrackets();
}

void TWordView::fitBrackets()
{
    QFont font = m_bracketFont;
    const QFont symbols = PhoneticSymbol_Lab->font();
    // A font set in points reports a pixel size of -1, so the point size is copied instead.
    if (symbols.pixelSize() > 0)
        font.setPixelSize(symbols.pixelSize());
    else
        font.setPointSizeF(symbols.pointSizeF());
    setLabelLook(LeftBracket_Lab, font, m_bracketColour);
    setLabelLook(RightBracket_Lab, font, m_bracketColour);
    placeBrackets();
}

void TWordView::placeBrackets()
{
    // Both labels are top-aligned, so their baseline is top plus ascent. For example, symbols at y
    // 4 with ascent 14 have a baseline at 18, and a bracket with ascent 10 goes to top 8.
    const int baseline = PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->fontMetrics().ascent();
    const int top = baseline - LeftBracket_Lab->fontMetrics().ascent();
    const int left = PhoneticSymbol_Lab->x();
    // Each bracket sits 2 pixels outside the symbols' label.
    LeftBracket_Lab->move(left - 2 - LeftBracket_Lab->width(), top);
    RightBracket_Lab->move(left + PhoneticSymbol_Lab->width() + 2, top);
}

// ------------------------------------------------------- size and clicks

void TWordView::PlaceMarkupLabel()
{
    const int frame = LevelFrame->penWidth();
    // With a pen width of 5, the label starts at x 6 and is 22 pixels narrower than the panel.
    RichWord_Lab->setGeometry(frame + 1, 0, width() - 4 * frame - 2, RichWord_Lab->height());
}

void TWordView::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so width() and height() below are the new size.
    QFrame::resizeEvent(event);
    MarkupWord_PnlResize();
}

void TWordView::MarkupWord_PnlResize()
{
    PlaceMarkupLabel();
    LevelFrame->placeInside({0, 0, width(), height()});
    // Scaling is relative to the last height, and it is recorded after, so each change compounds
    // on the positions of the previous one with rounding each time.
    if (height() != ReferencePanelHeight)
        ScaleWordView();
    ReferencePanelHeight = height();
    emit resized();
}

void TWordView::ScaleWordView()
{
    // For example, going from 163 to 326 gives a factor of 2, so a label at y 96 moves to 192; the
    // max guards a zero reference.
    const float x = float(height()) / float(std::max(ReferencePanelHeight, 1));
    auto scaled = [x](int v) { return int(std::lround(double(float(v) * x))); };
    PhoneticSymbol_Lab->move(PhoneticSymbol_Lab->x(), scaled(PhoneticSymbol_Lab->y()));
    placeBrackets();
    RichWord_Lab->resize(RichWord_Lab->width(), scaled(RichWord_Lab->height()));
    QFont wordFont(m_format.face, m_format.baseSize);
    wordFont.setBold(true);
    const int lineHeight = QFontMetrics(wordFont).height();
    const int phoneticBottom = PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->height();
    // The top margin centres one bold line of the word but stays at least 2 pixels below the
    // phonetic label.
    RichWord_Lab->setTopMargin(std::max((RichWord_Lab->height() - lineHeight) / 2, phoneticBottom + 2));
    Meanings_Lab->move(Meanings_Lab->x(), scaled(Meanings_Lab->y()));
    Root1ShortMeanings_Lab->move(Root1ShortMeanings_Lab->x(), scaled(Root1ShortMeanings_Lab->y()));
    // The second root takes the first one's top, so both stay on one row despite separate
    // rounding.
    Root2ShortMeanings_Lab->move(Root2ShortMeanings_Lab->x(), Root1ShortMeanings_Lab->y());
}

namespace {

// A click on a label of the word panel as the panel has it.
QMouseEvent inPanel(const QMouseEvent *event, const QWidget *label)
{
    // Offsets by the label's position in the panel. For example, a click at (10,3) on a label at
    // (5,96) becomes (15,99).
    return QMouseEvent(event->type(), event->position() + QPointF(label->pos()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers());
}

} // namespace

void TWordView::Meanings_LabMouseUp(QMouseEvent *event)
{
    QMouseEvent click = inPanel(event, Meanings_Lab);
    MarkupWord_PnlMouseUp(&click);
}

void TWordView::Root1ShortMeanings_LabMouseUp(QMouseEvent *event)
{
    QMouseEvent click = inPanel(event, Root1ShortMeanings_Lab);
    MarkupWord_PnlMouseUp(&click);
}

void TWordView::Root2ShortMeanings_LabMouseUp(QMouseEvent *event)
{
    QMouseEvent click = inPanel(event, Root2ShortMeanings_Lab);
    MarkupWord_PnlMouseUp(&click);
}

void TWordView::mouseReleaseEvent(QMouseEvent *event) { MarkupWord_PnlMouseUp(event); }

void TWordView::MarkupWord_PnlMouseUp(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // A right click anywhere only asks for the menu, telling whether it fell in the left half.
        emit menuWanted(mapToGlobal(p), p.x() < width() / 2);
        return;
    }
    // The band from the word label's top down to the definition's top. Inside the bracket span of
    // the phonetic row a click is PhoneticRow, below that row it is Word, and elsewhere it is
    // nothing.
    if (p.y() >= RichWord_Lab->y() && p.y() < Meanings_Lab->y()) {
        const bool inPhoneticRow = p.y() >= PhoneticSymbol_Lab->y() &&
                                   p.y() < PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->height() &&
                                   p.x() >= LeftBracket_Lab->x() &&
                                   p.x() < RightBracket_Lab->x() + RightBracket_Lab->width();
        if (inPhoneticRow)
            emit clicked(Part::PhoneticRow);
        else if (p.y() >= PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->height())
            emit clicked(Part::Word); // do I know this word?
        return;
    }
    // The label's geometry counts whether or not it is shown.
    if (Meanings_Lab->geometry().contains(p)) {
        emit clicked(Part::Definition);
        return;
    }
    // The root row spans from the first root's left edge to the farther right edge of the two,
    // over the first root's height.
    const int right = std::max(Root1ShortMeanings_Lab->geometry().right(), Root2ShortMeanings_Lab->geometry().right());
    if (p.y() >= Root1ShortMeanings_Lab->y() &&
        p.y() < Root1ShortMeanings_Lab->y() + Root1ShortMeanings_Lab->height() &&
        p.x() >= Root1ShortMeanings_Lab->x() && p.x() <= right)
        emit clicked(Part::RootMeanings);
}

void TWordView::PhoneticSymbol_LabClick() { emit clicked(Part::Phonetics); }

bool TWordView::eventFilter(QObject *watched, QEvent *event)
{
    // Only releases are handled; presses and other events go to the base filter.
    if (event->type() != QEvent::MouseButtonRelease)
        return QFrame::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    // A left release on the symbols or either bracket is Phonetics and is consumed. Other buttons
    // there fall through to the base filter.
    if ((watched == PhoneticSymbol_Lab || watched == LeftBracket_Lab || watched == RightBracket_Lab) &&
        me->button() == Qt::LeftButton) {
        PhoneticSymbol_LabClick();
        return true;
    }
    // The labels below the word pass their clicks on to the panel.
    using LabelUp = void (TWordView::*)(QMouseEvent *);
    // The member pointer selects the label's handler, each of which maps the click into panel
    // coordinates; any other watched object gets nullptr.
    const LabelUp up = watched == Meanings_Lab             ? &TWordView::Meanings_LabMouseUp
                       : watched == Root1ShortMeanings_Lab ? &TWordView::Root1ShortMeanings_LabMouseUp
                       : watched == Root2ShortMeanings_Lab ? &TWordView::Root2ShortMeanings_LabMouseUp
                                                           : nullptr;
    if (!up)
        return QFrame::eventFilter(watched, event);
    (this->*up)(me);
    // Returning true keeps the label from handling the release itself.
    return true;
}

} // namespace lex
