/*
 * Builds the Property tab (learning level, counts, definition, examples, synonyms, tips) and the
 * GRE tab's test items pane, binds the data-aware controls to the word data source, and routes the
 * learner's mouse actions through one event filter. Left clicks on captions show or hide their
 * panes, right clicks open menus, double clicks on text panes speak their text, and panel resizes
 * or font changes refit the synonyms and tips to whole lines. PlaceTestItems moves the test items
 * pane between its own tab and the examples' slot, where coverExamples keeps it over the examples'
 * geometry. Two local helpers cover cut-off bottom lines and adapt the forms' red to dark
 * palettes, and pane fonts and colours go to and from TSettings in the order panes() gives.
 */
#include "app/uDetailPanes.h"

#include "app/uEditPages.h"
#include "app/uFontLook.h"
#include "app/uPaneDrag.h"
#include "app/uWordForms.h"
#include "data/uDataSource.h"
#include "data/uWordDM.h"
#include "data/uWordFields.h"
#include "settings/uContrast.h"
#include "settings/uSettings.h"
#include "study/uWordRecord.h"
#include "widgets/uDBControls.h"
#include "widgets/uNamed.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QSplitter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lex {

// For example 2 lines of 17 px under 6 px of chrome give 6 + 34 = 40 px.
int WholeLinesHeight(int lines, int lineHeight, int chrome) { return chrome + lines * lineHeight; }

// The lineHeight guard keeps the division from running with zero. For example a 600 px panel, 6 px
// chrome and 17 px lines give (100 - 6) / 17 = 5 lines; a 120 px panel gives (20 - 6) / 17 = 0,
// raised to 2.
int LowerPaneLines(int panelHeight, int lineHeight, int chrome)
{
    if (lineHeight <= 0)
        return 2;
    return std::max(2, (panelHeight / 6 - chrome) / lineHeight);
}

