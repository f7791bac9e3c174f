#include "uApplication.h"
#include "uStartup.h"
#include "uWindowBehaviour.h"

#include <QDir>
#include <QIcon>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the web view needs it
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
    program.mainForm().show();
    program.mainForm().ApplyStartExtension();
    return app.exec();
}
