#pragma once
// What the program reads of a page's renderer process on Linux: whether a
// process id still names a renderer of the browser engine (ids are used
// again once a process has ended, and only a renderer may be ended), and
// how much memory it holds. Header only: the engine module uses it too.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lex {

// The most memory a page's renderer may hold before it is ended.
inline constexpr qint64 MaxRendererBytes = qint64(2) * 1024 * 1024 * 1024;

inline QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return pid > 0 && file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// The parent of a process; 0 when it cannot be read.
inline qint64 ParentProcess(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    const qsizetype end = stat.lastIndexOf(')'); // the name may hold blanks
    return end < 0 ? 0 : stat.mid(end + 2).split(' ').value(1).toLongLong();
}

// Whether pid is a renderer process of the engine: one that says so, or
// one its zygote made (those keep the zygote's command line).
inline bool IsRendererProcess(qint64 pid)
{
    const QByteArray commandLine = procFile(pid, "cmdline");
    if (!commandLine.contains("QtWebEngineProcess"))
        return false;
    if (commandLine.contains("--type=renderer"))
        return true;
    return commandLine.contains("--type=zygote") && procFile(ParentProcess(pid), "cmdline").contains("--type=zygote");
}

// The resident memory of a process in bytes; 0 when it cannot be read.
inline qint64 ResidentBytes(qint64 pid)
{
    const QByteArray status = procFile(pid, "status");
    const qsizetype at = status.indexOf("\nVmRSS:");
    if (at < 0)
        return 0;
    const QByteArray line = status.mid(at + 7, status.indexOf('\n', at + 1) - at - 7).trimmed();
    return line.split(' ').value(0).toLongLong() * 1024; // "123456 kB"
}

} // namespace lex
