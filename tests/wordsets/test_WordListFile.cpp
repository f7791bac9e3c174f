// Word list lines and files.

#include "uWordListFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

TEST(WordListLine, SplitsWordAndMeaning)
{
    struct Case {
        QString line;
        bool accepted;
        QString word, meaning;
    };
    const QString w65(65, QLatin1Char('w'));
    const QString w63(63, QLatin1Char('w'));
    const Case cases[] = {
        {"abandon|to leave", true, "abandon", "to leave"},
        {"abandon to leave", true, "abandon", "to leave"},
        {"abandon - to leave", true, "abandon", "to leave"},
        {"abandon: to leave", true, "abandon:", "to leave"},
        {"give up|to stop", true, "give up", "to stop"},
        {"abandon", true, "abandon", ""},
        {"x", false, "", ""},
        {"", false, "", ""},
        {w65 + "|too long", false, "", ""},
        {w63 + "|just fits", true, w63, "just fits"},
        // the bar must stand within the first 64 characters
        {w63 + "w|one more", false, "", ""},
        {"abase|  # lower  ", true, "abase", "lower"},
        {"book|n. 书；书籍", true, "book", "n. 书；书籍"},
        {"|no word", true, "", "no word"},
        {"a b|c", true, "a b", "c"},
        {"word|" + QString(300, QLatin1Char('m')), true, "word", QString(255, QLatin1Char('m'))},
    };
    for (const Case &c : cases) {
        QString word, meaning;
        EXPECT_EQ(ParseWordListLine(c.line, word, meaning), c.accepted) << c.line.toStdString();
        if (c.accepted) {
            EXPECT_EQ(word, c.word) << c.line.toStdString();
            EXPECT_EQ(meaning, c.meaning) << c.line.toStdString();
        }
    }
}

TEST(WordListFile, ReadsEntriesInOrderSkippingCommentsAndRejects)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("list.wdl");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; my list\r\nabandon|to leave\r\nabase - to lower\r\nx\r\n  abandon  \r\ngive up|to stop\r\n");
    f.close();
    EXPECT_EQ(readWordListEntries(path),
              (QStringList{"abandon=to leave", "abase=to lower", "abandon=", "give up=to stop"}));
    EXPECT_THROW(readWordListEntries(QDir(dir.path()).filePath("missing.wdl")), std::runtime_error);
}

TEST(WordListFile, TextThatIsNotUtf8IsReadAsGb18030)
{
    const QString text = QStringLiteral("book|书\nzoo|动物园\n");
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    const QByteArray legacy = gb.encode(text);
    EXPECT_EQ(decodeWordListText(legacy), text);
    EXPECT_EQ(decodeWordListText(text.toUtf8()), text);
}

} // namespace