namespace {

// The height of a line of text in a pane with this font, for a line that
// holds some local text, as most lines of the tips do: that text comes in
// a fallback face with taller lines.
int paneLineHeight(const QFont &font)
{
    // The sample mixes Latin letters with a CJK character so the measured line includes the taller
    // fallback face's ascent and descent.
    QTextLayout layout(QStringLiteral("Hg\u4e2d"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Leading is counted so the height matches the spacing the edit gives its lines.
    line.setLeadingIncluded(true);
    layout.endLayout();
    return int(std::ceil(line.height()));
}

// Keeps a text pane from showing part of a line at its bottom edge: a line
// the edge would cut is covered in the pane's background until it is
// scrolled into full view. Panes sized in whole lines need this too, as
// lines differ in height (local text stands taller than English, a blank
// line is lower).
class TWholeLines : public QObject {
public:
    // The cover is a child of the viewport so its coordinates match cursorRect's; the helper is
    // parented to the pane and goes away with it.
    explicit TWholeLines(QPlainTextEdit *pane) : QObject(pane), m_pane(pane), m_cover(new QWidget(pane->viewport()))
    {
        m_cover->setObjectName(pane->objectName() + QStringLiteral("_CutLine"));
        // Clicks pass through the cover to the text beneath it.
        m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_cover->setAutoFillBackground(true);
        m_cover->hide();
        // updateRequest fires on scrolling and text changes, which move the line at the bottom
        // edge.
        connect(pane, &QPlainTextEdit::updateRequest, this, &TWholeLines::refresh);
        pane->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A resize moves the bottom edge; a palette change alters the Base colour the cover
        // copies.
        if (event->type() == QEvent::Resize || event->type() == QEvent::PaletteChange)
            refresh();
        // Returning false lets the viewport handle the event as usual.
        return false;
    }

private:
    void refresh()
    {
        const QWidget *view = m_pane->viewport();
        const int bottom = view->height();
        // The line that holds the last pixel row of the viewport.
        const QRect line = m_pane->cursorRect(m_pane->cursorForPosition(QPoint(0, bottom - 1)));
        // A line starting at the very top is never covered, so a single line taller than the view
        // stays readable. For example with bottom 100 and a line from 90 to 106 the cover spans
        // rows 90 to 99.
        const bool cut = line.top() > 0 && line.top() < bottom && line.bottom() >= bottom;
        if (cut) {
            QPalette p = m_cover->palette();
            // Painted in the pane's Base colour, the cover looks like empty text area.
            p.setColor(QPalette::Window, m_pane->palette().color(QPalette::Base));
            m_cover->setPalette(p);
            m_cover->setGeometry(0, line.top(), view->width(), bottom - line.top());
        }
        m_cover->setVisible(cut);
    }

    QPlainTextEdit *m_pane;
    QWidget *m_cover;
};

// The word's forms in red, and on a dark desktop in a red that reads on
// the pane.
class TReadableForms : public TWordFormHighlighter {
public:
    // The filter sits on the pane itself, as palette changes reach the pane rather than its
    // viewport.
    explicit TReadableForms(QPlainTextEdit *pane) : TWordFormHighlighter(pane->document()), m_pane(pane)
    {
        pane->installEventFilter(this);
        followPane();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            followPane();
        return false;
    }
    void highlightBlock(const QString &text) override
    {
        // The base highlighter paints the forms in pure red; on a light desktop that red is kept
        // as it is.
        TWordFormHighlighter::highlightBlock(text);
        if (m_red == QColor(Qt::red))
            return;
        // Only characters whose foreground is exactly red are recoloured, so other formats stay
        // untouched.
        for (int i = 0; i < text.size(); ++i) {
            QTextCharFormat f = format(i);
            if (f.foreground().color() == Qt::red) {
                f.setForeground(m_red);
                setFormat(i, 1, f);
            }
        }
    }

private:
    void followPane()
    {
        // Darkness is judged from the application palette for this pane, while the readable red is
        // chosen against the pane's own Base colour.
        const QColor red = IsDarkPalette(QApplication::palette(m_pane))
                               ? ReadableOn(Qt::red, m_pane->palette().color(QPalette::Base))
                               : QColor(Qt::red);
        // Rehighlighting redoes every block, so it runs only when the red actually changes.
        if (red != m_red) {
            m_red = red;
            rehighlight();
        }
    }

    QPlainTextEdit *m_pane;
    QColor m_red = Qt::red;
};

// A text pane with the font set in pixels; the scroll bar is always on so the text width does not
// change as text grows past the view. Each pane also gets the pale colours and the cut-line cover.
QPlainTextEdit *pane(QWidget *parent, const char *name, const QString &family, int pixels, bool readOnly)
{
    auto *p = named(new QPlainTextEdit(parent), name);
    QFont f(family);
    f.setPixelSize(pixels);
    // Courier New gets a fixed-pitch fallback added to its font.
    if (family == QLatin1String("Courier New"))
        f = withFixedPitchFallback(f);
    p->setFont(f);
    p->setReadOnly(readOnly);
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    new TPaneColours(p, QColor(255, 255, 225)); // the pale information colour
    new TWholeLines(p);
    return p;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QString &hint = QString())
{
    auto *l = named(new QLabel(text, parent), name);
    l->setToolTip(hint);
    return l;
}

} // namespace

// Parented to the Property tab so the panes object goes with it; both tabs are built at once and
// every pane pointer is set before any event reaches the filter.
TDetailPanes::TDetailPanes(TDetailContext context, QWidget *propertyTab, QWidget *testItemsTab, QWidget *menuParent)
    : QObject(propertyTab), m_context(std::move(context)), Property_TS(propertyTab), TestItems_TS(testItemsTab),
      m_menuParent(menuParent)
{
    buildPropertyTab();
    buildTestItemsTab();
}

void TDetailPanes::buildPropertyTab()
{
    auto *outer = new QHBoxLayout(Property_TS);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *split = named(new QSplitter(Qt::Horizontal, Property_TS), "Property_Splitter");
    outer->addWidget(split);

    WordLeft_Pnl = named(new QWidget(split), "WordLeft_Pnl");
    auto *left = new QGridLayout(WordLeft_Pnl);
    // The shown items map by index to the stored values: Mastered to A, Gray to B, New to C; that
    // index is what changed and clicked carry.
    LearnLevel_Grp = named(new TDBRadioGroup(QStringLiteral(" Learning Level  "),
                                             {QStringLiteral("Mastered"), QStringLiteral("Gray"), QStringLiteral("New")},
                                             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                             WordLeft_Pnl),
                           "LearnLevel_Grp");
    LearnLevel_Grp->setToolTip(QStringLiteral("ShortKey : 1,2,3 on numeric keypad \nor 1, 2, 3 above the letters"));
    auto *LearnTimes_Lab = caption(WordLeft_Pnl, "LearnTimes_Lab", QStringLiteral("Learning Times : "));
    auto *ShowTimes_DBText = named(new TDBText(WordLeft_Pnl), "ShowTimes_DBText");
    auto *FrequencyLevel_Lab = caption(WordLeft_Pnl, "FrequencyLevel_Lab", QStringLiteral("Frequency Band : "));
    auto *WordFrequencyLevel_DBText = named(new TDBText(WordLeft_Pnl), "WordFrequencyLevel_DBText");
    GRETestCount_Lab = caption(WordLeft_Pnl, "GRETestCount_Lab", QStringLiteral("GRE Test Count : "));
    GreTestCount_DBText = named(new TDBText(WordLeft_Pnl), "GreTestCount_DBText");
    left->addWidget(LearnLevel_Grp, 0, 0, 1, 2);
    left->addWidget(LearnTimes_Lab, 1, 0);
    left->addWidget(ShowTimes_DBText, 1, 1);
    left->addWidget(FrequencyLevel_Lab, 2, 0);
    left->addWidget(WordFrequencyLevel_DBText, 2, 1);
    left->addWidget(GRETestCount_Lab, 3, 0);
    left->addWidget(GreTestCount_DBText, 3, 1);
    left->setRowStretch(4, 1);
    TWord_DM &dm = *m_context.dm;
    LearnLevel_Grp->setDataSource(dm.Word_DS, WordField::LearnLevel);
    ShowTimes_DBText->setDataSource(dm.Word_DS, WordField::ShowCount);
    WordFrequencyLevel_DBText->setDataSource(dm.Word_DS, WordField::WordFrequencyLevel);
    GreTestCount_DBText->setDataSource(dm.Word_DS, WordField::GREFrequency);
    // changed and clicked are passed to the context separately: the first also fires when the
    // record moves, the second only on the learner's click.
    connect(LearnLevel_Grp, &TDBRadioGroup::changed, this, [this](int index) { m_context.levelChanged(index); });
    connect(LearnLevel_Grp, &TDBRadioGroup::clicked, this, [this](int index) { m_context.levelClicked(index); });

    Example_Panel = named(new QWidget(split), "Example_Panel");
    auto *right = new QVBoxLayout(Example_Panel);
    right->setContentsMargins(4, 2, 4, 4);
    right->setSpacing(2);
    EnglishMeanings_lab = caption(Example_Panel, "EnglishMeanings_lab", QStringLiteral("Definition :"),
                                  QStringLiteral("English Definition"));
    EnglishMeanings_Memo = pane(Example_Panel, "EnglishMeanings_Memo", QStringLiteral("Verdana"), 16, true);
    EnglishMeanings_Memo->setAccessibleName(QStringLiteral("Word definitions"));
    // Fixed at 60 px; ChangeDefinitionHeight moves it in 20 px steps and the examples below take
    // or give the room.
    EnglishMeanings_Memo->setFixedHeight(60);
    Example_Lab = caption(Example_Panel, "Example_Lab", QStringLiteral("Examples :"), QStringLiteral("Example Sentences"));
    TestItems_Lab = caption(Example_Panel, "TestItems_Lab", QStringLiteral("GRE Test :"),
                            QStringLiteral("GRE Test Items: Analogies & Antonyms"));
    TestItems_Lab->hide();
    ExampleItems_Memo = pane(Example_Panel, "ExampleItems_Memo", QStringLiteral("Courier New"), 13, true);
    ExampleItems_Memo->setAccessibleName(QStringLiteral("Examples"));
    ExampleItems_Memo->setMinimumHeight(24);
    Synonyms_Lab = caption(Example_Panel, "Synonyms_Lab", QStringLiteral("Synonyms :"));
    SynonymWords_DBMemo = named(new TDBMemo(Example_Panel), "SynonymWords_DBMemo");
    SynonymWords_DBMemo->setReadOnly(true);
    SynonymWords_DBMemo->setProperty("fontByDoubleClick", true); // its look menu adds it; kept with the pane looks
    MemoryHelp_Lab = caption(Example_Panel, "MemoryHelp_Lab", QStringLiteral("Tips :"),
                             QStringLiteral("Remember Tips, can be edited"));
    MemoryHelp_DBMemo = named(new TDBMemo(Example_Panel), "MemoryHelp_DBMemo");
    MemoryHelp_DBMemo->setAccessibleName(QStringLiteral("Remember tips"));
    // The two data-aware memos get the same 11 px Verdana, fixed scroll bar, pale colours and
    // cut-line cover that pane() gives the others.
    for (TDBMemo *m : {SynonymWords_DBMemo, MemoryHelp_DBMemo}) {
        QFont f(QStringLiteral("Verdana"));
        f.setPixelSize(11);
        m->setFont(f);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        new TPaneColours(m, QColor(255, 255, 225));
        new TWholeLines(m);
    }
    MemoryHelp_DBMemo->setProperty("keepsNavigationKeys", true);
    SynonymWords_DBMemo->setDataSource(dm.Word_DS, WordField::SynonymWords);
    MemoryHelp_DBMemo->setDataSource(dm.Word_DS, WordField::MemoryHelp);
    // Edits to the tips go through TEditPage::DoOnFieldChange with the data module; dm is captured
    // by reference, so the data module must outlive these panes.
    connect(MemoryHelp_DBMemo, &TDBMemo::edited, this, [&dm] { TEditPage::DoOnFieldChange(dm); });
    right->addWidget(EnglishMeanings_lab);
    right->addWidget(EnglishMeanings_Memo);
    // Starts at zero height and fixed vertically; setExamplesTop grows it to push the examples
    // down.
    m_examplesRoom = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    right->addItem(m_examplesRoom);
    // The test items' label takes the examples' label's place.
    for (QWidget *w : std::initializer_list<QWidget *>{Example_Lab, TestItems_Lab, ExampleItems_Memo, Synonyms_Lab,
                                                       SynonymWords_DBMemo, MemoryHelp_Lab, MemoryHelp_DBMemo})
        right->addWidget(w, w == ExampleItems_Memo ? 1 : 0);
    // Hidden at first; showGreParts or a right click on the tips' caption shows them.
    Synonyms_Lab->hide();
    SynonymWords_DBMemo->hide();
    // The left panel keeps its width as the window changes; the right panel takes the growth.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({170, 500});

    // Opened on a right-button release over the definition caption.
    EnglishMeanings_Pop = named(new QMenu(m_menuParent), "EnglishMeanings_Pop");
    QAction *inc = EnglishMeanings_Pop->addAction(QStringLiteral("Inc Height"));
    inc->setObjectName(QStringLiteral("IncHeight_MI"));
    connect(inc, &QAction::triggered, this, &TDetailPanes::IncHeight_MIClick);
    QAction *dec = EnglishMeanings_Pop->addAction(QStringLiteral("Dec Height"));
    dec->setObjectName(QStringLiteral("DecHeight_MI"));
    connect(dec, &QAction::triggered, this, &TDetailPanes::DecHeight_MIClick);

    m_exampleForms = new TReadableForms(ExampleItems_Memo);
    // Captions are watched for click and right-click routing in eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{EnglishMeanings_lab, Example_Lab, TestItems_Lab, Synonyms_Lab,
                                                       MemoryHelp_Lab})
        w->installEventFilter(this);
    // Mouse events of a plain text edit arrive at its viewport, so double clicks are caught there.
    for (QPlainTextEdit *p : {EnglishMeanings_Memo, ExampleItems_Memo})
        p->viewport()->installEventFilter(this);
    // The panel's size and the lower panes' fonts decide their lines.
    for (QWidget *w : std::initializer_list<QWidget *>{Example_Panel, SynonymWords_DBMemo, MemoryHelp_DBMemo})
        w->installEventFilter(this);
    // A first fit before the panel's first resize event arrives.
    fitLowerPanes();
}

