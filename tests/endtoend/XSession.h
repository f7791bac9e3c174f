#pragma once
// The desktop around a program under test, driven from outside as a
// learner's keyboard and window manager would: a window manager on the
// display the test runs on, keys sent through the X server, windows found,
// measured and closed by the window system.

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

namespace lex::test {

// Waits until the condition holds or the time is up; true when it held.
inline bool waitUntil(const std::function<bool()> &condition, int milliseconds = 20000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(25);
    }
    return true;
}

class XSession {
public:
    XSession() = default;
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;
    ~XSession()
    {
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            m_windowManager.waitForFinished(3000);
        }
    }

    static bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }

    // A window manager, so that focus, minimising and closing work as on a desktop.
    bool startWindowManager()
    {
        // A window manager that has not taken the display after a while is
        // started again: on a busy machine its first start now and then
        // never answers.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (m_windowManager.state() != QProcess::NotRunning) {
                m_windowManager.kill();
                m_windowManager.waitForFinished(3000);
            }
            m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_windowManager.setStandardOutputFile(QProcess::nullDevice());
            m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (m_windowManager.waitForStarted() &&
                waitUntil([] { return run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).ok; }, 10000))
                return true;
            const Output probe = run(QStringLiteral("wmctrl"), {QStringLiteral("-m")});
            qWarning("window manager not ready (attempt %d): openbox %s, wmctrl says \"%s\"", attempt + 1,
                     m_windowManager.state() == QProcess::Running ? "runs" : "has ended",
                     qPrintable(probe.error));
        }
        return false;
    }

    struct Output {
        bool ok = false;
        QString text;
        QString error;
    };
    static Output run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(15000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed(),
                QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
    }

    // Starts a program on an installation folder, its output into a log file.
    static bool start(QProcess &program, const QString &path, const QString &folder,
                      const QProcessEnvironment &environment, const QString &logFile)
    {
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(logFile);
        program.start(path, {QStringLiteral("--home"), folder});
        return program.waitForStarted();
    }

    // Visible top-level windows of a process whose title matches.
    static QStringList windows(qint64 pid, const QString &title)
    {
        const Output o = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--pid"), QString::number(pid),
                                                          QStringLiteral("--name"), title});
        return o.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The title as the window system holds it (UTF-8; xdotool's search
    // matches only titles of Latin letters).
    static QString title(const QString &window)
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).text.trimmed();
    }
    // A window of the process with this very title, waited for.
    static QString waitForTitle(qint64 pid, const QString &wanted)
    {
        QString found;
        waitUntil([&] {
            for (const QString &w : windows(pid, QStringLiteral(".*")))
                if (title(w) == wanted)
                    found = w;
            return !found.isEmpty();
        });
        return found;
    }
    static QString waitForWindow(qint64 pid, const QString &title)
    {
        QString found;
        waitUntil([&] {
            const QStringList w = windows(pid, title);
            found = w.isEmpty() ? QString() : w.first();
            return !found.isEmpty();
        });
        return found;
    }

    // Keys pressed and released at the window that has the keyboard focus.
    static bool keys(const QStringList &names)
    {
        return run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                          QStringLiteral("80")} + names)
            .ok;
    }
    static bool type(const QString &text)
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                               QStringLiteral("60"), text})
            .ok;
    }
    static QString focusedWindow()
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).text;
    }
    static bool activate(const QString &window)
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})
            .ok;
    }
    // Shown on the screen (not minimised, not closed).
    static bool viewable(const QString &window)
    {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
            .text.contains(QLatin1String("Map State: IsViewable"));
    }
    static int height(const QString &window)
    {
        const QString text =
            run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}).text;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(text);
        return m.hasMatch() ? m.captured(2).toInt() : -1;
    }
    // The close button of the title bar, through the window manager.
    static bool close(const QString &window)
    {
        return run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window}).ok;
    }

private:
    QProcess m_windowManager;
};

} // namespace lex::test
