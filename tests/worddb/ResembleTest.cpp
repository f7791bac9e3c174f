// Memory tips from the groups of easily confused words.

#include "uBuildCommon.h"
#include "uResemble.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

// A "% " line opens a group and lists its words. A line without "- " is a note for the whole
// group, and a "- word:" line belongs to that word. "cancel" is placed in two groups, and "lonely"
// forms a group of one.
const QByteArray kGroups = QString::fromUtf8(
    "% quite, rather, fairly\n"
    "这组词都有“相当”的意思，其区别是：\n"
    "- quite: 含义比fairly稍强。\n"
    "- rather: 语气比quite强。\n"
    "\n"
    "% repeal, cancel\n"
    "- repeal: 指撤销法律。\n"
    "- cancel: 多指取消计划。\n"
    "\n"
    "% lonely\n"
    "- lonely: a group of one word teaches nothing\n"
    "% cancel, call off\n"
    "- call off: 口语，取消。\n").toUtf8();

TEST(Resemble, EachWordOfAGroupGetsTheOthersAndItsOwnLine)
{
    const auto groups = parseResemble(kGroups);
    // Only groups of two or more words are kept, so three remain.
    ASSERT_EQ(groups.size(), 3u) << "a group of one word is dropped";
    const QHash<QString, QString> tips = resembleTips(groups);
    struct Case {
        const char *word;
        const char *tip;
    };
    // A tip is "易混词：" followed by the group's other words, then a newline and the word's own line,
    // or the group note when it has no line of its own. Tips from several groups are joined by a
    // blank line. The second "cancel" group gives no line at all.
    const Case cases[] = {
        {"quite", "易混词：rather, fairly\nquite: 含义比fairly稍强。"},
        {"fairly", "易混词：quite, rather\n这组词都有“相当”的意思，其区别是："}, // no line of its own
        {"repeal", "易混词：cancel\nrepeal: 指撤销法律。"},
        {"cancel", "易混词：repeal\ncancel: 多指取消计划。\n\n易混词：call off"}, // in two groups
        {"call off", "易混词：cancel\ncall off: 口语，取消。"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tips.value(wordKey(QString::fromUtf8(c.word))), QString::fromUtf8(c.tip)) << c.word;
    EXPECT_FALSE(tips.contains("lonely"));
}

} // namespace