void TDetailPanes::buildTestItemsTab()
{
    auto *layout = new QVBoxLayout(TestItems_TS);
    layout->setContentsMargins(2, 2, 2, 2);
    TestItems_Memo = pane(TestItems_TS, "TestItems_Memo", QStringLiteral("Courier New"), 13, true);
    TestItems_Memo->setAccessibleName(QStringLiteral("GRE test items"));
    layout->addWidget(TestItems_Memo);
    m_testForms = new TReadableForms(TestItems_Memo);
    // The dragger is switched on by PlaceTestItems only while the pane sits in the Property tab.
    m_testItemsDrag = new TPaneDragger(TestItems_Memo);
    // Double clicks on the test items are spoken like those on the other panes.
    TestItems_Memo->viewport()->installEventFilter(this);
}

bool TDetailPanes::eventFilter(QObject *watched, QEvent *e)
{
    // The panel's layout has placed the panes when its events come here.
    if (watched == Example_Panel) {
        if (e->type() == QEvent::Resize)
            fitLowerPanes();
        // Layout requests and showing can move the examples without a panel resize, so the test
        // items follow on those too.
        if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
            coverExamples();
        return false;
    }
    if (e->type() == QEvent::FontChange && (watched == SynonymWords_DBMemo || watched == MemoryHelp_DBMemo)) {
        fitLowerPanes();
        return false;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (QPlainTextEdit *p : {EnglishMeanings_Memo, ExampleItems_Memo, TestItems_Memo})
            if (watched == p->viewport()) {
                // The event is consumed, so the edit does not also select a word under the
                // pointer.
                m_context.speak(p->toPlainText());
                return true;
            }
    }
    // Every event other than a button release passes to the base filter, which returns false.
    if (e->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, e);
    const auto *me = static_cast<QMouseEvent *>(e);
    if (watched == EnglishMeanings_lab && me->button() == Qt::RightButton) {
        EnglishMeanings_Pop->popup(me->globalPosition().toPoint());
        return true;
    }
    if (watched == MemoryHelp_Lab && me->button() == Qt::RightButton) {
        MemoryHelp_LabMouseUp();
        return true;
    }
    // Middle-button releases, and right releases on other captions, pass on.
    if (me->button() != Qt::LeftButton)
        return false;
    // A click on a pane's label shows or hides the pane.
    using Click = void (TDetailPanes::*)();
    // Picks the toggle for the caption released on; a release elsewhere, such as on a viewport,
    // finds none and passes on.
    const Click click = watched == EnglishMeanings_lab ? &TDetailPanes::EnglishMeanings_labClick
                        : watched == Example_Lab       ? &TDetailPanes::Example_LabClick
                        : watched == TestItems_Lab     ? &TDetailPanes::TestItems_LabClick
                        : watched == Synonyms_Lab      ? &TDetailPanes::Synonyms_LabClick
                        : watched == MemoryHelp_Lab    ? &TDetailPanes::MemoryHelp_LabClick
                                                       : nullptr;
    if (!click)
        return false;
    (this->*click)();
    return true;
}

