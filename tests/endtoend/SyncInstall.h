#pragma once
// An installation that syncs through a folder, driven as a script drives
// it: study written through the program's own writer, and merge rounds run
// by the real "Lexmigrate --sync".

#include "FreshInstall.h"

#include "data/uSqlite.h"
#include "data/uWordDM.h"
#include "settings/uIniFile.h"
#include "study/uStudySession.h"
#include "sync/uSyncBook.h"

#include <QDateTime>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace lex::test {

class SyncInstall : public FreshInstall {
public:
    explicit SyncInstall(const QString &syncFolder)
    {
        TIniFile ini;
        EXPECT_TRUE(ini.load(settingsFile()));
        ini.writeString("Sync", "SyncFolder", syncFolder);
        EXPECT_TRUE(ini.save(settingsFile()));
    }

    // One round; its output, with the exit code first.
    QString round() const
    {
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral(LEX_MIGRATE), {QStringLiteral("--sync"), folder()});
        run.waitForFinished(120000);
        const QString out = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        return out;
    }

    // Studies the words, in order, at the time given: a showing each, with
    // the level marked ('-': only shown). Written as the program writes it.
    void study(const QStringList &words, const QString &levels, QDateTime at) const
    {
        TWord_DM dm(programFile());
        dm.connectDatabase();
        sync::TSyncBook book(dm.connection().db());
        dm.studyLog().setClock([&at] { return at; });
        dm.studyLog().setSink(&book);
        TStudySession session(dm);
        qint64 ticks = 100000;
        session.setTicks([&ticks] { return ticks; });
        QStringList quoted;
        for (const QString &w : words)
            quoted << QStringLiteral("'%1'").arg(w);
        dm.Word_DS->setDataSet(dm.Word_Q);
        dm.Word_Q->setSql(QStringLiteral("select * from Words where Word in (%1) order by Word").arg(quoted.join(',')));
        dm.Word_Q->open();
        for (qsizetype i = 0; i < levels.size(); ++i) {
            at = at.addSecs(90);
            ticks += 90000;
            if (levels[i] != QLatin1Char('-'))
                session.SetLearnLevel(levels[i]);
            session.move(TStudySession::Move::Next);
        }
        dm.UpdateWordBatch();
    }

    // What the learner sees of every word studied anywhere, in one text:
    // level, count, lists, the log's showings and their marks, the review.
    QString record() const
    {
        SqliteDb db;
        db.open(database(), SqliteDb::Mode::ReadOnly);
        Statement words = db.prepare(QStringLiteral(
            "select Word, LearnLevel, ShowCount, IsInUserList1, "
            "(select count(*) from ShowLog l where l.Word = w.Word), "
            "(select group_concat(Time || ' ' || LevelAfter, ', ') from (select Time, LevelAfter from ShowLog l "
            "where l.Word = w.Word and Marked order by Time, LevelAfter)), "
            "(select Due || ' ' || Repetitions || ' ' || Lapses || ' ' || round(Stability, 6) from Review r "
            "where r.Word = w.Word) "
            "from Words w where ShowCount > 0 or Word in (select Word from ShowLog) order by Word"));
        QStringList lines;
        while (words.step()) {
            QStringList f;
            for (int c = 0; c < 7; ++c)
                f << words.columnText(c);
            lines << f.join(' ');
        }
        return lines.join('\n');
    }
};

} // namespace lex::test
