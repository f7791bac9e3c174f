// A merge round killed in the middle of writing: the database is as it
// was before the round, and the next round takes everything in.

#include "SyncInstall.h"

#include "sync/uSyncFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

using namespace lex;
using namespace lex::sync;
using namespace lex::test;

namespace {

quint32 bigEndian(const QByteArray &bytes, qsizetype at)
{
    quint32 n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | quint8(bytes[at + i]);
    return n;
}

// True when the write-ahead log ends in pages of a transaction not yet
// committed: the writer is in the middle of one.
bool inTheMiddleOfATransaction(const QString &wal)
{
    QFile file(wal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 32)
        return false;
    const qsizetype frame = 24 + qsizetype(bigEndian(bytes, 8));
    const quint32 salt1 = bigEndian(bytes, 16), salt2 = bigEndian(bytes, 20);
    bool any = false, committed = false;
    for (qsizetype at = 32; at + frame <= bytes.size(); at += frame) {
        if (bigEndian(bytes, at + 8) != salt1 || bigEndian(bytes, at + 12) != salt2)
            break; // a frame of an earlier pass through the log
        any = true;
        committed = bigEndian(bytes, at + 4) != 0;
    }
    return any && !committed;
}

// Another computer's long stretch of study: 60,000 showings of 3,000
// words, a quarter of them marked.
void writeLaptopsStudy(const QString &shared, const QString &database)
{
    QStringList words;
    {
        SqliteDb db;
        db.open(database, SqliteDb::Mode::ReadOnly);
        Statement st = db.prepare(QStringLiteral("select Word from Words order by Word limit 3000"));
        while (st.step())
            words << st.columnText(0);
    }
    ASSERT_EQ(words.size(), 3000);
    QList<TEntry> entries;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-200);
    qint64 seq = 0;
    for (int i = 0; i < 60000; ++i) {
        const QDateTime at = start.addSecs(qint64(i) * 280);
        entries.append({Kind::Showing, ++seq, at, words[i % words.size()], {}, {}, 0});
        if (i % 4 == 0)
            entries.append({Kind::Mark, ++seq, at.addSecs(4), words[i % words.size()], QStringLiteral("B"),
                            QStringLiteral("3"), seq - 1});
    }
    QString error;
    ASSERT_TRUE(AppendToDeviceFile(shared, {1, QStringLiteral("laptop"), QStringLiteral("laptop")}, entries, &error))
        << error.toStdString();
}

void copyOver(const QString &from, const QString &to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

} // namespace

TEST(SyncKill, AKillDuringAMergeLeavesTheDatabaseAsBeforeAndTheNextRoundCompletesIt)
{
    QTemporaryDir shared, saved;
    SyncInstall desk(shared.path());
    desk.round(); // joined, and its file written
    ASSERT_FALSE(QFile::exists(desk.database() + "-wal")) << "the round closed the database";
    writeLaptopsStudy(shared.path(), desk.database());
    const QString before = desk.record();
    const QString copy = QDir(saved.path()).filePath("Lexomancer.dll");
    copyOver(desk.database(), copy);

    // What the round gives when nothing stops it, on a copy of both folders.
    QTemporaryDir sharedCopy;
    for (const QString &name : QDir(shared.path()).entryList(QDir::Files))
        copyOver(QDir(shared.path()).filePath(name), QDir(sharedCopy.path()).filePath(name));
    SyncInstall reference(sharedCopy.path());
    copyOver(copy, reference.database());
    EXPECT_TRUE(reference.round().contains("3000 words updated from laptop"));
    const QString merged = reference.record();
    ASSERT_NE(merged, before);

    // Stopped again and again until it is caught with a transaction half
    // written, then killed there.
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        QProcess run;
        run.start(QStringLiteral(LEX_MIGRATE), {QStringLiteral("--sync"), desk.folder()});
        ASSERT_TRUE(run.waitForStarted());
        const pid_t pid = pid_t(run.processId());
        while (!caught && !run.waitForFinished(1)) {
            ::kill(pid, SIGSTOP);
            caught = inTheMiddleOfATransaction(desk.database() + "-wal");
            ::kill(pid, caught ? SIGKILL : SIGCONT);
        }
        run.waitForFinished();
        if (!caught) { // the round ran to its end: back to before it, to try again
            copyOver(copy, desk.database());
            QFile::remove(desk.database() + "-wal");
            QFile::remove(desk.database() + "-shm");
        }
    }
    ASSERT_TRUE(caught) << "no round was caught in the middle of writing";

    EXPECT_EQ(desk.record(), before);
    const QString out = desk.round();
    EXPECT_TRUE(out.contains("3000 words updated from laptop")) << out.toStdString();
    EXPECT_EQ(desk.record(), merged);
    EXPECT_TRUE(desk.round().contains("Nothing new"));
}
