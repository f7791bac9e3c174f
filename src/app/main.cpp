#include "app/uApplication.h"
#include "app/uCommandLine.h"
#include "app/uPaintProbe.h"
#include "app/uSingleInstance.h"
#include "app/uStartup.h"
#include "app/uUpgradeOffer.h"
#include "app/uWindowBehaviour.h"
#include "settings/uUserFolder.h"
#include "web/uBrowserSandbox.h"

#include <QDir>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version need no display and touch no file.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const lex::TStartRequest request = lex::startRequest(arguments); request != lex::TStartRequest::Run) {
        const QByteArray text =
            (request == lex::TStartRequest::Help ? lex::commandLineHelp() : lex::versionLine()).toLocal8Bit();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // First of all, while the process has one thread: nothing else reads
    // the environment while it changes.
    lex::SwitchOffSandboxForRoot();
    lex::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexomancer"));
    app.installEventFilter(new lex::TWheelToKeys(&app));

    QString error;
    const lex::ProgramLocation installed =
        lex::programLocation(app.arguments(), QCoreApplication::applicationFilePath(), &error);
    lex::TDesktop desktop;
    if (!error.isEmpty())
        desktop.showError(nullptr, error);
    // A system install keeps the learner's files in the learner's own folder.
    QString folderError;
    const lex::ProgramLocation where =
        lex::learnerLocation(installed, installed.homeGiven || lex::folderIsWritable(installed.folder),
                             lex::defaultUserFolder(), &folderError);
    if (!folderError.isEmpty())
        desktop.showError(nullptr, folderError);

    app.setWindowIcon(QIcon(QDir(where.folder).filePath(QStringLiteral("share/lexomancer.png"))));
    // One program on a folder: a second one offers to show the first.
    lex::TSingleInstance instance(where.folder);
    if (!instance.claim()) {
        if (desktop.askYesNo(nullptr, QStringLiteral("Lexomancer"),
                             QStringLiteral("Lexomancer is already open on \"%1\". A second window on the same "
                                            "words would count your progress twice.\n\nSwitch to the open window?")
                                 .arg(QDir::toNativeSeparators(where.folder))))
            instance.askOtherToShow();
        return 0;
    }
    // Only the one program on the folder may put a newer word database in
    // place: another one open on it would go on writing to the old file.
    // A carry that was stopped is finished or undone first.
    lex::finishInterruptedUpgrade(where.folder, desktop);
    if (where.folder != installed.folder)
        lex::offerNewerWordDatabase(installed.folder, where.folder, desktop, QDate::currentDate());
    lex::TProgram program(where, desktop);
    instance.onShowRequested = [&program] {
        QWidget &window = program.mainForm();
        window.showNormal();
        window.raise();
        window.activateWindow();
    };
    lex::TPaintProbe::attachIfAsked(app.arguments(), &program.mainForm());
    program.mainForm().show();
    program.mainForm().ApplyStartExtension();
    return app.exec();
}
