#include "uApplication.h"
#include "uPaintProbe.h"
#include "uStartup.h"
#include "uWindowBehaviour.h"

#include <QDir>
#include <QIcon>

int main(int argc, char *argv[])
{
    lex::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexomancer"));
    app.installEventFilter(new lex::TWheelToKeys(&app));

    QString error;
    const lex::ProgramLocation where =
        lex::programLocation(app.arguments(), QCoreApplication::applicationFilePath(), &error);
    lex::TDesktop desktop;
    if (!error.isEmpty())
        desktop.showError(nullptr, error);

    app.setWindowIcon(QIcon(QDir(where.folder).filePath(QStringLiteral("share/lexomancer.png"))));
    lex::TProgram program(where, desktop);
    lex::TPaintProbe::attachIfAsked(app.arguments(), &program.mainForm());
    program.mainForm().show();
    program.mainForm().ApplyStartExtension();
    return app.exec();
}
