#include "uApplication.h"
#include "uProgramFolder.h"
#include "uStartWindow.h"
#include "uWordDM.h"

#include <QDir>

int main(int argc, char *argv[])
{
    lex::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexomancer"));
    QString error;
    const lex::ProgramLocation where =
        lex::programLocation(app.arguments(), QCoreApplication::applicationFilePath(), &error);
    if (!error.isEmpty())
        lex::TApplication::showError(error);
    QDir::setCurrent(where.folder);

    lex::TWord_DM dm(where.programFile);
    lex::TStartWindow window(dm);
    window.show();
    return app.exec();
}
