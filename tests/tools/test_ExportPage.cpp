// The Export tab, driven through its controls.

#include "ExportPageFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace lex;
using lex::test::ExportPageTest;

namespace {

// A second page is built from a context that only has a desktop. This checks the state its
// controls start in, apart from the fixture's page.
TEST_F(ExportPageTest, ControlsCarryTheirNamesCaptionsHintsAndItems)
{
    TExportContext context;
    context.desktop = &desktop;
    TExportPage fresh(context);
    struct Hint {
        const char *name, *hint;
    };
    // Hints are compared exactly, including the trailing space and the double space.
    const Hint hints[] = {
        {"ExportPattern_Memo", "You can use these key words : WordNo, Word, EnglishDefinition, LocalDefinition, "
                               "RememberTips, TestItems, ExampleItems and  <IsChanged>"},
        {"Export_Btn", "Export Current Words by Pattern "},
        {"StopExport_Btn", "Stop Exporting"},
        {"Save_Btn", "Save Export Result"},
        {"Print_Btn", "Print Export Result"},
        {"OutPourtCounter_Lab", "Export Counter"},
    };
    for (const Hint &h : hints) {
        auto *w = fresh.findChild<QWidget *>(h.name);
        ASSERT_NE(w, nullptr) << h.name;
        EXPECT_EQ(w->toolTip(), h.hint) << h.name;
    }
    // Each of the four tool buttons must carry an icon.
    for (const char *name : {"Export_Btn", "StopExport_Btn", "Save_Btn", "Print_Btn"})
        EXPECT_FALSE(fresh.findChild<QToolButton *>(name)->icon().isNull()) << name;

    EXPECT_EQ(fresh.ExportPattern_Memo->toPlainText(), "WordNo Word EnglishDefinition");
    EXPECT_EQ(fresh.ExportPattern_Label->text(), "Export Pattern :");
    EXPECT_EQ(fresh.ExportCountPerUnit_Label->text(), "Word Count Per Unit");
    EXPECT_EQ(fresh.ExportResult_Label->text(), "Export Result :");
    EXPECT_EQ(fresh.OutPourtCounter_Lab->text(), "");
    // The unit size starts at "10".
    EXPECT_EQ(fresh.ExportCountPerUnit_Cbo->currentText(), "10");
    QStringList items;
    for (int i = 0; i < fresh.ExportCountPerUnit_Cbo->count(); ++i)
        items << fresh.ExportCountPerUnit_Cbo->itemText(i);
    // Two non-numeric choices come first, then the unit sizes from 10 to 200.
    EXPECT_EQ(items, QStringList({"None", "Initial Letter", "10", "20", "30", "40", "50", "60", "70", "80", "90",
                                  "100", "150", "200"}));
    for (QPlainTextEdit *memo : {fresh.ExportPattern_Memo, fresh.Export_Memo}) {
        // Both memos are editable and carry the keepsNavigationKeys property set to true.
        EXPECT_TRUE(memo->property("keepsNavigationKeys").toBool()) << memo->objectName().toStdString();
        EXPECT_FALSE(memo->isReadOnly()) << memo->objectName().toStdString();
    }
    // The result memo must resolve to a fixed-pitch font so the padded columns of the result line
    // up.
    EXPECT_TRUE(QFontInfo(fresh.Export_Memo->font()).fixedPitch());
    EXPECT_TRUE(fresh.Export_Btn->isEnabled());
    EXPECT_FALSE(fresh.StopExport_Btn->isEnabled()); // until an export runs
}

// ---- the fixed-pitch font of the result

TEST(FixedPitchFontTest, TheFirstCandidateDrawnInOneWidthIsChosen)
{
    const QFont sans(QStringLiteral("DejaVu Sans"));
    const QFont mono(QStringLiteral("DejaVu Sans Mono"));
    ASSERT_FALSE(QFontInfo(sans).fixedPitch()) << "DejaVu fonts are not installed";
    struct Case {
        QList<QFont> candidates;
        QString family;
    };
    // The mono font is chosen in either position. With only the sans font, the first candidate is
    // returned.
    const Case cases[] = {
        {{sans, mono}, "DejaVu Sans Mono"},
        {{mono, sans}, "DejaVu Sans Mono"},
        {{sans}, "DejaVu Sans"}, // none is fixed pitch: the first
    };
    for (const Case &c : cases)
        EXPECT_EQ(QFontInfo(FirstFixedPitchFont(c.candidates)).family(), c.family) << c.family.toStdString();
    // An empty candidate list yields a default QFont.
    EXPECT_EQ(FirstFixedPitchFont({}), QFont());
}

TEST(FixedPitchFontTest, APreferredFontThatIsNotFixedPitchGivesWayToAMonospaceFamily)
{
    // At two sizes, a preferred font that is not fixed pitch is swapped for a family from
    // FixedPitchFamilies, keeping the point size.
    for (int size : {9, 14}) {
        const QFont preferred(QStringLiteral("DejaVu Sans"), size);
        const QFont font = FixedPitchFont(preferred);
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << size;
        EXPECT_TRUE(FixedPitchFamilies().contains(font.family())) << font.family().toStdString();
        EXPECT_EQ(font.pointSize(), size);
    }
    const QFont mono(QStringLiteral("DejaVu Sans Mono"), 11);
    // A preferred font that is already fixed pitch is returned unchanged.
    EXPECT_EQ(FixedPitchFont(mono), mono);
    // With no argument, the result is still fixed pitch.
    EXPECT_TRUE(QFontInfo(FixedPitchFont()).fixedPitch());
}

// The run starts with the cursor on record 4. The handler samples the fixture's busy flag at each
// counted word.
TEST_F(ExportPageTest, ExportFillsTheResultAndTheCounterWhileBusy)
{
    openWordSet();
    dm.Word_Q->setRecNo(4);
    QList<bool> busyDuringRun;
    QObject::connect(page.get(), &TExportPage::wordCounted, [&](int) { busyDuringRun << busy; });
    page->Export_Btn->click();

    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 11);
    // Each line holds the number, the word and the meaning in padded columns. A word without a
    // meaning keeps its trailing padding.
    EXPECT_EQ(lines.first(), "1     abandon          v. give up");
    EXPECT_EQ(lines.last(), "11    zoo              ");
    // The counter shows "counted of total".
    EXPECT_EQ(page->OutPourtCounter_Lab->text(), "11 of 11");
    // Busy stays true at every one of the 11 words, and is set and cleared only once.
    EXPECT_EQ(busyDuringRun, QList<bool>(11, true));
    EXPECT_EQ(busyCalls, QList<bool>({true, false}));
    EXPECT_EQ(dm.Word_Q->recNo(), 4);
    EXPECT_FALSE(dm.Word_Q->controlsDisabled());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ExportPageTest, UnitsTemplateLinesAndReverseOrderComeFromTheControls)
{
    openWordSet(" order by ReverseWord");
    page->ExportCountPerUnit_Cbo->setCurrentText("10");
    page->ExportPattern_Memo->setPlainText("WordNo\nWord");
    page->Export_Btn->click();
    const QStringList lines = resultLines();
    // With 10 words per unit and a two-line pattern, the result starts with two blank lines, "Unit
    // 1", a blank line, then each word's pattern lines. In ReverseWord order the first word is
    // abase.
    EXPECT_EQ(lines.mid(0, 6), QStringList({"", "", "Unit 1", "", "1    ", "           abase"}));
    // 11 words at 10 per unit give two unit headings.
    EXPECT_EQ(lines.filter("Unit ").size(), 2);
}

