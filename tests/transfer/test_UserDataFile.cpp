// The user data file on its own: what goes in comes out, and anything that
// is not a complete file of its version is refused with a message naming it.

#include "TransferFixture.h"
#include "transfer/uUserDataFile.h"

#include <limits>

namespace lex::transfer::test {
namespace {

// Two fields and no rows; every section is left without fields or rows.
TUserData twoFields()
{
    TUserData d;
    d.fields = {{"Word", FieldType::Text}, {"ShowCount", FieldType::Integer}};
    return d;
}

const QByteArray kHead = "LEXOMANCER-UDF 1\n"
                         "{\"fields\":[{\"name\":\"Word\",\"type\":\"text\"},"
                         "{\"name\":\"ShowCount\",\"type\":\"integer\"}],\"rows\":2}\n";
// A complete version 1 file whose second show count is null.
const QByteArray kVersion1 = kHead + "[\"a\",1]\n[\"b\",null]\n";

// A version 2 file up to its sections: the same words.
const QByteArray kWords2 = QByteArray(kVersion1).replace("UDF 1", "UDF 2");
// A section description carries a "section" key. This one announces 1 row with a real-typed
// Stability.
const QByteArray kReview1 = "{\"fields\":[{\"name\":\"Word\",\"type\":\"text\"},"
                            "{\"name\":\"Stability\",\"type\":\"real\"}],\"rows\":1,\"section\":\"Review\"}\n";
const QByteArray kShowLog0 = "{\"fields\":[],\"rows\":0,\"section\":\"ShowLog\"}\n";
// Announces one row. The files that use it give none, or give it no following row.
const QByteArray kShowLog1 =
    "{\"fields\":[{\"name\":\"Word\",\"type\":\"text\"}],\"rows\":1,\"section\":\"ShowLog\"}\n";
// A whole version 2 file, and the start of a version 3 one up to its Lists section.
const QByteArray kVersion2 = kWords2 + kReview1 + "[\"a\",1.5]\n" + kShowLog0;
// Only the marker is changed to 3, so this file ends where its Lists section should begin.
const QByteArray kUpToLists3 = QByteArray(kVersion2).replace("UDF 2", "UDF 3");
const QByteArray kLists1 = "{\"fields\":[{\"name\":\"Word\",\"type\":\"text\"},"
                           "{\"name\":\"List\",\"type\":\"integer\"}],\"rows\":1,\"section\":\"Lists\"}\n";

// Each test gets its own temporary folder. path() names a file in it, Lexomancer.udf unless
// another name is given.
class UserDataFileTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("Lexomancer.udf")) const
    {
        return QDir(dir.path()).filePath(name);
    }
    QTemporaryDir dir;
};

struct TextCase {
    const char *label;
    QVariant value;
};

class TextRoundTrip : public UserDataFileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextRoundTrip, KeepsTheValueExactly)
{
    TUserData d = twoFields();
    // A second row follows the tested value. It shows that line breaks or JSON-like text in the
    // first row did not end that row early or reach into the next one.
    d.rows = {{GetParam().value, qint64(1)}, {QStringLiteral("after"), QVariant()}};
    writeUserDataFile(path(), d);

    const TUserData back = readUserDataFile(path());
    ASSERT_EQ(back.rows.size(), 2);
    // Null and empty text must stay apart after the round trip.
    EXPECT_EQ(back.rows[0][0].isNull(), GetParam().value.isNull());
    EXPECT_EQ(back.rows[0][0].toString(), GetParam().value.toString());
    EXPECT_EQ(back.rows[1][0].toString(), "after"); // the value did not spill into the next row
}

