// The practice pages the window keeps: each on the tab named after its
// mode, current with that tab, hiding the word while its mode wants, told
// of each word shown, and asked first about the keys.

#include "Controls.h"
#include "MainFixture.h"
#include "app/uMain.h"
#include "app/uPracticeModes.h"
#include "app/uPracticePage.h"
#include "app/uSpellingPage.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace lex;
using lex::test::MainTest;

namespace {

// Checks how the window keeps its practice pages. Each mode's page sits on a tab named after the
// mode, inside the Practice tab, and a page is current only while its tab shows. The Spelling page
// hides the word label, asks and says each word shown exactly once, and decides which keys it
// takes before the window acts on them. showTab switches both tab levels, so a test can go to any
// page by name. said() counts speech and sound together, so a saying is checked whichever way it
// went out.
class PracticeTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); }); // abandon, abstract, bamboo, ...
    }
    // Word_PC is the window's top-level tab widget. The Practice_PC tabs sit inside its
    // Practice_TS page.
    QTabWidget *tabs() { return control<QTabWidget>(main(), "Word_PC"); }
    // A page of the window, or of the Practice tab's modes.
    void showTab(const char *name)
    {
        auto *page = control<QWidget>(main(), name);
        auto *practice = control<QTabWidget>(main(), "Practice_PC");
        // A mode page is made current inside Practice_PC first. Then its container Practice_TS,
        // not the page itself, is shown on Word_PC. Any other name is shown on Word_PC directly.
        if (practice->indexOf(page) >= 0) {
            practice->setCurrentWidget(page);
            page = control<QWidget>(main(), "Practice_TS");
        }
        tabs()->setCurrentWidget(page);
    }
    // Summing both lists makes a word said once count as one, whether it went to speech or to a
    // recording.
    qsizetype said() const { return speech.said.size() + sound.played.size(); }
};

TEST_F(PracticeTest, EachModeHasItsPageOnTheTabNamedAfterIt)
{
    // Without this check the loop below would pass with no pages at all.
    ASSERT_FALSE(main().practicePages().isEmpty());
    for (const TPracticePage *page : main().practicePages()) {
        // The object name is the mode name plus "_TS". showTab and control find pages by that
        // name.
        EXPECT_EQ(page->tab()->objectName(), page->mode().name() + "_TS");
        auto *practice = control<QTabWidget>(main(), "Practice_PC");
        // The tab caption is PracticeCaption of the mode name, not the raw name.
        EXPECT_EQ(practice->tabText(practice->indexOf(page->tab())), PracticeCaption(page->mode().name()));
    }
    EXPECT_EQ(main().spellingPage().tab(), control<QWidget>(main(), "Spelling_TS"));
}

TEST_F(PracticeTest, ThePageOfTheCurrentTabIsCurrentAndHidesTheWord)
{
    struct Case {
        const char *tab;
        bool spelling; // the Spelling page is the current one
    };
    const Case cases[] = {
        {"Property_TS", false}, {"Spelling_TS", true}, {"Progress_TS", false},
        {"Spelling_TS", true},  {"Edit_TS", false},    {"Spelling_TS", true},
        {"WordWeb_TS", false}, // the word's pictures go with the word
        {"Property_TS", false},
    };
    desktop.answers = {false}; // the Images tab stays offline
    TPracticePage *spelling = &main().spellingPage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        // The cases move into and out of Spelling from several other tabs. Each switch is checked
        // for currentPracticePage, isCurrent and the hidden word label all at once.
        EXPECT_EQ(main().currentPracticePage(), c.spelling ? spelling : nullptr);
        EXPECT_EQ(spelling->isCurrent(), c.spelling);
        EXPECT_EQ(main().IsSpellingTabShown(), c.spelling);
        EXPECT_EQ(control<QWidget>(main(), "RichWord_Lab")->isVisible(), !c.spelling) << "the word hidden";
    }
}

