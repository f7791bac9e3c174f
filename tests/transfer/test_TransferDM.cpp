// Export from an old installation, loading a user data file and import
// into a new installation, through TDM.

#include "TransferFixture.h"
#include "data/uStudyLog.h"
#include "transfer/uUserDataFile.h"

namespace lex::transfer::test {
namespace {

// Every import option on, and every option off.
const TImportOptions kAll{true, true, true, true, true};
const TImportOptions kNone{false, false, false, false, false};

TEST_F(TransferTest, ExportSetHoldsTheShownWordsWithTheirFieldsAndTypes)
{
    addOldWords();
    ASSERT_TRUE(dm.OpenOldDatabase(old.folder()));

    const TUserData &set = dm.exportSet();
    // The export set's six fields in this order, with ShowCount the only whole-number field.
    const QList<TUserDataField> expected = {
        {"Word", FieldType::Text},           {"LearnLevel", FieldType::Text},
        {"ShowCount", FieldType::Integer},   {"EnglishMeanings", FieldType::Text},
        {"NativeMeanings", FieldType::Text}, {"MemoryHelp", FieldType::Text}};
    EXPECT_EQ(set.fields, expected);
    // Only the three words addOldWords makes with learner data, in the order they were added.
    EXPECT_EQ(column(set, "Word"), (QVariantList{"abandon", "book", "ab"}));
    EXPECT_EQ(column(set, "ShowCount"), (QVariantList{qint64(5), qint64(2), qint64(1)}));
    // Row 1 is "book": its EnglishMeanings is empty text and its NativeMeanings null, and the
    // export keeps the two apart.
    EXPECT_EQ(set.rows[1][3], QVariant(QString(""))); // empty text ...
    EXPECT_TRUE(set.rows[1][4].isNull());             // ... is not null
    // The busy indicator was raised once and lowered as often as raised.
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(ui.busyTimes, 1);
}

// Learner data is more than a show count: after "Clear Learning Times" a
// mastered word has none, and a word of the learner's own may never have
// been shown.
TEST_F(TransferTest, ExportTakesEveryWordHoldingLearnerData)
{
    struct Word {
        const char *word;
        Fields fields;
        // Whether the export must include the word.
        bool carried;
    };
    // Level C with a count of 0 or none is no learner data; levels A and B, a count, an edit, a
    // list entry, a review or a showing each make a word learner data.
    const Word words[] = {
        {"untouched", {{"LearnLevel", "C"}, {"ShowCount", 0}}, false},
        {"never counted", {{"ShowCount", QVariant()}}, false},
        {"mastered", {{"LearnLevel", "A"}, {"ShowCount", 0}}, true},
        {"gray", {{"LearnLevel", "B"}}, true},
        {"shown", {{"LearnLevel", "C"}, {"ShowCount", 2}}, true},
        {"edited", {{"IsChanged", true}}, true},
        {"in list 1", {{"IsInUserList1", true}}, true},
        {"in list 4", {{"IsInUserList4", true}}, true},
        {"reviewed", {}, true},
        {"logged", {}, true},
    };
    // Built in the order the words are added, which the comparison below requires the export to
    // keep.
    QVariantList expected;
    for (const Word &w : words) {
        old.addWord(w.word, w.fields);
        if (w.carried)
            expected << QString(w.word);
    }
    TStudyLog::ensureTables(old.db(), false);
    // The insert names no columns, so the values follow Review's column order: word, due,
    // stability, difficulty, repetitions, lapses, last review.
    old.db().exec("insert into Review values ('reviewed', '2026-04-01', 20, 4, 3, 0, '2026-03-12')");
    old.db().exec("insert into ShowLog (Word, Time, LevelAfter, Marked) "
                  "values ('logged', '2026-03-12 08:30:00', 'C', 0)");

    ASSERT_TRUE(dm.OpenOldDatabase(old.folder())) << ui.errors.join("\n").toStdString();
    EXPECT_EQ(column(dm.exportSet(), "Word"), expected);
}

TEST_F(TransferTest, AMasteredWordWhoseCountWasClearedArrivesMastered)
{
    // Level A with a count of 0 is the state left behind after learning times are cleared.
    old.addWord("abandon", {{"LearnLevel", "A"}, {"ShowCount", 0}});
    addNewWords();
    exportAndLoad();
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}));
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
}

