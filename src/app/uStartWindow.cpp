/*
 * Builds a window that shows how many words the database holds, in a label at twice the usual
 * point size, with the database's path below it. It counts the Words table through the data
 * module's shared query; a database error puts its message in the count label instead, wrapped to
 * fit.
 */
#include "uStartWindow.h"

#include "uWordDM.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace lex {

TStartWindow::TStartWindow(TWord_DM &dm, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Lexomancer"));
    auto *layout = new QVBoxLayout(this);
    auto *count = new QLabel(this);
    count->setObjectName(QStringLiteral("WordCount_Lab"));
    QFont big = count->font();
    big.setPointSize(big.pointSize() * 2);
    count->setFont(big);
    auto *file = new QLabel(QDir::toNativeSeparators(dm.databasePath()), this);
    layout->addWidget(count);
    layout->addWidget(file);
    try {
        dm.Query_Q->setSql(QStringLiteral("Select count(*) as N from Words"));
        dm.Query_Q->open();
        // %L1 groups the digits by the locale, so 12345 shows as "12,345 words" in an English
        // locale.
        count->setText(QStringLiteral("%L1 words").arg(dm.Query_Q->integer(QStringLiteral("N"))));
        dm.Query_Q->close();
    } catch (const DbError &e) {
        count->setText(e.message());
        count->setWordWrap(true);
    }
    resize(480, 160);
}

} // namespace lex