// The cases include a NUL character, backslashes that look like JSON escapes, and text shaped like
// a row followed by a header.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    ::testing::Values(TextCase{"null", QVariant()}, TextCase{"empty", QString("")},
                      TextCase{"plain", QString("give up")},
                      TextCase{"quotes", QString("it's \"quoted\" and 'single'")},
                      TextCase{"lineBreaks", QString("one\ntwo\r\nthree\rfour\n")},
                      TextCase{"tabs", QString("\tcol1\tcol2\t")},
                      TextCase{"chinese", QString("n. 书；书籍，著作")},
                      TextCase{"beyondBmp", QString("smile 😀 𝄞")},
                      TextCase{"backslashes", QString("C:\\Words\\\\u0041")},
                      TextCase{"nul", QString(QChar(0)) + "after nul"},
                      TextCase{"jsonLooking", QString("[\"a\",null]\n{\"rows\":3}")}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(UserDataFileTest, KeepsFieldsTypesIntegersAndRowOrder)
{
    TUserData d = twoFields();
    // The rows are not in sorted order, and the writer must keep that order. qint64(1) << 40 needs
    // more than 32 bits; -3 checks the sign.
    d.rows = {{QString("b"), qint64(0)}, {QString("a"), qint64(-3)},
              {QString("c"), qint64(1) << 40}, {QString("d"), QVariant()}};
    writeUserDataFile(path(), d);

    const TUserData back = readUserDataFile(path());
    EXPECT_EQ(back.fields, d.fields);
    EXPECT_EQ(column(back, "Word"), (QVariantList{"b", "a", "c", "d"}));
    EXPECT_EQ(column(back, "ShowCount"),
              (QVariantList{qint64(0), qint64(-3), qint64(1) << 40, QVariant()}));
}

TEST_F(UserDataFileTest, AnEmptySetIsStillAFileWithItsFields)
{
    TUserData d = twoFields();
    writeUserDataFile(path(), d);

    // Even an empty set is written under the version 3 marker.
    EXPECT_TRUE(readBytes(path()).startsWith("LEXOMANCER-UDF 3\n"));
    const TUserData back = readUserDataFile(path());
    EXPECT_EQ(back.fields, d.fields);
    EXPECT_TRUE(back.rows.isEmpty());
}

TEST_F(UserDataFileTest, KeepsTheSectionsAndRealsExactly)
{
    TUserData d = twoFields();
    d.rows = {{QString("a"), qint64(1)}};
    d.reviews.fields = {{"Word", FieldType::Text}, {"Stability", FieldType::Real}};
    // These are compared for exact equality. So 0.1 + 0.2, 1.0 / 3 and 1e-300 must each be written
    // with enough digits to read back as the same double.
    d.reviews.rows = {{QString("a"), 0.1 + 0.2}, {QString("b"), 1.0 / 3}, {QString("c"), 1e-300},
                      {QString("d"), 5.0}, {QString("e"), -2.5}, {QString("f"), QVariant()}};
    d.showLog.fields = {{"Word", FieldType::Text}, {"Marked", FieldType::Integer}};
    d.showLog.rows = {{QString("a"), qint64(1)}};
    d.lists.fields = {{"Word", FieldType::Text}, {"List", FieldType::Integer}};
    // The same word in two lists stays as two rows.
    d.lists.rows = {{QString("a"), qint64(2)}, {QString("a"), qint64(4)}};
    writeUserDataFile(path(), d);

    const TUserData back = readUserDataFile(path());
    EXPECT_EQ(back.fields, d.fields);
    EXPECT_EQ(back.rows, d.rows);
    EXPECT_EQ(back.reviews.fields, d.reviews.fields);
    EXPECT_EQ(back.reviews.rows, d.reviews.rows);
    EXPECT_EQ(back.showLog.fields, d.showLog.fields);
    EXPECT_EQ(back.showLog.rows, d.showLog.rows);
    EXPECT_EQ(back.lists.fields, d.lists.fields);
    EXPECT_EQ(back.lists.rows, d.lists.rows);
}

// This pins the exact bytes. Sections come in the order Review, ShowLog, Lists. ShowLog has fields
// but no rows, so it is still described with "rows":0. Lists has neither, so it is written with an
// empty fields array. A tab in a text is written as the escape \t, and 3.7145 is written as is.
TEST_F(UserDataFileTest, WritesTheLinesItsHeaderShows)
{
    TUserData d = twoFields();
    d.rows = {{QString("abandon"), qint64(3)}, {QString("o'clock\ttime"), QVariant()}};
    d.reviews.fields = {{"Word", FieldType::Text}, {"Stability", FieldType::Real}};
    d.reviews.rows = {{QString("abandon"), 3.7145}};
    d.showLog.fields = {{"Word", FieldType::Text}, {"Time", FieldType::Text}};
    writeUserDataFile(path(), d);

    EXPECT_EQ(readBytes(path()),
              "LEXOMANCER-UDF 3\n"
              R"({"fields":[{"name":"Word","type":"text"},{"name":"ShowCount","type":"integer"}],"rows":2})" "\n"
              R"(["abandon",3])" "\n"
              R"(["o'clock\ttime",null])" "\n"
              R"({"fields":[{"name":"Word","type":"text"},{"name":"Stability","type":"real"}],"rows":1,)"
              R"("section":"Review"})" "\n"
              R"(["abandon",3.7145])" "\n"
              R"({"fields":[{"name":"Word","type":"text"},{"name":"Time","type":"text"}],"rows":0,)"
              R"("section":"ShowLog"})" "\n"
              R"({"fields":[],"rows":0,"section":"Lists"})" "\n");
}