// A word the learner made (own list 2, both definitions, mastered, never
// counted) that the new database lacks arrives whole, whatever the options
// say about the definitions of words that exist.
TEST_F(TransferTest, TheLearnersOwnWordArrivesWithItsDefinitionsLevelAndList)
{
    // A word the new database lacks, with every learner field set and a text that is not plain
    // ASCII.
    old.addWord("zyzzyva", {{"LearnLevel", "A"}, {"ShowCount", 0}, {"IsChanged", true}, {"IsInUserList2", true},
                            {"EnglishMeanings", "n. a weevil"}, {"NativeMeanings", "n. 象鼻虫"},
                            {"MemoryHelp", "the last word"}});
    old.addWord("abandon", {{"ShowCount", 5}, {"EnglishMeanings", "v. give up (edited)"}});
    addNewWords();
    exportAndLoad();
    const auto result = dm.ImportUserData(fresh.folder(), TImportOptions{});
    ASSERT_TRUE(result.has_value()) << ui.errors.join("\n").toStdString();
    EXPECT_EQ(result->added, 1);
    // IsInUserList2 comes back as the whole number 1.
    const QList<QVariantList> expected = {{"A", "n. a weevil", "n. 象鼻虫", "the last word", qint64(1)}};
    EXPECT_EQ(queryRows(fresh, "select LearnLevel, EnglishMeanings, NativeMeanings, MemoryHelp, IsInUserList2 "
                               "from Words where Word = 'zyzzyva'"),
              expected);
    // Default options leave the definitions of words that already exist alone, so "abandon" keeps
    // the new database's meaning.
    EXPECT_EQ(newValue("abandon", "EnglishMeanings"), QVariant("v. leave behind")) << "an existing word keeps its own";
}

// Into an installation that syncs, the import notes what the learner's
// fields held before it, for the sync book to record what it changed;
// into one that does not, it notes nothing.
TEST_F(TransferTest, AnImportIntoAnInstallationThatSyncsNotesTheFieldsBeforeIt)
{
    addOldWords();
    addNewWords();
    exportAndLoad();
    // No SyncSetting table yet, so the new database does not sync and nothing is noted.
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}));
    EXPECT_FALSE(fresh.db().hasTable("SyncBulkBefore"));
    // A SyncSetting table with a Device row makes the new database one that syncs.
    fresh.db().exec("create table SyncSetting (Key text primary key, Value text);"
                    "insert into SyncSetting values ('Device', 'd-1')");
    // Set to C so the noted value differs from the A the file brings.
    fresh.db().exec("update Words set LearnLevel = 'C' where Word = 'abandon'");
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}));
    // SyncBulkBefore holds the value from before the import, C, while Words gets the file's A.
    EXPECT_EQ(queryRows(fresh, "select LearnLevel from SyncBulkBefore where Word = 'abandon'"),
              QList<QVariantList>{{"C"}});
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
}

TEST_F(TransferTest, ExportingLeavesTheOldDatabaseAsItWas)
{
    addOldWords();
    const auto before = dumpWords(old);
    exportAndLoad();
    EXPECT_EQ(dumpWords(old), before);
}

TEST_F(TransferTest, ExportWritesLexomancerUdfAndSaysWhere)
{
    addOldWords();
    ASSERT_TRUE(dm.OpenOldDatabase(old.folder()));
    const QString file = dm.ExportUserData(out.path());

    // The file is always named Lexomancer.udf inside the chosen folder, and the message shows the
    // path with native separators.
    EXPECT_EQ(file, QDir(out.path()).filePath("Lexomancer.udf"));
    EXPECT_EQ(ui.infos, QStringList{"User Data File has been saved to " + QDir::toNativeSeparators(file)});
    // Reading the written file back gives the export set's fields and rows unchanged.
    const TUserData written = readUserDataFile(file);
    EXPECT_EQ(written.fields, dm.exportSet().fields);
    EXPECT_EQ(written.rows, dm.exportSet().rows);
}

TEST_F(TransferTest, OldDatabaseWithNoShownWordGivesAnEmptyButValidFile)
{
    old.addWord("unseen", {{"ShowCount", 0}});
    addNewWords();
    const auto before = dumpWords(fresh);
    exportAndLoad();
    EXPECT_EQ(dm.exportSet().rows.size(), 0);
    // With no rows the loaded file still has its six fields, which makes it a valid file.
    EXPECT_EQ(dm.loadedSet().fields.size(), 6);

    // Every option on, yet nothing changes because there is no record to import.
    const auto result = dm.ImportUserData(fresh.folder(), kAll);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->records, 0);
    EXPECT_EQ(dumpWords(fresh), before);
    // The completion message names the new installation's folder on a second line.
    EXPECT_EQ(ui.infos.last(),
              "User data has been imported to Lexomancer new version in\n" + fresh.folder());
    EXPECT_TRUE(ui.errors.isEmpty());
}

