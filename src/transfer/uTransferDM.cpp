#include "transfer/uTransferDM.h"

#include "data/uBulkChange.h"

#include "data/uDatabaseCheck.h"
#include "data/uFolderLock.h"
#include "data/uSqlite.h"
#include "data/uStudyLog.h"
#include "transfer/uUserDataCheck.h"
#include "data/uWordSql.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <vector>

namespace lex::transfer {

namespace {

// Where an import stopped, for its message: the kind of entry (a text
// key), its number from 1 and its word.
struct TPlace {
    const char *key = nullptr;
    int number = 0;
    QString word;
};

// The busy state for a scope, taken back however the scope ends.
class BusyScope {
public:
    explicit BusyScope(TTransferUi &ui) : m_ui(ui) { m_ui.SetBusy(true); }
    ~BusyScope() { m_ui.SetBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    TTransferUi &m_ui;
};

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// An installation's word database opened for reading or writing, once the
// file has been checked without writing to it: a file that is no word
// database, or a damaged one, is refused exactly as it was. Opened for
// reading, the database is read with what its write-ahead log holds, so
// the progress of a Lexomancer that ended by a crash is there too.
void openWordDatabase(SqliteDb &db, const QString &path, SqliteDb::Mode mode, const TTexts &texts)
{
    QString problem;
    if (!CheckWordDatabase(path, &problem))
        throw DbError(problem);
    try {
        db.open(path, mode);
    } catch (const DbError &e) {
        db.close();
        throw DbError(texts("TransferCannotOpen").arg(shown(path), e.message()));
    }
}

// The rows a query gives, one value a field of the table.
void readRows(SqliteDb &db, const QString &sql, TUserDataTable &table)
{
    Statement st = db.prepare(sql);
    while (st.step()) {
        QVariantList row;
        row.reserve(table.fields.size());
        for (int i = 0; i < table.fields.size(); ++i)
            row.append(userDataValue(st.columnValue(i), table.fields[i]));
        table.rows.append(row);
    }
}

// Whether a word holds anything of the learner's: a level other than the
// "C" every word has until it is marked (the word database builder writes
// it, and clearing the levels puts it back), a show count, an edit, a place
// in an own list, a review schedule or a showing in the log. A "C" set
// after a mark goes with the count, review or showing that came with it.
QString learnerDataCondition(bool hasReview, bool hasShowLog)
{
    QStringList any = {QStringLiteral("LearnLevel is not 'C'"), QStringLiteral("ShowCount > 0"),
                       QStringLiteral("IsChanged")};
    for (int n = 1; n <= kOwnLists; ++n)
        any << QStringLiteral("IsInUserList%1").arg(n);
    if (hasReview)
        any << QStringLiteral("Word in (select Word from Review)");
    if (hasShowLog)
        any << QStringLiteral("Word in (select Word from ShowLog)");
    return any.join(QStringLiteral(" or "));
}

// Every word with learner data, and the reviews and showings where the
// database has their tables: one that Lexomancer has not opened since
// they came lacks them, and has none to carry.
TUserData readExportSet(SqliteDb &db)
{
    const bool hasReview = db.hasTable(QLatin1String(kReviewSection));
    const bool hasShowLog = db.hasTable(QLatin1String(kShowLogSection));
    TUserData data;
    data.fields = learningFields();
    readRows(db,
             QStringLiteral("select Word, LearnLevel, ShowCount, EnglishMeanings, NativeMeanings, MemoryHelp "
                            "from Words where ") +
                 learnerDataCondition(hasReview, hasShowLog) + QStringLiteral(" order by rowid"),
             data);
    data.reviews.fields = reviewFields();
    if (hasReview)
        readRows(db,
                 QStringLiteral("select Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview "
                                "from Review order by Word"),
                 data.reviews);
    data.showLog.fields = showLogFields();
    if (hasShowLog)
        readRows(db, QStringLiteral("select Word, Time, LevelAfter, Marked from ShowLog order by Id"), data.showLog);
    data.lists.fields = listsFields();
    QStringList lists;
    for (int n = 1; n <= kOwnLists; ++n)
        lists << QStringLiteral("select Word, %1 from Words where IsInUserList%1").arg(n);
    readRows(db, lists.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 2, 1"), data.lists);
    return data;
}

// The column of each wanted field in a table of the loaded set.
QList<int> columnsOf(const TUserDataTable &table, const QList<TUserDataField> &wanted)
{
    QList<int> col;
    for (const TUserDataField &field : wanted)
        col.append(table.fieldIndex(field.name));
    return col;
}

// Puts each review of the set into table Review, for words the database
// has: where it has none for the word, or one whose last review is not
// later. Returns how many were put. at names the review being put, for the
// message of a failure.
int mergeReviews(SqliteDb &db, const TUserDataTable &reviews, TPlace &at)
{
    if (reviews.rows.isEmpty())
        return 0;
    const QList<int> col = columnsOf(reviews, reviewFields());
    // The word is written as the database spells it; days compare as text.
    Statement put = db.prepare(QStringLiteral(
        "insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview) "
        "select Word, ?2, ?3, ?4, ?5, ?6, ?7 from Words where Word = ?1 "
        "on conflict(Word) do update set Due = excluded.Due, Stability = excluded.Stability, "
        "Difficulty = excluded.Difficulty, Repetitions = excluded.Repetitions, Lapses = excluded.Lapses, "
        "LastReview = excluded.LastReview where excluded.LastReview >= Review.LastReview"));
    int carried = 0;
    for (int r = 0; r < reviews.rows.size(); ++r) {
        const QVariantList &row = reviews.rows[r];
        at = {"TransferAtReview", r + 1, row[col[0]].toString()};
        put.reset();
        for (int i = 0; i < col.size(); ++i)
            put.bind(i + 1, row[col[i]]);
        put.run();
        carried += db.changes();
    }
    return carried;
}

// Adds each showing of the set to table ShowLog, for words the database
// has, unless the table held one of the word at the same time before this
// import: importing a file again adds nothing, and showings within one
// second in the file are all kept. Returns how many were added.
int addShowings(SqliteDb &db, const TUserDataTable &showLog, TPlace &at)
{
    if (showLog.rows.isEmpty())
        return 0;
    const QList<int> col = columnsOf(showLog, showLogFields());
    qint64 lastBefore = 0;
    {
        Statement last = db.prepare(QStringLiteral("select coalesce(max(Id), 0) from ShowLog"));
        if (last.step())
            lastBefore = last.columnInt64(0);
    }
    Statement add = db.prepare(QStringLiteral(
        "insert into ShowLog (Word, Time, LevelAfter, Marked) select w.Word, ?2, ?3, ?4 from Words w "
        "where w.Word = ?1 and not exists "
        "(select 1 from ShowLog s where s.Word = ?1 and s.Time = ?2 and s.Id <= ?5)"));
    add.bind(5, lastBefore);
    int added = 0;
    for (int r = 0; r < showLog.rows.size(); ++r) {
        const QVariantList &row = showLog.rows[r];
        at = {"TransferAtShowing", r + 1, row[col[0]].toString()};
        add.reset();
        for (int i = 0; i < col.size(); ++i)
            add.bind(i + 1, row[col[i]]);
        add.run();
        added += db.changes();
    }
    return added;
}

// Puts words into the learner's own lists as the set's Lists section has
// them; a list entry only adds, it never takes a word out of a list.
// addWord makes a word the database lacks. Returns how many words went into
// a list they were not in.
int putIntoLists(SqliteDb &db, const TUserDataTable &lists, const std::function<bool(const QVariant &)> &addWord,
                 TPlace &at)
{
    if (lists.rows.isEmpty())
        return 0;
    const QList<int> col = columnsOf(lists, listsFields());
    std::vector<Statement> put;
    for (int n = 1; n <= kOwnLists; ++n)
        put.push_back(db.prepare(QStringLiteral("update Words set IsInUserList%1 = True "
                                             "where Word = ?1 and not IsInUserList%1")
                                  .arg(n)));
    int listed = 0;
    for (int r = 0; r < lists.rows.size(); ++r) {
        const QVariantList &row = lists.rows[r];
        const QVariant word = row[col[0]];
        const int list = int(row[col[1]].toLongLong()); // checked: 1 to kOwnLists
        at = {"TransferAtListEntry", r + 1, word.toString()};
        addWord(word);
        Statement &st = put[list - 1];
        st.reset();
        st.bind(1, word);
        st.run();
        listed += db.changes();
    }
    return listed;
}

// A definition or memory tip of the file that has no text (null, empty or
// only blanks) is bound as null, so that the database keeps its own text.
QVariant textOrNull(const QVariant &value)
{
    return value.toString().trimmed().isEmpty() ? QVariant() : value;
}

// "Field = ?n" for each chosen field; the definitions and the memory tip
// keep the database's text where the file has none (see textOrNull).
QString updateSql(const TImportOptions &o)
{
    QStringList sets;
    if (o.learnLevel)
        sets << QStringLiteral("LearnLevel = ?2");
    if (o.showCount)
        sets << QStringLiteral("ShowCount = ?3");
    if (o.englishMeanings)
        sets << QStringLiteral("EnglishMeanings = coalesce(?4, EnglishMeanings)");
    if (o.nativeMeanings)
        sets << QStringLiteral("NativeMeanings = coalesce(?5, NativeMeanings)");
    if (o.memoryHelp)
        sets << QStringLiteral("MemoryHelp = coalesce(?6, MemoryHelp)");
    if (sets.isEmpty())
        return QString();
    return QStringLiteral("UPDATE Words SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE Word = ?1");
}

} // namespace

QString databasePathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Lexomancer.dll"));
}

QString userDataPathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Lexomancer.udf"));
}

const QStringList &TDM::userDataFields()
{
    static const QStringList fields = {QStringLiteral("Word"),           QStringLiteral("LearnLevel"),
                                       QStringLiteral("ShowCount"),      QStringLiteral("EnglishMeanings"),
                                       QStringLiteral("NativeMeanings"), QStringLiteral("MemoryHelp")};
    return fields;
}

bool TDM::OpenOldDatabase(const QString &folder)
{
    const QString path = databasePathIn(folder);
    if (folder.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        m_ui.ShowWarning(m_texts("TransferNotInstallation"));
        return false;
    }
    BusyScope busy(m_ui);
    try {
        // Read only: the old installation is never changed.
        SqliteDb db;
        openWordDatabase(db, path, SqliteDb::Mode::ReadOnly, m_texts);
        TUserData data = readExportSet(db);
        const QString problem = userDataProblem(data);
        if (!problem.isEmpty()) {
            m_ui.ShowError(m_texts("TransferCannotCarry").arg(shown(path), problem));
            return false;
        }
        m_export = std::move(data);
        return true;
    } catch (const DbError &e) {
        m_ui.ShowError(e.message());
    } catch (const UserDataError &e) {
        m_ui.ShowError(m_texts("TransferCannotRead").arg(shown(path), e.message()));
    }
    return false;
}

QString TDM::ExportUserData(const QString &folder)
{
    if (!m_export) {
        m_ui.ShowWarning(m_texts("TransferSelectOldFirst"));
        return QString();
    }
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
        m_ui.ShowWarning(m_texts("TransferNoOutputFolder"));
        return QString();
    }
    const QString path = QFileInfo(userDataPathIn(folder)).absoluteFilePath();
    {
        BusyScope busy(m_ui);
        try {
            writeUserDataFile(path, *m_export);
        } catch (const UserDataError &e) {
            m_ui.ShowError(e.message());
            return QString();
        }
    }
    m_ui.ShowInfo(m_texts("TransferSaved").arg(shown(path)));
    return path;
}

