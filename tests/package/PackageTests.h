#pragma once
// What the package tests share: a command's outcome, and the package of this
// build, which the test DebianPackage.IsMadeFromThisBuild (MakePackage.cmake)
// makes once into the build's package folder before any of them runs.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace lex::test {

struct Outcome {
    bool ok = false;
    QString output;
};

// A command with its arguments as they are (no shell), its output and
// errors together; not ok when it fails, crashes or takes too long.
inline Outcome run(const QString &program, const QStringList &arguments, const QString &folder = QString(),
                   int milliseconds = 300000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, arguments);
    if (!p.waitForFinished(milliseconds)) {
        p.kill();
        p.waitForFinished();
        return {false, QStringLiteral("timed out: ") + QString::fromLocal8Bit(p.readAll())};
    }
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, QString::fromLocal8Bit(p.readAll())};
}

// The one lexomancer_*.deb of this build, or an empty text and why.
inline QString builtPackage(QString *why)
{
    const QDir folder(QStringLiteral(LEX_PACKAGE_DIR));
    const QStringList debs = folder.entryList({QStringLiteral("lexomancer_*.deb")}, QDir::Files);
    if (debs.size() == 1)
        return folder.filePath(debs.first());
    *why = QStringLiteral("%1 packages in %2: the test DebianPackage.IsMadeFromThisBuild makes the one "
                          "(ctest runs it first)")
               .arg(debs.size())
               .arg(folder.path());
    return QString();
}

} // namespace lex::test
