// Applying language lines and files to a window: each property by its
// first letter, components by name, and the lines that do nothing.

#include "LanguageWindow.h"
#include "language/uLanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::test;

namespace {

// Holds one language line, whether ApplyLngLine should report it as applied, the accessor that
// reads the affected property back, and the text that accessor should return.
struct LineCase {
    const char *line;
    bool applied;
    QString (*read)(LanguageWindow &w);
    const char *expected;
};

QString title(LanguageWindow &w) { return w.form.windowTitle(); }
QString runHint(LanguageWindow &w) { return w.Run_Btn->toolTip(); }
QString speedCaption(LanguageWindow &w) { return w.Speed_Lab->text(); }
// The width takes the new value only after the layout has run, so the layout is activated before
// the width is read.
QString speedWidth(LanguageWindow &w)
{
    w.layOut();
    return QString::number(w.Speed_Lab->width());
}
QString firstTab(LanguageWindow &w) { return w.Word_PC->tabText(0); }
QString runGroup(LanguageWindow &w) { return w.Run_GrpBox->title(); }
QString jumpText(LanguageWindow &w) { return w.JumpTo_Edt->text(); }
QString filterItems(LanguageWindow &w) { return itemsOf(w.Filter_Cbo).join('|'); }
QString wordLists(LanguageWindow &w) { return itemsOf(w.WordList_Cbo).join('|'); }
QString sites(LanguageWindow &w) { return itemsOf(w.Sites_Cbo).join('|'); }
QString units(LanguageWindow &w)
{
    QStringList items;
    for (int i = 0; i < w.Units_Lst->count(); ++i)
        items << w.Units_Lst->item(i)->text();
    return items.join('|');
}
// findChildren returns the radio buttons in creation order, which is Prefix, Root, Suffix.
QString morphemes(LanguageWindow &w)
{
    QStringList items;
    for (const QRadioButton *b : w.Morpheme_Grp->findChildren<QRadioButton *>())
        items << b->text();
    return items.join('|');
}
QString meaningsFace(LanguageWindow &w) { return w.Meanings_Lab->font().family(); }
QString meaningsSize(LanguageWindow &w) { return QString::number(w.Meanings_Lab->font().pointSize()); }
QString meaningsGeometry(LanguageWindow &w)
{
    const QRect r = w.Meanings_Lab->geometry();
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
// The tab widget's height, like the label's width, settles only after the layout has run.
QString pageHeight(LanguageWindow &w)
{
    w.layOut();
    return QString::number(w.Word_PC->height());
}
QString menuItem(LanguageWindow &w) { return w.FirstWord_MI->text(); }
QString jumpName(LanguageWindow &w) { return w.JumpTo_Edt->accessibleName(); }
QString runName(LanguageWindow &w) { return w.Run_Btn->accessibleName(); }

class ApplyLngLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ApplyLngLineTest, ChangesWhatTheLineNames)
{
    const LineCase &c = GetParam();
    // Each case gets a new window, so one case's change cannot leak into the next.
    LanguageWindow w;
    EXPECT_EQ(ApplyLngLine(&w.form, QString::fromUtf8(c.line)), c.applied);
    EXPECT_EQ(c.read(w), QString::fromUtf8(c.expected));
}

// Component names match in any case, as run_btn shows. Caption and Text both set a label, and
// Caption and Title both set a group box. Property_TS's caption becomes its tab text, and the
// value is trimmed, so " 运行 " gives "运行". TabOrder is rejected and leaves the tooltip as built.
INSTANTIATE_TEST_SUITE_P(
    Captions, ApplyLngLineTest,
    testing::Values(LineCase{"Form.Caption=词汇训练", true, title, "词汇训练"},
                    LineCase{"Run_Btn.Hint=运行  (F5)", true, runHint, "运行  (F5)"},
                    LineCase{"run_btn.Hint=Go", true, runHint, "Go"},
                    LineCase{"Speed_Lab.Caption=速度：", true, speedCaption, "速度："},
                    LineCase{"Speed_Lab.Text=Pace:", true, speedCaption, "Pace:"},
                    LineCase{"Property_TS.Caption=属性", true, firstTab, "属性"},
                    LineCase{"Run_GrpBox.Caption= 运行 ", true, runGroup, "运行"},
                    LineCase{"Run_GrpBox.Title=Pace", true, runGroup, "Pace"},
                    LineCase{"JumpTo_Edt.Text=abandon", true, jumpText, "abandon"},
                    LineCase{"FirstWord_MI.Caption=第一个单词", true, menuItem, "第一个单词"},
                    LineCase{"Run_Btn.TabOrder=3", false, runHint, "Run   (F5)"}));

// What a screen reader says: the name a line gives, or for a button that
// shows only a picture its hint without the keys.
INSTANTIATE_TEST_SUITE_P(
    AccessibleNames, ApplyLngLineTest,
    testing::Values(LineCase{"JumpTo_Edt.AccessibleName=跳至单词", true, jumpName, "跳至单词"},
                    LineCase{"Run_Btn.Hint=运行  (F5)", true, runName, "运行"},
                    LineCase{"Run_Btn.Hint=Next (+ on numeric keypad)", true, runName, "Next"},
                    LineCase{"Run_Btn.Hint=Change Learning Level", true, runName, "Change Learning Level"},
                    LineCase{"JumpTo_Edt.Hint=e.g. :   a,b,c then Enter", true, jumpName, ""}));

// The same two lines are tried in both orders. The explicit name must stand whether the hint comes
// before or after it, and the hint must still set the tooltip.
TEST(ApplyLanguageFile, ANameTheFileGivesIsNotReplacedByTheHint)
{
    for (const QStringList &lines : {QStringList{"Run_Btn.AccessibleName=开始", "Run_Btn.Hint=运行  (F5)"},
                                     QStringList{"Run_Btn.Hint=运行  (F5)", "Run_Btn.AccessibleName=开始"}}) {
        LanguageWindow w;
        for (const QString &line : lines)
            ApplyLngLine(&w.form, line);
        EXPECT_EQ(w.Run_Btn->accessibleName(), QString::fromUtf8("开始")) << lines.join(" / ").toStdString();
        EXPECT_EQ(w.Run_Btn->toolTip(), QString::fromUtf8("运行  (F5)"));
    }
}

// Left, Top, Width and Height each change only their own part of Meanings_Lab's 20,100 120x20. The
// tests expect Oben to act like Top and Exyz to act like Height on Word_PC. A lowercase top and
// values that are not whole numbers, such as wide or 1.5, are rejected and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ApplyLngLineTest,
    testing::Values(LineCase{"Speed_Lab.Width=60", true, speedWidth, "60"},
                    LineCase{"Speed_Lab.Width=wide", false, speedCaption, "Speed:"},
                    LineCase{"Meanings_Lab.Left=15", true, meaningsGeometry, "15,100 120x20"},
                    LineCase{"Meanings_Lab.Top=7", true, meaningsGeometry, "20,7 120x20"},
                    LineCase{"Meanings_Lab.Width=200", true, meaningsGeometry, "20,100 200x20"},
                    LineCase{"Meanings_Lab.Height=33", true, meaningsGeometry, "20,100 120x33"},
                    LineCase{"Meanings_Lab.Oben=9", true, meaningsGeometry, "20,9 120x20"},
                    LineCase{"Word_PC.Exyz=100", true, pageHeight, "100"},
                    LineCase{"Word_PC.Height=120", true, pageHeight, "120"},
                    LineCase{"Meanings_Lab.top=5", false, meaningsGeometry, "20,100 120x20"},
                    LineCase{"Meanings_Lab.Left=1.5", false, meaningsGeometry, "20,100 120x20"}));

