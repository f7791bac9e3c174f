// The language files that ship: every line is well formed, the Chinese
// window files name controls that their windows have, and the languages
// are listed from the folder.

#include "Controls.h"
#include "LanguageWindow.h"
#include "TestDb.h"
#include "FakeDesktop.h"
#include "language/uLanguage.h"
#include "wordsets/uSelectWords.h"
#include "app/uStartup.h"
#include "data/uWordDM.h"
#include "tools/uWordImport.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::test;

namespace {

// Root of the shipped files, taken from the build's LEX_DIST_DIR.
const QString Dist = QStringLiteral(LEX_DIST_DIR);

QString chineseFile(const char *name) { return Dist + "/Languages/Chinese/" + name; }

// True if any character lies in U+4E00 to U+9FFF, the CJK Unified Ideographs block.
bool hasChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// The lines of a file that must be UTF-8.
QStringList utf8Lines(const QString &path)
{
    // A file that cannot be opened gives no lines, so callers get an empty list instead of a
    // failure here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    // A decode error fails the test, but the decoded text is still returned.
    EXPECT_FALSE(utf8.hasError()) << path.toStdString();
    // Splitting only at '\n' leaves any '\r' at the line ends, so callers trim each line.
    return text.split('\n');
}

// The lines of section [UserInterface], as name=value.
QStringList userInterfaceLines(const QString &path)
{
    QStringList lines;
    bool inside = false;
    for (const QString &raw : utf8Lines(path)) {
        const QString line = raw.trimmed();
        // Every section header changes the state, and only [UserInterface] turns reading on. Lines
        // before the first header are skipped too.
        if (line.startsWith('['))
            inside = line == "[UserInterface]";
        else if (inside && !line.isEmpty() && !line.startsWith(';'))
            lines << line;
    }
    return lines;
}

TEST(ShippedLanguages, AreTheFoldersUnderLanguages)
{
    // The list must be exactly these two names, in this order.
    EXPECT_EQ(ListLanguages(Dist), QStringList({"Chinese", "English"}));
}

// Every line of a shipped .lng file: a remark, a known section, or a line
// of its section's form.
class ShippedLngFile : public testing::TestWithParam<QString> {};

TEST_P(ShippedLngFile, HasNoMalformedLine)
{
    const QString path = GetParam();
    // Only TipOfToday.lng may hold a [TipOfToday] section. Its lines are counted as tips and skip
    // the component and property checks.
    const bool tipFile = path.endsWith("/TipOfToday.lng");
    const QSet<QString> properties = {"Caption", "Hint", "Text", "Items", "Left", "Top",
                                      "Width", "Height", "FontName", "FontSize", "FontCharset", "AccessibleName"};
    QString section;
    int tips = 0, interfaceLines = 0;
    int number = 0;
    for (const QString &raw : utf8Lines(path)) {
        ++number;
        const QString line = raw.trimmed();
        // Each failure message shows the path, the line number and the line.
        const std::string where = QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(line).toStdString();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            section = line;
            EXPECT_TRUE(section == "[UserInterface]" || (tipFile && section == "[TipOfToday]")) << where;
            continue;
        }
        // The ASSERT ends the test at the first line that is outside any section or has no '='.
        ASSERT_FALSE(section.isEmpty()) << where;
        ASSERT_TRUE(line.contains('=')) << where;
        const TLngLine l = SplitLngLine(line);
        EXPECT_FALSE(l.value.isEmpty()) << where;
        if (section == "[TipOfToday]") {
            ++tips;
            continue;
        }
        ++interfaceLines;
        EXPECT_FALSE(l.component.isEmpty()) << where;
        EXPECT_TRUE(properties.contains(l.property)) << where;
        if (l.property == "Items") {
            const QStringList items = ParseCommaText(l.value);
            EXPECT_FALSE(items.isEmpty()) << where;
            // An empty item would come from two commas in a row or a trailing comma.
            EXPECT_FALSE(items.contains(QString())) << where;
        }
    }
    // A tips file needs at least 20 tips and any other file more than 10 interface lines, so a
    // nearly empty file fails.
    if (tipFile)
        EXPECT_GE(tips, 20) << path.toStdString();
    else
        EXPECT_GT(interfaceLines, 10) << path.toStdString();
}

