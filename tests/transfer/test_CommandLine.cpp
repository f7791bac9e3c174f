// The command line: parsing, and whole migrations run through it.

#include "TransferFixture.h"
#include "transfer/uTransferCommandLine.h"

#include "DeadLock.h"
#include "FullDisk.h"
#include "data/uFolderLock.h"

#include <QLockFile>

namespace lex::transfer::test {
namespace {

// What one run of the command line gives back: its exit code and the whole text it wrote to
// standard output and to standard error.
struct Outcome {
    int code;
    QString out, err;
};

// Runs the command line against two in-memory text streams instead of the console, so a test can
// check each text it produced, separately from the exit code.
Outcome run(const QStringList &arguments)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = runCommandLine(arguments, o, e);
    return {code, out, err};
}

// One accepted command line and the command, source, target and import options its parse must
// give; label becomes the test case's name.
struct GoodArgs {
    const char *label;
    QStringList arguments;
    TCommand command;
    QString source, target;
    TImportOptions options;
};

class ParsedArguments : public ::testing::TestWithParam<GoodArgs> {};

// Only parses, touching no folder or file; an accepted line must leave error empty.
TEST_P(ParsedArguments, MakeTheCommand)
{
    const TCommandLine cl = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(cl.error, QString());
    EXPECT_EQ(cl.command, GetParam().command);
    EXPECT_EQ(cl.source, GetParam().source);
    EXPECT_EQ(cl.target, GetParam().target);
    EXPECT_EQ(cl.options, GetParam().options);
}

// Default-constructed options: the help and version lines, the export lines and an import without
// --fields must all give exactly these.
const TImportOptions kDefaults{};

// The cases show that --help and --version win over any command given with them, that options may
// come in any order, that "--name=value" keeps spaces in the value, and that field names are
// trimmed and matched without case: "tips, English" gives {false, false, true, false, true} in the
// order level, count, english, local, tips, while "none" turns all five off.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParsedArguments,
    ::testing::Values(
        GoodArgs{"help", {"--help"}, TCommand::Help, "", "", kDefaults},
        GoodArgs{"shortHelp", {"-h"}, TCommand::Help, "", "", kDefaults},
        GoodArgs{"helpWinsOverACommand", {"--export", "old", "--help"}, TCommand::Help, "", "", kDefaults},
        GoodArgs{"version", {"--version"}, TCommand::Version, "", "", kDefaults},
        GoodArgs{"versionWinsOverACommand", {"--import", "f", "--version"}, TCommand::Version, "", "", kDefaults},
        GoodArgs{"export", {"--export", "old", "--to", "out"}, TCommand::Export, "old", "out", kDefaults},
        GoodArgs{"exportOtherOrder", {"--to", "out", "--export", "old"}, TCommand::Export, "old", "out", kDefaults},
        GoodArgs{"exportWithEquals", {"--export=old dir", "--to=out"}, TCommand::Export, "old dir", "out", kDefaults},
        GoodArgs{"importDefaults", {"--import", "f.udf", "--into", "new"}, TCommand::Import, "f.udf", "new", kDefaults},
        GoodArgs{"importAllFields", {"--import", "f", "--into", "n", "--fields", "level,count,english,local,tips"},
                 TCommand::Import, "f", "n", TImportOptions{true, true, true, true, true}},
        GoodArgs{"importSomeFields", {"--import", "f", "--into", "n", "--fields", "tips, English"},
                 TCommand::Import, "f", "n", TImportOptions{false, false, true, false, true}},
        GoodArgs{"importNoField", {"--import", "f", "--into", "n", "--fields=none"},
                 TCommand::Import, "f", "n", TImportOptions{false, false, false, false, false}}),
    [](const auto &param) { return std::string(param.param.label); });

// says is a piece of text that the error output must contain; it need not be the whole message.
struct BadArgs {
    const char *label;
    QStringList arguments;
    const char *says;
};

class RefusedArguments : public ::testing::TestWithParam<BadArgs> {};

// A refused line exits with kExitBadUsage, writes nothing to standard output, names its problem
// and points the user to --help.
TEST_P(RefusedArguments, ExitWithUsageErrorAndDoNothing)
{
    const Outcome r = run(GetParam().arguments);
    EXPECT_EQ(r.code, kExitBadUsage);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(GetParam().says)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("--help")) << r.err.toStdString();
}

