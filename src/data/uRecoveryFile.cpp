/*
 * Saves the writes Lexomancer could not put in the database to a JSON file beside it, and replays
 * them at the next start. WriteRecoveryFile appends one session to the sessions array already in
 * the file and then drops those writes from dm; sessionOf builds that session from Word_Q's
 * pending rows, the waiting show counts, the study log's events and the review states.
 * ApplyRecoveryFile reads every session and applies them in file order inside one transaction,
 * deleting the file only after the commit. recoveryMessage turns the outcome into the learner's
 * message.
 */
#include "data/uRecoveryFile.h"

#include "data/uDataSet.h"
#include "data/uSafeFile.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lex {

namespace {

// Whole seconds only, and no time zone: event times lose their milliseconds on the way through the
// file, and the same format reads them back.
const QString kTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A value as JSON keeps its kind: text, number or null.
QJsonValue toJson(const QVariant &v)
{
    // An invalid or null variant is written as null; as a row's key, null makes applySession
    // insert instead of update.
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return v.toDouble();
    default:
        // Any other type, dates included, is written in its string form and comes back as text.
        return v.toString();
    }
}

QVariant fromJson(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return QVariant();
    if (v.isBool())
        return v.toBool();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A whole double comes back as an integer: 3.0 becomes qint64 3 while 2.5 stays a double,
        // so a Double field holding 3.0 returns as an integer.
        return d == double(qint64(d)) ? QVariant(qint64(d)) : QVariant(d);
    }
    return v.toString();
}

// One run's waiting writes.
QJsonObject sessionOf(TWord_DM &dm)
{
    QJsonObject session;
    QJsonArray rows;
    TDataSet *set = dm.Word_Q;
    // A closed set contributes no rows, but its counts, log events and reviews are still saved.
    if (set->isOpen())
        for (const TDataSet::PendingRow &r : set->pendingRows()) {
            QJsonObject fields;
            for (auto it = r.fields.cbegin(); it != r.fields.cend(); ++it)
                fields.insert(it.key(), toJson(it.value()));
            // Each row carries its table and key field, so applying needs no open dataset.
            rows.append(QJsonObject{{QStringLiteral("table"), set->baseTable()},
                                    {QStringLiteral("keyName"), set->keyName()},
                                    {QStringLiteral("key"), toJson(r.key)},
                                    {QStringLiteral("fields"), fields}});
        }
    session.insert(QStringLiteral("rows"), rows);
    QJsonObject counts;
    for (auto it = dm.waitingShowingCounts().cbegin(); it != dm.waitingShowingCounts().cend(); ++it)
        counts.insert(it.key(), it.value());
    session.insert(QStringLiteral("counts"), counts);
    QJsonArray log;
    for (const TStudyLog::Waiting &w : dm.studyLog().waitingEvents())
        log.append(QJsonObject{{QStringLiteral("kind"), w.kind},
                               {QStringLiteral("word"), w.word},
                               {QStringLiteral("level"), w.level},
                               {QStringLiteral("time"), w.time.toString(kTime)},
                               {QStringLiteral("showing"), w.showing},
                               {QStringLiteral("row"), w.row},
                               {QStringLiteral("marked"), w.marked},
                               {QStringLiteral("rating"), w.rated.rating},
                               {QStringLiteral("mode"), w.rated.mode}});
    session.insert(QStringLiteral("log"), log);
    QJsonArray reviews;
    const auto &waiting = dm.studyLog().waitingReviews();
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
        QJsonObject r{{QStringLiteral("word"), it.key()}};
        // A review entry with no state is stored as none: true and read back as nullopt.
        if (const auto &s = it.value()) {
            r.insert(QStringLiteral("due"), dayText(s->due));
            r.insert(QStringLiteral("stability"), s->stability);
            r.insert(QStringLiteral("difficulty"), s->difficulty);
            r.insert(QStringLiteral("repetitions"), s->repetitions);
            r.insert(QStringLiteral("lapses"), s->lapses);
            r.insert(QStringLiteral("lastReview"), dayText(s->lastReview));
        } else {
            r.insert(QStringLiteral("none"), true);
        }
        reviews.append(r);
    }
    session.insert(QStringLiteral("reviews"), reviews);
    return session;
}

QJsonArray readSessions(const QString &path, QString *error)
{
    QFile file(path);
    // A missing file is no error: it yields an empty array and leaves error untouched.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    // A file that parses but whose top level is not an object is also reported as damaged, with
    // the parser's no-error text.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("the file is damaged (%1)").arg(parse.errorString());
        return {};
    }
    // A missing or non-array sessions value yields an empty array, not an error.
    return doc.object().value(QStringLiteral("sessions")).toArray();
}

