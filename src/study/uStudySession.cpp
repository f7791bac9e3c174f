/*
 * A study session follows the word on show in the data module's current source (the set query or
 * the root-word query) or in a list of file entries, moves through them, and rates the word's
 * reviews. Each showing starts in beginShowing, which records it when the shown dataset is the
 * source and keeps a Showing with its time, id and level. Marks and answers rate only that
 * recorded showing, through ratedShowing, and keep one UndoRecord, so the last mark, answer or
 * clearing can be taken back. m_walking is set while the session steps through rows itself, so
 * those scrolls count as no showing; Walk sets it for a scope and puts the old value back.
 */
#include "study/uStudySession.h"
#include "study/uSpelling.h"

#include "data/uDataSet.h"
#include "data/uDataSource.h"
#include "data/uWordDM.h"
#include "data/uWordFields.h"
#include "wordsets/uWordListFile.h"
#include "wordsets/uWordListTables.h"
#include "wordsets/uWordSetCondition.h"

namespace lex {

namespace {

// Empty when there is no open dataset, no current row (recNo 0) or no LearnLevel field.
QString levelOf(const TDataSet *ds)
{
    return ds && ds->isOpen() && ds->recNo() > 0 && ds->hasField(WordField::LearnLevel)
               ? ds->text(WordField::LearnLevel)
               : QString();
}

} // namespace

TStudySession::TStudySession(TWord_DM &dm)
    : m_dm(dm), m_selectType(kSelectIntersection), m_ticks(&TWord_DM::systemTicks)
{
    // Every scroll of the word query comes here, which is why setMoved checks m_walking first.
    m_dm.onWordAfterScroll = [this] { setMoved(); };
}

void TStudySession::setMoved()
{
    // Walking the set to export, print or clear it shows no word.
    if (m_walking)
        return;
    TDataSet *set = m_dm.Word_Q;
    // Only when the set query is the source is the showing recorded; otherwise its id stays 0 and
    // ratedShowing later refuses to rate it.
    beginShowing(source() == set ? set : nullptr, TShown::From::Set);
}

void TStudySession::rootWordShown()
{
    TDataSet *words = m_dm.RootWord_Q;
    beginShowing(source() == words ? words : nullptr, TShown::From::RootBrowser);
}

void TStudySession::unknownEntryShown() { beginShowing(nullptr, TShown::From::FileEntry); }

void TStudySession::showSetWord()
{
    if (m_dm.Word_Q->isOpen() && m_dm.Word_Q->recNo() > 0)
        setMoved();
}

void TStudySession::beginShowing(TDataSet *recorded, TShown::From from)
{
    // Counts every showing, recorded or not.
    ++m_shown;
    TShown shown;
    shown.from = from;
    TStudyLog::ShowingId id = 0;
    if (recorded) {
        try {
            m_dm.RecordShowing(recorded, &id);
        } catch (const DbError &e) {
            shown.writeFailed = e; // the showing waits, with its id
        }
    }
    // Ratings measure the time to answer or mark from the tick taken here.
    m_showing = Showing{CurrentWordText(), m_ticks(), id, false, false, {}, {}, levelOf(source())};
    // A file entry has no row to read.
    if (from != TShown::From::FileEntry)
        shown.record = ReadWordRecord(source());
    if (wordShown)
        wordShown(shown);
}

bool TStudySession::IsDatabaseSet() const
{
    return m_selectType == kSelectDatabase || m_selectType == kSelectIntersection;
}

TDataSet *TStudySession::source() const { return m_dm.Word_DS->dataSet(); }

bool TStudySession::HasWords() const
{
    if (m_selectType == kSelectFile)
        return !m_fileEntries.isEmpty();
    const TDataSet *src = source();
    return src && src->isOpen();
}

bool TStudySession::AtSetEnd() const
{
    // With no entries, size() - 1 is -1, so any position is at the end.
    if (m_selectType == kSelectFile)
        return m_filePos >= m_fileEntries.size() - 1;
    const TDataSet *src = source();
    return src && src->eof();
}

QString TStudySession::CurrentWordText() const
{
    const TDataSet *src = source();
    // Outside the database, a word comes from the root query when it is the open source, else from
    // the file entry on show.
    if (!IsDatabaseSet()) {
        if (src == m_dm.RootWord_Q && src->isOpen())
            return src->text(WordField::Word).trimmed();
        return fileEntryWord();
    }
    if (src && src->isOpen() && src->recNo() > 0)
        return src->text(WordField::Word).trimmed();
    return QString();
}

int TStudySession::CountWordSet()
{
    // The old flag is put back afterwards, so a count begun inside a Walk stays inside it.
    const bool was = m_walking;
    m_walking = true;
    int count = 0;
    if (m_selectType == kSelectFile)
        count = int(m_fileEntries.size());
    else if (const TDataSet *src = source(); src && src->isOpen())
        count = src->recordCount();
    m_walking = was;
    // Kept for ApplyLevelFilter, which answers with it when there is no source.
    m_setCount = count;
    return count;
}

TStudySession::Walk::Walk(TStudySession &session)
    : m_session(session), m_still(session.source()), m_was(session.m_walking)
{
    m_session.m_walking = true;
}

TStudySession::Walk::~Walk() { m_session.m_walking = m_was; }

void TStudySession::setFileEntries(const QStringList &entries) { m_fileEntries = entries; }

QString TStudySession::fileEntryWord() const
{
    if (m_filePos < 0 || m_filePos >= m_fileEntries.size())
        return QString();
    return FileEntryWord(m_fileEntries[m_filePos]);
}

QString TStudySession::fileEntryMeaning() const
{
    if (m_filePos < 0 || m_filePos >= m_fileEntries.size())
        return QString();
    return FileEntryMeaning(m_fileEntries[m_filePos]);
}

bool TStudySession::move(Move move)
{
    // Next with no source first attaches the set query; the other moves leave ds null and stop at
    // the open check.
    if (move == Move::Next && !source())
        m_dm.Word_DS->setDataSet(m_dm.Word_Q);
    TDataSet *ds = source();
    // An unposted edit, such as a level set by SetLearnLevel, is saved before moving on.
    if (move == Move::Next && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert))
        ds->post();
    if (!IsDatabaseSet() && !m_browsingRoots)
        return moveFileEntry(move);
    if (!ds || !ds->isOpen())
        return true; // nothing to move through, nothing to warn of
    switch (move) {
    case Move::Next:
        if (ds->eof())
            return false;
        ds->next();
        return true;
    case Move::Prior:
        // False when nothing moves: here on the first row or with no current row.
        if (ds->recNo() < 2)
            return false;
        ds->prior();
        return true;
    case Move::First:
        if (ds->recNo() <= 1)
            return false;
        ds->first();
        return true;
    case Move::Last:
        if (ds->eof() || ds->isEmpty())
            return false;
        ds->last();
        return true;
    }
    return true;
}

