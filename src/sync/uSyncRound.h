#pragma once
// One merge round: this device's file brought up to date in the sync
// folder, then every other device's new entries taken into the learner's
// database in one transaction. For each word they touch, the database then
// holds what all devices' entries say together (TSyncState): its count,
// level, lists and edited fields, the other devices' showings in the log,
// and a review schedule made anew from every mark in time order.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace lex {
class SqliteDb;
}

namespace lex::sync {

class TSyncBook;

struct TRoundResult {
    // Devices whose entries changed words, with how many.
    QList<QPair<QString, int>> updated; // device name, words
    int words = 0;                      // words changed in all
    QStringList skipped;                // files left out, with the reason
    bool newerFormat = false;           // one of them needs a newer Lexomancer
    QString error;                      // this device's file could not be written
};

// Runs a round in the folder. A file that cannot be read is skipped and
// named; the other devices' entries are still taken. Throws DbError when
// the database cannot be written: then nothing of the round is kept.
TRoundResult RunRound(SqliteDb &db, TSyncBook &book, const QString &folder);

// "2 words updated from laptop", for the learner.
QString RoundNote(const TRoundResult &result);

} // namespace lex::sync