struct AddedCase {
    const char *label;
    TImportOptions options;
    // The level, show count and English meanings the added word "ab" must end up with.
    QVariant level, count, english;
};

class MissingWord : public TransferTest, public ::testing::WithParamInterface<AddedCase> {};

TEST_P(MissingWord, IsAddedWithLengthAndReversedWordWhateverTheOptions)
{
    addOldWords();
    addNewWords();
    exportAndLoad();
    const auto result = dm.ImportUserData(fresh.folder(), GetParam().options);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->added, 1);

    // Length 2 and ReverseWord "ba" are filled in for the added word whatever the options.
    EXPECT_EQ(newValue("ab", "Length"), QVariant(qint64(2)));
    EXPECT_EQ(newValue("ab", "ReverseWord"), QVariant("ba"));
    EXPECT_EQ(newValue("ab", "LearnLevel"), GetParam().level);
    EXPECT_EQ(newValue("ab", "ShowCount"), GetParam().count);
    EXPECT_EQ(newValue("ab", "EnglishMeanings"), GetParam().english);
    // An added word is not marked as edited.
    EXPECT_EQ(newValue("ab", "IsChanged"), QVariant(qint64(0)));
    // The three words of the new database plus "ab".
    EXPECT_EQ(fresh.count(), 4);
}

// With every option off the added word gets level C and count 0; with defaults or every option on
// it gets the file's B and 1; the meanings come from the file in all three.
INSTANTIATE_TEST_SUITE_P(
    Options, MissingWord,
    // The definitions and tip of an added word come from the file in any case.
    ::testing::Values(AddedCase{"noField", kNone, "C", qint64(0), "n. a muscle"},
                      AddedCase{"defaults", TImportOptions{}, "B", qint64(1), "n. a muscle"},
                      AddedCase{"everyField", kAll, "B", qint64(1), "n. a muscle"}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(TransferTest, AddedWordCountsCharactersNotBytes)
{
    // Six characters: n, a, ï, v, e and 𝄞; ï takes two UTF-8 bytes and 𝄞 takes four, or two UTF-16
    // units.
    old.addWord("naïve𝄞", {{"ShowCount", 1}});
    exportAndLoad();
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}));
    // 6 shows Length counts characters, not the 10 UTF-8 bytes or 7 UTF-16 units.
    EXPECT_EQ(newValue("naïve𝄞", "Length"), QVariant(qint64(6)));
    // Reversed by character, so the two UTF-16 units of 𝄞 stay together in the right order.
    EXPECT_EQ(newValue("naïve𝄞", "ReverseWord"), QVariant("𝄞evïan"));
}

TEST_F(TransferTest, DefaultOptionsCarryLevelAndCountAndIgnoreEditedDefinitions)
{
    addOldWords();
    addNewWords();
    exportAndLoad();
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}));

    // Level and count come from the file under default options.
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
    EXPECT_EQ(newValue("abandon", "ShowCount"), QVariant(qint64(5)));
    // The edited definitions in the file are ignored, so the new database's texts and its null
    // MemoryHelp stay.
    EXPECT_EQ(newValue("abandon", "EnglishMeanings"), QVariant("v. leave behind"));
    EXPECT_EQ(newValue("abandon", "NativeMeanings"), QVariant("v. 抛弃"));
    EXPECT_TRUE(newValue("abandon", "MemoryHelp").isNull());
    // A word the file does not hold keeps its own count.
    EXPECT_EQ(newValue("zoo", "ShowCount"), QVariant(qint64(7))); // not in the file
}

// One field of one existing word after an import with only that field's
// option on or off, for a value in the file that is text, empty or null.
struct FieldCase {
    const char *label;
    const char *field;
    // A pointer to one member of TImportOptions, so a case sets exactly one option on top of
    // kNone.
    bool TImportOptions::*option;
    bool on;
    QVariant inFile, inNew, expected;
};