// Records the texts a label shows each time it is painted.
class PaintedTexts : public QObject {
public:
    // The object filters events for the one label it was given.
    explicit PaintedTexts(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    // Only paint events on the watched label are recorded. Returning false lets every event reach
    // the label as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        return false;
    }

private:
    QLabel *m_label;
};

// The page is shown and pending events processed first, so the label is visible and can receive
// paint events during the run.
TEST_F(ExportPageTest, TheCounterIsPaintedAgainstTheSetWhileExporting)
{
    openWordSet();
    page->show();
    QCoreApplication::processEvents();
    PaintedTexts painted(page->OutPourtCounter_Lab);
    QList<bool> stopEnabled, exportEnabled;
    // The enabled state of both buttons is sampled at each counted word.
    QObject::connect(page.get(), &TExportPage::wordCounted, [&](int) {
        stopEnabled << page->StopExport_Btn->isEnabled();
        exportEnabled << page->Export_Btn->isEnabled();
    });
    page->Export_Btn->click();
    // The first word's count at least is painted while the run goes on.
    EXPECT_TRUE(painted.texts.contains("1 of 11")) << painted.texts.join(" | ").toStdString();
    EXPECT_EQ(page->OutPourtCounter_Lab->text(), "11 of 11");
    EXPECT_EQ(stopEnabled, QList<bool>(11, true));
    EXPECT_EQ(exportEnabled, QList<bool>(11, false));
    EXPECT_FALSE(page->StopExport_Btn->isEnabled());
    EXPECT_TRUE(page->Export_Btn->isEnabled());
    EXPECT_EQ(resultLines().size(), 11);
}

