// The whole program started on a program folder as a learner starts it,
// then driven as a learner would: Enter in the Goto box to reopen the last
// set, F5 to run it. The run goes fast, and each showing is reported on
// standard output as "shown <word> <count>" once it is in the database.
// The process is meant to be killed while it runs.

#include "uApplication.h"
#include "uDesktop.h"
#include "uMain.h"
#include "uPronunciation.h"
#include "uSound.h"
#include "uStartup.h"
#include "uWordDM.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// No boxes: a modal box would stop the run. Messages go to standard error.
class QuietDesktop : public lex::TDesktop {
public:
    void showError(QWidget *, const QString &message) override { say(message); }
    void showInformation(QWidget *, const QString &, const QString &message) override { say(message); }
    int execDialog(QDialog *) override { return 0; }
    void beep() override {}

private:
    static void say(const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); }
};

class Silence : public lex::TSoundPlayer, public lex::TSpeech {
public:
    void playFile(const QString &) override {}
    void speak(const QString &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    lex::TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM-FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QuietDesktop desktop;
    Silence silence;
    lex::TProgram program({folder, folder + QStringLiteral("/Lexomancer")}, desktop, &silence, &silence);
    lex::TMain_Frm &window = program.mainForm();
    lex::TDataSet *words = program.dm().Word_Q;
    const auto report = [words] {
        std::printf("shown %s %lld\n", qPrintable(words->text(QStringLiteral("Word"))),
                    static_cast<long long>(words->integer(QStringLiteral("ShowCount"))));
        std::fflush(stdout);
    };
    // After the window's own handler, which has written the showing.
    QObject::connect(window.Word_Timer, &QTimer::timeout, &window, report);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        window.JumpTo_Edt->setFocus();
        QTest::keyClick(window.JumpTo_Edt, Qt::Key_Return);
        report();
        QTest::keyClick(&window, Qt::Key_F5);
        window.Word_Timer->setInterval(2);
    });
    return app.exec();
}
