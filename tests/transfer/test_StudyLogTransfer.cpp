// The review schedules (table Review) and the log of showings (table
// ShowLog) on their way from an old installation to a new one: exported
// where the old database has them, merged by word and time, refused whole
// when a file holds values Lexomancer never writes.

#include "TransferFixture.h"
#include "data/uStudyLog.h"
#include "transfer/uTransferCommandLine.h"
#include "transfer/uUserDataCheck.h"
#include "transfer/uUserDataFile.h"

namespace lex::transfer::test {
namespace {

using lex::test::TestDb;

// One row of table Review, field for field in the column order that addReview binds and reviewRow
// rebuilds; the days are text and the two counts are whole numbers.
struct Review {
    const char *word;
    const char *due;
    double stability, difficulty;
    qint64 repetitions, lapses;
    const char *lastReview;
};

// One row of table ShowLog without its Id; levelAfter is a QVariant so a case can give text, empty
// text or null and see each come back as it went in.
struct Showing {
    const char *word;
    const char *time;
    QVariant levelAfter;
    qint64 marked;
};

// Calls ensureTables before the insert so a test database that has no Review table yet gets one;
// the seven placeholders are bound in the same order as the column list.
void addReview(TestDb &db, const Review &r)
{
    TStudyLog::ensureTables(db.db(), false);
    Statement st = db.db().prepare("insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, "
                                   "LastReview) values (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.bind(1, r.word).bind(2, r.due).bind(3, r.stability).bind(4, r.difficulty);
    st.bind(5, r.repetitions).bind(6, r.lapses).bind(7, r.lastReview);
    st.run();
}

// Id is left to the database, so rows get rising Ids in the order they are added, which is the
// order dumpTable reads ShowLog back in.
void addShowing(TestDb &db, const Showing &s)
{
    TStudyLog::ensureTables(db.db(), false);
    Statement st = db.db().prepare("insert into ShowLog (Word, Time, LevelAfter, Marked) values (?1, ?2, ?3, ?4)");
    st.bind(1, s.word).bind(2, s.time).bind(3, s.levelAfter).bind(4, s.marked);
    st.run();
}

// Every row of Review (by word) or ShowLog (by Id) without its Id; empty
// when the database lacks the table.
QList<QVariantList> dumpTable(TestDb &db, const QString &table)
{
    // Returning an empty list lets a test compare a database that never had the table with an
    // expected empty result, as the failed-import test does for ShowLog.
    if (!db.db().hasTable(table))
        return {};
    // Review is read whole and sorted by word, so in the round trip "ab" comes before "abandon";
    // ShowLog names its four columns to leave out Id, whose values differ between databases.
    return queryRows(db, table == "Review" ? "select * from Review order by Word"
                                           : "select Word, Time, LevelAfter, Marked from ShowLog order by Id");
}

// Builds the row dumpTable should read back for r; the words and days become QString so they
// compare equal to text read from the database.
QVariantList reviewRow(const Review &r)
{
    return {QString(r.word), QString(r.due), r.stability, r.difficulty, r.repetitions, r.lapses, QString(r.lastReview)};
}

// levelAfter goes through unchanged, so a null stays null and empty text stays empty text in the
// expected row.
QVariantList showingRow(const Showing &s)
{
    return {QString(s.word), QString(s.time), s.levelAfter, s.marked};
}

class StudyLogTransferTest : public TransferTest {
protected:
    // Runs the fixture's export and load, then imports into the new database with default options;
    // any reported error fails the test, but the caller still decides whether the missing result
    // is expected.
    std::optional<TImportResult> exportAndImport()
    {
        exportAndLoad();
        auto result = dm.ImportUserData(fresh.folder(), TImportOptions{});
        EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join("\n").toStdString();
        return result;
    }

    // Every call writes to the same chosen.udf and replaces what was there, so a later file can
    // take the place of one already loaded.
    QString write(const QByteArray &bytes)
    {
        const QString file = QDir(out.path()).filePath("chosen.udf");
        writeBytes(file, bytes);
        return file;
    }
};

TEST_F(StudyLogTransferTest, ARoundTripCarriesReviewsAndShowings)
{
    addOldWords();
    addNewWords();
    // Stability 3.7145000000000001 and 0.1 + 0.2 need every digit of a double, so an exact match
    // shows the export writes reals without rounding; difficulty 10 sits at the top of the range a
    // file may hold.
    const Review abandon{"abandon", "2026-03-12", 3.7145000000000001, 5.1618, 2, 1, "2026-03-08"};
    const Review ab{"ab", "2026-04-01", 0.1 + 0.2, 10, 1, 0, "2026-03-30"};
    addReview(old, abandon);
    addReview(old, ab); // a word the new database lacks until the import adds it
    // Three kinds of LevelAfter: a level, empty text and null; the comparison at the end requires
    // each to arrive as it was and in the same order.
    const QList<Showing> showings = {{"abandon", "2026-03-08 09:15:02", "A", 1},
                                     {"book", "2026-03-08 09:15:07", QString(""), 0},
                                     {"ab", "2026-03-30 23:59:59", QVariant(), 0}};
    for (const Showing &s : showings)
        addShowing(old, s);
    // Taken before the export so that the last two checks can show the old database was only read.
    const auto oldReviews = dumpTable(old, "Review");
    const auto oldLog = dumpTable(old, "ShowLog");

    const auto result = exportAndImport();
    ASSERT_TRUE(result.has_value());
    // Both reviews count as carried because the new database had none to compete with.
    EXPECT_EQ(result->reviews, 2);
    EXPECT_EQ(result->showings, 3);
    EXPECT_EQ(dumpTable(fresh, "Review"), (QList<QVariantList>{reviewRow(ab), reviewRow(abandon)}));
    QList<QVariantList> log;
    for (const Showing &s : showings)
        log << showingRow(s);
    EXPECT_EQ(dumpTable(fresh, "ShowLog"), log);
    EXPECT_EQ(dumpTable(old, "Review"), oldReviews);
    EXPECT_EQ(dumpTable(old, "ShowLog"), oldLog);
}

// An old database with no Review or ShowLog table still gives a file whose two sections state
// their fields and hold no rows.
TEST_F(StudyLogTransferTest, ADatabaseWithoutTheTablesExportsSectionsWithoutRows)
{
    addOldWords();
    ASSERT_TRUE(dm.OpenOldDatabase(old.folder())) << ui.errors.join("\n").toStdString();
    const QString file = dm.ExportUserData(out.path());
    ASSERT_FALSE(file.isEmpty());

    const TUserData written = readUserDataFile(file);
    // The three rows are the shown words addOldWords makes; the sections add no rows to this
    // count.
    EXPECT_EQ(written.rows.size(), 3);
    EXPECT_EQ(written.reviews.fields, reviewFields());
    EXPECT_EQ(written.showLog.fields, showLogFields());
    EXPECT_TRUE(written.reviews.rows.isEmpty());
    EXPECT_TRUE(written.showLog.rows.isEmpty());
    // The export only reads; it does not make the tables it found missing.
    EXPECT_FALSE(old.db().hasTable("Review")); // the export writes nothing
    EXPECT_FALSE(old.db().hasTable("ShowLog"));
}

TEST_F(StudyLogTransferTest, AVersion1FileStillImports)
{
    addNewWords();
    // A version 1 file: the header line, one line giving the six learning fields and a row count
    // of 2, then one JSON array per word, with no Review or ShowLog section.
    const QString file = write("LEXOMANCER-UDF 1\n"
                               "{\"fields\":[{\"name\":\"Word\",\"type\":\"text\"},{\"name\":\"LearnLevel\","
                               "\"type\":\"text\"},{\"name\":\"ShowCount\",\"type\":\"integer\"},{\"name\":"
                               "\"EnglishMeanings\",\"type\":\"text\"},{\"name\":\"NativeMeanings\",\"type\":"
                               "\"text\"},{\"name\":\"MemoryHelp\",\"type\":\"text\"}],\"rows\":2}\n"
                               "[\"abandon\",\"A\",5,\"v. give up\",null,null]\n"
                               "[\"ab\",\"B\",1,null,null,null]\n");

    ASSERT_TRUE(dm.LoadUserData(file)) << ui.errors.join("\n").toStdString();
    const auto result = dm.ImportUserData(fresh.folder(), TImportOptions{});
    ASSERT_TRUE(result.has_value()) << ui.errors.join("\n").toStdString();
    EXPECT_EQ(result->records, 2);
    // Two records were read but only "ab" was missing from the new database; "abandon" is updated
    // in place.
    EXPECT_EQ(result->added, 1);
    EXPECT_EQ(result->reviews, 0);
    EXPECT_EQ(result->showings, 0);
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
    EXPECT_EQ(newValue("ab", "ShowCount"), QVariant(qint64(1)));
    // With no review rows to bring, the import leaves the new database without a Review table.
    EXPECT_FALSE(fresh.db().hasTable("Review")); // nothing to carry, nothing made
}

// One word's review in the old and the new database, and which one the
// new database keeps.
struct MergeCase {
    const char *label;
    bool wordInNew;      // the new database has the word before the import
    bool wordInFile;     // the word was shown (else it has only its review and showing)
    const char *newLast; // the new database's last review; null: none
    // The old database's last review day, which the file carries for the word.
    const char *fileLast;
    // The last review day the new database must end up with.
    const char *keptLast;
    // The review count the import must report: 0 when the new database keeps its own row.
    int carried;
};

class ReviewMerge : public StudyLogTransferTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(ReviewMerge, KeepsTheLaterReviewForWordsTheNewDatabaseHas)
{
    const MergeCase &c = GetParam();
    // A ShowCount of 0 leaves the word with nothing but its review and showing, and it must still
    // be exported and carried.
    old.addWord("abandon", {{"ShowCount", c.wordInFile ? 3 : 0}});
    addReview(old, {"abandon", "2026-05-01", 7.5, 4, 3, 0, c.fileLast});
    addShowing(old, {"abandon", "2026-03-01 10:00:00", "B", 1});
    // Spelled with a capital so the import must match words with case ignored and keep the new
    // database's spelling.
    if (c.wordInNew)
        fresh.addWord("Abandon", {{"ShowCount", 1}});
    if (c.newLast)
        addReview(fresh, {"Abandon", "2026-04-01", 2.25, 6, 1, 1, c.newLast});

    const auto result = exportAndImport();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->reviews, c.carried);
    const auto kept = dumpTable(fresh, "Review");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0][6], QVariant(c.keptLast));
    // Column 2 is Stability; 7.5 comes only from the file and 2.25 only from the new database, so
    // this proves the whole row was taken from the winner, not just the day.
    EXPECT_EQ(kept[0][2], QVariant(QString(c.keptLast) == c.fileLast ? 7.5 : 2.25));
    EXPECT_EQ(kept[0][0], QVariant(c.wordInNew ? "Abandon" : "abandon")); // as the database spells it
    // The new database never has this showing, so it is carried in every case.
    EXPECT_EQ(result->showings, 1);
}