namespace {

// isVisible is false while an ancestor is hidden, so a toggle then shows the pane.
void toggle(QWidget *pane) { pane->setVisible(!pane->isVisible()); }

} // namespace

void TDetailPanes::EnglishMeanings_labClick() { toggle(EnglishMeanings_Memo); }

void TDetailPanes::Example_LabClick() { toggle(ExampleItems_Memo); }

void TDetailPanes::Synonyms_LabClick() { toggle(SynonymWords_DBMemo); }

void TDetailPanes::MemoryHelp_LabClick() { toggle(MemoryHelp_DBMemo); }

void TDetailPanes::TestItems_LabClick() { toggle(TestItems_Memo); }

// Steps of 20 px, within the bounds ChangeDefinitionHeight keeps.
void TDetailPanes::IncHeight_MIClick() { ChangeDefinitionHeight(20); }

void TDetailPanes::DecHeight_MIClick() { ChangeDefinitionHeight(-20); }

void TDetailPanes::RefreshDetailText(const TWordRecord &record, bool testItems, const QString &word)
{
    // With no row the three plain panes are emptied; the data-aware memos follow the data source
    // on their own.
    if (!record.row) {
        for (QPlainTextEdit *pane : {EnglishMeanings_Memo, ExampleItems_Memo, TestItems_Memo})
            pane->clear();
        return;
    }
    // Keywords are set before the text so the new text is highlighted with this word's forms.
    m_exampleForms->setKeywords(WordFormKeywords(record.word));
    EnglishMeanings_Memo->setPlainText(record.englishMeanings);
    ExampleItems_Memo->setPlainText(record.exampleItems);
    // Without testItems the test items pane keeps what it held.
    if (testItems) {
        m_testForms->setKeywords(WordFormKeywords(record.word));
        // The word heads the test items on its own line.
        TestItems_Memo->setPlainText(word + QStringLiteral("\n") + record.testItems);
    }
}

