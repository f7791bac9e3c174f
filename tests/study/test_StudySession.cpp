// The study session without a window: moves, jumps, file sets, levels, the
// level filter, clearing a set, and the word handed out for a showing.

#include "TestDb.h"
#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "study/uStudySession.h"
#include "data/uWordDM.h"
#include "study/uWordRecord.h"
#include "wordsets/uWordSetCondition.h"

#include <gtest/gtest.h>

using namespace lex;
using lex::test::TestDb;
using Move = TStudySession::Move;

namespace {

// Fixture that records, in shown, each word the session reports through wordShown. openSet clears
// shown after opening, so the opening showing never appears in the lists the tests compare.
class StudySessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addStandardWords(); // abandon abase abstract bamboo book booking inspection o'clock spectator yacht zoo
        // The words the session hands the window to paint.
        session.wordShown = [this](const TStudySession::TShown &) { shown << session.CurrentWordText(); };
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql("select * from Words order by Word");
    }
    void openSet()
    {
        dm.Word_Q->open();
        shown.clear();
    }
    QString word() const { return session.CurrentWordText(); }

    TestDb db;
    TWord_DM dm{db.programFile()};
    TStudySession session{dm};
    QStringList shown;
};

// move returns false when nothing changes, as with Prior or First at the first word. Next from zoo
// returns true and stays on zoo, past the end, and a further Next or Last returns false. shown
// holds only the true moves.
TEST_F(StudySessionTest, MovesThroughTheSetAndStopsAtItsEdges)
{
    openSet();
    struct Step {
        Move move;
        bool moved;
        const char *word;
    };
    const Step steps[] = {
        {Move::Prior, false, "abandon"}, // the first word: nothing before it
        {Move::First, false, "abandon"},
        {Move::Next, true, "abase"},
        {Move::Prior, true, "abandon"},
        {Move::Last, true, "zoo"},
        {Move::Next, true, "zoo"},       // past the last word: the end of the set
        {Move::Next, false, "zoo"},
        {Move::Last, false, "zoo"},
        {Move::First, true, "abandon"},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(session.move(s.move), s.moved) << int(s.move) << " to " << s.word;
        EXPECT_EQ(word(), s.word);
    }
    // Stepping past the last word is a move too: the window shows the end.
    EXPECT_EQ(shown, (QStringList{"abase", "abandon", "zoo", "zoo", "abandon"}));
}

// With no set open, every move returns true and no word is on show.
TEST_F(StudySessionTest, NoSetOpenIsNoEdge)
{
    for (Move m : {Move::Next, Move::Prior, Move::First, Move::Last})
        EXPECT_TRUE(session.move(m)) << "nothing to warn of";
    EXPECT_FALSE(session.HasWords());
    EXPECT_EQ(word(), "");
}

// An edit left open on the dataset is posted by the move; UpdateWordBatch then writes it to the
// database.
TEST_F(StudySessionTest, AMoveOnWritesTheEditOfTheWordBefore)
{
    openSet();
    dm.Word_Q->edit();
    dm.Word_Q->setValue("MemoryHelp", "band: to bind");
    session.move(Move::Next);
    dm.UpdateWordBatch();
    EXPECT_EQ(db.value("abandon", "MemoryHelp").toString(), "band: to bind");
}

// JumpTo takes a trimmed word prefix, giving the first match in order, or a 1-based position. Only
// the target reports a showing, and the walking flag is clear afterwards whether or not the word
// was found.
TEST_F(StudySessionTest, JumpsToAWordOrAPlaceShowingOnlyThatWord)
{
    struct Case {
        const char *text;
        bool found;
        const char *word;
    };
    const Case cases[] = {
        {"boo", true, "book"}, // the first word so written
        {" 3 ", true, "abstract"},
        {"1", true, "abandon"},
        {"99", false, nullptr},
        {"xyz", false, nullptr},
    };
    for (const Case &c : cases) {
        // Each case reopens and moves to abase, so the jump starts away from the first word. The
        // close at the end lets the next openSet start fresh.
        openSet();
        session.move(Move::Next);
        shown.clear();
        EXPECT_EQ(session.JumpTo(c.text), c.found) << c.text;
        if (c.word) {
            EXPECT_EQ(word(), c.word) << c.text;
            EXPECT_EQ(shown, QStringList{c.word}) << c.text << ": not the first word on the way";
        }
        EXPECT_FALSE(session.walking());
        dm.Word_Q->close();
    }
}