class ImportedField : public TransferTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ImportedField, FollowsItsOption)
{
    const FieldCase &c = GetParam();
    // The counts differ, 3 against 9, so a case can tell which database a value came from.
    Fields inOld{{"ShowCount", 3}}, inNew{{"ShowCount", 9}};
    inOld.insert(c.field, c.inFile);
    inNew.insert(c.field, c.inNew);
    old.addWord("word", inOld);
    fresh.addWord("word", inNew);
    exportAndLoad();
    TImportOptions options = kNone;
    // Only the case's option is set, to on or off; every other option stays off.
    options.*(c.option) = c.on;
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), options));
    EXPECT_EQ(newValue("word", c.field), c.expected);
}

// Six cases for a text field: with the option on, file text replaces the new text; with it off the
// new text stays; a null, empty or blank value in the file keeps the new text; and empty text in
// the file leaves a null as null.
#define TEXT_FIELD_CASES(name, field, member)                                                        \
    FieldCase{name "On", field, &TImportOptions::member, true, "edited", "new", "edited"},           \
        FieldCase{name "Off", field, &TImportOptions::member, false, "edited", "new", "new"},        \
        FieldCase{name "NullKeepsNewText", field, &TImportOptions::member, true, QVariant(), "new",  \
                  "new"},                                                                          \
        FieldCase{name "EmptyTextKeepsNewText", field, &TImportOptions::member, true, QString(""),  \
                  "new", "new"},                                                                   \
        FieldCase{name "BlankTextKeepsNewText", field, &TImportOptions::member, true,              \
                  QString(" \n\t"), "new", "new"},                                                 \
        FieldCase{name "EmptyTextLeavesNullAlone", field, &TImportOptions::member, true,           \
                  QString(""), QVariant(), QVariant()}

// Unlike the text fields, a null level in the file with the option on becomes empty text, not the
// new database's C.
INSTANTIATE_TEST_SUITE_P(
    Fields, ImportedField,
    ::testing::Values(TEXT_FIELD_CASES("English", "EnglishMeanings", englishMeanings),
                      TEXT_FIELD_CASES("Local", "NativeMeanings", nativeMeanings),
                      TEXT_FIELD_CASES("Tips", "MemoryHelp", memoryHelp),
                      FieldCase{"LevelOn", "LearnLevel", &TImportOptions::learnLevel, true, "B",
                                "C", "B"},
                      FieldCase{"LevelOff", "LearnLevel", &TImportOptions::learnLevel, false, "B",
                                "C", "C"},
                      FieldCase{"LevelNullBecomesEmpty", "LearnLevel", &TImportOptions::learnLevel,
                                true, QVariant(), "C", QString("")},
                      FieldCase{"CountOn", "ShowCount", &TImportOptions::showCount, true,
                                qint64(4), qint64(9), qint64(4)},
                      FieldCase{"CountOff", "ShowCount", &TImportOptions::showCount, false,
                                qint64(4), qint64(9), qint64(9)}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(TransferTest, ChoosingAFolderWithoutTheDatabaseKeepsTheEarlierExportSet)
{
    addOldWords();
    ASSERT_TRUE(dm.OpenOldDatabase(old.folder()));
    const TUserData before = dm.exportSet();

    // The temporary output folder holds no database, so the open is refused with a warning and the
    // set from the earlier open stays.
    EXPECT_FALSE(dm.OpenOldDatabase(out.path()));
    EXPECT_EQ(ui.warnings, QStringList{kNotInstallation});
    ASSERT_TRUE(dm.hasExportSet());
    EXPECT_EQ(dm.exportSet().rows, before.rows);
}

TEST_F(TransferTest, AFileThatIsNoWordDatabaseIsReportedAndKeepsTheEarlierSet)
{
    addOldWords();
    ASSERT_TRUE(dm.OpenOldDatabase(old.folder()));
    // A file under the name the open looks for that holds no word database; the error names it.
    writeBytes(QDir(out.path()).filePath("Lexomancer.dll"), "not a database at all");

    EXPECT_FALSE(dm.OpenOldDatabase(out.path()));
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains("Lexomancer.dll")) << ui.errors[0].toStdString();
    // The three rows of the earlier export set are still there, and the busy indicator is back
    // down.
    EXPECT_EQ(dm.exportSet().rows.size(), 3);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(TransferTest, ImportingTwiceWalksAllRecordsEachTime)
{
    addOldWords();
    addNewWords();
    exportAndLoad();
    const auto first = dm.ImportUserData(fresh.folder(), kAll);
    const auto afterFirst = dumpWords(fresh);
    const auto second = dm.ImportUserData(fresh.folder(), kAll);

    ASSERT_TRUE(first && second);
    // Each import walks all three records, though only the first adds "ab".
    EXPECT_EQ(first->records, 3);
    EXPECT_EQ(second->records, 3);
    EXPECT_EQ(first->added, 1);
    EXPECT_EQ(second->added, 0);
    // Three progress reports per import; index 3 is the first of the second import, giving record
    // number 1 and its word.
    EXPECT_EQ(ui.progress.size(), 6);
    EXPECT_EQ(ui.progress[3], (QPair<int, QString>(1, "abandon")));
    EXPECT_EQ(ui.progress.last(), (QPair<int, QString>(3, "ab")));
    // The second import changes nothing the first did not already write.
    EXPECT_EQ(dumpWords(fresh), afterFirst);
    // One message for the export and one for each completed import.
    EXPECT_EQ(ui.infos.size(), 3); // the export, then one for each import
}

TEST_F(TransferTest, WordsAreMatchedWithoutRegardToCase)
{
    old.addWord("Monday", {{"ShowCount", 2}, {"LearnLevel", "A"}});
    fresh.addWord("monday", {{"ShowCount", 0}});
    exportAndLoad();
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}));
    // "Monday" matches "monday", so no second row is added and the new row takes the file's level.
    EXPECT_EQ(fresh.count(), 1);
    EXPECT_EQ(newValue("monday", "LearnLevel"), QVariant("A"));
}