bool TStudySession::moveFileEntry(Move move)
{
    // For an empty list last is -1, and Next is refused at any position from -1 on.
    const int last = int(m_fileEntries.size()) - 1;
    switch (move) {
    case Move::Next:
        if (m_filePos >= last)
            return false;
        ++m_filePos;
        break;
    case Move::Prior:
        if (m_filePos <= 0)
            return false;
        --m_filePos;
        break;
    case Move::First:
        if (m_filePos <= 0)
            return false;
        m_filePos = 0;
        break;
    case Move::Last:
        // The last entry is shown again when the set stands on it.
        if (m_filePos > last)
            return false;
        m_filePos = last;
        break;
    }
    if (showFileEntry)
        showFileEntry();
    return true;
}

bool TStudySession::JumpTo(const QString &text)
{
    bool whole = false;
    // "12" jumps to entry or row 12; text that is not a whole number, or is 0 or less, is searched
    // for as a word.
    int number = text.trimmed().toInt(&whole);
    if (!whole)
        number = 0;
    if (!IsDatabaseSet())
        return number <= 0 ? jumpToFileWord(text) : jumpToFileEntry(number);

    TDataSet *ds = source();
    if (!ds || !ds->isOpen())
        return false;
    // Only the word jumped to is shown: not the first row on the way.
    Walk walk(*this);
    // The located row must show, so walking is turned off before the search.
    if (number <= 0) {
        m_walking = false;
        return ds->locatePrefix(QString(WordField::Word), text.trimmed());
    }
    // With 1 the first row is the target, so first() itself is let show; for 5, first() is silent
    // and moveBy(4) lands on row 5 and shows it.
    if (number == 1)
        m_walking = false;
    ds->first();
    m_walking = false;
    ds->moveBy(number - 1);
    // A number past the last row ends at eof and reports failure.
    return !ds->eof() && !ds->isEmpty();
}