bool TDM::LoadUserData(const QString &file)
{
    BusyScope busy(m_ui);
    m_loaded.reset();
    try {
        TUserData data = readUserDataFile(file);
        // One bad row refuses the whole file, so nothing of it is imported.
        const QString problem = userDataProblem(data);
        if (!problem.isEmpty())
            throw UserDataError(m_texts("TransferCannotUse").arg(shown(file), problem));
        m_loaded = std::move(data);
        return true;
    } catch (const UserDataError &e) {
        m_ui.ShowError(e.message());
    }
    return false;
}

std::optional<TImportResult> TDM::ImportUserData(const QString &folder,
                                                 const TImportOptions &options)
{
    if (!m_loaded) {
        m_ui.ShowWarning(m_texts("TransferLoadFirst"));
        return std::nullopt;
    }
    const QString path = databasePathIn(folder);
    if (folder.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        m_ui.ShowWarning(m_texts("TransferNotInstallation"));
        return std::nullopt;
    }
    // A Lexomancer open on the folder would go on writing to the database
    // beside the import; the folder is held until the import is done.
    TFolderLock lock(folder);
    if (lock.take() == TFolderLock::State::Busy) {
        m_ui.ShowError(lock.holder() == QLatin1String("Lexmigrate")
                           ? m_texts("TransferOtherImporting").arg(shown(folder))
                           : m_texts("TransferLexomancerOpen").arg(shown(folder)));
        return std::nullopt;
    }
    const TUserData &data = *m_loaded;
    int col[6];
    for (int i = 0; i < 6; ++i)
        col[i] = data.fieldIndex(userDataFields()[i]);

    TImportResult result;
    {
        BusyScope busy(m_ui);
        SqliteDb db;
        try {
            openWordDatabase(db, path, SqliteDb::Mode::ReadWrite, m_texts);
        } catch (const DbError &e) {
            m_ui.ShowError(e.message());
            return std::nullopt;
        }
        QString word;
        TPlace at; // the entry being imported, for the message of a failure
        try {
            Transaction transaction(db);
            // An installation that syncs records what the import changed at its next round.
            NoteBeforeBulkWrite(db);
            Statement find = db.prepare(QStringLiteral("SELECT 1 FROM Words WHERE Word = ?1"));
            Statement insert = db.prepare(
                QStringLiteral("INSERT INTO Words (Word, Length, ReverseWord) VALUES (?1, ?2, ?3)"));
            const QString setSql = updateSql(options);
            Statement update;
            if (!setSql.isEmpty())
                update = db.prepare(setSql);
            // A word the database lacks is added with its length and its
            // letters reversed, as the database keeps every word. Returns
            // whether it was added.
            const auto addWord = [&](const QVariant &wordValue) {
                find.reset();
                find.bind(1, wordValue);
                if (find.step())
                    return false;
                const QString text = wordValue.toString();
                insert.reset();
                insert.bind(1, wordValue).bind(2, qint64(text.toUcs4().size())).bind(3, reversedWord(text));
                insert.run();
                ++result.added;
                return true;
            };
            // A word added has no text of its own to keep: it takes the
            // file's definitions and tip whatever the options say (a
            // learner's own word would come without them otherwise).
            Statement texts = db.prepare(QStringLiteral(
                "UPDATE Words SET EnglishMeanings = ?2, NativeMeanings = ?3, MemoryHelp = ?4 WHERE Word = ?1"));
            for (const QVariantList &row : data.rows) {
                const QVariant wordValue = row[col[0]];
                word = wordValue.toString();
                at = {"TransferAtRecord", result.records + 1, word};
                if (addWord(wordValue)) {
                    texts.reset();
                    texts.bind(1, wordValue)
                        .bind(2, textOrNull(row[col[3]]))
                        .bind(3, textOrNull(row[col[4]]))
                        .bind(4, textOrNull(row[col[5]]));
                    texts.run();
                }
                if (update.handle()) {
                    update.reset();
                    update.bind(1, wordValue);
                    if (options.learnLevel)
                        update.bind(2, row[col[1]].toString()); // the level as text
                    if (options.showCount)
                        update.bind(3, row[col[2]].toLongLong()); // the count as a number
                    if (options.englishMeanings)
                        update.bind(4, textOrNull(row[col[3]]));
                    if (options.nativeMeanings)
                        update.bind(5, textOrNull(row[col[4]]));
                    if (options.memoryHelp)
                        update.bind(6, textOrNull(row[col[5]]));
                    update.run();
                }
                ++result.records;
                m_ui.ImportProgress(result.records, word);
            }
            // The tables come with the first opening by Lexomancer; a
            // database it has not opened since lacks them.
            if (!data.reviews.rows.isEmpty() || !data.showLog.rows.isEmpty())
                TStudyLog::ensureTables(db, false);
            result.reviews = mergeReviews(db, data.reviews, at);
            result.showings = addShowings(db, data.showLog, at);
            result.listed = putIntoLists(db, data.lists, addWord, at);
            transaction.commit();
        } catch (const DbError &e) {
            m_ui.ShowError(at.key ? m_texts("TransferImportStoppedAt")
                                        .arg(shown(path), m_texts(at.key).arg(QString::number(at.number), at.word),
                                             e.message())
                                  : m_texts("TransferImportStopped").arg(shown(path), e.message()));
            return std::nullopt;
        }
    }
    m_ui.ShowInfo(m_texts("TransferImported").arg(folder));
    return result;
}

} // namespace lex::transfer