// Later day wins, e.g. new 2026-03-01 against file 2026-03-05 keeps the file's row and counts 1;
// file 2026-03-01 against new 2026-03-05 keeps the new row and counts 0; equal days take the
// file's; with no review in the new database the file's is always kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewMerge,
    ::testing::Values(MergeCase{"laterInTheFileWins", true, true, "2026-03-01", "2026-03-05", "2026-03-05", 1},
                      MergeCase{"earlierInTheFileLoses", true, true, "2026-03-05", "2026-03-01", "2026-03-05", 0},
                      MergeCase{"aTieTakesTheFile", true, true, "2026-03-05", "2026-03-05", "2026-03-05", 1},
                      MergeCase{"noneInTheNewDatabase", true, false, nullptr, "2026-03-05", "2026-03-05", 1},
                      MergeCase{"aWordTheImportAdds", false, true, nullptr, "2026-03-05", "2026-03-05", 1},
                      // Its review is the learner's: the word goes with it.
                      MergeCase{"aWordNeverCountedButReviewedIsAdded", false, false, nullptr, "2026-03-05",
                                "2026-03-05", 1}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(StudyLogTransferTest, ShowingsAlreadyThereAreNotAddedAndASecondImportAddsNone)
{
    old.addWord("abandon", {{"ShowCount", 4}});
    fresh.addWord("abandon");
    addShowing(old, {"abandon", "2026-03-01 10:00:00", "C", 0});
    addShowing(old, {"abandon", "2026-03-02 11:00:00", "B", 0});
    addShowing(old, {"abandon", "2026-03-02 11:00:00", "A", 1}); // the same second, shown twice
    addShowing(old, {"ghost", "2026-03-02 11:00:01", "A", 0});  // a word neither database has
    addShowing(fresh, {"ABANDON", "2026-03-01 10:00:00", "C", 0});

    const auto first = exportAndImport();
    ASSERT_TRUE(first.has_value());
    // 2 = the two 2026-03-02 11:00:00 showings, which both arrive though they share a word and a
    // second; the 10:00:00 one and ghost are left out.
    EXPECT_EQ(first->showings, 2);
    const auto afterFirst = dumpTable(fresh, "ShowLog");
    // The row already there comes first by Id and keeps its ABANDON spelling; the added rows
    // follow in file order.
    EXPECT_EQ(afterFirst, (QList<QVariantList>{showingRow({"ABANDON", "2026-03-01 10:00:00", "C", 0}),
                                               showingRow({"abandon", "2026-03-02 11:00:00", "B", 0}),
                                               showingRow({"abandon", "2026-03-02 11:00:00", "A", 1})}));

    // Imports the same loaded file again without reloading it; every showing now matches a row in
    // the new database, so none is added and the table is unchanged.
    const auto second = dm.ImportUserData(fresh.folder(), TImportOptions{});
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->showings, 0);
    EXPECT_EQ(dumpTable(fresh, "ShowLog"), afterFirst);
}