struct FailingTrigger {
    const char *label;
    const char *sql;
};

class FailedImport : public TransferTest, public ::testing::WithParamInterface<FailingTrigger> {};

TEST_P(FailedImport, LeavesTheNewDatabaseExactlyAsItWas)
{
    // The file holds the words in this order, so "ab" is added and "abandon" updated before "book"
    // fails.
    old.addWord("ab", {{"ShowCount", 1}});              // added first
    old.addWord("abandon", {{"ShowCount", 5}, {"LearnLevel", "A"}}); // then updated
    old.addWord("book", {{"ShowCount", 2}});            // fails
    old.addWord("yacht", {{"ShowCount", 2}});
    addNewWords();
    // onUpdate makes the update of "book" fail; onInsert deletes "book" so it must be inserted,
    // and the insert fails.
    fresh.db().exec(GetParam().sql);
    const auto before = dumpWords(fresh);
    exportAndLoad();

    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), kAll).has_value());
    // The insert of "ab" and the update of "abandon" are undone as well.
    EXPECT_EQ(dumpWords(fresh), before);
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains("book is locked")) << ui.errors[0].toStdString();
    // The message gives the failing record's number, 3, and the trigger's text.
    EXPECT_TRUE(ui.errors[0].contains("record 3")) << ui.errors[0].toStdString();
    // Only the export's message: a failed import reports no completion.
    EXPECT_EQ(ui.infos.size(), 1); // the export's, no completion
    EXPECT_EQ(ui.busyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, FailedImport,
    ::testing::Values(
        FailingTrigger{"onUpdate", "CREATE TRIGGER lock BEFORE UPDATE ON Words WHEN NEW.Word = 'book' "
                                   "BEGIN SELECT RAISE(ABORT, 'book is locked'); END"},
        FailingTrigger{"onInsert", "DELETE FROM Words WHERE Word = 'book';"
                                   "CREATE TRIGGER lock BEFORE INSERT ON Words WHEN NEW.Word = 'book' "
                                   "BEGIN SELECT RAISE(ABORT, 'book is locked'); END"}),
    [](const auto &param) { return std::string(param.param.label); });

// A warning and nothing done, for operations asked for out of turn.
TEST_F(TransferTest, ExportBeforeAnOldDatabaseWasOpenedWarns)
{
    // No old database was opened, so nothing is exported and an empty path comes back.
    EXPECT_TRUE(dm.ExportUserData(out.path()).isEmpty());
    EXPECT_EQ(ui.warnings, QStringList{"Please select Lexomancer old version directory first !"});
    // The output folder is still empty: no file was written.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

class ExportFolder : public TransferTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ExportFolder, ThatDoesNotExistWarns)
{
    addOldWords();
    ASSERT_TRUE(dm.OpenOldDatabase(old.folder()));
    // "OUT" stands for the temporary folder, so one case names a folder inside it that does not
    // exist.
    const QString folder = QString::fromUtf8(GetParam()).replace("OUT", out.path());
    EXPECT_TRUE(dm.ExportUserData(folder).isEmpty());
    EXPECT_EQ(ui.warnings, QStringList{"User data file output directory does not exist!"});
}