// An empty --fields value is refused as an unknown field rather than read as none, and "--into="
// counts as no target folder at all.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedArguments,
    ::testing::Values(
        BadArgs{"unknownOption", {"--exprot", "old", "--to", "out"}, "unknown argument \"--exprot\""},
        BadArgs{"bareWord", {"old"}, "unknown argument \"old\""},
        BadArgs{"noCommand", {"--to", "out"}, "name --export or --import"},
        BadArgs{"bothCommands", {"--export", "a", "--import", "b", "--to", "c"}, "cannot be used together"},
        BadArgs{"missingValue", {"--export", "old", "--to"}, "--to needs a value"},
        BadArgs{"missingTarget", {"--export", "old"}, "--to an output folder"},
        BadArgs{"emptyTarget", {"--import", "f", "--into="}, "--into a folder"},
        BadArgs{"givenTwice", {"--export", "a", "--export", "b", "--to", "c"}, "--export is given twice"},
        BadArgs{"intoWithExport", {"--export", "a", "--into", "b"}, "--into does not go with --export"},
        BadArgs{"fieldsWithExport", {"--export", "a", "--to", "b", "--fields", "level"},
                "--fields does not go with --export"},
        BadArgs{"unknownField", {"--import", "f", "--into", "n", "--fields", "level,colour"},
                "unknown field \"colour\""},
        BadArgs{"emptyFieldList", {"--import", "f", "--into", "n", "--fields", ""}, "unknown field"}),
    [](const auto &param) { return std::string(param.param.label); });

// The usage text goes to standard output exactly as commandLineUsage() returns it, with nothing on
// standard error.
TEST(CommandLine, HelpPrintsTheUsage)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, commandLineUsage());
    EXPECT_TRUE(r.err.isEmpty());
}

// LEX_VERSION is pasted into the string literal by the compiler, so the expected line is exactly
// "Lexmigrate ", the build's version and a newline.
TEST(CommandLine, VersionPrintsTheBuildsVersion)
{
    const Outcome r = run({"--version"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "Lexmigrate " LEX_VERSION "\n");
    EXPECT_TRUE(r.err.isEmpty());
}

// The transfer fixture under another name, for runs that touch real folders and databases.
class CommandLineTest : public TransferTest {};

// A first export, run with no limit, leaves a good Lexomancer.udf; the second export, run under
// the limit, must fail and leave that file byte for byte as it was.
TEST_F(CommandLineTest, AnExportOnAFullDiskFailsAndKeepsTheFileThatWasThere)
{
    addOldWords();
    const QString udf = QDir(out.path()).filePath("Lexomancer.udf");
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);
    QFile before(udf);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    ASSERT_FALSE(kept.isEmpty());

    // The inner block keeps FullDisk alive only for the failing run, so the checks that follow
    // read the files outside it.
    Outcome full;
    {
        lex::test::FullDisk disk;
        full = run({"--export", old.folder(), "--to", out.path()});
    }
    EXPECT_NE(full.code, kExitOk);
    EXPECT_FALSE(full.out.contains("saved")) << full.out.toStdString();
    EXPECT_TRUE(full.err.contains("Lexomancer.udf")) << full.err.toStdString();
    EXPECT_TRUE(full.err.contains("would exceed the file-size limit")) << full.err.toStdString();
    QFile after(udf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), kept);
}

// An import that meets the file-size limit (ulimit -f) names it, whether
// the database's log was past the limit already or reaches it on the way,
// and changes nothing.
class ImportPastFileSizeLimit : public CommandLineTest, public ::testing::WithParamInterface<bool> {};

// With the parameter true, the log is emptied first and the run gets the larger limit of 100; with
// it false, the run gets 16, the case where the existing log is already past it.
TEST_P(ImportPastFileSizeLimit, NamesTheLimitAndChangesNothing)
{
    const bool reachedOnTheWay = GetParam();
    addOldWords();
    addNewWords();
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);
    // A truncating checkpoint moves the log's contents into the database file and empties the log,
    // so the import's own writes are what reach the limit.
    if (reachedOnTheWay)
        fresh.db().exec("PRAGMA wal_checkpoint(TRUNCATE)"); // the next write starts the log anew
    const auto before = dumpWords(fresh);

    Outcome r;
    {
        lex::test::FullDisk disk(reachedOnTheWay ? 100 : 16);
        r = run({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder()});
    }
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(r.err.contains("would exceed the file-size limit set for this session")) << r.err.toStdString();
    // dumpWords holds every field of every word, so equality here means the import left no partial
    // change behind.
    EXPECT_EQ(dumpWords(fresh), before);
}

