// How the main window lays out what it shows: every tab in view, the
// panes of the Property tab in whole lines and clear of each other, the
// panes' places kept over a restart, the phonetic brackets on the symbols'
// line, and the word on show when the Roots tab opens.

#include "Controls.h"
#include "MainFixture.h"

#include "app/uDetailPanes.h"
#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"
#include "settings/uSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>

using namespace lex;
using lex::test::MainTest;

namespace {

class LayoutTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        // A tip as learners have them: lines of local text, an English line,
        // a blank line.
        db.db().exec("UPDATE Words SET MemoryHelp='易混词：desert, leave, give up\nabandon: 强调永远或完全放弃\n\n"
                     "a + band + on\n易混词：preclude, discard\nabandon: 放弃（某物）\nband: 捆绑\nline 8\n"
                     "line 9\nline 10\nline 11\nline 12', PhoneticSymbol='əˈbændən', "
                     "SynonymWords='give up\ndesert\nforsake\nleave\nquit', TestItems='Antonym (v.): keep', "
                     "IsInBarronEnglish=1 WHERE Word='abandon'");
        db.db().exec("UPDATE Words SET PhoneticSymbol='ˈæbstrækt' WHERE Word='abstract'");
        // An installation's language folders.
        for (const char *folder : {"Languages/Chinese", "Languages/English"}) {
            const QString from = QStringLiteral(LEX_DIST_DIR "/") + folder;
            const QString to = QDir(db.folder()).filePath(QString::fromLatin1(folder));
            QDir().mkpath(to);
            for (const QString &f : QDir(from).entryList(QDir::Files))
                QFile::copy(from + '/' + f, to + '/' + f);
        }
    }
    QString ini() { return QDir(db.folder()).filePath("Lexomancer.Ini"); }
    // Closes the program (which writes its settings), changes the file and starts again.
    void restart(const std::function<void(TIniFile &)> &change = {})
    {
        main().close();
        program.reset();
        TIniFile f;
        ASSERT_TRUE(f.load(ini()));
        if (change)
            change(f);
        ASSERT_TRUE(f.save(ini()));
        start();
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    QTabWidget *pages() { return control<QTabWidget>(main(), "Word_PC"); }
    void showPage(const char *name) { pages()->setCurrentWidget(control<QWidget>(main(), name)); }
    // Each shown tab's width as the bar now lays them out, by caption.
    QMap<QString, int> tabWidths()
    {
        QMap<QString, int> out;
        QTabBar *bar = pages()->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i))
                out[bar->tabText(i)] = bar->tabRect(i).width();
        return out;
    }
    // Every shown tab lies inside the bar and the bar inside the page
    // control, with no scroll arrows.
    void expectEveryTabInView(const std::string &when)
    {
        QTabBar *bar = pages()->tabBar();
        for (QToolButton *arrow : bar->findChildren<QToolButton *>())
            EXPECT_FALSE(arrow->isVisible()) << when;
        EXPECT_TRUE(pages()->rect().contains(bar->geometry())) << when;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i)) {
                EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << when << ": " << bar->tabText(i).toStdString();
            }
    }
    // The tabs' widths when the window has room for all of them.
    QMap<QString, int> roomyTabWidths()
    {
        const QSize was = main().size();
        main().resize(2000, was.height());
        settle();
        const QMap<QString, int> out = tabWidths();
        main().resize(was);
        settle();
        return out;
    }
};

// ------------------------------------------------------------ the tabs

TEST_F(LayoutTest, TheFirstSizeShowsEveryTabWholeWithinTheScreenInEachLanguage)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char *language : {"English", "Chinese"}) {
        restart([language](TIniFile &f) {
            f.writeString("Run", "CurrentLanguage", language);
            f.writeInteger("FormParam", "Width", 0);
            f.writeInteger("FormParam", "Height", 0);
        });
        settle();
        const QMap<QString, int> shown = tabWidths();
        expectEveryTabInView(language);
        EXPECT_EQ(shown, roomyTabWidths()) << language << ": every caption whole";
        EXPECT_LE(main().frameGeometry().width(), screen.width()) << language;
        EXPECT_LE(main().frameGeometry().height(), screen.height()) << language;
        EXPECT_EQ(main().height(), 560) << language;
    }
    EXPECT_TRUE(
        pages()->tabText(pages()->indexOf(control<QWidget>(main(), "Root_TS"))).contains(QStringLiteral("词根")));
}

// Whether a tab's caption is drawn whole, not cut short with "...".
bool captionWhole(QTabBar *bar, int index)
{
    QStyleOptionTab option;
    option.initFrom(bar);
    option.rect = bar->tabRect(index);
    option.text = bar->tabText(index);
    option.shape = bar->shape();
    const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
    return bar->fontMetrics().horizontalAdvance(option.text) <= text.width();
}