// Unquoted text also splits at spaces, so Gray or New gives three items. Quotes keep spaces, and a
// doubled quote stands for one quote. WordList_Cbo keeps only the texts at indexes 1 and 3 of the
// four given. Sites_Cbo grows from two items to three. One Morpheme_Grp item renames only the
// first radio button. Run_Btn has no items, so its line is rejected.
INSTANTIATE_TEST_SUITE_P(
    Items, ApplyLngLineTest,
    testing::Values(LineCase{"Filter_Cbo.Items=Mastered,Gray,New", true, filterItems, "Mastered|Gray|New"},
                    LineCase{"Filter_Cbo.Items=Mastered,Gray or New", true, filterItems, "Mastered|Gray|or|New"},
                    LineCase{"Filter_Cbo.Items=\"Gray or New\",\"Say \"\"hi\"\"\"", true, filterItems,
                             "Gray or New|Say \"hi\""},
                    LineCase{"Filter_Cbo.Items=已掌握,模糊,生词", true, filterItems, "已掌握|模糊|生词"},
                    LineCase{"WordList_Cbo.Items=A,\"CET-4 词表\",B,\"TOEFL 词表\"", true, wordLists,
                             "CET-4 词表|TOEFL 词表"},
                    LineCase{"Sites_Cbo.Items=图片,词典,同义词", true, sites, "图片|词典|同义词"},
                    LineCase{"Units_Lst.Items=第一单元,第二单元,第三单元", true, units, "第一单元|第二单元|第三单元"},
                    LineCase{"Morpheme_Grp.Items=前缀,词根,后缀", true, morphemes, "前缀|词根|后缀"},
                    LineCase{"Morpheme_Grp.Items=前缀", true, morphemes, "前缀|Root|Suffix"},
                    LineCase{"Run_Btn.Items=a,b", false, runHint, "Run   (F5)"}));