INSTANTIATE_TEST_SUITE_P(Writes, ImportPastFileSizeLimit, ::testing::Bool(),
                         [](const auto &param) { return param.param ? "ReachedOnTheWay" : "PastAlready"; });

// A Lexomancer open on the new folder holds its lock file; the lock a
// killed one left behind holds nothing.
TEST_F(CommandLineTest, AnImportIntoAFolderThatLexomancerHoldsIsRefusedUntilItCloses)
{
    addOldWords();
    addNewWords();
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);
    const QStringList importing = {"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder()};
    const auto before = dumpWords(fresh);
    // This lock stands for a running Lexomancer on the new folder; tryLock(0) takes it at once
    // without waiting.
    QLockFile open(TFolderLock::fileIn(fresh.folder()));
    ASSERT_TRUE(open.tryLock(0));

    // While the lock is held, the import is refused with a message naming the folder in native
    // separators, and no word changes.
    const Outcome refused = run(importing);
    EXPECT_EQ(refused.code, kExitFailed);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Lexomancer is open on \"%1\". Close it first")
                                         .arg(QDir::toNativeSeparators(fresh.folder()))))
        << refused.err.toStdString();
    EXPECT_FALSE(refused.out.contains("imported")) << refused.out.toStdString();
    EXPECT_EQ(dumpWords(fresh), before);

    // Once released, the same import goes through and carries the old level A for abandon.
    open.unlock();
    ASSERT_EQ(run(importing).code, kExitOk);
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
}

TEST_F(CommandLineTest, TheLockOfAKilledLexomancerDoesNotStopAnImport)
{
    addOldWords();
    addNewWords();
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);
    // Leaves a lock file whose owner has ended; the import must treat it as not held and go ahead.
    ASSERT_TRUE(lex::test::leaveLockOfEndedProcess(TFolderLock::fileIn(fresh.folder())));

    const Outcome r = run({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder()});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
}

// Only the three shown words are exported (abandon, book and ab): unseen has a count of 0 and
// never has a null count.
TEST_F(CommandLineTest, RoundTripCarriesEveryChosenFieldIntoTheNewDatabase)
{
    addOldWords();
    addNewWords();
    const Outcome exported = run({"--export", old.folder(), "--to", out.path()});
    ASSERT_EQ(exported.code, kExitOk) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains("3 words exported")) << exported.out.toStdString();
    EXPECT_TRUE(exported.err.isEmpty());

    const Outcome imported = run({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into",
                              fresh.folder(), "--fields", "level,count,english,local,tips"});
    ASSERT_EQ(imported.code, kExitOk) << imported.err.toStdString();
    // ab is the one exported word that the new database lacks, so it is the one added; zoo is not
    // in the file.
    EXPECT_TRUE(imported.out.contains("3 words imported")) << imported.out.toStdString();
    EXPECT_TRUE(imported.out.contains("1 of them added")) << imported.out.toStdString();

    const QStringList fields = {"LearnLevel", "ShowCount", "EnglishMeanings", "NativeMeanings",
                                "MemoryHelp"};
    // One row per word, in the order of fields. abandon takes every old value. For book, the empty
    // English and the null native meaning keep the new texts, while the old tip, newline included,
    // replaces "tip". ab, newly added, has only what the file gives. zoo keeps its own level C and
    // count 7. Counts come back as qint64.
    const QList<QVariantList> expected = {
        {"A", qint64(5), "v. give up (edited)", "v. 放弃", "a + band"},
        // An empty definition in the file, like a null one, keeps the new text.
        {"B", qint64(2), "n. a written work", "n. 书", "line 1\nline 2"},
        {"B", qint64(1), "n. a muscle", QVariant(), QVariant()},
        {"C", qint64(7), QVariant(), QVariant(), QVariant()}};
    const QStringList words = {"abandon", "book", "ab", "zoo"};
    for (int w = 0; w < words.size(); ++w)
        for (int f = 0; f < fields.size(); ++f)
            EXPECT_EQ(newValue(words[w], fields[f]), expected[w][f])
                << words[w].toStdString() << "." << fields[f].toStdString();
}