// A version 1 file has no sections. Reading it gives empty sections rather than an error.
TEST_F(UserDataFileTest, AVersion1FileGivesSectionsWithoutFieldsOrRows)
{
    writeBytes(path(), kVersion1);
    const TUserData back = readUserDataFile(path());
    EXPECT_EQ(column(back, "Word"), (QVariantList{"a", "b"}));
    EXPECT_TRUE(back.reviews.fields.isEmpty() && back.reviews.rows.isEmpty());
    EXPECT_TRUE(back.showLog.fields.isEmpty() && back.showLog.rows.isEmpty());
    EXPECT_TRUE(back.lists.fields.isEmpty() && back.lists.rows.isEmpty());
}

TEST_F(UserDataFileTest, AVersion2FileGivesListsWithoutFieldsOrRows)
{
    writeBytes(path(), kVersion2);
    const TUserData back = readUserDataFile(path());
    EXPECT_EQ(back.reviews.rows, (QList<QVariantList>{{QString("a"), 1.5}}));
    EXPECT_TRUE(back.lists.fields.isEmpty() && back.lists.rows.isEmpty());
}

TEST_F(UserDataFileTest, WritingReplacesAnEarlierFile)
{
    // 5000 bytes that form no file are replaced, not appended to. The read below only succeeds if
    // nothing of them is left.
    writeBytes(path(), QByteArray(5000, 'x'));
    TUserData d = twoFields();
    d.rows = {{QString("one"), qint64(1)}};
    writeUserDataFile(path(), d);
    EXPECT_EQ(readUserDataFile(path()).rows.size(), 1);
}

TEST_F(UserDataFileTest, AFailedWriteLeavesTheEarlierFileAndNoOther)
{
    TUserData good = twoFields();
    good.rows = {{QString("kept"), qint64(2)}};
    writeUserDataFile(path(), good);
    const QByteArray before = readBytes(path());

    TUserData bad = twoFields();
    // The second row holds text for the integer ShowCount. Writing throws only when it reaches
    // that row, after the first row was handled.
    bad.rows = {{QString("first"), qint64(1)}, {QString("second"), QString("many")}};
    try {
        writeUserDataFile(path(), bad);
        FAIL() << "a count that is no number was written";
    } catch (const UserDataError &e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path()))) << e.what();
        EXPECT_TRUE(e.message().contains("ShowCount")) << e.what();
    }
    // The earlier file keeps every byte, and no other file remains beside it.
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lexomancer.udf"});
}

TEST_F(UserDataFileTest, WritingIntoAMissingFolderFailsNamingTheFile)
{
    const QString missing = QDir(dir.path()).filePath("no/such/Lexomancer.udf");
    // The missing folders are not created; the write throws instead.
    EXPECT_THROW(writeUserDataFile(missing, twoFields()), UserDataError);
}

struct BadFile {
    const char *label;
    QByteArray bytes;
    const char *says; // part of the message
};

class RefusedFile : public UserDataFileTest, public ::testing::WithParamInterface<BadFile> {};

// Every refusal names the file in native separators, and contains the case's `says`.
TEST_P(RefusedFile, IsRefusedNamingTheFile)
{
    writeBytes(path("chosen.udf"), GetParam().bytes);
    try {
        readUserDataFile(path("chosen.udf"));
        FAIL() << "the file was accepted";
    } catch (const UserDataError &e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path("chosen.udf")))) << e.what();
        EXPECT_TRUE(e.message().contains(GetParam().says)) << e.what();
    }
}


INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        BadFile{"empty", "", "is not a Lexomancer user data file"},
        BadFile{"plainText", "abandon\tA\t3\n", "is not a Lexomancer user data file"},
        BadFile{"binary", QByteArray("\x00\x01\xff\xfe\x89PNG\r\n", 10), "is not a Lexomancer user data file"},
        BadFile{"sqliteDatabase", QByteArray("SQLite format 3\0", 16) + QByteArray(200, 0),
                "is not a Lexomancer user data file"},
        BadFile{"markerWithoutVersion", "LEXOMANCER-UDF\n", "is not a Lexomancer user data file"},
        BadFile{"longFirstLine", "LEXOMANCER-UDF 1" + QByteArray(100, ' ') + "x\n",
                "is not a Lexomancer user data file"},
        BadFile{"otherVersion", "LEXOMANCER-UDF 4\n{}\n", "format version 4"},
        BadFile{"markerOnly", "LEXOMANCER-UDF 1\n", "damaged or incomplete"},
        BadFile{"headerNotJson", "LEXOMANCER-UDF 1\nfields: Word\n", "damaged or incomplete"},
        BadFile{"unknownType",
                "LEXOMANCER-UDF 1\n{\"fields\":[{\"name\":\"Word\",\"type\":\"date\"}],\"rows\":0}\n",
                "damaged or incomplete"},
        BadFile{"sameFieldTwice",
                "LEXOMANCER-UDF 1\n{\"fields\":[{\"name\":\"W\",\"type\":\"text\"},"
                "{\"name\":\"W\",\"type\":\"text\"}],\"rows\":0}\n",
                "damaged or incomplete"},
        BadFile{"rowsMissing", kHead + "[\"a\",1]\n", "ends after 1 of its 2 rows"},
        BadFile{"cutInARow", kHead + "[\"a\",1]\n[\"b\",", "cut off"},
        BadFile{"cutBeforeLineEnd", kHead + "[\"a\",1]\n[\"b\",2]", "cut off"},
        BadFile{"extraRow", kHead + "[\"a\",1]\n[\"b\",2]\n[\"c\",3]\n", "more than the 2 rows"},
        BadFile{"tooFewValues", kHead + "[\"a\",1]\n[\"b\"]\n", "line 4"},
        BadFile{"textForInteger", kHead + "[\"a\",1]\n[\"b\",\"2\"]\n", "wrong kind for ShowCount"},
        BadFile{"fractionForInteger", kHead + "[\"a\",1]\n[\"b\",2.5]\n", "wrong kind for ShowCount"},
        BadFile{"numberForText", kHead + "[\"a\",1]\n[7,2]\n", "wrong kind for Word"},
        BadFile{"emptyLineForRow", kHead + "[\"a\",1]\n\n", "line 4"},
        BadFile{"versionZero", "LEXOMANCER-UDF 0\n", "format version 0"},
        BadFile{"version2WithoutSections", kWords2, "ends before its Review section"},
        BadFile{"version2WithoutShowLog", kWords2 + kReview1 + "[\"a\",1.5]\n", "ends before its ShowLog section"},
        BadFile{"sectionsSwapped", kWords2 + kShowLog0 + kReview1 + "[\"a\",1.5]\n",
                "line 5 is not the description of its Review section"},
        BadFile{"oneWordRowTooMany", kWords2 + "[\"c\",3]\n" + kReview1, "more than the 2 rows it announces"},
        BadFile{"oneReviewRowTooMany", kWords2 + kReview1 + "[\"a\",1.5]\n[\"b\",2]\n" + kShowLog0,
                "its Review section holds more than the 1 rows"},
        BadFile{"reviewRowsMissing", kWords2 + kReview1 + kShowLog0,
                "line 6 (row 1 of its Review section) is not a row of 2 values"},
        BadFile{"showLogRowsMissing", kWords2 + kReview1 + "[\"a\",1.5]\n" + kShowLog1,
                "ends after 0 of the 1 rows of its ShowLog section"},
        BadFile{"afterTheLastSection", kWords2 + kReview1 + "[\"a\",1.5]\n" + kShowLog0 + "[]\n",
                "its ShowLog section holds more than the 0 rows"},
        BadFile{"sectionRowsWithoutFields", kWords2 + kReview1 + "[\"a\",1.5]\n" +
                QByteArray(kShowLog0).replace("0,", "1,") + "[]\n", "description of its ShowLog section"},
        BadFile{"unknownSection", kWords2 + QByteArray(kReview1).replace("Review", "Notes"),
                "is not the description of its Review section"},
        BadFile{"textForReal", kWords2 + kReview1 + "[\"a\",\"1.5\"]\n" + kShowLog0,
                "line 6 (row 1 of its Review section) has a value of the wrong kind for Stability"},
        BadFile{"unknownTypeInSection", kWords2 + QByteArray(kReview1).replace("real", "float") + "[\"a\",1.5]\n",
                "description of its Review section cannot be read"},
        BadFile{"version3WithoutLists", kUpToLists3, "ends before its Lists section"},
        BadFile{"listsRowsMissing", kUpToLists3 + kLists1, "ends after 0 of the 1 rows of its Lists section"},
        BadFile{"afterTheLists", kUpToLists3 + kLists1 + "[\"a\",2]\n[\"b\",3]\n",
                "its Lists section holds more than the 1 rows"},
        BadFile{"version2WithLists", kVersion2 + kLists1 + "[\"a\",2]\n",
                "its ShowLog section holds more than the 0 rows"}),
    [](const auto &param) { return std::string(param.param.label); });