// Writes one run's waiting writes inside the caller's transaction.
// Whoever keeps a copy of the learner's record (the sink) hears of it as
// of the writes they stand for.
void applySession(SqliteDb &db, const QJsonObject &session, TUnsavedRecovery &out, TChangeSink *sink)
{
    // One timestamp serves every sink notice of this session.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList countsSet; // words whose count a clearing set
    for (const QJsonValue &value : session.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString table = row.value(QStringLiteral("table")).toString();
        const QString keyName = row.value(QStringLiteral("keyName")).toString();
        const QJsonObject fields = row.value(QStringLiteral("fields")).toObject();
        // Rows lacking a table, a key name or fields are skipped without being counted.
        if (table.isEmpty() || keyName.isEmpty() || fields.isEmpty())
            continue;
        // Names come from the set's own columns; each is checked as a
        // column of the table all the same, and quoted.
        const QStringList columns = db.columnNames(table);
        QStringList names;
        QVariantList values;
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            // An unknown field throws DbError, which ApplyRecoveryFile catches before the commit,
            // so the file stays in place.
            if (!columns.contains(it.key(), Qt::CaseInsensitive))
                throw DbError(QStringLiteral("the field \"%1\" is not in table %2").arg(it.key(), table));
            names << quotedIdentifier(it.key());
            values << fromJson(it.value());
        }
        if (!columns.contains(keyName, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("the field \"%1\" is not in table %2").arg(keyName, table));
        const QJsonValue key = row.value(QStringLiteral("key"));
        Statement st;
        // A null key means a new row; insert or ignore leaves a row already present as it is
        // instead of failing.
        if (key.isNull()) {
            QStringList marks;
            for (int i = 1; i <= names.size(); ++i)
                marks << QStringLiteral("?%1").arg(i);
            st = db.prepare(QStringLiteral("insert or ignore into %1 (%2) values (%3)")
                                .arg(quotedIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        } else {
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << QStringLiteral("%1=?%2").arg(names[i]).arg(i + 1);
            // With fields A and B and key Word the text is update T set A=?1,B=?2 where Word=?3;
            // the key takes the number after the last field.
            st = db.prepare(QStringLiteral("update %1 set %2 where %3=?%4")
                                .arg(quotedIdentifier(table), sets.join(QLatin1Char(',')), quotedIdentifier(keyName))
                                .arg(names.size() + 1));
            st.bind(int(names.size()) + 1, fromJson(key));
        }
        // The parameter numbers were fixed when the text was built, so binding the values after
        // the key gives the same statement.
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        st.run();
        // rows counts each statement run, even an ignored insert or an update that matched no row.
        ++out.rows;
        // Only keyed updates to Words reach the sink; a ShowCount set is told later, after the
        // counts below have been added.
        if (sink && table.compare(QLatin1String("Words"), Qt::CaseInsensitive) == 0 && !key.isNull()) {
            const QString word = fromJson(key).toString();
            for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
                if (it.key() == QLatin1String("ShowCount"))
                    countsSet << word;
                else if (IsToldField(it.key()))
                    sink->fieldSet(db, word, it.key(), ToldText(it.key(), fromJson(it.value())), now);
            }
        }
    }
    const QJsonObject counts = session.value(QStringLiteral("counts")).toObject();
    Statement count =
        db.prepare(QStringLiteral("update Words set ShowCount = coalesce(ShowCount, 0) + ?1 where Word = ?2"));
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // The one prepared statement is reset before it is bound for each word.
        count.reset();
        count.bind(1, qint64(it.value().toInteger()));
        count.bind(2, it.key());
        count.run();
        out.showings += int(it.value().toInteger());
    }
    std::vector<TStudyLog::Waiting> events;
    for (const QJsonValue &value : session.value(QStringLiteral("log")).toArray()) {
        const QJsonObject e = value.toObject();
        TStudyLog::Waiting w;
        w.kind = e.value(QStringLiteral("kind")).toString();
        w.word = e.value(QStringLiteral("word")).toString();
        w.level = e.value(QStringLiteral("level")).toString();
        w.time = QDateTime::fromString(e.value(QStringLiteral("time")).toString(), kTime);
        w.showing = e.value(QStringLiteral("showing")).toInteger();
        w.row = e.value(QStringLiteral("row")).toInteger();
        w.marked = e.value(QStringLiteral("marked")).toBool();
        // A missing rating defaults to 3, and every rating is kept within 1 to 4: 7 becomes 4 and
        // 0 becomes 1.
        w.rated.rating = std::clamp(e.value(QStringLiteral("rating")).toInt(3), 1, 4);
        w.rated.mode = e.value(QStringLiteral("mode")).toString();
        // Only events of kind mark count toward the marks in the message.
        if (w.kind == QLatin1String("mark"))
            ++out.marks;
        events.push_back(w);
    }
    QHash<QString, std::optional<TReviewState>> reviews;
    for (const QJsonValue &value : session.value(QStringLiteral("reviews")).toArray()) {
        const QJsonObject r = value.toObject();
        const QString word = r.value(QStringLiteral("word")).toString();
        if (r.value(QStringLiteral("none")).toBool()) {
            // A later entry for the same word in one session replaces an earlier one.
            reviews.insert(word, std::nullopt);
            continue;
        }
        TReviewState s;
        // A missing or malformed date reads as an invalid QDate.
        s.due = QDate::fromString(r.value(QStringLiteral("due")).toString(), Qt::ISODate);
        s.stability = r.value(QStringLiteral("stability")).toDouble();
        s.difficulty = r.value(QStringLiteral("difficulty")).toDouble();
        s.repetitions = r.value(QStringLiteral("repetitions")).toInt();
        s.lapses = r.value(QStringLiteral("lapses")).toInt();
        s.lastReview = QDate::fromString(r.value(QStringLiteral("lastReview")).toString(), Qt::ISODate);
        reviews.insert(word, s);
    }
    if (!events.empty() || !reviews.isEmpty()) {
        // The log tables are made only when this session has something to log.
        TStudyLog::ensureTables(db, false);
        // A fresh log per session holds only this session's events and reviews.
        TStudyLog log;
        log.setSink(sink);
        log.restore(events, reviews);
        log.write(db);
    }
    // A count set is told as it stands now, with the showings after it.
    for (const QString &word : std::as_const(countsSet))
        TellCountSet(db, *sink, word, now);
}

} // namespace