// Entries are a word with an optional meaning after =, with the spaces around = trimmed. Positions
// count from 0, and showFileEntry runs only on moves that return true. Unlike the word set, Last
// on the last entry counts as a move. JumpTo ignores case and takes positions 1 to 3.
TEST_F(StudySessionTest, AFileSetMovesThroughItsEntries)
{
    session.setSelectType(kSelectFile);
    session.setFileEntries({"apple=苹果", "book", "cat = n. a small pet"});
    QList<int> showings;
    session.showFileEntry = [&] {
        showings << session.fileEntryPos();
        return true;
    };
    EXPECT_TRUE(session.HasWords());
    EXPECT_EQ(word(), "apple");
    EXPECT_EQ(session.fileEntryMeaning(), QString::fromUtf8("苹果"));
    struct Step {
        Move move;
        bool moved;
        int pos;
    };
    const Step steps[] = {{Move::Prior, false, 0}, {Move::Next, true, 1}, {Move::Last, true, 2},
                          {Move::Next, false, 2},  {Move::Last, true, 2}, {Move::First, true, 0},
                          {Move::First, false, 0}};
    for (const Step &s : steps) {
        EXPECT_EQ(session.move(s.move), s.moved) << int(s.move);
        EXPECT_EQ(session.fileEntryPos(), s.pos);
    }
    EXPECT_EQ(showings, (QList<int>{1, 2, 2, 0}));
    EXPECT_TRUE(session.JumpTo("CAT"));
    EXPECT_EQ(session.fileEntryMeaning(), "n. a small pet");
    EXPECT_TRUE(session.AtSetEnd());
    EXPECT_TRUE(session.JumpTo("2"));
    EXPECT_EQ(word(), "book");
    EXPECT_TRUE(session.JumpTo("3")) << "the last entry, by its number";
    EXPECT_EQ(word(), "cat");
    EXPECT_TRUE(session.JumpTo("1"));
    EXPECT_EQ(word(), "apple");
    EXPECT_FALSE(session.JumpTo("4"));
    EXPECT_FALSE(session.JumpTo("0"));
    EXPECT_FALSE(session.JumpTo("dog"));
    EXPECT_EQ(session.CountWordSet(), 3);
}

// Reads only the first character: A, B and C cycle, so Apple gives B. An empty or unknown level
// gives a null QChar.
TEST_F(StudySessionTest, TheLevelButtonGoesRoundTheThreeLevels)
{
    struct Case {
        const char *level;
        QChar next;
    };
    for (const Case &c : {Case{"A", 'B'}, Case{"B", 'C'}, Case{"C", 'A'}, Case{"Apple", 'B'}, Case{"", QChar()},
                          Case{"X", QChar()}})
        EXPECT_EQ(TStudySession::NextLearnLevel(c.level), c.next) << c.level;
}

// SetLearnLevel fails with no set open or past the end, where zoo is left unchanged. A level that
// is set stays pending until UpdateWordBatch.
TEST_F(StudySessionTest, ALevelIsSetOnTheWordOnShowOnly)
{
    EXPECT_FALSE(session.SetLearnLevel('A')) << "no set open";
    openSet();
    session.move(Move::Next); // abase, gray
    EXPECT_TRUE(session.SetLearnLevel('A'));
    session.move(Move::Last);
    session.move(Move::Next); // past the end
    EXPECT_FALSE(session.SetLearnLevel('C')) << "no word on show";
    dm.UpdateWordBatch();
    EXPECT_EQ(db.value("abase", "LearnLevel").toString(), "A");
    EXPECT_EQ(db.value("zoo", "LearnLevel").toString(), "C");
}