TEST_F(LayoutTest, ASavedSizeWinsAndANarrowWindowKeepsTheCaptionsAsLongAsItCan)
{
    restart([](TIniFile &f) {
        f.writeInteger("FormParam", "Width", 720);
        f.writeInteger("FormParam", "Height", 520);
    });
    settle();
    EXPECT_EQ(main().size(), QSize(720, 520));
    // The GRE tab too, as a GRE word list shows it.
    pages()->setTabVisible(pages()->indexOf(control<QWidget>(main(), "TestItems_TS")), true);
    QTabBar *bar = pages()->tabBar();
    struct Case {
        int width;
        bool allWhole;
    };
    for (const Case c : {Case{720, true}, Case{640, true}, Case{520, false}}) {
        main().resize(c.width, 520);
        settle();
        const std::string when = std::to_string(c.width);
        expectEveryTabInView(when);
        QStringList cut;
        int narrowestCut = std::numeric_limits<int>::max();
        int widestWhole = 0;
        for (int i = 0; i < bar->count(); ++i) {
            const int own = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            if (captionWhole(bar, i)) {
                widestWhole = std::max(widestWhole, own);
            } else {
                cut << bar->tabText(i);
                narrowestCut = std::min(narrowestCut, own);
            }
        }
        if (c.allWhole) {
            EXPECT_EQ(cut, QStringList{}) << when;
        } else {
            // Only the longest captions are cut, never a short one.
            EXPECT_FALSE(cut.isEmpty()) << when;
            EXPECT_GE(narrowestCut, widestWhole) << when << ": " << cut.join(", ").toStdString();
            for (const char *caption : {"Edit", "List", "GRE"})
                EXPECT_FALSE(cut.contains(caption)) << when << " " << caption;
        }
    }
    // The window closes at the learner's size and opens at it again.
    main().resize(700, 520);
    restart();
    EXPECT_EQ(main().size(), QSize(700, 520));
}

// -------------------------------------------------- the Property tab's panes

// The lines a pane shows now, as their top and bottom in its viewport.
QList<QPair<int, int>> linesInView(QPlainTextEdit *pane)
{
    QList<QPair<int, int>> out;
    const int height = pane->viewport()->height();
    for (int y = 0; y < height; ++y) {
        const QRect r = pane->cursorRect(pane->cursorForPosition(QPoint(0, y)));
        if (r.top() <= y && r.bottom() >= y && (out.isEmpty() || out.last().first != r.top()))
            out << qMakePair(r.top(), r.bottom());
    }
    return out;
}

// The lines of a pane that show whole; fails when part of a line shows.
int wholeLinesShown(QPlainTextEdit *pane, const std::string &when)
{
    const QImage image = pane->viewport()->grab().toImage();
    const QRgb background = pane->palette().color(QPalette::Base).rgb();
    const int height = pane->viewport()->height();
    int whole = 0;
    for (const auto &[top, bottom] : linesInView(pane)) {
        if (bottom < height) {
            ++whole;
            continue;
        }
        // A line the bottom edge cuts shows nothing of itself.
        for (int y = std::max(top, 0); y < height; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) {
                    ADD_FAILURE() << when << ": part of the line at " << top << " shows in a view " << height
                                  << " high";
                    return whole;
                }
    }
    return whole;
}

TEST_F(LayoutTest, TheTipsShowWholeLinesAndMoreOfThemInATallerWindow)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    settle();
    auto *tips = control<QPlainTextEdit>(main(), "MemoryHelp_DBMemo");
    auto *synonyms = control<QPlainTextEdit>(main(), "SynonymWords_DBMemo");
    const int first = wholeLinesShown(tips, "first size");
    EXPECT_GE(first, 2);
    // Scrolled by a line, the blank line and the English line come in view.
    for (int step = 1; step <= 3; ++step) {
        tips->verticalScrollBar()->setValue(step);
        settle();
        EXPECT_GE(wholeLinesShown(tips, "scrolled by " + std::to_string(step)), 2);
    }
    tips->verticalScrollBar()->setValue(0);
    // The synonyms too, while a GRE list shows them.
    synonyms->setVisible(true);
    // As maximised on a screen of 1024 lines.
    main().resize(main().width(), 1000);
    settle();
    EXPECT_GT(wholeLinesShown(tips, "taller"), first);
    // And back: the window takes its first size again, and the tips their lines.
    EXPECT_LE(main().minimumHeight(), 560) << "the tips' lines hold no room the window needs";
    const QSize taller = main().size();
    main().resize(taller.width(), 560);
    settle();
    EXPECT_EQ(main().height(), 560);
    EXPECT_EQ(wholeLinesShown(tips, "smaller again"), first);
    main().resize(taller);
    settle();
    EXPECT_GE(wholeLinesShown(synonyms, "synonyms"), 2);

    // The status strip holds a line of text.
    auto *status = control<QFrame>(main(), "PageBottom_Line");
    EXPECT_GE(status->contentsRect().height(), status->fontMetrics().height());
}