bool TStudySession::jumpToFileEntry(int number)
{
    // Entry numbers count from 1; m_filePos from 0.
    if (number > m_fileEntries.size() || number < 1)
        return false;
    m_filePos = number - 1;
    // The jump succeeds only as far as the display callback reports; with none set it fails.
    return showFileEntry ? showFileEntry() : false;
}

bool TStudySession::jumpToFileWord(const QString &word)
{
    const QString w = word.trimmed();
    // The first entry with that word, case ignored, is taken.
    for (int i = 0; i < m_fileEntries.size(); ++i)
        if (FileEntryWord(m_fileEntries[i]).compare(w, Qt::CaseInsensitive) == 0) {
            m_filePos = i;
            return showFileEntry ? showFileEntry() : false;
        }
    return false;
}

bool TStudySession::SetLearnLevel(QChar level)
{
    TDataSet *ds = source();
    const QString field(WordField::LearnLevel);
    if (!ds || !ds->isOpen() || ds->eof() || ds->recNo() == 0 || !ds->canModify(field))
        return false;
    // The edit is left unposted here; a later Next posts it.
    ds->edit();
    ds->setValue(field, QString(level));
    // The mark rates the review too, when the showing was recorded.
    rateShowing(level);
    return true;
}

TRating TStudySession::ratingOfMark(QChar level, qint64 sinceShown)
{
    // Case ignored: a quick A is Easy, a slower A Good, B Hard, and C or anything else Again.
    switch (level.toUpper().unicode()) {
    case u'A':
        return sinceShown >= 0 && sinceShown < kQuickMark ? TRating::Easy : TRating::Good;
    case u'B':
        return TRating::Hard;
    default:
        return TRating::Again;
    }
}

TStudySession::Showing *TStudySession::ratedShowing()
{
    TDataSet *ds = source();
    // Only rows of the set or root query with a current row are rated, and never on a read-only
    // connection.
    if ((ds != m_dm.Word_Q && ds != m_dm.RootWord_Q) || !ds->isOpen() || ds->recNo() == 0 ||
        m_dm.connection().isReadOnly())
        return nullptr;
    // Only a recorded showing of this very word is rated: a review never
    // changes without the showing it belongs to.
    const QString word = ds->text(WordField::Word);
    if (m_showing.id == 0 || word.compare(m_showing.word, Qt::CaseInsensitive) != 0)
        return nullptr;
    // The state before is read once per showing, so marking the same showing again reviews from
    // that same state rather than stacking ratings.
    if (!m_showing.rated) {
        m_showing.before = m_dm.studyLog().reviewState(m_dm.connection().db(), word);
        m_showing.rated = true;
    }
    return &m_showing;
}

void TStudySession::rateShowing(QChar level)
{
    Showing *shown = ratedShowing();
    if (!shown)
        return;
    // Taken before the showing changes, so undo restores what was there.
    keepForUndo(Undoable::Mark, *shown);
    shown->level = QString(level);
    noteRating(*shown, QString(level), ratingOfMark(level, m_ticks() - shown->at), QString());
}

void TStudySession::rateAnswer(const QString &mode, bool right)
{
    Showing *shown = ratedShowing();
    if (!shown)
        return;
    keepForUndo(Undoable::Answer, *shown);
    // Set after keepForUndo, which starts from an empty record.
    m_undo.right = right;
    m_undo.mode = mode;
    // An answer leaves the level as it is and rates with the current one.
    noteRating(*shown, levelOf(source()), ratingOfAnswer(right, m_ticks() - shown->at), mode);
}

