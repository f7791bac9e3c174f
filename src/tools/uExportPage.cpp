/*
 * Builds the Export tab's controls and handles its Export, Stop, Save and Print actions, along
 * with the fixed-pitch font and printing helpers those actions use. Export_BtnClick chooses the
 * open set with openSource and turns the pattern memo and unit combo into TExportSettings. It
 * hands ExportWords callbacks that record the count, repaint the counter and run pending events at
 * the pacer's pace, and report a stop. m_running and m_stopRequested are shared by setRunning, the
 * Stop button and those callbacks. After a run ends, successfully or not, the bound controls are
 * pointed back at Word_Q, and the page itself is touched again only if a QPointer shows it still
 * exists.
 */
#include "tools/uExportPage.h"

#include "widgets/uDesktop.h"

#include "widgets/uNamed.h"
#include "widgets/uFileDialogs.h"
#include "data/uSafeFile.h"
#include "widgets/uLazyIcon.h"
#include "widgets/uLookMenu.h"

#include "tools/uExport.h"
#include "data/uSqlite.h"
#include "data/uWordDM.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

namespace {


// Makes an auto-raised tool button with a 24-pixel icon, text and tooltip, passed through named
// with the object name given.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QIcon &icon,
                        const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setIcon(icon);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    return b;
}

// The text as shown in a QPlainTextEdit, whose lines are separated by LF.
QString shownText(const QString &text)
{
    // Each CR LF becomes LF while a lone CR is kept, so the joined result "a\r\nb" shows as the
    // two lines "a" and "b".
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

QStringList FixedPitchFamilies()
{
    // Only names are listed here; a family that is not installed resolves to some substitute, and
    // FirstFixedPitchFont judges each candidate by what it resolves to.
    return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Noto Mono"),
            QStringLiteral("Ubuntu Mono"),      QStringLiteral("Cascadia Mono"),   QStringLiteral("Consolas"),
            QStringLiteral("Menlo"),            QStringLiteral("Courier New"),     QStringLiteral("Monospace"),
            QStringLiteral("Courier")};
}

QFont FirstFixedPitchFont(const QList<QFont> &candidates)
{
    // QFontInfo reports the font actually resolved, so a missing or substituted family is judged
    // by what would be drawn rather than by its name.
    for (const QFont &font : candidates)
        if (QFontInfo(font).fixedPitch())
            return font;
    return candidates.isEmpty() ? QFont() : candidates.first();
}

QFont FixedPitchFont(const QFont &preferred)
{
    // The preferred font goes first, so it wins whenever it is itself fixed pitch; each family
    // candidate is a copy of it, which keeps its size and other attributes.
    QList<QFont> candidates{preferred};
    for (const QString &family : FixedPitchFamilies()) {
        QFont font = preferred;
        font.setFamilies({family});
        // The TypeWriter hint and the fixed-pitch flag steer substitution toward a monospace font
        // when the named family is absent.
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        candidates << font;
    }
    return FirstFixedPitchFont(candidates);
}

QFont FixedPitchFont() { return FixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); }

bool PrintLines(const QStringList &lines, QPrinter &printer, const QFont &font)
{
    QPainter painter;
    // When begin fails, for example because the printer cannot be opened, nothing is printed and
    // false is returned.
    if (!painter.begin(&printer))
        return false;
    QTextDocument doc;
    // Laying out against the printer makes fonts and page sizes use the printer's resolution, not
    // the screen's.
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setDefaultFont(font);
    // With no document margin, each page slice starts exactly at a multiple of the page height,
    // which the loop below relies on.
    doc.setDocumentMargin(0);
    // The lines are joined with LF because setPlainText splits paragraphs at LF, so each list
    // entry becomes one paragraph.
    doc.setPlainText(lines.join(QLatin1Char('\n')));
    // The paintable area of a page, in the printer's own pixels.
    const QRectF page(0, 0, printer.width(), printer.height());
    doc.setPageSize(page.size());
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        // newPage is called only between pages, so the last page is not followed by a blank sheet;
        // if it fails, printing stops.
        if (i > 0 && !printer.newPage())
            return false;
        painter.save();
        // Page i is drawn by moving the painter up i page heights and the clip down by the same
        // amount; with a 6000-pixel page, page 2 draws document y 12000 to 18000 at the sheet's
        // top.
        painter.translate(0, -i * page.height());
        doc.drawContents(&painter, page.translated(0, i * page.height()));
        painter.restore();
    }
    // end finishes the job, and the Error state catches failures that the printer reports only
    // after drawing.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