TEST_F(StudyLogTransferTest, AFailureWhileAddingShowingsLeavesTheNewDatabaseAsItWas)
{
    addOldWords();
    addNewWords();
    addReview(old, {"book", "2026-03-12", 3, 5, 1, 0, "2026-03-09"});
    addShowing(old, {"book", "2026-03-09 08:00:00", "B", 1});
    // Only ShowLog, so that the import makes Review before the showing fails.
    fresh.db().exec("create table ShowLog (Id integer primary key, Word text not null collate nocase, "
                    "Time text not null, LevelAfter text, Marked integer not null default 0);"
                    "create trigger lock before insert on ShowLog begin select raise(abort, 'log is locked'); end");
    const auto words = dumpWords(fresh);
    exportAndLoad();

    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), TImportOptions{}).has_value());
    ASSERT_EQ(ui.errors.size(), 1);
    // The message gives the showing's position in its section, its word and the text the trigger
    // raised.
    EXPECT_TRUE(ui.errors[0].contains("at showing 1 (book): log is locked")) << ui.errors[0].toStdString();
    // Words, the newly made Review table and ShowLog are all back as they were, so the whole
    // import is undone, not only the step that failed.
    EXPECT_EQ(dumpWords(fresh), words);
    EXPECT_FALSE(fresh.db().hasTable("Review"));
    EXPECT_TRUE(dumpTable(fresh, "ShowLog").isEmpty());
}