// FontCharset is accepted and leaves the geometry as it was. A size that is not a number and the
// FontStyle property are both rejected, which leaves 11 and the original family.
INSTANTIATE_TEST_SUITE_P(
    Fonts, ApplyLngLineTest,
    testing::Values(LineCase{"Meanings_Lab.FontName=Arial", true, meaningsFace, "Arial"},
                    LineCase{"Meanings_Lab.FontSize=14", true, meaningsSize, "14"},
                    LineCase{"Meanings_Lab.FontSize=big", false, meaningsSize, "11"},
                    LineCase{"Meanings_Lab.FontCharset=134", true, meaningsGeometry, "20,100 120x20"},
                    LineCase{"Meanings_Lab.FontStyle=1", false, meaningsFace, "Verdana"}));

// A line needs a component, a known component, a property and a known property. Unlike run_btn, a
// lowercase form does not reach the window, and neither does its object name Main_Frm. An empty
// line is rejected.
INSTANTIATE_TEST_SUITE_P(
    Ignored, ApplyLngLineTest,
    testing::Values(LineCase{"Caption=Nothing", false, title, "Lexomancer"},
                    LineCase{"Nowhere_Lab.Caption=Nothing", false, title, "Lexomancer"},
                    LineCase{"Run_Btn.=Nothing", false, runHint, "Run   (F5)"},
                    LineCase{"Run_Btn.Zorder=1", false, runHint, "Run   (F5)"},
                    LineCase{"form.Caption=Nothing", false, title, "Lexomancer"},
                    LineCase{"Main_Frm.Caption=Nothing", false, title, "Lexomancer"},
                    LineCase{"", false, title, "Lexomancer"}));

