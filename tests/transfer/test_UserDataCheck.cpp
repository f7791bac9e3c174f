// A user data file holding values Lexomancer never writes is refused whole,
// naming the row, and nothing of it reaches a word database.

#include "TransferFixture.h"
#include "transfer/uUserDataCheck.h"

namespace lex::transfer::test {
namespace {

// All five flags of TImportOptions are switched on, so a refused file is shown to write nothing
// even with every import option allowed.
const TImportOptions kAll{true, true, true, true, true};

// A user data file of the six fields, with the types given for any of
// them, and the rows given as JSON arrays.
QByteArray udf(const QList<QByteArray> &rows, const QMap<QString, QString> &types = {})
{
    // The header lists the fields in the order learningFields() gives them. Each field's type
    // comes from its own FieldType (Integer gives "integer", anything else "text"), unless `types`
    // names it. For example, {{"ShowCount", "text"}} declares only that field as text.
    QStringList fields;
    for (const TUserDataField &f : learningFields()) {
        const QString type = types.value(
            f.name, f.type == FieldType::Integer ? QStringLiteral("integer") : QStringLiteral("text"));
        fields << QStringLiteral("{\"name\":\"%1\",\"type\":\"%2\"}").arg(f.name, type);
    }
    // The header always announces exactly as many rows as are given. This keeps every file built
    // here whole in its structure, so a refusal can only come from the values. Rows are copied as
    // given, one per line, so a test can hold values the writer itself would never produce.
    QByteArray out = "LEXOMANCER-UDF 1\n{\"fields\":[" + fields.join(',').toUtf8() +
                     "],\"rows\":" + QByteArray::number(rows.size()) + "}\n";
    for (const QByteArray &row : rows)
        out += row + '\n';
    return out;
}

// A row that passes the check: word, level "A", show count 5, then three texts. Placed first in
// each refused file, it makes the bad row "row 2".
const QByteArray kGoodRow = R"(["abandon","A",5,"v. give up","v. 放弃","a + band"])";

class UserDataCheckTest : public TransferTest {
protected:
    // Writes into the fixture's output folder, under chosen.udf unless another name is given. The
    // path is returned so the error message can be checked for it.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("chosen.udf"))
    {
        const QString file = QDir(out.path()).filePath(name);
        writeBytes(file, bytes);
        return file;
    }
};

// `says` is a part that the single error message must contain.
struct BadRow {
    const char *label;
    QByteArray row;
    const char *says;
};

class RefusedRow : public UserDataCheckTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(RefusedRow, RefusesTheWholeFileNamingTheRowAndWritesNothing)
{
    // A good file is loaded first. That way the refused load below must also drop a set that was
    // loaded earlier, not just fail to add a new one.
    addNewWords();
    const auto before = dumpWords(fresh);
    ASSERT_TRUE(dm.LoadUserData(write(udf({kGoodRow}), "good.udf")));
    const QString file = write(udf({kGoodRow, GetParam().row}));

    EXPECT_FALSE(dm.LoadUserData(file));
    EXPECT_FALSE(dm.hasLoadedSet()); // not even the file loaded before
    ASSERT_EQ(ui.errors.size(), 1);
    const std::string message = ui.errors[0].toStdString();
    EXPECT_TRUE(ui.errors[0].contains(QDir::toNativeSeparators(file))) << message;
    // Row 2 is the bad row, because kGoodRow comes before it.
    EXPECT_TRUE(ui.errors[0].contains("row 2")) << message;
    EXPECT_TRUE(ui.errors[0].contains(GetParam().says)) << message;

    // With no set loaded, the import returns no value and only warns. The words dump then shows
    // that the new database was not touched.
    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), kAll).has_value());
    EXPECT_EQ(ui.warnings, QStringList{"Please load user data file first!"});
    EXPECT_EQ(dumpWords(fresh), before);
}

// Edges: show count 1000000 is accepted in kEdgeRows, but 1000001 is refused. 9223372036854775807
// is the largest qint64. A word of 256 characters is too long. Levels other than "A" and "C" are
// refused here, and kEdgeRows shows that an empty or null level is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRow,
    ::testing::Values(
        BadRow{"levelOfSql", R"(["book","'; drop table Words; --",3,null,null,null])",
               "learning level"},
        BadRow{"levelInSmallLetters", R"(["book","a",3,null,null,null])", "learning level"},
        BadRow{"levelOfTwoLetters", R"(["book","AB",3,null,null,null])", "learning level"},
        BadRow{"levelOtherLetter", R"(["book","D",3,null,null,null])", "learning level"},
        BadRow{"allNull", R"([null,null,null,null,null,null])", "word is empty"},
        BadRow{"countNull", R"(["book","A",null,null,null,null])", "show count is empty"},
        BadRow{"countNegative", R"(["book","A",-7,null,null,null])", "show count is -7"},
        BadRow{"countAboveMillion", R"(["book","A",1000001,null,null,null])", "show count"},
        BadRow{"countLargest", R"(["book","A",9223372036854775807,null,null,null])", "show count"},
        BadRow{"wordEmpty", R"(["","A",3,null,null,null])", "word is empty"},
        BadRow{"wordOfBlanks", R"(["   ","A",3,null,null,null])", "blank"},
        BadRow{"wordWithBlankBefore", R"([" book","A",3,null,null,null])", "blank"},
        BadRow{"wordWithLineBreak", R"(["book\nshelf","A",3,null,null,null])", "does not print"},
        BadRow{"wordWithCarriageReturn", R"(["book\r","A",3,null,null,null])", "does not print"},
        BadRow{"wordWithTab", R"(["book\tshelf","A",3,null,null,null])", "does not print"},
        BadRow{"wordWithBell", R"(["\u0007book","A",3,null,null,null])", "does not print"},
        BadRow{"wordWithZeroWidthSpace", R"(["bo\u200bok","A",3,null,null,null])",
               "does not print"},
        BadRow{"wordWithLineSeparator", R"(["book\u2028","A",3,null,null,null])", "does not print"},
        BadRow{"wordTooLong", "[\"" + QByteArray(256, 'a') + "\",\"A\",3,null,null,null]",
               "longer than 255"}),
    [](const auto &param) { return std::string(param.param.label); });

