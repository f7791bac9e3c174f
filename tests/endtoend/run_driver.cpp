// The whole program started on a program folder as a learner starts it,
// then driven as a learner would: Enter in the Goto box to reopen the last
// set, F5 to run it. The run goes fast, and each showing is reported on
// standard output as "shown <word> <count>" once it is in the database.
// The process is meant to be killed while it runs.

#include "QuietProgram.h"
#include "app/uApplication.h"
#include "app/uMain.h"
#include "data/uWordDM.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    lex::TApplication app(argc, argv);
    if (!lex::test::hasArguments(argc, argv, 1, "PROGRAM-FOLDER"))
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    lex::test::QuietProgram quiet(folder);
    lex::TProgram &program = quiet.program;
    lex::TMain_Frm &window = program.mainForm();
    lex::TDataSet *words = program.dm().Word_Q;
    const auto report = [words] {
        std::printf("shown %s %lld\n", qPrintable(words->text(QStringLiteral("Word"))),
                    static_cast<long long>(words->integer(QStringLiteral("ShowCount"))));
        std::fflush(stdout);
    };
    // After the window's own handler, which has written the showing.
    QObject::connect(window.findChild<QTimer *>(QStringLiteral("Word_Timer")), &QTimer::timeout, &window, report);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        window.findChild<QLineEdit *>(QStringLiteral("JumpTo_Edt"))->setFocus();
        QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("JumpTo_Edt")), Qt::Key_Return);
        report();
        QTest::keyClick(&window, Qt::Key_F5);
        window.findChild<QTimer *>(QStringLiteral("Word_Timer"))->setInterval(2);
    });
    return app.exec();
}