class LanguageFile : public testing::Test {
protected:
    // Each test in this fixture writes Main_Frm.lng into its own temporary folder and passes the
    // returned path to ApplyLanguageFile.
    QString write(const QByteArray &text)
    {
        const QString path = dir.filePath("Main_Frm.lng");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QTemporaryDir dir;
    LanguageWindow w;
};

TEST_F(LanguageFile, AppliesTheUserInterfaceSectionInFileOrder)
{
    // Only [UserInterface] counts, so the [Other] and [Later] lines are ignored. A CRLF ending and
    // a ; remark line are tolerated, and the later Run_Btn.Hint overrides the first.
    const QString path = write("[Other]\nRun_Btn.Hint=other section\n"
                               "[UserInterface]\nRun_Btn.Hint=first\r\n; a remark\nSpeed_Lab.Caption=速度\n"
                               "Run_Btn.Hint=second\n\n[Later]\nSpeed_Lab.Caption=later section\n");
    EXPECT_TRUE(ApplyLanguageFile(&w.form, path));
    EXPECT_EQ(w.Run_Btn->toolTip(), "second");
    EXPECT_EQ(w.Speed_Lab->text(), "速度");
}

TEST_F(LanguageFile, ReadsTheChineseCodePage)
{
    // The value bytes are not UTF-8. The test expects ApplyLanguageFile to read them in the
    // Chinese code page.
    const QString path = write(QByteArray("[UserInterface]\nSpeed_Lab.Caption=") + QByteArray("\xcb\xd9\xb6\xc8"));
    EXPECT_TRUE(ApplyLanguageFile(&w.form, path));
    EXPECT_EQ(w.Speed_Lab->text(), "速度");
}

TEST_F(LanguageFile, AMissingFileChangesNothing)
{
    // A path that does not exist and an empty path both return false and leave the window
    // unchanged.
    EXPECT_FALSE(ApplyLanguageFile(&w.form, dir.filePath("Missing.lng")));
    EXPECT_FALSE(ApplyLanguageFile(&w.form, QString()));
    EXPECT_EQ(w.Run_Btn->toolTip(), "Run   (F5)");
}

TEST_F(LanguageFile, IsFoundInTheLanguageFolder)
{
    // The file is looked up as <folder>/Languages/<language>/<form>.lng. Neither English nor an
    // empty language has a file here, so both calls return false and leave the title.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Languages/Chinese"));
    QFile file(dir.filePath("Languages/Chinese/Main_Frm.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[UserInterface]\nForm.Caption=中文\n");
    file.close();
    EXPECT_FALSE(ApplyLanguage(&w.form, dir.path(), "English", "Main_Frm"));
    EXPECT_FALSE(ApplyLanguage(&w.form, dir.path(), QString(), "Main_Frm"));
    EXPECT_EQ(w.form.windowTitle(), "Lexomancer");
    EXPECT_TRUE(ApplyLanguage(&w.form, dir.path(), "Chinese", "Main_Frm"));
    EXPECT_EQ(w.form.windowTitle(), "中文");
}

TEST(LanguageAtStart, IsAppliedForAnyNameButEnglish)
{
    // The name is compared case by case, so english applies, while a blank name does not. The test
    // expects " Eng lish " to count as English.
    const struct {
        const char *name;
        bool applies;
    } cases[] = {{"Chinese", true}, {"English", false}, {" Eng lish ", false}, {"english", true}, {"", false},
                 {"  ", false}};
    for (const auto &c : cases)
        EXPECT_EQ(LanguageAppliesAtStart(c.name), c.applies) << c.name;
}

TEST(LabelFonts, GoToLabelsOnly)
{
    LanguageWindow w;
    const QString buttonFace = w.Run_Btn->font().family();
    // Run_Btn is in the list but is a button, so only the two labels change.
    SetLabelFonts({w.Speed_Lab, w.Run_Btn, w.Meanings_Lab}, 134, 11, "Noto Sans CJK SC");
    EXPECT_EQ(w.Speed_Lab->font().family(), "Noto Sans CJK SC");
    EXPECT_EQ(w.Meanings_Lab->font().pointSize(), 11);
    // This is checked against the family read before the call.
    EXPECT_EQ(w.Run_Btn->font().family(), buttonFace);
}

} // namespace
