#pragma once
// This installation's side of sync, kept in the learner's database: its
// device id and name, and every entry of what the learner did here since
// it joined (table SyncOut), recorded in the same transaction as the
// change itself, so that the device's file can always be written from it.

#include "data/uStudyLog.h"
#include "sync/uSyncEntry.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

namespace lex {
class SqliteDb;
}

namespace lex::sync {

class TSyncBook : public TChangeSink {
public:
    // Makes the tables when the file lacks them.
    explicit TSyncBook(SqliteDb &db);

    bool joined();
    QString device();
    QString name();

    // Gives the installation a device id that it keeps, and records the
    // learner's record as it stands: each word's count that no log holds,
    // the logged showings and their marks, the levels set, the lists and
    // the edited fields. Done once; later calls only change the name.
    void join(const QString &name, const QDateTime &now);

    // ---- what the learner does, told inside the write's transaction
    void showing(SqliteDb &db, qint64 row, const QString &word, const QDateTime &time) override;
    void mark(SqliteDb &db, qint64 row, const QString &word, const QString &level, int rating,
              const QDateTime &time) override;
    void unmark(SqliteDb &db, qint64 row, const QString &word, const QString &level, bool stillMarked,
                const QDateTime &time) override;
    void fieldSet(SqliteDb &db, const QString &word, const QString &field, const QString &value,
                  const QDateTime &time) override;

    // Records what a bulk write (an import) changed since it noted the
    // state before it (data/uBulkChange.h): each of the learner's fields
    // that differs, a count as a count set, and the showings it added to
    // the log as showings from before joining. Nothing when none was noted.
    // Returns the words it recorded, in lower case.
    QSet<QString> recordBulkWrites(const QDateTime &now);

    // Every entry of this device, in seq order; those after `after` only.
    QList<TEntry> entries(qint64 after = 0);
    // Writes the entries the device's file in the folder lacks into it.
    // False, with the reason, when it could not be written.
    bool writeDeviceFile(const QString &folder, QString *error = nullptr);

private:
    qint64 add(SqliteDb &db, const TEntry &entry, qint64 row = 0);
    QString setting(const QString &key);
    void setSetting(const QString &key, const QString &value);
    // The log's rows after `after` as showings from before joining, with their marks.
    QStringList recordLog(qint64 after); // the words of those rows

    SqliteDb &m_db;
    QString m_device; // kept in table SyncSetting; empty until joined
};

} // namespace lex::sync