// An empty name, a name of spaces and a missing folder each count as a folder that does not exist.
INSTANTIATE_TEST_SUITE_P(Folders, ExportFolder, ::testing::Values("", "   ", "OUT/missing"));

TEST_F(TransferTest, ImportBeforeAFileWasLoadedWarns)
{
    addNewWords();
    // No file was loaded, so the import is refused with a warning.
    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), kAll));
    EXPECT_EQ(ui.warnings, QStringList{"Please load user data file first!"});
}

class ImportFolder : public TransferTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ImportFolder, WithoutTheDatabaseWarns)
{
    addOldWords();
    exportAndLoad();
    // "OUT" is a folder that exists but holds no database, unlike "" and "OUT/missing".
    const QString folder = QString::fromUtf8(GetParam()).replace("OUT", out.path());
    EXPECT_FALSE(dm.ImportUserData(folder, kAll));
    EXPECT_EQ(ui.warnings, QStringList{kNotInstallation});
}

INSTANTIATE_TEST_SUITE_P(Folders, ImportFolder, ::testing::Values("", "OUT", "OUT/missing"));

TEST_F(TransferTest, AFileThatIsNotAUserDataFileLeavesNoFileLoaded)
{
    addOldWords();
    exportAndLoad();
    const QString other = QDir(out.path()).filePath("notes.txt");
    // Plain text, not a user data file.
    writeBytes(other, "abandon A 5\n");

    EXPECT_FALSE(dm.LoadUserData(other));
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains(QDir::toNativeSeparators(other)));
    // The file loaded before is dropped as well, so the import that follows warns that none is
    // loaded.
    EXPECT_FALSE(dm.hasLoadedSet());
    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), kAll));
    EXPECT_EQ(ui.warnings, QStringList{"Please load user data file first!"});
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(TransferTest, AFileLackingAUserDataFieldIsRefused)
{
    TUserData partial;
    // Only two of the six learning fields.
    partial.fields = {{"Word", FieldType::Text}, {"LearnLevel", FieldType::Text}};
    partial.rows = {{QString("abandon"), QString("A")}};
    const QString file = QDir(out.path()).filePath("partial.udf");
    writeUserDataFile(file, partial);

    EXPECT_FALSE(dm.LoadUserData(file));
    ASSERT_EQ(ui.errors.size(), 1);
    // The error names ShowCount, one of the fields the file lacks.
    EXPECT_TRUE(ui.errors[0].contains("ShowCount")) << ui.errors[0].toStdString();
    EXPECT_FALSE(dm.hasLoadedSet());
}

TEST_F(TransferTest, AFileWithFieldsInAnotherOrderIsImported)
{
    TUserData shuffled;
    // The six fields in an order unlike the export's; only ShowCount is declared whole numbers.
    for (const char *name : {"MemoryHelp", "ShowCount", "Word", "NativeMeanings",
                                "EnglishMeanings", "LearnLevel"})
        shuffled.fields.append({name, QLatin1String(name) == "ShowCount" ? FieldType::Integer : FieldType::Text});
    // The values follow the shuffled field order, so the import must find each field by name.
    shuffled.rows = {{QString("tip"), qint64(4), QString("book"), QVariant(), QVariant(), QString("A")}};
    const QString file = QDir(out.path()).filePath("shuffled.udf");
    writeUserDataFile(file, shuffled);
    addNewWords();

    ASSERT_TRUE(dm.LoadUserData(file));
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), kAll));
    EXPECT_EQ(newValue("book", "ShowCount"), QVariant(qint64(4)));
    EXPECT_EQ(newValue("book", "LearnLevel"), QVariant("A"));
    EXPECT_EQ(newValue("book", "MemoryHelp"), QVariant("tip"));
    // NativeMeanings is null in the file, so the new database's text stays even with every option
    // on.
    EXPECT_EQ(newValue("book", "NativeMeanings"), QVariant("n. 书"));
}

} // namespace
} // namespace lex::transfer::test