TEST(PaneLines, ASixthOfThePanelInWholeLinesAndNeverFewerThanTwo)
{
    struct Case {
        int panel, line, chrome, lines;
    };
    for (const Case c :
         {Case{340, 16, 8, 3}, Case{800, 16, 8, 7}, Case{120, 16, 8, 2}, Case{340, 0, 8, 2}, Case{342, 13, 8, 3}})
        EXPECT_EQ(LowerPaneLines(c.panel, c.line, c.chrome), c.lines) << c.panel << " " << c.line;
    EXPECT_EQ(WholeLinesHeight(3, 16, 8), 56);
}

// The visible children of the Property tab's right part that cover
// another one.
QStringList overlaps(QWidget *panel)
{
    QList<QWidget *> shown;
    for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown << w;
    QStringList out;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out << shown[i]->objectName() + " & " + shown[j]->objectName();
    return out;
}

TEST_F(LayoutTest, TheTestItemsInThePropertyTabCoverNothingAtTheFirstSizeAndOnASmallScreen)
{
    enum class Ticked { ByTheBox, InTheSettings };
    for (const Ticked ticked : {Ticked::ByTheBox, Ticked::InTheSettings}) {
        restart([ticked](TIniFile &f) {
            f.writeInteger("FormParam", "Width", 0);
            f.writeInteger("FormParam", "Height", 0);
            f.writeBool("Run", "WordListInGRE", true);
            f.writeBool("Run", "ShowTestItemInProperty", ticked == Ticked::InTheSettings);
        });
        selectWords([](QDialog *d) { chooseList(d, "GRE Barron Word List"); });
        showPage("Property_TS");
        if (ticked == Ticked::ByTheBox)
            control<QCheckBox>(main(), "TestItemsInProperty_Chk")->click();
        const QSize firstSize = main().size();
        // An 800 x 600 screen, less a frame and a title bar; then smaller.
        for (const QSize size : {firstSize, QSize(796, 570), QSize(720, 480)}) {
            main().resize(size);
            settle();
            const std::string when = std::to_string(int(ticked)) + " at " + std::to_string(size.width()) + "x" +
                                     std::to_string(size.height());
            QWidget *panel = control<QWidget>(main(), "Example_Panel");
            for (const char *name : {"TestItems_Lab", "TestItems_Memo", "Synonyms_Lab", "SynonymWords_DBMemo",
                                     "MemoryHelp_Lab", "MemoryHelp_DBMemo"}) {
                QWidget *w = control<QWidget>(*panel, name);
                EXPECT_TRUE(w->isVisible()) << when << " " << name;
                EXPECT_TRUE(panel->rect().contains(w->geometry())) << when << " " << name;
            }
            EXPECT_EQ(overlaps(panel), QStringList{}) << when;
            EXPECT_EQ(control<QPlainTextEdit>(*panel, "TestItems_Memo")->toPlainText(), "abandon\nAntonym (v.): keep")
                << when;
            EXPECT_GE(wholeLinesShown(control<QPlainTextEdit>(*panel, "SynonymWords_DBMemo"), when), 2);
        }
    }
}

TEST_F(LayoutTest, TheExamplesPaneComesBackToItsPlaceAfterARestart)
{
    auto *examples = control<QPlainTextEdit>(main(), "ExampleItems_Memo");
    const int packed = examples->y();
    // Moved down by a higher definition.
    main().findChild<QAction *>("IncHeight_MI")->trigger();
    main().findChild<QAction *>("IncHeight_MI")->trigger();
    settle();
    const int moved = examples->y();
    EXPECT_EQ(moved, packed + 40);
    restart();
    settle();
    TIniFile f;
    ASSERT_TRUE(f.load(ini()));
    EXPECT_EQ(f.readInteger("FormParam", "ExampleItemsMemoTop", 0), moved);
    EXPECT_EQ(control<QPlainTextEdit>(main(), "ExampleItems_Memo")->y(), moved);

    // A top kept lower than the panes above leave room for stays, and the
    // examples' label goes with it; a higher one gives no overlap.
    struct Case {
        int kept, expected;
    };
    for (const Case c : {Case{moved + 30, moved + 30}, Case{moved - 30, moved}, Case{1, moved}}) {
        restart([&](TIniFile &file) { file.writeInteger("FormParam", "ExampleItemsMemoTop", c.kept); });
        settle();
        examples = control<QPlainTextEdit>(main(), "ExampleItems_Memo");
        EXPECT_EQ(examples->y(), c.expected) << c.kept;
        const QWidget *label = control<QWidget>(main(), "Example_Lab");
        EXPECT_LT(label->y(), examples->y()) << c.kept;
        EXPECT_GE(label->y() + label->height(), examples->y() - 4) << c.kept << ": the label sits on its pane";
        EXPECT_EQ(overlaps(control<QWidget>(main(), "Example_Panel")), QStringList{}) << c.kept;
    }
    restart();
    TIniFile after;
    ASSERT_TRUE(after.load(ini()));
    EXPECT_EQ(after.readInteger("FormParam", "ExampleItemsMemoTop", 0), moved) << "the same over every restart";
}