// Stop is clicked from the handler when the count reaches 5. The fifth word is still finished and
// the first five lines are kept.
TEST_F(ExportPageTest, StopEndsTheExportAfterTheWordInProgressKeepingWhatWasExported)
{
    openWordSet();
    const auto stopAtFive = QObject::connect(page.get(), &TExportPage::wordCounted, [&](int count) {
        if (count == 5)
            page->StopExport_Btn->click();
    });
    page->Export_Btn->click();
    EXPECT_EQ(resultLines().size(), 5);
    EXPECT_EQ(resultLines().last(), "5     book             n. a written work");
    EXPECT_EQ(page->OutPourtCounter_Lab->text(), "5 of 11");
    // The stopped run still sets and clears the busy mark exactly once.
    EXPECT_EQ(busyCalls, QList<bool>({true, false}));
    // A stop pressed between runs does not end the next one.
    QObject::disconnect(stopAtFive);
    page->StopExport_Btn->click();
    page->Export_Btn->click();
    // The second run is not cut short and writes all 11 lines.
    EXPECT_EQ(resultLines().size(), 11);
    EXPECT_EQ(page->OutPourtCounter_Lab->text(), "11 of 11");
}

TEST_F(ExportPageTest, StopPressedWhileEventsRunDuringTheExportEndsIt)
{
    openWordSet();
    // Queued: the click arrives when the run first lets pending events run,
    // after the first word.
    QTimer::singleShot(0, page->StopExport_Btn, &QToolButton::click);
    page->Export_Btn->click();
    // Only the first word is exported before the queued stop takes effect.
    EXPECT_EQ(resultLines(), QStringList({"1     abandon          v. give up"}));
    EXPECT_EQ(page->OutPourtCounter_Lab->text(), "1 of 11");
    // The page no longer reports an export in progress, and both buttons are back in their idle
    // states.
    EXPECT_FALSE(page->isExporting());
    EXPECT_TRUE(page->Export_Btn->isEnabled());
    EXPECT_FALSE(page->StopExport_Btn->isEnabled());
    // The data source is restored after the stopped run as well.
    EXPECT_EQ(dm.Word_DS->dataSet(), dm.Word_Q);
}

TEST_F(ExportPageTest, WithoutAWordSetTheSearchResultsAreExported)
{
    dm.SearchWords("boo*", true);
    QList<TDataSet *> sourceDuringRun;
    QObject::connect(page.get(), &TExportPage::wordCounted,
                     [&](int) { sourceDuringRun << dm.Word_DS->dataSet(); });
    page->Export_Btn->click();
    EXPECT_EQ(resultLines(), QStringList({"1     book             n. a written work", "2     booking          n. a reservation"}));
    // During the run Word_DS points at Query_Q for each of the two found words, then returns to
    // Word_Q.
    EXPECT_EQ(sourceDuringRun, QList<TDataSet *>({dm.Query_Q, dm.Query_Q}));
    EXPECT_EQ(dm.Word_DS->dataSet(), dm.Word_Q);
}

// With no set open and no search done, the earlier result text stays, the counter stays empty and
// the busy mark is never set.
TEST_F(ExportPageTest, WithNeitherSetOpenNothingHappens)
{
    page->Export_Memo->setPlainText("earlier result");
    page->Export_Btn->click();
    EXPECT_EQ(page->Export_Memo->toPlainText(), "earlier result");
    EXPECT_EQ(page->OutPourtCounter_Lab->text(), "");
    EXPECT_TRUE(busyCalls.isEmpty());
    EXPECT_EQ(dm.Word_DS->dataSet(), dm.Word_Q);
}

TEST_F(ExportPageTest, AFailureIsReportedAndTheBusyMarkCleared)
{
    // The query lacks the meaning columns, so the export fails when it reads EnglishMeanings.
    dm.Word_Q->setSql("Select Word from Words order by Word");
    dm.Word_Q->open();
    page->Export_Btn->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("EnglishMeanings")) << errors.first().toStdString();
    EXPECT_EQ(busyCalls, QList<bool>({true, false}));
    // After the failure the error is reported once and Export can be used again.
    EXPECT_TRUE(page->Export_Btn->isEnabled());
}

