// Lexmigrate in the learner's language: every text of its window in the
// shipped Chinese, its messages and dialogs through the language's texts,
// and the language taken from the settings file Lexomancer reads.

#include "FakeDesktop.h"
#include "TransferFixture.h"
#include "transfer/uTransferLanguage.h"
#include "transfer/uTransferMain.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>

namespace lex::transfer::test {
namespace {

// Folder of the shipped files, fixed at build time through LEX_DIST_DIR; UseLanguage and
// TTexts::load read each language's texts from it.
const QString Dist = QStringLiteral(LEX_DIST_DIR);

// A text left in English: three Latin letters or more and no Chinese
// character, once the names that stay as they are are taken out.
bool untranslated(QString text)
{
    // The longer names come first among the alternatives, so "Lexomancer.udf" is taken out whole;
    // with "lexomancer" first, ".udf" would be left and its three letters would count as English.
    // Case is ignored, so "LEXOMANCER" goes too.
    static const QRegularExpression names(QStringLiteral("lexomancer\\.(udf|dll)|\\*\\.udf|lexomancer|lexmigrate"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The CJK Unified Ideographs block, U+4E00 to U+9FFF; one such character anywhere makes the
    // whole text count as translated, whatever Latin it also holds.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    text.remove(names);
    // For example, "3 words" has five Latin letters and no Chinese, so it is flagged.
    // "Lexomancer.udf :" has nothing left once the name is taken out, and an empty tooltip has no
    // letters at all, so neither is flagged.
    return !text.contains(chinese) && text.count(latin) >= 3;
}

// Every text the window shows: title, captions, tab texts, group titles,
// column titles and hints, and what a screen reader calls each control,
// each with where it is.
QList<QPair<QString, QString>> shownTexts(QWidget &window)
{
    // The title is listed under a fixed place name, since the window is not among its own
    // children.
    QList<QPair<QString, QString>> out = {{"window title", window.windowTitle()}};
    // findChildren searches at every depth, so controls inside tab pages and group boxes are
    // reached too.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // One caption per widget, chosen by the first cast that succeeds; a QCheckBox is a
        // QAbstractButton, so it gives its button text.
        if (auto *l = qobject_cast<QLabel *>(w))
            out.append({name, l->text()});
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out.append({name, b->text()});
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            out.append({name, g->title()});
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                out.append({name + " tab " + QString::number(i), t->tabText(i)});
        else if (auto *grid = qobject_cast<QTableView *>(w))
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                out.append(
                    {name + " column " + QString::number(c), grid->model()->headerData(c, Qt::Horizontal).toString()});
        // Every widget, whatever its kind, also gives its tooltip, and usually its accessible
        // name; empty ones pass because they have no letters.
        out.append({name + " hint", w->toolTip()});
        // Not the tab bar's scroll arrows, which never show here.
        if (!qobject_cast<QTabBar *>(w->parentWidget()))
            out.append({name + " accessible name", w->accessibleName()});
    }
    // Each pair holds a place (the object name and which of its texts) and the text found there.
    return out;
}

// Each flagged text is given as "place: text", so a failure prints where every English text is
// left.
QStringList untranslatedTexts(QWidget &window)
{
    QStringList out;
    for (const auto &[where, text] : shownTexts(window))
        if (untranslated(text))
            out << where + ": " + text;
    return out;
}

TEST(TransferLanguage, TheShippedChineseLeavesNoTextInEnglish)
{
    FakeDesktop desktop;
    // This window never gets a language, so it keeps the texts as designed.
    TMain_Frm english(desktop);
    // The check itself finds the designed English texts.
    EXPECT_GE(untranslatedTexts(english).size(), 25);

    TMain_Frm window(desktop);
    window.UseLanguage(Dist, QStringLiteral("Chinese"));
    // At least 25 texts are collected, so the empty list below cannot come from a window that
    // shows nothing.
    EXPECT_GE(shownTexts(window).size(), 25);
    EXPECT_EQ(untranslatedTexts(window), QStringList());
}

TEST(TransferLanguage, TheMessageBoxesAreCaptionedInTheLanguage)
{
    // Built without texts, the message boxes are captioned in English; built from the loaded
    // Chinese texts, they take that language's caption.
    EXPECT_EQ(TTransferDesktop().caption(), "Information");
    EXPECT_EQ(TTransferDesktop(TTexts::load(Dist, "Chinese")).caption(), QString::fromUtf8("提示"));
}

// Members are built in declaration order, so desktop exists before window is built on it; the
// constructor body then runs on the finished window, so every test starts in Chinese.
class ChineseWindowTest : public TransferTest {
protected:
    ChineseWindowTest() { window.UseLanguage(Dist, QStringLiteral("Chinese")); }

    // The label is used without a check, so the name must be one of the window's labels.
    QString label(const char *name) { return window.findChild<QLabel *>(QLatin1String(name))->text(); }

    FakeDesktop desktop;
    TMain_Frm window{desktop};
};

TEST_F(ChineseWindowTest, WarnsInChinese)
{
    // Nothing has been chosen, so each handler warns once; the order of the expected list is the
    // order of the calls.
    window.Export_BtnClick();
    window.Import_BtnClick();
    EXPECT_EQ(desktop.warnings, (QStringList{QString::fromUtf8("请先选择 Lexomancer 旧版本所在的文件夹！"),
                                             QString::fromUtf8("请先载入用户数据文件！")}));
}

TEST_F(ChineseWindowTest, ExportAndImportSpeakChinese)
{
    addOldWords();
    addNewWords();
    const QString file = QDir(out.path()).filePath("Lexomancer.udf");
    // Answers are taken in call order by the dialogs below: out.path() to the first SelectOldDir,
    // then old.folder(), out.path() to the output folder, the exported file, and fresh.folder();
    // Export and Import take none.
    desktop.answers = {out.path(), old.folder(), out.path(), file, fresh.folder()};
    window.SelectOldDir_BtnClick(); // no word database there
    window.SelectOldDir_BtnClick();
    window.UserDataOutDirSel_BtnClick();
    window.Export_BtnClick();
    window.UserDataFile_BtnClick();
    window.SelectNewDir_BtnClick();
    window.Import_BtnClick();

    // The count comes from the old folder picked on the second try.
    EXPECT_EQ(label("ExportCount_Lab"), QString::fromUtf8("3 个单词"));
    EXPECT_EQ(desktop.infos.value(0), QString::fromUtf8("用户数据文件已保存到 ") + QDir::toNativeSeparators(file));
    EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    // The sizes are fixed first, so the loop below checks a known number of texts rather than
    // passing over empty lists.
    ASSERT_EQ(desktop.warnings.size(), 1);
    ASSERT_EQ(desktop.infos.size(), 2);
    ASSERT_EQ(desktop.prompts.size(), 4);
    ASSERT_EQ(desktop.filters.size(), 1);
    // Every text the dialogs were given must pass the same English check; titles are checked
    // though their number is not fixed.
    for (const QStringList *shown :
         {&desktop.warnings, &desktop.infos, &desktop.prompts, &desktop.titles, &desktop.filters})
        for (const QString &text : *shown)
            EXPECT_FALSE(untranslated(text)) << text.toStdString();
}

// Lexomancer.Ini beside the program, or in the learner's folder of a
// system install; before Lexomancer's first start, its first-start choice.
struct IniCase {
    const char *name;
    const char *programIni; // nullptr: no file
    // Same rule as programIni, for the learner's folder.
    const char *learnerIni;
    // Passed as lexomancerLanguage's second argument. In the cases below, with true the program's
    // file wins over the learner's, and with false the learner's file wins when it exists, else
    // the program's.
    bool writable;
    // Counts only while RunTimes is 0. "Chinese" is taken; "German" is not, and the file's setting
    // is used instead.
    const char *systemLanguage;
    // The expected result; empty when there is no settings file at all.
    const char *language;
};

// gtest prints a parameter through this in failure messages, so a case shows as its name rather
// than as raw bytes.
void PrintTo(const IniCase &c, std::ostream *os)
{
    *os << c.name;
}

class LexomancersLanguage : public ::testing::TestWithParam<IniCase> {};

TEST_P(LexomancersLanguage, IsTheOneLexmigrateSpeaks)
{
    const IniCase &c = GetParam();
    // The temporary folder and everything written under it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString program = dir.filePath("program"), learner = dir.filePath("learner");
    // Both language folders are made under the program folder; mkpath also makes the missing
    // parents.
    for (const QString &folder : {program + "/Languages/Chinese", program + "/Languages/English", learner})
        ASSERT_TRUE(QDir().mkpath(folder));
    // A file is written only for a non-null text, so nullptr leaves that folder without
    // Lexomancer.Ini.
    if (c.programIni)
        writeBytes(program + "/Lexomancer.Ini", c.programIni);
    if (c.learnerIni)
        writeBytes(learner + "/Lexomancer.Ini", c.learnerIni);
    // fromUtf8 of "" is an empty QString, which is what NoSettingsFile expects.
    EXPECT_EQ(lexomancerLanguage(program, c.writable, learner, c.systemLanguage), QString::fromUtf8(c.language));
}

// The lambda names each instance after its case, so one run reads as
// Settings/LexomancersLanguage.IsTheOneLexmigrateSpeaks/BesideTheProgram.
INSTANTIATE_TEST_SUITE_P(
    Settings, LexomancersLanguage,
    ::testing::Values(IniCase{"BesideTheProgram", "[Run]\nRunTimes=3\nCurrentLanguage=Chinese\n",
                              "[Run]\nRunTimes=3\nCurrentLanguage=English\n", true, "English", "Chinese"},
                      IniCase{"InTheLearnersFolderOfASystemInstall", "[Run]\nRunTimes=3\nCurrentLanguage=English\n",
                              "[Run]\nRunTimes=3\nCurrentLanguage=Chinese\n", false, "English", "Chinese"},
                      IniCase{"InstalledUntilLexomancerMadeTheLearnersFolder",
                              "[Run]\nRunTimes=3\nCurrentLanguage=Chinese\n", nullptr, false, "English", "Chinese"},
                      IniCase{"BeforeTheFirstStartTheSystemsLanguage", "[Run]\nRunTimes=0\nCurrentLanguage=English\n",
                              nullptr, true, "Chinese", "Chinese"},
                      IniCase{"BeforeTheFirstStartOnAnotherSystemTheSetting",
                              "[Run]\nRunTimes=0\nCurrentLanguage=English\n", nullptr, true, "German", "English"},
                      IniCase{"NoSettingsFile", nullptr, nullptr, true, "German", ""}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace lex::transfer::test
