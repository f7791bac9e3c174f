// A file dialog never touches the word database's locks: POSIX locks
// belong to the whole process, so a descriptor of the file that a dialog
// opened and closed would drop SQLite's locks with it, and another program
// could then write under the open database.

#include "TestDb.h"
#include "widgets/uFileDialogs.h"
#include "data/uWordDM.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace lex;
using lex::test::TestDb;

namespace {

// The locks this process holds, as the kernel lists them.
int locksHeld()
{
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = " " + QByteArray::number(qint64(getpid())) + " ";
    int n = 0;
    for (const QByteArray &line : locks.readAll().split('\n'))
        if (line.contains(pid))
            ++n;
    return n;
}

TEST(DialogLocks, BrowsingTheProgramFolderKeepsTheDatabaseLocked)
{
    TestDb db;
    db.addStandardWords();
    db.db().close(); // only the program's connection
    TWord_DM dm(db.programFile());
    dm.Word_Q->setSql("select * from Words order by Word");
    dm.Word_Q->open();
    dm.RecordShowing();
    const int before = locksHeld();
    ASSERT_GT(before, 0) << "the open database holds its locks";

    QFileDialog dialog(nullptr, "Save Export Result", db.folder());
    KeepFilesClosed(dialog);
    dialog.show();
    for (int i = 0; i < 50; ++i) // lets the dialog list the folder
        QTest::qWait(10);
    dialog.reject();
    QApplication::processEvents();
    EXPECT_EQ(locksHeld(), before);
}

} // namespace
