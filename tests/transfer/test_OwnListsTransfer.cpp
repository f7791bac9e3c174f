// The learner's own word lists on their way from an old installation to a
// new one: every word of a list goes with it, shown or not, into the same
// list; a list entry only adds; a file naming a list that does not exist
// is refused whole.

#include "TransferFixture.h"
#include "transfer/uTransferCommandLine.h"
#include "transfer/uUserDataCheck.h"
#include "transfer/uUserDataFile.h"

namespace lex::transfer::test {
namespace {

// The own lists a word of the database is in, as "1,3".
QString listsOf(lex::test::TestDb &db, const QString &word)
{
    QStringList in;
    for (int n = 1; n <= kOwnLists; ++n)
        if (db.value(word, QStringLiteral("IsInUserList%1").arg(n)).toBool())
            in << QString::number(n);
    return in.join(QLatin1Char(','));
}

class OwnListsTransferTest : public TransferTest {
protected:
    void SetUp() override
    {
        addOldWords();
        addNewWords();
        // Shown and listed; never shown but listed; a word of the learner's
        // own that the new database lacks.
        old.db().exec("update Words set IsInUserList1 = 1, IsInUserList3 = 1 where Word = 'abandon'");
        old.db().exec("update Words set IsInUserList2 = 1 where Word = 'unseen'");
        old.addWord("my own word", {{"ShowCount", 0}, {"IsInUserList4", true}});
        // The new database's own list entry stays.
        fresh.db().exec("update Words set IsInUserList2 = 1 where Word = 'book'");
    }
};

TEST_F(OwnListsTransferTest, EveryListedWordGoesIntoTheSameListAndNoneLeavesOne)
{
    exportAndLoad();
    EXPECT_EQ(dm.loadedSet().lists.rows,
              (QList<QVariantList>{{QString("abandon"), qint64(1)},
                                   {QString("unseen"), qint64(2)},
                                   {QString("abandon"), qint64(3)},
                                   {QString("my own word"), qint64(4)}}));

    const auto result = dm.ImportUserData(fresh.folder(), TImportOptions{});
    ASSERT_TRUE(result.has_value()) << ui.errors.join("\n").toStdString();
    EXPECT_EQ(result->listed, 4);
    EXPECT_EQ(listsOf(fresh, "abandon"), "1,3");
    EXPECT_EQ(listsOf(fresh, "unseen"), "2");
    EXPECT_EQ(listsOf(fresh, "my own word"), "4");
    EXPECT_EQ(listsOf(fresh, "book"), "2");
    EXPECT_EQ(listsOf(fresh, "zoo"), "");
    // Added for its list, the word of the learner's own is a whole word.
    EXPECT_EQ(newValue("my own word", "Length"), QVariant(qint64(11)));

    // Imported again, the lists are as they were.
    const auto words = dumpWords(fresh);
    const auto again = dm.ImportUserData(fresh.folder(), TImportOptions{});
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->listed, 0);
    EXPECT_EQ(again->added, 0);
    EXPECT_EQ(dumpWords(fresh), words);
}

struct BadList {
    const char *label;
    QVariant list;
    FieldType type;
    const char *says;
};

class RefusedList : public OwnListsTransferTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(RefusedList, RefusesTheWholeFileAndChangesNothing)
{
    TUserData data;
    data.fields = learningFields();
    data.rows = {{QString("book"), QString("A"), qint64(3), QVariant(), QVariant(), QVariant()}};
    data.lists.fields = {{"Word", FieldType::Text}, {"List", GetParam().type}};
    data.lists.rows = {{QString("book"), qint64(1)}, {QString("zoo"), GetParam().list}};
    const QString file = QDir(out.path()).filePath("chosen.udf");
    writeUserDataFile(file, data);
    const auto before = dumpWords(fresh);

    EXPECT_FALSE(dm.LoadUserData(file));
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains(GetParam().says)) << ui.errors[0].toStdString();
    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), TImportOptions{}).has_value());
    EXPECT_EQ(dumpWords(fresh), before);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedList,
    ::testing::Values(BadList{"none", qint64(0), FieldType::Integer, "row 2 (\"zoo\") of its Lists section: the list is 0"},
                      BadList{"fifth", qint64(5), FieldType::Integer, "the list is 5, where it must be a whole number from 1 to 4"},
                      BadList{"empty", QVariant(), FieldType::Integer, "the list is empty"},
                      BadList{"asText", QString("2"), FieldType::Text, "field List holds text"}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(OwnListsTransferTest, TheCommandLineSaysHowManyListEntriesWereCarried)
{
    QString text, problems;
    QTextStream o(&text), e(&problems);
    ASSERT_EQ(runCommandLine({"--export", old.folder(), "--to", out.path()}, o, e), kExitOk) << problems.toStdString();
    EXPECT_TRUE(text.contains("0 showings and 4 list entries.")) << text.toStdString();
    ASSERT_EQ(runCommandLine({"--import", QDir(out.path()).filePath("Lexomancer.udf"), "--into", fresh.folder(),
                              "--fields", "none"},
                             o, e),
              kExitOk)
        << problems.toStdString();
    EXPECT_TRUE(text.contains("4 list entries carried")) << text.toStdString();
    EXPECT_EQ(listsOf(fresh, "unseen"), "2");
}

} // namespace
} // namespace lex::transfer::test
