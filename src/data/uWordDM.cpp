/*
 * Gives the word window its datasets over one SQLite connection, and writes the learner's work to
 * that connection. Showings are counted per word in m_waitingShowings and noted in the study log.
 * UpdateWordBatch writes them, together with the log and the word set's pending edits, in a single
 * transaction, and tells the change sink of each field it set. List imports and list clearing
 * write through cached statements and tell the sink the same way. Write failures become messages
 * for the learner.
 */
#include "data/uWordDM.h"

#include "data/uSchema.h"
#include "data/uWordFields.h"

#include "data/uWordSql.h"

#include <QSet>
#include <QDir>
#include <QFileInfo>

#include <ctime>

namespace lex {


// Milliseconds from the monotonic clock, which wall-clock changes do not move.
qint64 TWord_DM::systemTicks()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Drops the last extension and adds ".dll" in the program's folder; for example "C:/Lex/lex.exe"
// gives "C:/Lex/lex.dll". A name whose only dot is its first character keeps its whole name.
QString TWord_DM::databasePathFor(const QString &programFile)
{
    const QFileInfo info(programFile);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return info.dir().filePath(name + QStringLiteral(".dll"));
}

TWord_DM::TWord_DM(const QString &programFile, TickSource ticks, QObject *parent)
    : QObject(parent),
      Word_Q(new TDataSet(m_connection, QStringLiteral("Word_Q"), this)),
      Query_Q(new TDataSet(m_connection, QStringLiteral("Query_Q"), this)),
      InnerQuery_Q(new TDataSet(m_connection, QStringLiteral("InnerQuery_Q"), this)),
      Root_Q(new TDataSet(m_connection, QStringLiteral("Root_Q"), this)),
      RootWord_Q(new TDataSet(m_connection, QStringLiteral("RootWord_Q"), this)),
      RootFactor_Q(new TDataSet(m_connection, QStringLiteral("RootFactor_Q"), this)),
      SameRootWord_Q(new TDataSet(m_connection, QStringLiteral("SameRootWord_Q"), this)),
      Word_DS(new TDataSource(Word_Q, this)),
      Query_DS(new TDataSource(Query_Q, this)),
      Root_DS(new TDataSource(Root_Q, this)),
      RootWord_DS(new TDataSource(RootWord_Q, this)),
      RootFactor_DS(new TDataSource(RootFactor_Q, this)),
      SameRootWord_DS(new TDataSource(SameRootWord_Q, this)),
      m_ticks(std::move(ticks))
{
    // Only the path is set here; each use opens or reuses the connection through m_connection.
    m_connection.setPath(databasePathFor(programFile));

    Word_Q->setSql(QStringLiteral("Select  * from Words\nwhere     Word like 'a%' \n      and IsInTaiSha=1"));
    // Word_Q keeps its edits as pending rows until UpdateWordBatch writes them with the showings.
    Word_Q->setCachedUpdates(true);
    Query_Q->setSql(QStringLiteral("Select * From Words where Word =''"));
    Query_DS->setAutoEdit(false);
    InnerQuery_Q->setSql(QStringLiteral("Select * From M_W where Word =''"));
    Root_Q->setSql(QStringLiteral("Select * from FactorGroup "));
    RootWord_Q->setSql(QStringLiteral(
        "Select  * from Words where Root in (Select Factor From WordFactor Where GroupID=:GroupID  )"));
    RootWord_Q->setParam(QStringLiteral("GroupID"), 1);
    RootFactor_Q->setSql(QStringLiteral("select * from WordFactor"));
    SameRootWord_Q->setSql(QStringLiteral("Select  * from Words where Root='0'"));

    // Each scroll is forwarded to an optional callback, so the window can react without owning the
    // datasets.
    connect(Word_Q, &TDataSet::afterScroll, this, &TWord_DM::Word_QAfterScroll);
    connect(Root_Q, &TDataSet::afterScroll, this, &TWord_DM::Root_QAfterScroll);
    connect(RootWord_Q, &TDataSet::afterScroll, this, &TWord_DM::RootWord_QAfterScroll);
}

TWord_DM::~TWord_DM()
{
    // Datasets are closed without writing: the main window writes what is
    // waiting when it closes, and reports it if that fails.
    disconnect(this);
}

void TWord_DM::Word_QAfterScroll()
{
    if (onWordAfterScroll)
        onWordAfterScroll();
}

void TWord_DM::Root_QAfterScroll()
{
    if (onRootAfterScroll)
        onRootAfterScroll();
}

void TWord_DM::RootWord_QAfterScroll()
{
    if (onRootWordAfterScroll)
        onRootWordAfterScroll();
}

void TWord_DM::SearchWords(const QString &pattern, bool greMark)
{
    // Replaces Query_Q's text as a whole: the select list, then " and ", then the pattern's
    // condition.
    Query_Q->setSql(wordSetSelectList(greMark) + QStringLiteral(" and ") + searchCondition(pattern));
    Query_Q->open();
}

int TWord_DM::ImportListWord(const QString &word, int listNo, bool overwrite,
                             const QString &englishMeaning, const QString &localMeaning)
{
    const QString w = word.trimmed();
    // Throwing stops the import at this line; words before it are already written.
    if (w.isEmpty())
        throw DbError(QStringLiteral("A line of the list has no word before its definition; "
                                     "the import stops at that line."));
    // Only lists 1 to 4 exist; any other number imports the meanings without touching a list flag.
    const bool hasList = listNo >= 1 && listNo <= 4;
    const QString listField = QStringLiteral("IsInUserList%1").arg(listNo);
    const QString e = englishMeaning.trimmed();
    const QString l = localMeaning.trimmed();
    // Meanings at or below these ansiLength limits are treated as absent and never written.
    const bool useEnglish = ansiLength(e) > 3;
    const bool useLocal = ansiLength(l) > 1;

    // Lists are imported word by word, thousands at a time: the statements
    // are prepared once per connection and run with the word bound.
    SqliteDb &db = m_connection.open();
    Statement &find = db.cached(
        QStringLiteral("Select Word,EnglishMeanings,NativeMeanings from Words where Word=?1"));
    find.bind(1, w);
    const bool found = find.step();
    // The stored spelling is kept so the update and the sink name the row exactly as the file has
    // it.
    const QString stored = found ? find.columnText(0) : QString();
    const bool englishEmpty = found && find.columnText(1).isEmpty();
    const bool localEmpty = found && find.columnText(2).isEmpty();
    find.reset();

    QStringList names;
    QVariantList values;
    auto set = [&](const QString &field, const QVariant &value) {
        names << field;
        values << value;
    };
    // Whoever is told hears of what the import set, as of an edit.
    auto tell = [&](const QString &inDatabase) {
        // Only fields that IsToldField admits reach the sink, with flags turned into "1" or "0" by
        // ToldText.
        if (TChangeSink *sink = m_log.sink())
            for (int i = 0; i < names.size(); ++i)
                if (IsToldField(names[i]))
                    sink->fieldSet(db, inDatabase, names[i], ToldText(names[i], values[i]), m_log.now());
    };
    if (!found) {
        set(QStringLiteral("Word"), w);
        set(QStringLiteral("Length"), qint64(w.toUcs4().size()));
        set(QStringLiteral("ReverseWord"), reversedWord(w));
        set(QStringLiteral("RandomNo"), (m_ticks() % 1000) * 23);
        if (hasList)
            set(listField, true);
        if (useEnglish)
            set(QStringLiteral("EnglishMeanings"), e);
        if (useLocal)
            set(QStringLiteral("NativeMeanings"), l);
        set(QStringLiteral("LearnLevel"), QStringLiteral("C"));
        set(QStringLiteral("ShowCount"), 0);
        set(QStringLiteral("IsChanged"), true);
        // One placeholder per named column; the statement text depends on which columns are set,
        // so each combination is cached separately.
        QStringList marks;
        for (int i = 1; i <= names.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        Statement &insert = db.cached(QStringLiteral("Insert into Words (%1) values (%2)")
                                          .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (int i = 0; i < values.size(); ++i)
            insert.bind(i + 1, values[i]);
        insert.run();
        tell(w);
        // Returns 1 for a word added and 0 for a word updated, so a caller can count new words.
        return 1;
    }
    if (hasList)
        set(listField, true);
    // An existing meaning is replaced only with overwrite, or when it is empty.
    if (useEnglish && (overwrite || englishEmpty))
        set(QStringLiteral("EnglishMeanings"), e);
    if (useLocal && (overwrite || localEmpty))
        set(QStringLiteral("NativeMeanings"), l);
    set(QStringLiteral("IsChanged"), useEnglish || useLocal);
    QStringList assignments;
    for (int i = 0; i < names.size(); ++i)
        assignments << QStringLiteral("%1=?%2").arg(names[i]).arg(i + 1);
    Statement &update = db.cached(QStringLiteral("Update Words set %1 where Word=?%2")
                                      .arg(assignments.join(QLatin1Char(',')))
                                      .arg(names.size() + 1));
    for (int i = 0; i < values.size(); ++i)
        update.bind(i + 1, values[i]);
    // The word's placeholder comes after all field values, matching the ?N that was put in the
    // text.
    update.bind(int(values.size()) + 1, stored);
    update.run();
    tell(stored);
    return 0;
}

int TWord_DM::ClearUserList(int listNo)
{
    // Unknown list numbers change nothing and report 0 cleared.
    if (listNo < 1 || listNo > 4)
        return 0;
    SqliteDb &db = m_connection.open();
    Transaction tx(db);
    // Whoever is told hears of each word taken off the list.
    if (TChangeSink *sink = m_log.sink()) {
        const QString field = QStringLiteral("IsInUserList%1").arg(listNo);
        Statement listed = db.prepare(QStringLiteral("select Word from Words where %1 = True").arg(field));
        while (listed.step())
            sink->fieldSet(db, listed.columnText(0), field, QStringLiteral("0"), m_log.now());
    }
    const int cleared =
        ExecSql(QStringLiteral(" update Words set IsInUserList%1=False where IsInUserList%1=True").arg(listNo));
    tx.commit();
    return cleared;
}

const QStringList &LearnersFields()
{
    // The fields the learner can change in a word; the sink is told of these, and of ShowCount.
    static const QStringList fields = {
        QStringLiteral("LearnLevel"), QStringLiteral("IsInUserList1"), QStringLiteral("IsInUserList2"),
        QStringLiteral("IsInUserList3"), QStringLiteral("IsInUserList4"), QStringLiteral("EnglishMeanings"),
        QStringLiteral("NativeMeanings"), QStringLiteral("MemoryHelp"), QStringLiteral("ExampleItems"),
        QStringLiteral("PhoneticSymbol"), QStringLiteral("Prefix"), QStringLiteral("Prefix_"),
        QStringLiteral("Root"), QStringLiteral("Root_"), QStringLiteral("Suffix_"), QStringLiteral("Suffix"),
        QStringLiteral("IsChanged")};
    return fields;
}

bool IsLearnersField(const QString &field) { return LearnersFields().contains(field); }

bool IsToldField(const QString &field) { return field == QLatin1String("ShowCount") || IsLearnersField(field); }

QString ToldText(const QString &field, const QVariant &value)
{
    // Flags are sent as "1" or "0", so one value reads the same whatever form the dataset held it
    // in.
    return wordsFlagFields().contains(field) ? FlagText(value) : value.toString();
}

void TellCountSet(SqliteDb &db, TChangeSink &sink, const QString &word, const QDateTime &time)
{
    // Reads the stored total after the increment, so the sink gets the count itself rather than
    // the amount added; a word with no row is not told.
    Statement &stored = db.cached(QStringLiteral("select ShowCount from Words where Word = ?1"));
    stored.bind(1, word);
    const bool found = stored.step();
    const qint64 count = found ? stored.columnInt64(0) : 0;
    stored.reset();
    if (found)
        sink.fieldSet(db, word, QStringLiteral("ShowCount"), QString::number(count), time);
}

QString FlagText(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    // For example " TRUE " and "2" give "1", while "false", "0" and "yes" give "0".
    const bool on = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.toLongLong() != 0;
    return on ? QStringLiteral("1") : QStringLiteral("0");
}


void TWord_DM::UpdateWordBatch()
{
    // On a read-only file nothing is written or cleared, so waiting showings stay where they are.
    if (m_connection.isOpen() && m_connection.isReadOnly())
        return; // nothing can be kept; the learner was told when the words opened
    // Taken before the clears below, so onBatchWritten fires only when there was something to
    // write.
    const bool anything = hasWaitingWrites();
    // What the learner changed in the set's words, for whoever is told.
    std::vector<TDataSet::PendingRow> changed;
    if (m_log.sink() && Word_Q->isOpen()) {
        // Posting first puts the edit in progress among the pending rows the sink is told of.
        if (Word_Q->state() == DataSetState::Edit || Word_Q->state() == DataSetState::Insert)
            Word_Q->post();
        changed = Word_Q->pendingRows();
    }
    // The write order inside the transaction is: count increments, then the study log, then the
    // edited fields.
    const auto counts = [this, &changed](SqliteDb &db) {
        Statement &count = db.cached(
            QStringLiteral("update Words set ShowCount = coalesce(ShowCount, 0) + ?1 where Word = ?2"));
        for (auto it = m_waitingShowings.cbegin(); it != m_waitingShowings.cend(); ++it) {
            count.bind(1, it.value());
            count.bind(2, it.key());
            count.run();
            count.reset();
        }
        m_log.write(db);
        if (TChangeSink *sink = m_log.sink())
            for (const TDataSet::PendingRow &row : changed) {
                // A row with no key is a new one, so its word comes from its Word field.
                const QString word = row.key.isValid() ? row.key.toString()
                                                       : row.fields.value(QStringLiteral("Word")).toString();
                for (auto it = row.fields.cbegin(); it != row.fields.cend(); ++it) {
                    if (it.key() == QLatin1String("ShowCount"))
                        TellCountSet(db, *sink, word, m_log.now());
                    else if (IsToldField(it.key()))
                        sink->fieldSet(db, word, it.key(), ToldText(it.key(), it.value()), m_log.now());
                }
            }
    };
    if (Word_Q->isOpen()) {
        // With the set open, counts runs as part of the set's own batch update; otherwise it gets
        // a transaction of its own.
        Word_Q->updateBatch(counts);
    } else if (!m_waitingShowings.isEmpty() || m_log.hasWaiting()) {
        SqliteDb &db = m_connection.open();
        Transaction tx(db);
        counts(db);
        tx.commit();
    }
    // If a write throws, these clears are skipped, so counts and log events stay waiting for the
    // next call.
    m_waitingShowings.clear();
    m_log.committed();
    if (anything && onBatchWritten)
        onBatchWritten();
}

QString WriteFailureMessage(const DbError &error, const QString &databasePath)
{
    const QString file = QDir::toNativeSeparators(databasePath);
    if (error.isLocked())
        return QStringLiteral("Your progress could not be saved just now: the word database \"%1\" is in use by "
                              "another program. Lexmigrate or a second Lexomancer window may hold it.\n\n"
                              "Nothing is lost: Lexomancer keeps what you did and saves it with the next word.")
            .arg(file);
    if (error.isReadOnly())
        return QStringLiteral("Your progress cannot be saved: the folder of \"%1\" is read-only. Lexomancer "
                              "shows the words, but levels and counts are not kept.")
            .arg(file);
    if (error.isFull())
        return QStringLiteral("Your progress could not be saved just now: the disk holding \"%1\" is full or "
                              "failing (%2).\n\nNothing is lost yet: Lexomancer keeps what you did and saves it "
                              "when there is room again. Free some space before you close Lexomancer.")
            .arg(file, error.message());
    return QStringLiteral("Your progress could not be saved just now (%1). Lexomancer keeps what you did and "
                          "tries again with the next word.")
        .arg(error.message());
}

QString WriteFailureReason(const DbError &error, const QString &databasePath)
{
    const QString file = QDir::toNativeSeparators(databasePath);
    if (error.isLocked())
        return QStringLiteral("the word database \"%1\" is in use by another program (Lexmigrate or a second "
                              "Lexomancer window may hold it).")
            .arg(file);
    if (error.isFull())
        return QStringLiteral("the disk holding \"%1\" is full or failing (%2).").arg(file, error.message());
    return error.message();
}

TStudyLog::ShowingId TWord_DM::RecordShowing(TDataSet *shown, TStudyLog::ShowingId *id)
{
    TDataSet *ds = shown ? shown : Word_Q;
    // Returns 0, meaning no showing, when no record is shown or the file cannot be written.
    if (!ds->isOpen() || ds->recNo() == 0 || ds->eof() || m_connection.isReadOnly())
        return 0;
    // A showing waits a moment for another program's lock, not seconds:
    // what it could not write is written with the next one.
    const ShortBusyWait wait(m_connection.db(), 250);
    const QString word = ds->text(WordField::Word);
    // Counted per word, so two showings of one word in a batch add 2 to ShowCount in one update.
    ++m_waitingShowings[word];
    const TStudyLog::ShowingId showing =
        m_log.noteShowing(word, ds->hasField(WordField::LearnLevel) ? ds->text(WordField::LearnLevel) : QString());
    if (id)
        *id = showing;
    UpdateWordBatch();
    SqliteDb &db = m_connection.db();
    Statement &stored = db.cached(QStringLiteral("select ShowCount from Words where Word = ?1"));
    stored.bind(1, word);
    // Brings the shown record's ShowCount up to the stored total after the batch is written.
    if (stored.step())
        ds->setStoredInteger(QStringLiteral("ShowCount"), stored.columnInt64(0));
    stored.reset();
    return showing;
}

int TWord_DM::waitingShowings() const
{
    int n = 0;
    // The total across words; for example "abate" shown twice and "zeal" once give 3.
    for (int count : m_waitingShowings)
        n += count;
    return n;
}

bool TWord_DM::hasWaitingWrites() const
{
    return !m_waitingShowings.isEmpty() || m_log.hasWaiting() || (Word_Q->isOpen() && Word_Q->pendingCount() > 0);
}

void TWord_DM::dropWaitingWrites()
{
    m_waitingShowings.clear();
    // Clears the log's queue without writing it, the same way a commit would.
    m_log.committed();
    if (Word_Q->isOpen())
        Word_Q->discardPending();
}

void TWord_DM::Checkpoint()
{
    // Does nothing when the connection has not been opened.
    if (m_connection.isOpen())
        m_connection.db().checkpoint();
}

int TWord_DM::ExecSql(const QString &sql)
{
    SqliteDb &db = m_connection.open();
    Statement st = db.prepare(sql);
    st.run();
    // Reports the rows changed by this statement, as SQLite counts them.
    return db.changes();
}

QString TWord_DM::AmericanPhonetic(const QString &word)
{
    // Returns empty text when there is no connection or no word, and also for files whose Words
    // table lacks the column.
    if (!isConnected() || word.isEmpty())
        return {};
    SqliteDb &db = m_connection.db();
    if (!db.hasColumn(QStringLiteral("Words"), WordField::PhoneticSymbolUS))
        return {};
    Statement &st = db.cached(QStringLiteral("SELECT PhoneticSymbolUS FROM Words WHERE Word=?1"));
    st.bind(1, word);
    const QString out = st.step() ? st.columnText(0).trimmed() : QString();
    st.reset();
    return out;
}

bool TWord_DM::HasRootGroups()
{
    // Files without a RootGroupID column have no root groups, and RootGroups then returns zeros.
    return isConnected() && m_connection.db().hasColumn(QStringLiteral("Words"), WordField::RootGroupID);
}

std::array<qint64, 2> TWord_DM::RootGroups(const QString &word)
{
    if (word.isEmpty() || !HasRootGroups())
        return {0, 0};
    SqliteDb &db = m_connection.db();
    Statement &st = db.cached(QStringLiteral("SELECT RootGroupID, Root_GroupID FROM Words WHERE Word=?1"));
    st.bind(1, word);
    std::array<qint64, 2> out = {0, 0};
    // {0, 0} stands for an unknown word as well as for a file without groups.
    if (st.step())
        out = {st.columnInt64(0), st.columnInt64(1)};
    st.reset();
    return out;
}

} // namespace lex