TEST_F(StudyLogTransferTest, TheCommandLineSaysHowManyReviewsAndShowingsWereCarried)
{
    addOldWords();
    addNewWords();
    addReview(old, {"book", "2026-03-12", 3, 5, 1, 0, "2026-03-09"});
    addShowing(old, {"book", "2026-03-09 08:00:00", "B", 1});
    addShowing(old, {"abandon", "2026-03-09 08:00:03", "A", 0});
    QString text, problems;
    // Both runs write to the same streams, so text holds the export's report followed by the
    // import's.
    QTextStream o(&text), e(&problems);

    ASSERT_EQ(runCommandLine({"--export", old.folder(), "--to", out.path()}, o, e), kExitOk) << problems.toStdString();
    // 1 review and 2 showings: the book review and both showings added above.
    EXPECT_TRUE(text.contains("with 1 reviews, 2 showings and 0 list entries")) << text.toStdString();
    // The export named its file Lexomancer.udf in the --to folder, which the import reads back.
    ASSERT_EQ(runCommandLine({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder()}, o, e),
              kExitOk)
        << problems.toStdString();
    EXPECT_TRUE(text.contains("1 reviews, 2 showings and 0 list entries carried")) << text.toStdString();
}

// A version 2 file with the given rows of each section; types replaces the
// type of a field of the Review section.
QByteArray udf2(const QList<QByteArray> &reviews, const QList<QByteArray> &showings,
                const QMap<QString, QString> &reviewTypes = {})
{
    // Builds one JSON header line for a section: its fields with their declared types and its row
    // count; section is null for the learning section, whose header has no "section" key.
    const auto head = [](const QList<TUserDataField> &fields, qsizetype rows, const char *section,
                         const QMap<QString, QString> &types) {
        QStringList list;
        for (const TUserDataField &f : fields) {
            // Any type other than Integer or Real is declared as text.
            const char *type = f.type == FieldType::Integer ? "integer" : f.type == FieldType::Real ? "real" : "text";
            // A name in types replaces the declared type, so a case can declare a field with the
            // wrong kind while its values stay right.
            list << QStringLiteral("{\"name\":\"%1\",\"type\":\"%2\"}").arg(f.name, types.value(f.name, type));
        }
        QByteArray line = "{\"fields\":[" + list.join(',').toUtf8() + "],\"rows\":" + QByteArray::number(rows);
        if (section)
            line += ",\"section\":\"" + QByteArray(section) + "\"";
        return line + "}\n";
    };
    // The learning section always holds one row, for "abandon", so every file built here also
    // loads word data.
    QByteArray out = "LEXOMANCER-UDF 2\n" + head(learningFields(), 1, nullptr, {}) +
                     "[\"abandon\",\"A\",5,null,null,null]\n" +
                     head(reviewFields(), reviews.size(), "Review", reviewTypes);
    for (const QByteArray &row : reviews)
        out += row + '\n';
    out += head(showLogFields(), showings.size(), "ShowLog", {});
    for (const QByteArray &row : showings)
        out += row + '\n';
    return out;
}