void TStudySession::keepForUndo(Undoable kind, const Showing &shown)
{
    // One step of undo only: each rating replaces the record of the last.
    m_undo = {};
    m_undo.kind = kind;
    m_undo.showing = shown.id;
    m_undo.word = shown.word;
    m_undo.level = shown.level;
    m_undo.review = m_dm.studyLog().reviewState(m_dm.connection().db(), shown.word);
    m_undo.showingWasMarked = shown.marked;
    m_undo.wasRated = shown.markedAs;
}

void TStudySession::noteRating(Showing &shown, const QString &level, TRating rating, const QString &mode)
{
    TStudyLog &log = m_dm.studyLog();
    shown.marked = true;
    shown.markedAs = {int(rating), mode};
    // The next review state is reckoned from the state before this showing's first rating, the
    // rating and today's date.
    log.noteMark(shown.id, shown.word, level, m_fsrs.review(shown.before, rating, log.now().date()), shown.markedAs);
}

bool TStudySession::Undo()
{
    // What is undone is noted first, with whether it belongs to the showing on show; it is cleared
    // again if nothing was undone.
    m_undone = {m_undo.kind, m_undo.word, m_undo.mode, m_undo.right,
                m_showing.id != 0 && m_showing.id == m_undo.showing};
    const bool done = m_undo.kind == Undoable::Mark     ? undoMark()
                      : m_undo.kind == Undoable::Answer ? undoAnswer()
                      : m_undo.kind == Undoable::Clearing ? undoClearing()
                                                          : false;
    m_undo = {};
    if (!done)
        m_undone = {};
    // The word batch is updated only when something was undone.
    if (done)
        m_dm.UpdateWordBatch();
    return done;
}

bool TStudySession::undoMark()
{
    TDataSet *ds = m_dm.Word_Q;
    if (!ds->isOpen() || !ds->canModify(WordField::LearnLevel))
        return false;
    const QString field(WordField::LearnLevel);
    if (ds->recNo() > 0 && ds->text(WordField::Word).compare(m_undo.word, Qt::CaseInsensitive) == 0) {
        ds->edit();
        ds->setValue(field, m_undo.level);
        // The level on show follows only if the showing is still this word.
        if (m_showing.word.compare(m_undo.word, Qt::CaseInsensitive) == 0)
            m_showing.level = m_undo.level;
    } else {
        // The learner went on: the word is changed where it stands, unseen.
        const int keep = ds->recNo();
        Walk walk(*this);
        int at = 0;
        // Rows are searched from 1 for the first with the word, case ignored, under Walk so no row
        // counts as shown.
        for (int i = 1; i <= ds->recordCount() && !at; ++i) {
            ds->setRecNo(i);
            if (ds->text(WordField::Word).compare(m_undo.word, Qt::CaseInsensitive) == 0)
                at = i;
        }
        if (at) {
            ds->edit();
            ds->setValue(field, m_undo.level);
            ds->post();
        }
        ds->setRecNo(keep);
        // When the word is no longer in the set nothing is undone and the rating stands.
        if (!at)
            return false;
    }
    unrate();
    return true;
}

void TStudySession::unrate()
{
    // A review with no repetitions is passed as no review at all.
    const bool reviewed = m_undo.review.repetitions > 0;
    m_dm.studyLog().noteUnmark(m_undo.showing, m_undo.word, m_undo.level,
                               reviewed ? std::optional<TReviewState>(m_undo.review) : std::nullopt,
                               m_undo.showingWasMarked, m_undo.wasRated);
    // The flags on show go back only if the undone showing is still the current one.
    if (m_showing.id == m_undo.showing) {
        m_showing.marked = m_undo.showingWasMarked;
        m_showing.markedAs = m_undo.wasRated;
    }
}

bool TStudySession::undoAnswer()
{
    // An answer left the level as it was: only its rating is taken back.
    if (m_dm.connection().isReadOnly())
        return false;
    unrate();
    return true;
}