QStringList shippedLngFiles()
{
    QStringList files;
    QDirIterator it(Dist + "/Languages", {"*.lng"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // ImportTip.lng and Texts.lng are left out. The import tips are plain text and are checked
        // separately below.
        if (!path.endsWith("/ImportTip.lng") && !path.endsWith("/Texts.lng"))
            files << path;
    }
    // Sorting fixes the order of the generated test instances.
    files.sort();
    return files;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLngFile, testing::ValuesIn(shippedLngFiles()));

TEST(ShippedLanguages, HaveTheirFiles)
{
    const QStringList files = shippedLngFiles();
    for (const char *name : {"Chinese/Main_Frm.lng", "Chinese/SelectWords_Frm.lng", "Chinese/WordImport_Frm.lng",
                             "Chinese/TipOfToday.lng", "English/TipOfToday.lng"})
        EXPECT_TRUE(files.contains(Dist + "/Languages/" + name)) << name;
}

TEST(ShippedLanguages, HaveImportTipsAsPlainText)
{
    for (const char *language : {"Chinese", "English"}) {
        // Each import tip file needs at least five lines, and having no '[' means it has no
        // section headers.
        const QStringList lines = utf8Lines(ImportTipPath(Dist, language));
        EXPECT_GE(lines.size(), 5) << language;
        EXPECT_FALSE(lines.join('\n').contains("[")) << language;
    }
}

TEST(ShippedChinese, ChangesTheTextsOfTheMainWindow)
{
    LanguageWindow w;
    EXPECT_TRUE(ApplyLanguage(&w.form, Dist, "Chinese", "Main_Frm"));
    for (const QString &text : {w.Run_Btn->toolTip(), w.Speed_Lab->text(), w.Word_PC->tabText(0),
                                w.Word_PC->tabText(1), w.Run_GrpBox->title(), w.FirstWord_MI->text()})
        EXPECT_TRUE(hasChinese(text)) << text.toStdString();
    // The Chinese items must replace the six filter texts without adding or dropping any.
    EXPECT_EQ(w.Filter_Cbo->count(), 6);
    EXPECT_TRUE(hasChinese(itemsOf(w.Filter_Cbo).join(QString())));
    for (const QRadioButton *b : w.Morpheme_Grp->findChildren<QRadioButton *>())
        EXPECT_TRUE(hasChinese(b->text()));
    // The window title is expected to stay as built.
    EXPECT_EQ(w.form.windowTitle(), "Lexomancer");
}

// Every line of a window file lands on a control of the real window, but
// for the controls the window does not have yet.
void expectEveryLineApplies(QWidget *form, const QString &path, const QSet<QString> &notYetThere)
{
    const QStringList lines = userInterfaceLines(path);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : lines) {
        // Lines are applied one by one, so the window ends up translated. A rejected line passes
        // only if its component is in notYetThere.
        if (!ApplyLngLine(form, line)) {
            EXPECT_TRUE(notYetThere.contains(SplitLngLine(line).component)) << line.toStdString();
        }
    }
}

TEST(ShippedChinese, NamesTheControlsOfTheWordSetDialog)
{
    // The URL callback does nothing, so no link is opened.
    TSelectWords_Frm dialog(Dist, QString(), [](const QUrl &) {});
    expectEveryLineApplies(&dialog, chineseFile("SelectWords_Frm.lng"),
                           {"WordList_Lab", "WordListFile_Lab", "SecondLanguage_Grp", "AdvancedEnglish_Grp",
                            "MyWordLists_Grp"});
    EXPECT_EQ(dialog.windowTitle(), "选择词表");
}

TEST(ShippedChinese, KeepsTheRowsTheWordSetDialogShows)
{
    // The dialog is built with ",4,7,". Once the Chinese file is applied, WordList_Cbo must show
    // three items and item 1 must still carry 7, so translating the texts keeps each item's data.
    TSelectWords_Frm dialog(Dist, ",4,7,", [](const QUrl &) {});
    ApplyLanguage(&dialog, Dist, "Chinese", "SelectWords_Frm");
    const auto *lists = dialog.findChild<QComboBox *>("WordList_Cbo");
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(itemsOf(lists), QStringList({"CET-4 词表", "TOEFL 词表", "待复习"}));
    EXPECT_EQ(lists->itemData(1).toInt(), 7);
}

TEST(ShippedChinese, NamesTheControlsOfTheImportDialog)
{
    TestDb db;
    TWord_DM dm(db.programFile());
    // The import dialog works on a word data module opened on the test database's program file.
    TWordImport_Frm dialog(dm, db.folder(), QString(), QString(), {});
    expectEveryLineApplies(&dialog, chineseFile("WordImport_Frm.lng"), {});
    EXPECT_EQ(dialog.windowTitle(), "导入我的词表");
}

TEST(ShippedChinese, NamesTheControlsOfTheMainWindow)
{
    TestDb db;
    FakeDesktop desktop;
    // This player reports every file as played, and the speech below does nothing, so the program
    // starts without real audio.
    class : public TSoundPlayer {
        bool playFile(const QString &, std::function<void()>) override { return true; }
    } sound;
    class : public TSpeech {
        void speak(const QString &) override {}
    } speech;
    // The program builds its main window from the test database folder and program file, using the
    // fake desktop.
    TProgram program({db.folder(), db.programFile()}, desktop, &sound, &speech);
    // Every page as it is once shown.
    for (int i = 0; i < control<QTabWidget>(program.mainForm(), "Word_PC")->count(); ++i)
        program.mainForm().EnsurePage(control<QTabWidget>(program.mainForm(), "Word_PC")->widget(i));
    // The language chooser, the tip label, the web page and a few captions
    // of the detail panes join the window later.
    expectEveryLineApplies(&program.mainForm(), chineseFile("Main_Frm.lng"),
                           {"IncHeight_MI", "DecHeight_MI", "EnglishDefinition_Lab", "LocalDefinition_Lab",
                            "RememberTips_Lab", "Examples_Lab", "Language_Grp", "Language_Cbo", "Tipoftoday_Lab",
                            "SearchWord_Grp", "AddMyFavorite_Btn", "ShowWordImages_MI", "WebBrowserVisible_MI",
                            "AllowSelectWordImages_MI", "OpenWordImagesLibrary_MI", "LexomancerHomePage_MI",
                            "RemoveWordImage_MI", "ReloadWordImage_MI", "StopLoadingWebPage_MI", "CopyWord_MI",
                            "Loading_Lab"});
    // The first tab's text shows that the file reached the real window's tab widget.
    EXPECT_EQ(control<QTabWidget>(program.mainForm(), "Word_PC")->tabText(0), "属性");
}

} // namespace
