// The tip of the day: tips from the tip file in order or at random, the
// check box, when the tip is offered at start, and the help page by language.

#include "language/uLanguage.h"
#include "language/uTipOfToday.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Each test gets a fresh temporary folder and dialog, with the dialog pointed at a tip file
// written there before any load.
class TipDialog : public testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("TipOfToday.lng");
        // Only the [TipOfToday] section counts. Its entries are tips in file order whatever their
        // names, as Zebra shows; the remark and the [Other] entry are not tips.
        write("[Other]\nx=not a tip\n[TipOfToday]\nTip1=First\nZebra=Second\n; a remark\nTip2=Third\n");
        dialog.setTipFile(path);
    }
    // Overwrites the tip file, so a test can change it after the dialog was pointed at it.
    void write(const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Runs the dialog modally; `act` runs while it is shown, then OK.
    bool execute(const std::function<void()> &act)
    {
        // The zero-time timer fires only once the modal loop of execute() runs, so act sees the
        // dialog shown before OK ends it.
        QTimer::singleShot(0, &dialog, [&] {
            act();
            dialog.OK_Btn->click();
        });
        return dialog.execute();
    }
    // Returns steps + 1 tips: the one shown first, then the one after each call of step. For
    // example, walk(3, next) from First gives four entries.
    QStringList walk(int steps, void (TTipOfToday::*step)())
    {
        QStringList shown{dialog.currentTip()};
        for (int i = 0; i < steps; ++i) {
            (dialog.*step)();
            shown << dialog.currentTip();
        }
        return shown;
    }

    QTemporaryDir dir;
    QString path;
    TTipOfToday dialog;
};

