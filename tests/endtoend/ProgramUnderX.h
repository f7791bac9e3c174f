#pragma once
// A test of the Lexomancer executable under the X server: a fresh
// installation, the program's process (ended when the test ends, whatever
// happened) and its log.

#include "FreshInstall.h"
#include "XSession.h"

#include <QFile>
#include <QProcess>

namespace lex::test {

template <typename Base>
class ProgramUnderX : public Base {
protected:
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }
    // What the program wrote to its output.
    QString log()
    {
        QFile f(install.path("program.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    // Waits for the window of this title to have the focus, sends the key
    // and waits until the window is gone; false when one step did not come.
    bool answer(const QString &title, const QString &key)
    {
        const qint64 pid = program.processId();
        const QString window = XSession::waitForWindow(pid, title);
        return !window.isEmpty() && waitUntil([&] { return XSession::focusedWindow() == window; }) &&
               XSession::keys({key}) && waitUntil([&] { return XSession::windows(pid, title).isEmpty(); });
    }

    // One window manager for the display, however many tests run on it.
    static bool windowManagerRuns()
    {
        static XSession session;
        static const bool started = session.startWindowManager();
        return started;
    }

    FreshInstall install;
    QProcess program;
};

} // namespace lex::test
