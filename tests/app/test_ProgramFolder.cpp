// Where the program looks for its files, and the first window.

#include "uProgramFolder.h"
#include "uStartWindow.h"
#include "uWordDM.h"
#include "uSchema.h"
#include "uSqlite.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

TEST(ProgramFolder, TheExecutablesFolderOrTheOneGivenWithHome)
{
    QTemporaryDir home;
    const QString h = QDir::cleanPath(home.path());
    struct Case {
        QStringList args;
        QString folder;
        bool error;
    };
    const Case cases[] = {
        {{"Lexomancer"}, "/opt/lex", false},
        {{"Lexomancer", "--home", h}, h, false},
        {{"Lexomancer", "--home=" + h}, h, false},
        {{"Lexomancer", "--home", h + "/missing"}, "/opt/lex", true},
        {{"Lexomancer", "--home"}, "/opt/lex", false},
    };
    for (const Case &c : cases) {
        QString error;
        const ProgramLocation loc = programLocation(c.args, "/opt/lex/Lexomancer", &error);
        EXPECT_EQ(loc.folder, c.folder) << c.args.join(' ').toStdString();
        EXPECT_EQ(loc.programFile, c.folder + "/Lexomancer");
        EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
    }
}

TEST(StartWindow, ShowsTheWordCountOrWhyTheDatabaseCannotBeOpened)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString program = QDir(dir.path()).filePath("Lexomancer");
    {
        TWord_DM dm(program);
        TStartWindow w(dm);
        const QString text = w.findChild<QLabel *>("WordCount_Lab")->text();
        EXPECT_TRUE(text.contains("Lexomancer.dll")) << text.toStdString();
    }
    {
        SqliteDb db;
        db.open(program + ".dll", SqliteDb::Mode::Create);
        db.exec(wordDatabaseSchema());
        db.exec("INSERT INTO Words (Word) VALUES ('ant'), ('bee'), ('cat')");
    }
    TWord_DM dm(program);
    TStartWindow w(dm);
    EXPECT_EQ(w.findChild<QLabel *>("WordCount_Lab")->text(), "3 words");
}

} // namespace