TExportPage::TExportPage(TExportContext context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context))
{
    // The controls are built before the connections, because connect needs the button pointers to
    // be set.
    buildControls();
    connect(Export_Btn, &QToolButton::clicked, this, &TExportPage::Export_BtnClick);
    connect(StopExport_Btn, &QToolButton::clicked, this, &TExportPage::StopExport_BtnClick);
    connect(Save_Btn, &QToolButton::clicked, this, &TExportPage::Save_BtnClick);
    connect(Print_Btn, &QToolButton::clicked, this, &TExportPage::Print_BtnClick);
    connect(ExportCsv_Btn, &QPushButton::clicked, this, &TExportPage::ExportCsv_BtnClick);
    connect(ExportKvtml_Btn, &QPushButton::clicked, this, &TExportPage::ExportKvtml_BtnClick);
}

void TExportPage::buildControls()
{

    ExportPattern_Label = named(new QLabel(QStringLiteral("Export Pattern :"), this), "ExportPattern_Label");
    ExportPattern_Memo = named(new QPlainTextEdit(this), "ExportPattern_Memo");
    // The initial template prints the number, the word and its English definition on one line.
    ExportPattern_Memo->setPlainText(QStringLiteral("WordNo Word EnglishDefinition"));
    ExportPattern_Memo->setToolTip(QStringLiteral(
        "You can use these key words : WordNo, Word, EnglishDefinition, LocalDefinition, RememberTips, "
        "TestItems, ExampleItems and  <IsChanged>"));
    ExportPattern_Memo->setProperty("keepsNavigationKeys", true);
    ExportPattern_Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // its lines wrap
    // The pattern memo is about five lines of its font tall, plus 12 pixels.
    ExportPattern_Memo->setMaximumHeight(ExportPattern_Memo->fontMetrics().lineSpacing() * 5 + 12);
    ExportPattern_Label->setBuddy(ExportPattern_Memo);

    ExportCountPerUnit_Label =
        named(new QLabel(QStringLiteral("Word Count Per Unit"), this), "ExportCountPerUnit_Label");
    ExportCountPerUnit_Cbo = named(new QComboBox(this), "ExportCountPerUnit_Cbo");
    ExportCountPerUnit_Cbo->addItems({QStringLiteral("None"), QStringLiteral("Initial Letter"),
                                      QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                      QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                                      QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"),
                                      QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200")});
    ExportCountPerUnit_Cbo->setCurrentText(QStringLiteral("10"));
    ExportCountPerUnit_Label->setBuddy(ExportCountPerUnit_Cbo);

    Export_Btn = toolButton(this, "Export_Btn", QStringLiteral("Export"), LazyStandardIcon(QStyle::SP_MediaPlay),
                            QStringLiteral("Export Current Words by Pattern "));
    StopExport_Btn = toolButton(this, "StopExport_Btn", QStringLiteral("Stop"),
                                LazyStandardIcon(QStyle::SP_MediaStop), QStringLiteral("Stop Exporting"));
    StopExport_Btn->setEnabled(false); // while an export runs
    Save_Btn = toolButton(this, "Save_Btn", QStringLiteral("Save"), LazyStandardIcon(QStyle::SP_DialogSaveButton),
                          QStringLiteral("Save Export Result"));
    Print_Btn = toolButton(this, "Print_Btn", QStringLiteral("Print"),
                           LazyThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileDialogContentsView),
                           QStringLiteral("Print Export Result"));
    ExportCsv_Btn = named(new QPushButton(QStringLiteral("Save as CSV..."), this), "ExportCsv_Btn");
    ExportCsv_Btn->setToolTip(QStringLiteral("Save the current words and their meanings as a CSV file, "
                                             "for spreadsheets and other vocabulary trainers"));
    ExportKvtml_Btn = named(new QPushButton(QStringLiteral("Save as KVTML..."), this), "ExportKvtml_Btn");
    ExportKvtml_Btn->setToolTip(QStringLiteral("Save the current words and their meanings as a KDE vocabulary "
                                               "file, for Parley and KWordQuiz"));
    OutPourtCounter_Lab = named(new QLabel(this), "OutPourtCounter_Lab");
    OutPourtCounter_Lab->setToolTip(QStringLiteral("Export Counter"));
    // The label is sized for a wide counter, "88888 of 88888", so it does not grow and shift the
    // buttons as the count rises.
    OutPourtCounter_Lab->setMinimumWidth(
        OutPourtCounter_Lab->fontMetrics().horizontalAdvance(ExportProgressText(88888, 88888)));

    ExportResult_Label = named(new QLabel(QStringLiteral("Export Result :"), this), "ExportResult_Label");
    Export_Memo = named(new QPlainTextEdit(this), "Export_Memo");
    Export_Memo->setFont(FixedPitchFont());
    // Without wrapping, each exported line stays on one row, so columns in the fixed-pitch font
    // stay aligned.
    Export_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Export_Memo->setProperty("keepsNavigationKeys", true);
    ExportResult_Label->setBuddy(Export_Memo);
    // A double click chooses a memo's font, until exit; printing takes the result's.
    for (QPlainTextEdit *memo : {ExportPattern_Memo, Export_Memo})
        attachFontByDoubleClick(memo, *m_context.desktop);

    auto *pattern = new QVBoxLayout;
    pattern->addWidget(ExportPattern_Label);
    pattern->addWidget(ExportPattern_Memo);

    auto *buttons = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(Export_Btn), static_cast<QWidget *>(StopExport_Btn),
                       static_cast<QWidget *>(Save_Btn), static_cast<QWidget *>(Print_Btn)})
        buttons->addWidget(w);
    buttons->addSpacing(8);
    buttons->addWidget(OutPourtCounter_Lab);
    buttons->addStretch(1);

    auto *lists = new QHBoxLayout;
    lists->addWidget(ExportCsv_Btn);
    lists->addWidget(ExportKvtml_Btn);
    lists->addStretch(1);

    auto *side = new QVBoxLayout;
    side->addWidget(ExportCountPerUnit_Label);
    side->addWidget(ExportCountPerUnit_Cbo);
    side->addLayout(buttons);
    side->addLayout(lists);
    side->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(pattern, 1);
    top->addLayout(side);

    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(ExportResult_Label);
    page->addWidget(Export_Memo, 1);
}