// `field` and `type` override one field's declared type in the header. `row` gives a value that
// fits the wrong type.
struct BadField {
    const char *label;
    const char *field, *type;
    QByteArray row;
};

class RefusedFieldType : public UserDataCheckTest, public ::testing::WithParamInterface<BadField> {};

// The refusal comes from the header's declared type, before any row value is looked at, so the
// message names the field rather than a row.
TEST_P(RefusedFieldType, RefusesTheFileNamingTheField)
{
    addNewWords();
    const auto before = dumpWords(fresh);
    const QString file = write(udf({GetParam().row}, {{GetParam().field, GetParam().type}}));

    EXPECT_FALSE(dm.LoadUserData(file));
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains(GetParam().field)) << ui.errors[0].toStdString();
    EXPECT_FALSE(dm.ImportUserData(fresh.folder(), kAll).has_value());
    EXPECT_EQ(dumpWords(fresh), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedFieldType,
    ::testing::Values(
        BadField{"countAsText", "ShowCount", "text", R"(["book","A","lots",null,null,null])"},
        BadField{"wordAsNumber", "Word", "integer", R"([42,"A",3,null,null,null])"},
        BadField{"levelAsNumber", "LearnLevel", "integer", R"(["book",1,3,null,null,null])"},
        BadField{"tipAsNumber", "MemoryHelp", "integer", R"(["book","A",3,null,null,7])"}),
    [](const auto &param) { return std::string(param.param.label); });

// The values Lexomancer writes, at the edges of what is allowed.
const QList<QByteArray> kEdgeRows = {
    R"(["o'clock","",0,"adv. of the clock","",null])",
    R"(["ice cream",null,1000000,null,null,"cold\nsweet\ttasty"])",
    R"(["naïve𝄞","C",1,null,null,null])",
};

// Line breaks and tabs are accepted in the last text field, although words are refused for them. A
// show count of 0, an empty level, an apostrophe, and letters beyond the basic plane are all
// carried through unchanged.
TEST_F(UserDataCheckTest, TheValuesLexomancerWritesAreImported)
{
    addNewWords();
    ASSERT_TRUE(dm.LoadUserData(write(udf(kEdgeRows)))) << ui.errors.join("\n").toStdString();
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), kAll).has_value()) << ui.errors.join("\n").toStdString();
    EXPECT_EQ(newValue("o'clock", "LearnLevel"), QVariant(QString("")));
    EXPECT_EQ(newValue("o'clock", "ShowCount"), QVariant(qint64(0)));
    EXPECT_EQ(newValue("ice cream", "ShowCount"), QVariant(qint64(1000000)));
    EXPECT_EQ(newValue("ice cream", "MemoryHelp"), QVariant("cold\nsweet\ttasty"));
    EXPECT_EQ(newValue("naïve𝄞", "LearnLevel"), QVariant("C"));
}

// The byte order mark comes before the marker line. With default TImportOptions, the level and the
// show count are still imported.
TEST_F(UserDataCheckTest, AByteOrderMarkAtTheStartIsAccepted)
{
    addNewWords();
    ASSERT_TRUE(dm.LoadUserData(write("\xEF\xBB\xBF" + udf({kGoodRow}))))
        << ui.errors.join("\n").toStdString();
    ASSERT_TRUE(dm.ImportUserData(fresh.folder(), TImportOptions{}).has_value());
    EXPECT_EQ(newValue("abandon", "LearnLevel"), QVariant("A"));
    EXPECT_EQ(newValue("abandon", "ShowCount"), QVariant(qint64(5)));
}

// The check also runs on export. An old database holding level "x" cannot be opened for export,
// and the one error names the word in quotes.
TEST_F(UserDataCheckTest, AnOldDatabaseHoldingAValueLexomancerNeverWritesIsNotExported)
{
    addOldWords();
    old.addWord("junk", {{"LearnLevel", "x"}, {"ShowCount", 2}});

    EXPECT_FALSE(dm.OpenOldDatabase(old.folder()));
    EXPECT_FALSE(dm.hasExportSet());
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains("\"junk\"")) << ui.errors[0].toStdString();
    EXPECT_TRUE(ui.errors[0].contains("learning level")) << ui.errors[0].toStdString();
}

} // namespace
} // namespace lex::transfer::test
