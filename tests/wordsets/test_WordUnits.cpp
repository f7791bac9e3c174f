// Units of the word panel's menu.

#include "wordsets/uWordUnits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Checks reading units from the [WordUnit] section of an INI file and turning a unit's range into
// a condition. ReadWordUnits keeps the file's key order with each range as the value, and a
// missing file gives no units. unitCaptions pads a caption with leading blanks to the first
// caption's length, so Unit 1 after Unit 10 becomes " Unit 1".
TEST(WordUnits, ReadInFileOrderWithCaptionsPaddedToTheFirstName)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("WordUnit.Ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[WordUnit]\nUnit 10=m-z\nUnit 1=abandon-abstract\n");
    f.close();
    const TWordUnits units = ReadWordUnits(path);
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[1].second, "abandon-abstract");
    EXPECT_EQ(unitCaptions(units), (QStringList{"Unit 10", " Unit 1"}));
    EXPECT_EQ(unitCaptions({{"Unit 1", ""}, {"Unit 10", ""}}), (QStringList{"Unit 1", "Unit 10"}));
    EXPECT_TRUE(ReadWordUnits(QDir(dir.path()).filePath("missing.ini")).isEmpty());
}

// The two ends of a from-to range bound Word, quotes are doubled and trailing blanks dropped; with
// no dash the lower end is empty and the upper end is the first twelve letters, and an empty base
// gives no leading and.
TEST(WordUnits, ConditionTexts)
{
    struct Case {
        const char *base, *value, *order, *condition;
    };
    for (const Case &c :
         {Case{"1 = 1  and IsInCET_4=True ", "abandon-abstract", "order by word",
               "1 = 1  and IsInCET_4=True  and  'abandon'<= Word  and  Word <= 'abstract'order by word"},
          Case{"", "a-b", "", "'a'<= Word  and  Word <= 'b'"},
          Case{"1=1", "abcdefghijklmnopq", "", "1=1 and  ''<= Word  and  Word <= 'abcdefghijkl'"},
          Case{"1=1", "o'c-o'd  ", "", "1=1 and  'o''c'<= Word  and  Word <= 'o''d'"}})
        EXPECT_EQ(unitCondition(c.base, c.value, c.order), QString(c.condition)) << c.value;
}

} // namespace