// Each line of the shown text is saved with a CRLF end. A text already ending in a newline gets no
// extra empty line, and empty text gives an empty file.
TEST_F(ExportPageTest, SaveWritesTheResultWithCrLfLineEnds)
{
    struct Case {
        const char *shown;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"1     abandon\n2     book", "1     abandon\r\n2     book\r\n"},
        {"\n\nUnit 1\n\nn. 书", "\r\n\r\nUnit 1\r\n\r\nn. \xe4\xb9\xa6\r\n"},
        {"<html>\n</html>\n", "<html>\r\n</html>\r\n"},
        {"", ""},
    };
    // n numbers the files result1 to result4, so each case writes its own file.
    int n = 0;
    for (const Case &c : cases) {
        saveFile = dir.filePath(QStringLiteral("result%1.htm").arg(++n));
        page->Export_Memo->setPlainText(QString::fromUtf8(c.shown));
        page->Save_Btn->click();
        EXPECT_EQ(fileBytes(saveFile), c.bytes) << c.shown;
        // The file is created even for the empty text.
        EXPECT_TRUE(QFile::exists(saveFile)) << c.shown;
    }
    EXPECT_TRUE(errors.isEmpty());

    saveFile.clear(); // cancelled
    page->Save_Btn->click();
    // A cancelled dialog, shown by the cleared saveFile, adds no fifth file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);

    // Saving into a directory that does not exist reports one error naming the path in native
    // separators.
    saveFile = dir.filePath("missing/result.txt");
    page->Save_Btn->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QDir::toNativeSeparators(saveFile))) << errors.first().toStdString();
}

// Each page of a PDF file written by Qt is an object "/Type /Page".
int pdfPageCount(const QByteArray &pdf) { return int(pdf.count("/Type /Page\n")); }

// The test is skipped without pdftotext. The printed PDF is converted to text and blank lines
// dropped. Runs of spaces are collapsed, so only the words and their order are compared, not the
// column widths.
TEST_F(ExportPageTest, APrintedResultReadsBackAsItsLines)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    page->Export_Memo->setPlainText("1     abandon          v. to leave\n2     abase            v. to lower\n3     abstract");
    pdfFile = dir.filePath(QStringLiteral("three.pdf"));
    page->Print_Btn->click();
    QProcess read;
    read.start(tool, {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    // The conversion may take up to 20 seconds before the test fails.
    ASSERT_TRUE(read.waitForFinished(20000));
    QStringList lines;
    for (const QString &line : QString::fromUtf8(read.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    EXPECT_EQ(lines, (QStringList{"1 abandon v. to leave", "2 abase v. to lower", "3 abstract"}));
}

// Three lines fit on one page; 400 lines must spill onto more. A "/FontDescriptor" in the file
// shows that text was drawn.
TEST_F(ExportPageTest, PrintWritesTheLinesPageAfterPage)
{
    struct Case {
        int lines;
        bool manyPages;
    };
    for (const Case &c : {Case{3, false}, Case{400, true}}) {
        QStringList text;
        for (int i = 1; i <= c.lines; ++i)
            text << QStringLiteral("%1 line").arg(i);
        page->Export_Memo->setPlainText(text.join('\n'));
        pdfFile = dir.filePath(QStringLiteral("lines%1.pdf").arg(c.lines));
        page->Print_Btn->click();
        const QByteArray pdf = fileBytes(pdfFile);
        EXPECT_TRUE(pdf.startsWith("%PDF")) << c.lines;
        EXPECT_TRUE(pdf.contains("/FontDescriptor")) << c.lines; // text was drawn
        EXPECT_EQ(pdfPageCount(pdf) > 1, c.manyPages) << c.lines << " lines, pages " << pdfPageCount(pdf);
    }
    EXPECT_TRUE(errors.isEmpty());

    page->Export_Memo->clear();
    pdfFile = dir.filePath("empty.pdf");
    page->Print_Btn->click();
    // An empty result still prints one page, but it has no text font.
    EXPECT_EQ(pdfPageCount(fileBytes(pdfFile)), 1);
    EXPECT_FALSE(fileBytes(pdfFile).contains("/FontDescriptor"));

    pdfFile = dir.filePath("missing/out.pdf");
    page->Print_Btn->click();
    // A PDF path in a directory that does not exist gives exactly this one error message.
    EXPECT_EQ(errors, QStringList({"Error Printing text."}));

    pdfFile.clear(); // cancelled
    page->Print_Btn->click();
    // A cleared pdfFile stands for a cancelled print dialog: nothing is printed and no error is
    // added.
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