// Without --fields, the old level replaces the new one while the English text stays the new
// database's.
TEST_F(CommandLineTest, ImportWithDefaultFieldsCarriesLevelAndCountOnly)
{
    addOldWords();
    addNewWords();
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);
    ASSERT_EQ(run({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder()}).code,
              kExitOk);
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
    EXPECT_EQ(newValue("abandon", "EnglishMeanings"), QVariant("v. leave behind"));
}

// Arguments use the placeholders named below; each test swaps them for real paths before running.
struct Failure {
    const char *label;
    // OLD, NEW and OUT stand for the fixture's folders, GOOD for a file
    // exported from OLD, BAD for a file of another version.
    QStringList arguments;
    const char *says;
};

class FailingCommand : public CommandLineTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailingCommand, ExitsNonZeroWithAMessage)
{
    addOldWords();
    addNewWords();
    const QString bad = QDir(out.path()).filePath("bad.udf");
    // A file whose header gives format version 7, which the import must name in its refusal.
    writeBytes(bad, "LEXOMANCER-UDF 7\n");
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);
    const QString good = QDir(out.path()).filePath("Lexomancer.udf");
    const QMap<QString, QString> places = {{"OLD", old.folder()}, {"NEW", fresh.folder()},
                                           {"OUT", out.path()}, {"BAD", bad}, {"GOOD", good}};
    QStringList arguments;
    // a is a copy, so the parameter itself is never changed. An argument that starts with a
    // placeholder has that prefix replaced by the path it stands for: "OUT/missing" becomes a
    // folder inside the output folder that does not exist.
    for (QString a : GetParam().arguments) {
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            if (a.startsWith(it.key()))
                a.replace(0, it.key().size(), it.value());
        arguments << a;
    }
    const auto before = dumpWords(fresh);

    const Outcome r = run(arguments);
    EXPECT_EQ(r.code, kExitFailed);
    // Every failure message starts with the program's name.
    EXPECT_TRUE(r.err.startsWith("Lexmigrate: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(GetParam().says)) << r.err.toStdString();
    EXPECT_EQ(dumpWords(fresh), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommand,
    ::testing::Values(
        Failure{"exportFromFolderWithoutDatabase", {"--export", "OUT", "--to", "OUT"},
                "Can not find lexomancer.dll"},
        Failure{"exportToMissingFolder", {"--export", "OLD", "--to", "OUT/missing"},
                "output directory does not exist"},
        Failure{"importMissingFile", {"--import", "OUT/none.udf", "--into", "NEW"}, "cannot be read"},
        Failure{"importFileOfAnotherVersion", {"--import", "BAD", "--into", "NEW"}, "format version 7"},
        Failure{"importIntoFolderWithoutDatabase", {"--import", "GOOD", "--into", "OUT"},
                "Can not find lexomancer.dll"}),
    [](const auto &param) { return std::string(param.param.label); });

// The trigger aborts any update of book in the new database; the import must fail, pass the
// trigger's message on to standard error, and leave every other word as it was too, so no part of
// the import is kept.
TEST_F(CommandLineTest, AFailedImportIsReportedAndChangesNothing)
{
    addOldWords();
    addNewWords();
    fresh.db().exec("CREATE TRIGGER lock BEFORE UPDATE ON Words WHEN NEW.Word = 'book' "
                    "BEGIN SELECT RAISE(ABORT, 'book is locked'); END");
    // Taken after the trigger is created, which adds no rows to Words.
    const auto before = dumpWords(fresh);
    ASSERT_EQ(run({"--export", old.folder(), "--to", out.path()}).code, kExitOk);

    const Outcome r = run({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder()});
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(r.err.contains("book is locked")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("imported")) << r.out.toStdString();
    EXPECT_EQ(dumpWords(fresh), before);
}

} // namespace
} // namespace lex::transfer::test