// Reads the caption's visibility, which is true only while the Property tab and its window are
// shown too.
bool TDetailPanes::testItemsInProperty() const { return TestItems_Lab->isVisible(); }

void TDetailPanes::showGreParts(bool gre)
{
    for (QWidget *w : std::initializer_list<QWidget *>{GRETestCount_Lab, GreTestCount_DBText, Synonyms_Lab,
                                                       SynonymWords_DBMemo})
        w->setVisible(gre);
}

// The parent checks make the move happen once; calling again with the same placement only sets the
// captions and size policy.
void TDetailPanes::PlaceTestItems(bool inProperty, bool gre)
{
    TestItems_Lab->setVisible(inProperty);
    Example_Lab->setVisible(!inProperty);
    // The hidden examples keep their place in the layout for the test items.
    QSizePolicy keep = ExampleItems_Memo->sizePolicy();
    // Keeping the hidden examples' slot in the layout leaves a geometry for the test items to
    // cover.
    keep.setRetainSizeWhenHidden(inProperty);
    ExampleItems_Memo->setSizePolicy(keep);
    if (inProperty && TestItems_Memo->parentWidget() != Example_Panel) {
        // The test items take the examples' place and can be moved and sized
        // there until the panel is laid out again.
        TestItems_TS->layout()->removeWidget(TestItems_Memo);
        // setParent hides the widget, hence the show below; raise puts it above its new siblings.
        TestItems_Memo->setParent(Example_Panel);
        // Copies the examples' geometry while they are still laid out in their slot.
        coverExamples();
        ExampleItems_Memo->hide();
        TestItems_Memo->show();
        TestItems_Memo->raise();
        m_testItemsDrag->setEnabled(true);
        // The GRE tab is hidden and the panes refilled, so the test items get text in their new
        // place.
        m_context.showTestItemsTab(false);
        m_context.refresh();
    } else if (!inProperty && TestItems_Memo->parentWidget() != TestItems_TS) {
        m_testItemsDrag->setEnabled(false);
        // Adding to the tab's layout puts the pane back under the tab.
        TestItems_TS->layout()->addWidget(TestItems_Memo);
        TestItems_Memo->show();
        // The GRE tab comes back only for GRE word lists.
        m_context.showTestItemsTab(gre);
        ExampleItems_Memo->show();
    }
}

