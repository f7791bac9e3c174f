// Where the program looks for its files.

#include "app/uProgramFolder.h"
#include <QDir>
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

} // namespace
