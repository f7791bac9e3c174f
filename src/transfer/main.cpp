// Lexmigrate carries learning progress from one installation's word
// database to another's. With arguments it works from the command line
// (see uTransferCommandLine.h); without, it opens its window.

#include "language/uTexts.h"
#include "settings/uUserFolder.h"
#include "sync/uSyncCommand.h"
#include "transfer/uTransferCommandLine.h"
#include "transfer/uTransferDesktop.h"
#include "transfer/uTransferLanguage.h"
#include "transfer/uTransferMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <QIcon>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Lexmigrate"));
        QTextStream out(stdout), err(stderr);
        const QStringList arguments = QCoreApplication::arguments().mid(1);
        if (lex::sync::IsSyncCommand(arguments))
            return lex::sync::RunSyncCommand(arguments, out, err);
        return lex::transfer::runCommandLine(arguments, out, err);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexmigrate"));
    app.setWindowIcon(QIcon(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("share/lexomancer.png"))));
    // The window speaks the language Lexomancer is set to.
    const QString program = QCoreApplication::applicationDirPath();
    const bool writable = lex::folderIsWritable(program);
    const QString language =
        lex::transfer::lexomancerLanguage(program, writable, lex::defaultUserFolder(),
                                          QLocale::languageToString(QLocale::system().language()));
    lex::transfer::TTransferDesktop desktop(lex::TTexts::load(program, language));
    lex::transfer::TMain_Frm window(desktop);
    window.UseLanguage(program, language);
    // Installed where the learner may not write, Lexomancer keeps the
    // learner's files in their own folder; the folder dialogs start there.
    if (!writable)
        window.setLearnerFolder(lex::defaultUserFolder());
    window.show();
    return app.exec();
}