void TDetailPanes::ChangeDefinitionHeight(int step)
{
    const int n = EnglishMeanings_Memo->height() + step;
    // Heights of 20 or less and 200 or more are refused. From the starting 60 px, steps up reach
    // 180 and stop; steps down reach 40 and stop.
    if (n <= 20 || n >= 200)
        return;
    EnglishMeanings_Memo->setFixedHeight(n); // the examples below give and take the room
}

void TDetailPanes::MemoryHelp_LabMouseUp()
{
    // The synonyms pane follows the caption's new state, so both show or hide together.
    Synonyms_Lab->setVisible(!Synonyms_Lab->isVisible());
    SynonymWords_DBMemo->setVisible(Synonyms_Lab->isVisible());
}

int TDetailPanes::definitionHeight() const { return EnglishMeanings_Memo->height(); }

// Unlike ChangeDefinitionHeight, no bounds are applied here.
void TDetailPanes::setDefinitionHeight(int height) { EnglishMeanings_Memo->setFixedHeight(height); }

// Works from size hints rather than geometry, so it holds before the panel is laid out;
// isVisibleTo counts panes hidden only because the window is. For example margin 2, captions of
// 16, the fixed 60 px definition and spacing 2 give 2 + 18 + 62 + 18 = 100.
int TDetailPanes::packedExamplesTop() const
{
    // As the layout stacks them: the panes above at their heights, each
    // after the spacing but the first.
    const auto *box = static_cast<const QVBoxLayout *>(Example_Panel->layout());
    int top = box->contentsMargins().top();
    for (QWidget *w : std::initializer_list<QWidget *>{EnglishMeanings_lab, EnglishMeanings_Memo, Example_Lab,
                                                       TestItems_Lab}) {
        if (!w->isVisibleTo(Example_Panel))
            continue;
        w->ensurePolished(); // in the font it is drawn in
        // Clamping to the minimum and maximum gives the fixed 60 px definition its fixed height.
        top += std::clamp(w->sizeHint().height(), w->minimumHeight(), w->maximumHeight()) + box->spacing();
    }
    return top;
}

int TDetailPanes::examplesTop() const { return packedExamplesTop() + m_examplesRoom->sizeHint().height(); }