TEST_F(TipDialog, ShowsTheTipsInFileOrderAndWrapsAround)
{
    dialog.loadTips();
    EXPECT_EQ(dialog.tips(), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(walk(3, &TTipOfToday::NextTip_BtnClick), QStringList({"First", "Second", "Third", "First"}));
    EXPECT_EQ(dialog.Tip_Lab->text(), "First");
}

TEST_F(TipDialog, GoesBackFromTheFirstTipToTheLast)
{
    dialog.loadTips();
    // Prior from the first tip wraps to the last, then steps back to Second.
    EXPECT_EQ(walk(2, &TTipOfToday::PriorTip_BtnClick), QStringList({"First", "Third", "Second"}));
    EXPECT_FALSE(dialog.PriorTip_Btn->isHidden());
}

TEST_F(TipDialog, InRandomOrderNeverShowsTheSameTipTwiceInARow)
{
    // Draws of 0 pick the first of the other tips each time.
    dialog.setRandomSource([](int) { return 0; });
    dialog.setRandomOrder(true);
    dialog.loadTips();
    // The first 0 takes First from all three tips. After that, the tips other than First are
    // Second and Third, and those other than Second are First and Third, so each 0 picks the other
    // one and the walk alternates. Random order also hides the Prior button.
    EXPECT_EQ(walk(3, &TTipOfToday::NextTip_BtnClick), QStringList({"First", "Second", "First", "Second"}));
    EXPECT_TRUE(dialog.PriorTip_Btn->isHidden());
}

TEST_F(TipDialog, InRandomOrderPicksTheFirstTipAtRandomToo)
{
    // Traced: 2 with bound 3 picks Third from all tips. Each later draw has bound 2 over the tips
    // other than the current one, in file order: 1 gives Second, 0 gives First, 1 gives Third.
    std::deque<int> draws = {2, 1, 0, 1};
    std::deque<int> bounds;
    dialog.setRandomSource([&](int bound) {
        bounds.push_back(bound);
        const int n = draws.front();
        draws.pop_front();
        return n;
    });
    dialog.setRandomOrder(true);
    dialog.loadTips();
    EXPECT_EQ(walk(3, &TTipOfToday::NextTip_BtnClick), QStringList({"Third", "Second", "First", "Third"}));
    EXPECT_EQ(bounds, std::deque<int>({3, 2, 2, 2}));
}

TEST_F(TipDialog, InRandomOrderReachesEveryTip)
{
    // With the real random source, 300 steps over three tips must never repeat a tip back to back
    // and must reach each tip.
    dialog.setRandomOrder(true);
    dialog.loadTips();
    const QStringList shown = walk(300, &TTipOfToday::NextTip_BtnClick);
    for (int i = 1; i < shown.size(); ++i)
        ASSERT_NE(shown[i], shown[i - 1]) << i;
    for (const QString &tip : dialog.tips())
        EXPECT_TRUE(shown.contains(tip)) << tip.toStdString();
}

TEST_F(TipDialog, WithoutTipsShowsNothingAndDisablesTheTipButtons)
{
    // An empty tip section and tips only in another section both leave no tip: index -1, an empty
    // text, both buttons disabled, and Next does nothing.
    for (const QByteArray &text : {QByteArray("[TipOfToday]\n"), QByteArray("[Other]\nTip1=x\n")}) {
        write(text);
        dialog.loadTips();
        EXPECT_EQ(dialog.currentTip(), QString());
        EXPECT_EQ(dialog.tipIndex(), -1);
        EXPECT_FALSE(dialog.NextTip_Btn->isEnabled());
        EXPECT_FALSE(dialog.PriorTip_Btn->isEnabled());
        dialog.NextTip_BtnClick();
        EXPECT_EQ(dialog.currentTip(), QString());
    }
    dialog.setTipFile(dir.filePath("Missing.lng"));
    dialog.loadTips();
    EXPECT_TRUE(dialog.tips().isEmpty());
}

TEST_F(TipDialog, ReadsTheFileEachTimeItIsShown)
{
    dialog.loadTips();
    // The file changes after the first load; showing the dialog reads it again, so the new tip
    // becomes current.
    write("[TipOfToday]\nTip1=Changed\n");
    EXPECT_EQ(execute([] {}), true);
    EXPECT_EQ(dialog.currentTip(), "Changed");
}

TEST_F(TipDialog, KeepsTheCheckBoxAsTheLearnerLeftIt)
{
    // The check box starts checked, and execute() returns its state as left. An unchecked box
    // stays unchecked on the next showing until it is checked again.
    EXPECT_TRUE(dialog.showAtStartUp());
    EXPECT_FALSE(execute([&] { dialog.ShowAtStartUp_Chk->setChecked(false); }));
    EXPECT_FALSE(execute([] {}));
    EXPECT_TRUE(execute([&] { dialog.ShowAtStartUp_Chk->setChecked(true); }));
}

TEST_F(TipDialog, TakesItsTextsFromTheChineseTipFile)
{
    // The real Chinese file supplies the window title, the title label and at least 20 tips.
    // Without random order, the file's first tip is shown first.
    dialog.setTipFile(TipFilePath(LEX_DIST_DIR, "Chinese"));
    dialog.loadTips();
    EXPECT_EQ(dialog.windowTitle(), "每日提示");
    EXPECT_EQ(dialog.Title_Lab->text(), "你知道吗...");
    EXPECT_GE(dialog.tips().size(), 20);
    EXPECT_EQ(dialog.currentTip(), dialog.tips().first());
}

TEST_F(TipDialog, ShowTipDialogAtStartRespectsTheSetting)
{
    bool showAtStart = false;
    // With showAtStart false and the third argument true, the dialog is not shown, so no tips are
    // loaded.
    ShowTipDialog(dialog, showAtStart, true);
    EXPECT_EQ(dialog.tipIndex(), -1); // not shown, so nothing was loaded
    // Queued before the modal call, so it clicks OK once the dialog runs. Shown this way, the
    // dialog writes its checked box back into showAtStart.
    QTimer::singleShot(0, &dialog, [&] { dialog.OK_Btn->click(); });
    ShowTipDialog(dialog, showAtStart, false);
    EXPECT_TRUE(showAtStart);
    EXPECT_EQ(dialog.currentTip(), "First");
}

struct OfferCase {
    int runTimes;
    bool showTipAtStartUp;
    bool firstActivation;
    bool audioFolder;
    bool offered;
    bool checked; // the audio-folder check ran
};

class OfferTip : public testing::TestWithParam<OfferCase> {};

TEST_P(OfferTip, FollowsTheStartCountTheSettingAndTheAudioFolder)
{
    const OfferCase &c = GetParam();
    // The lambda records whether OfferTipAtStart asked about the audio folder, so each row tests
    // both the answer and whether the check ran.
    bool checked = false;
    EXPECT_EQ(OfferTipAtStart(c.runTimes, c.showTipAtStartUp, c.firstActivation,
                              [&] {
                                  checked = true;
                                  return c.audioFolder;
                              }),
              c.offered);
    EXPECT_EQ(checked, c.checked);
}

// At a first activation, runs 1 to 4 check the audio folder and offer the tip only with the
// setting on and the folder present. Run 5 with the setting on offers it without the check. Run 9
// with the setting off, and the rows without a first activation, neither check nor offer.
INSTANTIATE_TEST_SUITE_P(Starts, OfferTip,
                         testing::Values(OfferCase{1, true, true, true, true, true},
                                         OfferCase{1, true, true, false, false, true},
                                         OfferCase{4, true, true, false, false, true},
                                         OfferCase{4, false, true, true, false, true},
                                         OfferCase{4, false, true, false, false, true},
                                         OfferCase{5, true, true, false, true, false},
                                         OfferCase{9, false, true, true, false, false},
                                         OfferCase{9, true, false, true, false, false},
                                         OfferCase{2, true, false, false, false, false}));

TEST(TipOrder, IsRandomFromTheThirdStartOn)
{
    // The count 0 or 1 keeps file order; 2 or more draws at random.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}, {30, true}};
    for (const auto &[before, random] : cases)
        EXPECT_EQ(TipsInRandomOrder(before), random) << before;
}

TEST(TipFiles, LieInTheLanguageFolder)
{
    EXPECT_EQ(TipFilePath("/p", "Chinese"), "/p/Languages/Chinese/TipOfToday.lng");
    // Without a language, the tip file lies directly in Languages, while a window file gets no
    // path at all.
    EXPECT_EQ(TipFilePath("/p", ""), "/p/Languages/TipOfToday.lng");
    EXPECT_EQ(ImportTipPath("/p", "English"), "/p/Languages/English/ImportTip.lng");
    EXPECT_EQ(LanguageFilePath("/p", "Chinese", "Main_Frm"), "/p/Languages/Chinese/Main_Frm.lng");
    EXPECT_EQ(LanguageFilePath("/p", "", "Main_Frm"), QString());
}

struct HelpCase {
    bool chinesePage;
    bool englishPage;
    const char *language;
    const char *expected; // the page, or "" for the program folder
};

class HelpPageTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpPageTest, ChoosesThePageByLanguage)
{
    const HelpCase &c = GetParam();
    // A temporary program folder with a Help subfolder; empty pages are made only where the row
    // asks for them.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("Help");
    for (const auto &[present, name] : {std::pair{c.chinesePage, "LexomancerHelp_CN.htm"},
                                        std::pair{c.englishPage, "LexomancerHelp_EN.htm"}})
        if (present) {
            QFile page(folder.filePath(QStringLiteral("Help/") + name));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
    // An empty expected page stands for the program folder itself, as an absolute path with a
    // trailing slash.
    const QString expected = *c.expected ? folder.filePath(QStringLiteral("Help/") + c.expected)
                                         : QDir(folder.path()).absolutePath() + "/";
    EXPECT_EQ(HelpPage(folder.path(), c.language), QUrl::fromLocalFile(expected));
}

// "Chinese" and "Simplified Chinese" get the Chinese page when it exists. Lower-case "chinese", an
// empty name and English get the English page, as Chinese does when its page is missing. English
// without its page, and Chinese with neither page, get the program folder.
INSTANTIATE_TEST_SUITE_P(
    Languages, HelpPageTest,
    testing::Values(HelpCase{true, true, "Chinese", "LexomancerHelp_CN.htm"},
                    HelpCase{true, true, "Simplified Chinese", "LexomancerHelp_CN.htm"},
                    HelpCase{true, true, "English", "LexomancerHelp_EN.htm"},
                    HelpCase{true, true, "chinese", "LexomancerHelp_EN.htm"},
                    HelpCase{true, true, "", "LexomancerHelp_EN.htm"},
                    HelpCase{false, true, "Chinese", "LexomancerHelp_EN.htm"},
                    HelpCase{true, false, "English", ""},
                    HelpCase{false, false, "Chinese", ""}));

TEST(HelpPages, ShipForBothLanguages)
{
    EXPECT_TRUE(HelpPage(LEX_DIST_DIR, "Chinese").toLocalFile().endsWith("/Help/LexomancerHelp_CN.htm"));
    EXPECT_TRUE(HelpPage(LEX_DIST_DIR, "English").toLocalFile().endsWith("/Help/LexomancerHelp_EN.htm"));
}

} // namespace