TEST_F(PracticeTest, EachWordShownOnTheSpellingTabIsAskedAndSaidOnce)
{
    struct Case {
        bool soundOn; // the window says it then
        const char *word, *definition;
    };
    const Case cases[] = {
        {true, "abstract", "adj. not concrete"},
        {false, "bamboo", "n. 竹子"},
        {true, "book", "n. 书；书籍"},
    };
    showTab("Spelling_TS");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        // With sound on, the window also says words. said() must still rise by exactly one, so the
        // page and the window never both say the word, and neither skips it.
        control<QCheckBox>(main(), "Sound_Chk")->setChecked(c.soundOn);
        const auto before = said();
        main().NextWord();
        // The cases begin at abstract because SetUp leaves abandon on show.
        ASSERT_EQ(main().CurrentWordText(), c.word);
        EXPECT_EQ(said(), before + 1);
        // The definition stands in for the hidden word, so it must follow each NextWord.
        EXPECT_EQ(control<QLabel>(main(), "Definition_Lab")->text(), QString::fromUtf8(c.definition));
    }
}

TEST_F(PracticeTest, TheSpellingPageClaimsItsOwnKeysOnly)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        bool typing; // into a text box
        bool claimed;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
    // A letter, the top-row 0 or the keypad 0 is claimed only outside a text box. F10 is claimed
    // always. Keypad 1 to 3, modified letters, paging, F5 and Return are left to the window.
    const Case cases[] = {
        {Qt::Key_F10, none, "", false, true},          // says the word again
        {Qt::Key_F10, none, "", true, true},           // even while typing
        {Qt::Key_0, pad, "0", false, true},            // the keypad's 0
        {Qt::Key_Insert, pad, "", false, true},        // ... with Num Lock off
        {Qt::Key_0, pad, "0", true, false},            // a digit typed
        {Qt::Key_0, none, "0", false, true},           // 0 above the letters
        {Qt::Key_0, Qt::ControlModifier, "", false, false},
        {Qt::Key_1, pad, "1", false, false},           // marks the word's level
        {Qt::Key_3, none, "3", false, false},
        {Qt::Key_A, none, "a", false, true},           // begins the answer
        {Qt::Key_A, Qt::ShiftModifier, "A", false, true},
        {Qt::Key_A, none, "a", true, false},           // typed where it is
        {Qt::Key_A, Qt::ControlModifier, "\x01", false, false},
        {Qt::Key_A, Qt::AltModifier, "a", false, false},
        {Qt::Key_PageDown, none, "", false, false},    // the window moves on
        {Qt::Key_F5, none, "", false, false},
        {Qt::Key_Return, none, "\r", false, false},
    };
    showTab("Spelling_TS");
    const TPracticePage *page = main().currentPracticePage();
    ASSERT_NE(page, nullptr);
    for (const Case &c : cases) {
        // The event carries the text a real key would carry, for example "\x01" for Ctrl+A,
        // because claimsKey may look at the text as well as the key code.
        const QKeyEvent key(QEvent::KeyRelease, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(page->claimsKey(key, c.typing), c.claimed)
            << QKeySequence(c.key | c.modifiers).toString().toStdString() << (c.typing ? " typing" : "");
    }
}

TEST_F(PracticeTest, ClaimedLettersBeginTheAnswerAndTheSayKeysSayTheWord)
{
    // With sound off, only the say keys can raise said().
    control<QCheckBox>(main(), "Sound_Chk")->setChecked(false);
    showTab("Spelling_TS");
    TPracticePage *page = main().currentPracticePage();
    ASSERT_NE(page, nullptr);
    const auto before = said();
    // letter[0] | 0x20 lowercases the letter for the key code, so "B" gives Key_A + 1 = Key_B. The
    // event text keeps the capital, which is why the box ends up holding "aB".
    for (const char *letter : {"a", "B"})
        page->handleKey(QKeyEvent(QEvent::KeyRelease, Qt::Key_A + (letter[0] | 0x20) - 'a', Qt::NoModifier,
                                  QString::fromLatin1(letter)));
    EXPECT_EQ(control<QLineEdit>(main(), "Answer_Edt")->text(), "aB");
    EXPECT_EQ(said(), before);
    page->handleKey(QKeyEvent(QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier));
    // Insert with the keypad modifier is the keypad 0 with Num Lock off, so it says the word just
    // as F10 does.
    page->handleKey(QKeyEvent(QEvent::KeyRelease, Qt::Key_Insert, Qt::KeypadModifier));
    EXPECT_EQ(said(), before + 2) << "with the sound off too";
    EXPECT_EQ(control<QLineEdit>(main(), "Answer_Edt")->text(), "aB") << "the answer stays";
}

} // namespace