// A review that passes every check the cases below break: difficulty 5 within 1 to 10, stability
// above 0, lapses 1 no more than repetitions 2, next review day after the last.
const QByteArray kGoodReview = R"(["abandon","2026-03-12",3.7145,5,2,1,"2026-03-08"])";
// A showing that passes: time as "YYYY-MM-DD hh:mm:ss", level A and mark 1.
const QByteArray kGoodShowing = R"(["abandon","2026-03-08 09:15:02","A",1])";

struct BadStudyRow {
    const char *label;
    // Empty means the case adds no row to that section.
    QByteArray review, showing; // a second row of its section, when given
    // section is the section the message must name; says is text the message must contain.
    const char *section, *says;
    QMap<QString, QString> reviewTypes = {};
};

class RefusedStudyRow : public StudyLogTransferTest, public ::testing::WithParamInterface<BadStudyRow> {};

TEST_P(RefusedStudyRow, RefusesTheFileNamingTheProblemAndLeavesTheDatabaseAsItWas)
{
    const BadStudyRow &c = GetParam();
    addNewWords();
    // The new database holds words, a review and a showing, so the checks at the end can show a
    // refused file changes none of them.
    addReview(fresh, {"book", "2026-01-09", 1.5, 6, 1, 0, "2026-01-08"});
    addShowing(fresh, {"book", "2026-01-08 07:00:00", "C", 1});
    const auto words = dumpWords(fresh);
    const auto reviews = dumpTable(fresh, "Review");
    const auto log = dumpTable(fresh, "ShowLog");
    // A good file is loaded first so the test can show that refusing the next file also drops the
    // one loaded before.
    ASSERT_TRUE(dm.LoadUserData(write(udf2({kGoodReview}, {kGoodShowing})))) << ui.errors.join("\n").toStdString();
    QList<QByteArray> reviewRows{kGoodReview}, showingRows{kGoodShowing};
    // The bad row goes after the good one, which makes it row 2 of its section, as several
    // messages state.
    if (!c.review.isEmpty())
        reviewRows << c.review;
    if (!c.showing.isEmpty())
        showingRows << c.showing;
    const QString file = write(udf2(reviewRows, showingRows, c.reviewTypes));

    // The good and the bad file share one path, so the refusal is of the file that now holds the
    // bad row.
    EXPECT_FALSE(dm.LoadUserData(file));
    EXPECT_FALSE(dm.hasLoadedSet()); // not even the file loaded before
    ASSERT_EQ(ui.errors.size(), 1);
    const std::string message = ui.errors[0].toStdString();
    EXPECT_TRUE(ui.errors[0].contains(QDir::toNativeSeparators(file))) << message;
    EXPECT_TRUE(ui.errors[0].contains(QString(c.section) + " section")) << message;
    EXPECT_TRUE(ui.errors[0].contains(c.says)) << message;
    // With nothing loaded the import is refused too, and the database comparisons confirm nothing
    // was written.
    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), TImportOptions{}).has_value());
    EXPECT_EQ(dumpWords(fresh), words);
    EXPECT_EQ(dumpTable(fresh, "Review"), reviews);
    EXPECT_EQ(dumpTable(fresh, "ShowLog"), log);
}