bool TStudySession::undoClearing()
{
    TDataSet *ds = m_dm.Word_Q;
    if (!ds->isOpen() || source() != ds)
        return false;
    const int keep = ds->recNo();
    Walk walk(*this);
    for (ds->first(); !ds->isEmpty() && !ds->eof(); ds->next()) {
        const auto before = m_undo.cleared.constFind(ds->text(WordField::Word));
        if (before == m_undo.cleared.cend())
            continue;
        ds->edit();
        // Showings since the clearing counted up from 0: they stay counted.
        if (m_undo.counts)
            ds->setValue(QString(WordField::ShowCount),
                         before->first.toLongLong() + ds->integer(QString(WordField::ShowCount)));
        if (m_undo.levels)
            ds->setValue(QString(WordField::LearnLevel), before->second);
        ds->post();
    }
    // Going back is still under Walk, so unlike after a clearing no word is shown.
    ds->setRecNo(keep);
    return true;
}

int TStudySession::dueToday() const
{
    try {
        return TStudyLog::dueCount(m_dm.connection().db(), m_dm.studyLog().now().date());
    } catch (const DbError &) {
        // A database error reads as nothing due.
        return 0;
    }
}

// The levels cycle A, B, C, A by first letter, case kept: "Ab" gives B; any other text gives a
// null QChar.
QChar TStudySession::NextLearnLevel(const QString &level)
{
    const QString l = level.left(1);
    if (l == QLatin1String("A"))
        return QLatin1Char('B');
    if (l == QLatin1String("B"))
        return QLatin1Char('C');
    if (l == QLatin1String("C"))
        return QLatin1Char('A');
    return QChar();
}

int TStudySession::ApplyLevelFilter(int levelIndex)
{
    TDataSet *ds = source();
    if (!ds)
        return m_setCount;
    // A negative index drops the filter; a level whose test is empty leaves the current one as it
    // was.
    if (levelIndex >= 0) {
        const QString filter = learnLevelTest(levelIndex);
        if (!filter.isEmpty()) {
            ds->setFiltered(false);
            ds->setFilter(filter);
            ds->setFiltered(true);
        }
    } else {
        ds->setFiltered(false);
        ds->setFilter(QString());
    }
    return CountWordSet();
}

TStudySession::Cleared TStudySession::ClearWordSetMarks(bool counts, bool levels,
                                                        const std::function<bool(int)> &goOn,
                                                        const std::function<void()> &walked)
{
    Cleared out;
    TDataSet *ds = m_dm.Word_Q;
    // Nothing is cleared unless the set query is the source, open, and counts or levels are
    // chosen.
    if (source() != ds || !ds->isOpen() || (!counts && !levels))
        return out;
    out.total = ds->recordCount();
    const int keep = ds->recNo();
    UndoRecord undo;
    undo.kind = Undoable::Clearing;
    undo.counts = counts;
    undo.levels = levels;
    {
        Walk walk(*this);
        for (ds->first(); !ds->isEmpty() && !ds->eof(); ds->next()) {
            undo.cleared.insert(ds->text(WordField::Word),
                                {ds->value(QString(WordField::ShowCount)), ds->value(QString(WordField::LearnLevel))});
            ds->edit();
            if (counts)
                ds->setValue(QString(WordField::ShowCount), 0);
            if (levels)
                ds->setValue(QString(WordField::LearnLevel), QStringLiteral("C"));
            ds->post();
            ++out.cleared;
            // goOn gets the number cleared so far; when it answers false the loop stops, and the
            // rows already cleared stay so and are covered by the undo.
            if (goOn && !goOn(out.cleared))
                break;
        }
        // Walking ends before the callback and the return, so the row gone back to shows; Walk's
        // end then restores the flag from before.
        m_walking = false;
        if (walked)
            walked();
        // The undo record takes effect only once the walk is done, replacing any earlier one.
        m_undo = std::move(undo);
        // Going back is a move like any other: that word is shown and counted.
        ds->setRecNo(keep);
    }
    return out;
}

TWordRecord TStudySession::currentRecord() const { return ReadWordRecord(source()); }

SqliteDb &TStudySession::database() const { return m_dm.connection().db(); }

// Always the set query's row, whichever source is attached.
TWordRecord TStudySession::setRecord() const { return ReadWordRecord(m_dm.Word_Q); }

} // namespace lex
