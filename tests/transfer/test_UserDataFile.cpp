// The user data file on its own: what goes in comes out, and anything that
// is not a complete file of this version is refused with a message naming it.

#include "TransferFixture.h"
#include "transfer/uUserDataFile.h"

namespace lex::transfer::test {
namespace {

TUserData twoFields()
{
    TUserData d;
    d.fields = {{"Word", FieldType::Text}, {"ShowCount", FieldType::Integer}};
    return d;
}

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
    d.rows = {{GetParam().value, qint64(1)}, {QStringLiteral("after"), QVariant()}};
    writeUserDataFile(path(), d);

    const TUserData back = readUserDataFile(path());
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_EQ(back.rows[0][0].isNull(), GetParam().value.isNull());
    EXPECT_EQ(back.rows[0][0].toString(), GetParam().value.toString());
    EXPECT_EQ(back.rows[1][0].toString(), "after"); // the value did not spill into the next row
}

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

    EXPECT_TRUE(readBytes(path()).startsWith("LEXOMANCER-UDF 1\n"));
    const TUserData back = readUserDataFile(path());
    EXPECT_EQ(back.fields, d.fields);
    EXPECT_TRUE(back.rows.isEmpty());
}

TEST_F(UserDataFileTest, WritingReplacesAnEarlierFile)
{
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
    bad.rows = {{QString("first"), qint64(1)}, {QString("second"), QString("many")}};
    try {
        writeUserDataFile(path(), bad);
        FAIL() << "a count that is no number was written";
    } catch (const UserDataError &e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path()))) << e.what();
        EXPECT_TRUE(e.message().contains("ShowCount")) << e.what();
    }
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lexomancer.udf"});
}

TEST_F(UserDataFileTest, WritingIntoAMissingFolderFailsNamingTheFile)
{
    const QString missing = QDir(dir.path()).filePath("no/such/Lexomancer.udf");
    EXPECT_THROW(writeUserDataFile(missing, twoFields()), UserDataError);
}

struct BadFile {
    const char *label;
    QByteArray bytes;
    const char *says; // part of the message
};

class RefusedFile : public UserDataFileTest, public ::testing::WithParamInterface<BadFile> {};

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

const QByteArray kHead = "LEXOMANCER-UDF 1\n"
                         "{\"fields\":[{\"name\":\"Word\",\"type\":\"text\"},"
                         "{\"name\":\"ShowCount\",\"type\":\"integer\"}],\"rows\":2}\n";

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
        BadFile{"otherVersion", "LEXOMANCER-UDF 2\n{}\n", "format version 2"},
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
        BadFile{"emptyLineForRow", kHead + "[\"a\",1]\n\n", "line 4"}),
    [](const auto &param) { return std::string(param.param.label); });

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
}

TEST(FieldTypeFromDeclared, ReadsSqlColumnTypes)
{
    EXPECT_EQ(fieldTypeFromDeclared("INTEGER"), FieldType::Integer);
    EXPECT_EQ(fieldTypeFromDeclared("int"), FieldType::Integer);
    EXPECT_EQ(fieldTypeFromDeclared("TEXT"), FieldType::Text);
    EXPECT_EQ(fieldTypeFromDeclared(""), FieldType::Text);
}

} // namespace
} // namespace lex::transfer::test