void TExportPage::showError(const QString &message)
{
    m_context.desktop->showError(this, message);
}

TDataSet *TExportPage::openSource()
{
    TWord_DM *dm = m_context.dm;
    TDataSet *source = dm->Word_Q;
    if (source->isOpen())
        return source;
    source = dm->Query_Q;
    // Word_DS is switched to Query_Q before its open state is checked, so the bound controls
    // follow the rows the export will walk; if it is closed too, Word_Q is restored and null tells
    // the caller to do nothing.
    dm->Word_DS->setDataSet(source);
    if (source->isOpen())
        return source;
    dm->Word_DS->setDataSet(dm->Word_Q);
    return nullptr;
}

void TExportPage::setRunning(bool running)
{
    // Each start and end of a run clears m_stopRequested, so a Stop pressed during the previous
    // run cannot end the next one at its first row.
    m_running = running;
    m_stopRequested = false;
    Export_Btn->setEnabled(!running);
    StopExport_Btn->setEnabled(running);
    // The list buttons are disabled too, so a list cannot be saved while a run walks the same set.
    ExportCsv_Btn->setEnabled(!running);
    ExportKvtml_Btn->setEnabled(!running);
}

void TExportPage::Export_BtnClick()
{
    TWord_DM *dm = m_context.dm;
    // A second click can arrive while a run is going, because the run lets pending events execute;
    // it is ignored here.
    if (m_running || !dm)
        return;
    TDataSet *source = openSource();
    // When neither set is open there is nothing to export, and no message is shown.
    if (!source)
        return;

    TExportSettings settings;
    settings.pattern = JoinExportPattern(ExportPattern_Memo->toPlainText());
    // The first two items are None and Initial Letter in any language.
    const int unitItem = ExportCountPerUnit_Cbo->currentIndex();
    // Index 0 gives ExportNoUnits (-1) and index 1 gives ExportUnitsByLetter (0); later items are
    // parsed from their text, so "30" gives units of 30 words.
    settings.unitSize = unitItem == 0   ? ExportNoUnits
                        : unitItem == 1 ? ExportUnitsByLetter
                                        : ExportUnitSizeOf(ExportCountPerUnit_Cbo->currentText());
    // Without an orderClause callback, the set counts as not reversed.
    settings.reverseOrder = m_context.orderClause && IsReverseOrder(m_context.orderClause());

    // Kept apart from the page, which pending events might close.
    const std::function<void(bool)> setBusy = m_context.setBusy;
    // self becomes null if the page is deleted while processEvents runs inside the export.
    const QPointer<TExportPage> self(this);
    if (setBusy)
        setBusy(true);
    setRunning(true);
    OutPourtCounter_Lab->clear();
    Export_Memo->clear();

    // The counter is shown and pending events run now and then (see
    // TExportPacer), so it is painted and Stop can be pressed.
    const int total = source->recordCount();
    int count = 0;
    TExportPacer pacer;
    TExportCallbacks callbacks;
    // count is captured by reference, so the pacing callback and the final showProgress both see
    // the latest number exported.
    callbacks.onCounted = [this, &count](int counted) {
        count = counted;
        emit wordCounted(counted);
    };
    callbacks.onRowDone = [this, self, &count, &pacer, total] {
        // Once the page is gone, none of it is touched; otherwise the pacer limits repaints and
        // event processing to its interval.
        if (!self || !pacer.due())
            return;
        showProgress(count, total);
        QCoreApplication::processEvents();
    };
    // A deleted page also ends the run, before its next row.
    callbacks.stopRequested = [this, self] { return !self || m_stopRequested; };

    QStringList lines;
    QString failure;
    // Both kinds of failure become a message, so the busy mark and data source below are restored
    // in every case; on a failure, lines stays empty.
    try {
        lines = ExportWords(*source, settings, callbacks);
    } catch (const DbError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (setBusy)
        setBusy(false);
    // This runs even when the page has been closed, and undoes the switch that openSource may have
    // made to Query_Q.
    dm->Word_DS->setDataSet(dm->Word_Q);
    // The page's members are used from here on, so a deleted page ends the handler at this point.
    if (!self)
        return;

    // A stopped run keeps the words exported before the stop.
    setRunning(false);
    showProgress(count, total);
    // The collected CR LF text is shown as LF-separated lines in the memo.
    Export_Memo->setPlainText(shownText(ExportResultText(lines)));
    Export_Memo->moveCursor(QTextCursor::Start);
    Export_Memo->ensureCursorVisible();
    // The error is shown after whatever result there is has been displayed.
    if (!failure.isEmpty())
        showError(failure);
}

void TExportPage::showProgress(int count, int total)
{
    OutPourtCounter_Lab->setText(ExportProgressText(count, total));
}

void TExportPage::StopExport_BtnClick()
{
    // This only sets a flag; the run reads it through stopRequested before its next row, and the
    // click gets through only because the run processes pending events.
    if (m_running)
        m_stopRequested = true;
}

void TExportPage::Save_BtnClick()
{
    const QString fileName =
        m_context.desktop->chooseSaveFile(this, QStringLiteral("Save Export Result"), QLatin1String(kExportFileFilter));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    QString error;
    // What is saved is the memo as it stands now, including the learner's edits, with CR LF line
    // ends and encoded as UTF-8.
    if (!WriteWholeFile(fileName, ExportFileText(Export_Memo->toPlainText()).toUtf8(), &error))
        showError(error);
}

void TExportPage::Print_BtnClick()
{
    // At HighResolution, the printer's pixels are the units PrintLines lays each page out in.
    QPrinter printer(QPrinter::HighResolution);
    bool chosen = false;
    // A choosePrinter hook from the context replaces the standard print dialog.
    if (m_context.choosePrinter) {
        chosen = m_context.choosePrinter(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen)
        return;
    const QString text = Export_Memo->toPlainText();
    // An empty memo prints no lines rather than one empty line.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // The memo's current font is used, which a double click may have changed.
    if (!PrintLines(lines, printer, Export_Memo->font()))
        showError(QStringLiteral("Error Printing text."));
}

} // namespace lex