// ApplyLevelFilter returns the size of the filtered set, and -1 removes the filter. Afterwards
// setCount is back to all 11.
TEST_F(StudySessionTest, TheLevelFilterCountsTheSetAgain)
{
    openSet();
    EXPECT_EQ(session.CountWordSet(), 11);
    struct Case {
        int index;
        int count;
    };
    // Mastered, Gray, New, Gray or New, Gray or Mastered, Mastered or New, all.
    for (const Case &c : {Case{0, 2}, Case{1, 2}, Case{2, 7}, Case{3, 9}, Case{4, 4}, Case{5, 9}, Case{-1, 11}})
        EXPECT_EQ(session.ApplyLevelFilter(c.index), c.count) << c.index;
    EXPECT_EQ(session.setCount(), 11);
}

// The callback receives the running count and stops the walk when it returns false: it is called
// with 1, 2 and 3, and stops at 3. The walk shows nothing. Only the return to abase counts as a
// showing. Words past the third keep their levels and counts.
TEST_F(StudySessionTest, ClearingASetWalksItUnseenAndGoesBackToItsWord)
{
    openSet();
    session.move(Move::Next); // abase
    shown.clear();
    bool walked = false;
    const auto done = session.ClearWordSetMarks(
        true, true,
        [&](int cleared) {
            EXPECT_TRUE(session.walking());
            return cleared < 3; // stopped after three words
        },
        [&] { walked = true; });
    EXPECT_EQ(done.cleared, 3);
    EXPECT_EQ(done.total, 11);
    EXPECT_TRUE(walked);
    EXPECT_FALSE(session.walking());
    EXPECT_EQ(word(), "abase");
    EXPECT_EQ(shown, QStringList{"abase"}) << "only going back is a showing";
    dm.UpdateWordBatch();
    EXPECT_EQ(db.value("abandon", "LearnLevel").toString(), "C");
    EXPECT_EQ(db.value("abstract", "ShowCount").toInt(), 0);
    EXPECT_EQ(db.value("book", "ShowCount").toInt(), 4) << "not reached";
    EXPECT_EQ(db.value("inspection", "LearnLevel").toString(), "A");
}

// Counting walks the whole set without reporting any showing.
TEST_F(StudySessionTest, CountingShowsNoWord)
{
    openSet();
    session.move(Move::Last);
    shown.clear();
    EXPECT_EQ(session.CountWordSet(), 11);
    EXPECT_TRUE(shown.isEmpty());
}

// row is true while the dataset is open. Past the end, the record keeps the last word but no
// morphemes. A closed dataset gives row false, and a field missing from the query comes back
// empty.
TEST_F(StudySessionTest, TheWordOnShowIsHandedOutAsOneRecord)
{
    openSet();
    session.JumpTo("inspection");
    const TWordRecord r = session.currentRecord();
    EXPECT_TRUE(r.row);
    EXPECT_FALSE(r.atEnd);
    EXPECT_EQ(r.word, "inspection");
    EXPECT_EQ(r.learnLevel, "A");
    EXPECT_EQ(r.morphemes, (std::array<QString, 6>{"in", "", "spect", "", "", "ion"}));
    session.move(Move::Last);
    session.move(Move::Next);
    const TWordRecord end = session.currentRecord();
    EXPECT_TRUE(end.row && end.atEnd);
    EXPECT_EQ(end.word, "zoo");
    EXPECT_EQ(end.morphemes[2], "") << "no pieces past the end";
    dm.Word_Q->close();
    EXPECT_FALSE(session.currentRecord().row);
    // A dataset without the field gives it empty.
    dm.Word_Q->setSql("select Word from Words order by Word");
    dm.Word_Q->open();
    const TWordRecord bare = session.currentRecord();
    EXPECT_EQ(bare.word, "abandon");
    EXPECT_EQ(bare.englishMeanings, "");
}

} // namespace