// Each case breaks one rule: difficulty outside 1 to 10, stability 0 or null, days that do not
// exist or lack leading zeros (2026-02-30, 2026-3-12; 2026 has no 29 February), next review before
// the last, negative or too many lapses against 2 repetitions, empty word, a wrong kind of value
// or declared type, a time with T or without seconds, level D, mark 2, a word with a line break.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedStudyRow,
    ::testing::Values(
        BadStudyRow{"difficultyAboveTen", R"(["book","2026-03-12",3,11,2,1,"2026-03-08"])", "", "Review",
                    "row 2 (\"book\") of its Review section: the difficulty is 11, where it must be a number "
                    "from 1 to 10"},
        BadStudyRow{"difficultyBelowOne", R"(["book","2026-03-12",3,0.5,2,1,"2026-03-08"])", "", "Review",
                    "the difficulty is 0.5"},
        BadStudyRow{"stabilityZero", R"(["book","2026-03-12",0,5,2,1,"2026-03-08"])", "", "Review",
                    "the stability is 0, where it must be a number above 0"},
        BadStudyRow{"stabilityEmpty", R"(["book","2026-03-12",null,5,2,1,"2026-03-08"])", "", "Review",
                    "the stability is empty"},
        BadStudyRow{"dueNoDay", R"(["book","2026-02-30",3,5,2,1,"2026-02-08"])", "", "Review",
                    "the next review day is \"2026-02-30\""},
        BadStudyRow{"dueWithoutZeros", R"(["book","2026-3-12",3,5,2,1,"2026-03-08"])", "", "Review",
                    "the next review day is \"2026-3-12\""},
        BadStudyRow{"lastReviewEmpty", R"(["book","2026-03-12",3,5,2,1,null])", "", "Review",
                    "the last review day is empty"},
        BadStudyRow{"dueBeforeLastReview", R"(["book","2026-03-01",3,5,2,1,"2026-03-08"])", "", "Review",
                    "the next review day 2026-03-01 is before the last review day 2026-03-08"},
        BadStudyRow{"repetitionsNegative", R"(["book","2026-03-12",3,5,-1,0,"2026-03-08"])", "", "Review",
                    "the number of reviews is -1"},
        BadStudyRow{"moreLapsesThanReviews", R"(["book","2026-03-12",3,5,2,3,"2026-03-08"])", "", "Review",
                    "the number of lapses is 3, where it must be a whole number from 0 to 2"},
        BadStudyRow{"reviewWordEmpty", R"(["","2026-03-12",3,5,2,1,"2026-03-08"])", "", "Review",
                    "row 2 of its Review section: the word is empty"},
        BadStudyRow{"stabilityAsText", R"(["book","2026-03-12","3",5,2,1,"2026-03-08"])", "", "Review",
                    "wrong kind for Stability"},
        BadStudyRow{"difficultyDeclaredWhole", R"(["book","2026-03-12",3,5,2,1,"2026-03-08"])", "", "Review",
                    "its Review section's field Difficulty holds whole numbers, where it must hold numbers",
                    {{"Difficulty", "integer"}}},
        BadStudyRow{"timeWithT", "", R"(["book","2026-03-08T09:15:02","A",0])", "ShowLog",
                    "the time is \"2026-03-08T09:15:02\""},
        BadStudyRow{"timeOfNoDay", "", R"(["book","2026-02-29 09:15:02","A",0])", "ShowLog", "the time is"},
        BadStudyRow{"timeWithoutSeconds", "", R"(["book","2026-03-08 09:15","A",0])", "ShowLog", "the time is"},
        BadStudyRow{"levelAfterOther", "", R"(["book","2026-03-08 09:15:02","D",0])", "ShowLog",
                    "the learning level is \"D\""},
        BadStudyRow{"markedTwo", "", R"(["book","2026-03-08 09:15:02","A",2])", "ShowLog",
                    "the mark is 2, where it must be 0 or 1"},
        BadStudyRow{"showingWordWithLineBreak", "", R"(["bo\nok","2026-03-08 09:15:02","A",0])", "ShowLog",
                    "does not print"}),
    [](const auto &param) { return std::string(param.param.label); });

} // namespace
} // namespace lex::transfer::test