QString recoveryPathFor(const QString &databasePath)
{
    // Beside the database: for /data/words.db the path is /data/Lexomancer-unsaved.json.
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("Lexomancer-unsaved.json"));
}

bool WriteRecoveryFile(TWord_DM &dm, QString *error)
{
    const QString path = recoveryPathFor(dm.databasePath());
    QString why;
    // An absent file starts an empty sessions array.
    QJsonArray sessions = readSessions(path, &why);
    if (!why.isEmpty()) {
        // Never over what an earlier run left and could not write.
        if (error)
            *error = QStringLiteral("\"%1\" could not be read: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    sessions.append(sessionOf(dm));
    // The whole file is rewritten, with every old session and the new one.
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("sessions"), sessions}}).toJson();
    if (!WriteWholeFile(path, bytes, error))
        return false;
    // Waiting writes are dropped only after the file is written, so a failed write leaves them in
    // dm.
    dm.dropWaitingWrites();
    return true;
}

TUnsavedRecovery ApplyRecoveryFile(TWord_DM &dm)
{
    TUnsavedRecovery out;
    const QString path = recoveryPathFor(dm.databasePath());
    if (!QFileInfo::exists(path))
        return out;
    // found is set before reading, so an unreadable file still gets the learner the not-saved
    // message.
    out.found = true;
    const QJsonArray sessions = readSessions(path, &out.error);
    if (!out.error.isEmpty())
        return out;
    try {
        SqliteDb &db = dm.connection().open();
        // A read-only connection is refused before any session is tried, and the file stays.
        if (dm.connection().isReadOnly()) {
            out.error = QStringLiteral("the word database cannot be written");
            return out;
        }
        Transaction tx(db);
        // Sessions apply in the order they were appended, oldest first, so later values overwrite
        // earlier ones.
        for (const QJsonValue &session : sessions)
            applySession(db, session.toObject(), out, dm.studyLog().sink());
        tx.commit();
    } catch (const DbError &e) {
        // The counts gathered before the failure are zeroed, since nothing of them was committed.
        out = TUnsavedRecovery{true, false, 0, 0, 0, e.message()};
        return out;
    }
    out.applied = true;
    // A failed removal sets error while applied stays true, and recoveryMessage still reports the
    // save.
    if (!QFile::remove(path))
        out.error = QStringLiteral("\"%1\" could not be removed").arg(QDir::toNativeSeparators(path));
    return out;
}

QString recoveryMessage(const TUnsavedRecovery &r, const QString &databasePath)
{
    if (!r.found)
        return QString();
    const QString file = QDir::toNativeSeparators(recoveryPathFor(databasePath));
    if (!r.applied)
        return QStringLiteral("When Lexomancer was last closed, some of your progress could not be saved; it was "
                              "kept in \"%1\". It cannot be saved yet either (%2). It stays there, and Lexomancer "
                              "tries again at its next start.")
            .arg(file, r.error);
    // count(1, ...) gives "1 showing"; count(2, ...) gives "2 showings".
    const auto count = [](int n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
    };
    return QStringLiteral("When Lexomancer was last closed, some of your progress could not be saved. It has been "
                          "saved now: %1, %2 and %3.")
        .arg(count(r.showings, "showing", "showings"), count(r.marks, "level mark", "level marks"),
             count(r.rows, "changed word", "changed words"));
}

} // namespace lex