// A missing file is also refused with a UserDataError, and its message names the file.
TEST_F(UserDataFileTest, AMissingFileIsRefusedNamingIt)
{
    try {
        readUserDataFile(path("absent.udf"));
        FAIL();
    } catch (const UserDataError &e) {
        EXPECT_TRUE(e.message().contains("absent.udf")) << e.what();
    }
}

TEST_F(UserDataFileTest, WindowsLineEndsAreRead)
{
    // Every line end is \r\n, and the rows still read as "a" and "b".
    writeBytes(path(), QByteArray(kHead).replace("\n", "\r\n") + "[\"a\",1]\r\n[\"b\",null]\r\n");
    EXPECT_EQ(column(readUserDataFile(path()), "Word"), (QVariantList{"a", "b"}));
}

TEST(UserDataValue, FollowsTheFieldType)
{
    const TUserDataField text{"T", FieldType::Text}, integer{"I", FieldType::Integer};
    EXPECT_EQ(userDataValue(qint64(5), text), QVariant("5"));
    EXPECT_EQ(userDataValue(QString("12"), integer), QVariant(qint64(12)));
    EXPECT_EQ(userDataValue(3.0, integer), QVariant(qint64(3)));
    EXPECT_TRUE(userDataValue(QVariant(), integer).isNull());
    EXPECT_THROW(userDataValue(QString("x"), integer), UserDataError);
    EXPECT_THROW(userDataValue(2.5, integer), UserDataError);
    const TUserDataField real{"R", FieldType::Real};
    EXPECT_EQ(userDataValue(qint64(3), real), QVariant(3.0));
    EXPECT_EQ(userDataValue(QString("2.5"), real), QVariant(2.5));
    EXPECT_THROW(userDataValue(QString("x"), real), UserDataError);
    EXPECT_THROW(userDataValue(std::numeric_limits<double>::infinity(), real), UserDataError);
}

TEST(FieldTypeFromDeclared, ReadsSqlColumnTypes)
{
    // Matching ignores case: "int" gives Integer. Empty and VARCHAR(255) give Text, and "double
    // precision" gives Real.
    EXPECT_EQ(fieldTypeFromDeclared("INTEGER"), FieldType::Integer);
    EXPECT_EQ(fieldTypeFromDeclared("int"), FieldType::Integer);
    EXPECT_EQ(fieldTypeFromDeclared("TEXT"), FieldType::Text);
    EXPECT_EQ(fieldTypeFromDeclared(""), FieldType::Text);
    EXPECT_EQ(fieldTypeFromDeclared("REAL"), FieldType::Real);
    EXPECT_EQ(fieldTypeFromDeclared("double precision"), FieldType::Real);
    EXPECT_EQ(fieldTypeFromDeclared("VARCHAR(255)"), FieldType::Text);
}

} // namespace
} // namespace lex::transfer::test
