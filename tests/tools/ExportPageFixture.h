/*
 * Builds the Export tab over a test database of standard words and points every hook of its
 * context at a field of the fixture. A test sets order, setName or pdfFile before acting and reads
 * busy, busyCalls, errors and the memo afterwards. It calls openWordSet first, so that the query's
 * sort and the clause the page is given stay alike.
 */
#pragma once
// The Export tab on a small database of its own, with a desktop that
// records what the page asks of it and answers its dialogs.

#include "FakeDesktop.h"
#include "TestDb.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"
#include "tools/uExportPage.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lex::test {

class ExportPageTest : public ::testing::Test {
protected:
    ExportPageTest()
    {
        db.addStandardWords();
        TExportContext context;
        context.dm = &dm;
        // Every switch is kept in order, so a test can check that busy went on and came back off,
        // not only its last state.
        context.setBusy = [this](bool on) {
            busy = on;
            busyCalls << on;
        };
        context.orderClause = [this] { return order; };
        context.desktop = &desktop;
        context.setName = [this] { return setName; };
        context.choosePrinter = [this](QPrinter &printer) {
            // An empty pdfFile acts as a printer dialog the learner cancels: the page gets false
            // and the printer is left as it was.
            if (pdfFile.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
            return true;
        };
        page = std::make_unique<TExportPage>(context);
        // Starts with no units, so no unit headers appear unless a test picks another choice.
        page->ExportCountPerUnit_Cbo->setCurrentText("None");
    }

    void openWordSet(const QString &orderClause = QStringLiteral(" order by Word"))
    {
        // Stored first, so the page's orderClause hook returns the same clause that sorts the
        // query.
        order = orderClause;
        dm.Word_Q->setSql(wordSetSelectList(true) + orderClause);
        dm.Word_Q->open();
    }
    QStringList resultLines() const { return page->Export_Memo->toPlainText().split('\n'); }
    QByteArray fileBytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestDb db;
    TWord_DM dm{db.programFile()};
    QTemporaryDir dir;
    bool busy = false;
    QList<bool> busyCalls;
    QString order;
    QString setName; // what the page is told the set is called
    FakeDesktop desktop;
    QStringList &errors = desktop.errors;
    QString &saveFile = desktop.saveFile;
    QString pdfFile;
    std::unique_ptr<TExportPage> page;
};

} // namespace lex::test