// ------------------------------------------------------------ the word panel

TEST_F(LayoutTest, ThePhoneticBracketsSitOnTheSymbolsBaselineAtTheirSize)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    settle();
    auto *symbols = control<QLabel>(main(), "PhoneticSymbol_Lab");
    auto *left = control<QLabel>(main(), "LeftBracket_Lab");
    auto *right = control<QLabel>(main(), "RightBracket_Lab");
    const auto baseline = [](const QLabel *l) { return l->y() + l->fontMetrics().ascent(); };
    const auto expectShared = [&](const std::string &when, const QString &face) {
        ASSERT_TRUE(left->isVisible()) << when;
        for (const QLabel *bracket : {left, right}) {
            EXPECT_EQ(baseline(bracket), baseline(symbols)) << when;
            EXPECT_EQ(bracket->fontInfo().pixelSize(), symbols->fontInfo().pixelSize()) << when;
            EXPECT_EQ(bracket->font().family(), face) << when;
            EXPECT_LT(bracket->geometry().top(), symbols->geometry().bottom()) << when;
        }
        EXPECT_LE(left->geometry().right(), symbols->x()) << when;
        EXPECT_GE(right->x(), symbols->geometry().right()) << when;
    };
    expectShared("as shipped", "Roman");
    // A small font of a face with a taller ascent than the symbols' face.
    main().SetPhoneticBracketFont(ParseFontParam("(0,Noto Sans CJK SC,6,255,0,0,B)"));
    expectShared("a small bracket font", "Noto Sans CJK SC");
    main().SetPhoneticSymbolFont(ParseFontParam("(0,DejaVu Sans,20,0,128,128,-)"));
    main().ShowPhoneticLine();
    expectShared("large symbols", "Noto Sans CJK SC");
    main().NextWord();
    expectShared("the next word", "Noto Sans CJK SC");
    // The word panel grows with a taller word strip.
    auto *splitter = control<QSplitter>(main(), "Splitter_Mid");
    splitter->setSizes({260, splitter->height() - 260});
    settle();
    expectShared("a taller panel", "Noto Sans CJK SC");
}

TEST_F(LayoutTest, OpeningTheRootsTabKeepsTheWordOnShowAmongTheSetsWords)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    main().NextWord();
    const QString word = shownWord();
    ASSERT_EQ(word, "abstract");
    const int shown = db.value("abstract", "ShowCount").toInt();
    const int counted = main().session().shownWordCounter();
    showPage("Root_TS");
    EXPECT_EQ(shownWord(), word);
    EXPECT_EQ(control<QLabel>(main(), "WordIndex_Lab")->text().section('\n', 0, 0), "2 of 8=25%");
    EXPECT_EQ(program->dm().Word_DS->dataSet(), program->dm().RootWord_Q);
    EXPECT_EQ(program->dm().RootWord_Q->text("Word"), word);
    EXPECT_EQ(db.value("abstract", "ShowCount").toInt(), shown) << "no new showing: the same word stays";
    EXPECT_EQ(main().session().shownWordCounter(), counted);
    EXPECT_FALSE(program->dm().Root_Q->isOpen()) << "no morpheme class chosen yet";

    // The set's words go on from there, and stop at its end.
    main().NextWord();
    EXPECT_EQ(shownWord(), "bamboo");
    for (int i = 0; i < 8; ++i)
        main().NextWord();
    EXPECT_EQ(desktop.errors, QStringList{});
    EXPECT_FALSE(shownWord().isEmpty());

    // Back on the Property tab the set's word shows; a class chosen on the
    // Roots tab lists its groups' words as before.
    showPage("Property_TS");
    EXPECT_EQ(shownWord(), word);
    showPage("Root_TS");
    control<QWidget>(main(), "Morpheme_Grp")->findChild<QAbstractButton *>("Morpheme_Grp_1")->click();
    EXPECT_EQ(shownWord(), "inspection");
    showPage("Property_TS");
    showPage("Root_TS");
    EXPECT_EQ(program->dm().Root_Q->text("FactorString"), "spec, spect") << "the chosen group stays";
}

} // namespace