void TDetailPanes::setExamplesTop(int top)
{
    // A top above the packed one clamps the room to zero; the invalidate makes the layout apply
    // the new spacer size.
    m_examplesRoom->changeSize(0, std::max(top - packedExamplesTop(), 0), QSizePolicy::Minimum, QSizePolicy::Fixed);
    Example_Panel->layout()->invalidate();
}

void TDetailPanes::fitLowerPanes()
{
    // For example with 17 px lines and 6 px chrome each pane gets a 40 px minimum, and in a 600 px
    // panel a 6 + 5 * 17 = 91 px maximum.
    const int panel = Example_Panel->height();
    for (QPlainTextEdit *pane : std::initializer_list<QPlainTextEdit *>{SynonymWords_DBMemo, MemoryHelp_DBMemo}) {
        // The first line stands below the text's top margin.
        const int line = paneLineHeight(pane->font());
        // Chrome counts the frame on both sides plus the document margin above the first line,
        // rounded up.
        const int chrome = 2 * pane->frameWidth() + int(std::ceil(pane->document()->documentMargin()));
        // As many lines as the panel has room for, never fewer than two;
        // a window made smaller takes the room back (the minimum).
        pane->setMinimumHeight(WholeLinesHeight(2, line, chrome));
        pane->setMaximumHeight(WholeLinesHeight(LowerPaneLines(panel, line, chrome), line, chrome));
    }
}

void TDetailPanes::coverExamples()
{
    // Only while the test items live in the panel; in their own tab the tab's layout places them.
    if (TestItems_Memo->parentWidget() == Example_Panel)
        TestItems_Memo->setGeometry(ExampleItems_Memo->geometry());
}

QList<QPlainTextEdit *> TDetailPanes::panes() const
{
    // The order must match paneLooks, which pairs each pane with its settings by index.
    return {EnglishMeanings_Memo, ExampleItems_Memo, TestItems_Memo, SynonymWords_DBMemo, MemoryHelp_DBMemo};
}

QList<QWidget *> TDetailPanes::lookPanes() const
{
    QList<QWidget *> out;
    for (QPlainTextEdit *p : panes())
        out << p;
    return out;
}

namespace {

// The settings' font and colour of each pane, in the order of panes(). The
// colours are the learner's, also while a dark desktop shows others.
template <typename Settings> auto paneLooks(Settings &s)
{
    using Look = QPair<decltype(&s.DefinitionFont), decltype(&s.DefinitionColor)>;
    // Pointers into the settings, so applyPaneLooks and gatherPaneLooks share one pane-to-setting
    // mapping, read-only for const settings.
    return QList<Look>{{&s.DefinitionFont, &s.DefinitionColor},
            {&s.ExamplesFont, &s.ExamplesColor},
            {&s.TestItemsFont, &s.TestItemsColor},
            {&s.SynonymsFont, &s.SynonymsColor},
            {&s.TipsFont, &s.TipsColor}};
}

} // namespace

void TDetailPanes::applyPaneLooks(const TSettings &settings)
{
    // Without a kept look, the fonts and colours set while building stay.
    if (!settings.hasPaneLook())
        return; // the panes keep their own looks
    const auto looks = paneLooks(settings);
    const auto all = panes();
    for (int i = 0; i < all.size(); ++i) {
        QPlainTextEdit *pane = all[i];
        QFont font = fontOf(*looks[i].first);
        // A size of zero or less keeps the pane's current pixel size, or its point size when it
        // has no pixel size.
        if (looks[i].first->size <= 0) {
            // No size kept (earlier versions wrote -1): the pane keeps its own.
            if (pane->font().pixelSize() > 0)
                font.setPixelSize(pane->font().pixelSize());
            else
                font.setPointSizeF(pane->font().pointSizeF());
        }
        pane->setFont(font);
        // The background comes from the pane's colour setting, the text colour from its font
        // setting.
        TPaneColours::of(pane)->choose(colourOf(*looks[i].second), colourOf(looks[i].first->colour));
    }
}

void TDetailPanes::gatherPaneLooks(TSettings &settings) const
{
    // Writes each pane's font with its current text colour, keeping the charset already stored,
    // and its background colour.
    const auto looks = paneLooks(settings);
    const auto all = panes();
    for (int i = 0; i < all.size(); ++i) {
        const TPaneColours *colours = TPaneColours::of(all[i]);
        *looks[i].first = fontParamOf(all[i]->font(), colours->text(), looks[i].first->charset);
        *looks[i].second = colourValue(colours->background());
    }
}

} // namespace lex
