// The main window's word set: choosing it, opening it, the letter filter,
// and what the window shows of it.

#include "app/uMain.h"
#include "app/uSyncLink.h"
#include "settings/uHandleIni.h"
#include "data/uWordSql.h"
#include "wordsets/uWordListTables.h"
#include "app/uWordView.h"
#include "app/uPracticePage.h"
#include "app/uSettingsPage.h"
#include "app/uEditPages.h"
#include "app/uRootsPage.h"

#include "widgets/uDBControls.h"
#include "widgets/uDesktop.h"
#include "app/uPositionText.h"
#include "wordsets/uSelectWords.h"
#include "settings/uSettings.h"
#include "study/uStudySession.h"
#include "data/uWordDM.h"
#include "wordsets/uWordListFile.h"
#include "wordsets/uWordUnits.h"
#include "web/uWordWebPage.h"
#include "wordsets/uWordSetCondition.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

#include <optional>

namespace lex {

namespace {


} // namespace

// Lets the learner pick another word set and switches the window to it unless the choice would be
// empty. Pending word writes are flushed and the sync round runs before the dialog shows, so they
// happen even when the learner then cancels or the choice is refused. A cancel or an empty choice
// leaves the current set open as it was.
void TMain_Frm::SelectWords_BtnClick()
{
    // Nothing has changed yet when this returns.
    if (!selectWordsDialog())
        return;
    // Points the data source back at Word_Q, so later reads of Word_DS->dataSet() in ShowPosition
    // and ShowPhoneticLine see the word set query.
    m_dm.Word_DS->setDataSet(m_dm.Word_Q);
    if (m_dm.Word_Q->isOpen()) {
        m_dm.UpdateWordBatch();
        m_dm.Checkpoint(); // the set's session is in the database file itself now
    }
    if (m_sync)
        m_sync->round(); // the set closes: what the other machines did comes in

    TStudySession &s = session();
    // The dialog opens on the choice stored in settings, which is the set in use.
    m_selectWords->restore(m_settings.LastWordSetCondition, s.selectType(), m_settings.WordListFileName, m_settings.WordListIndex);
    setUserListNames(m_settings.UserListNames);
    // A cancel returns here with the current set untouched.
    if (!m_selectWords->showSelection())
        return;
    // Runs before anything is torn down. A file that fails to read, or a query with no rows, is
    // refused while the old set is still open.
    if (const QString why = WhyChosenSetIsEmpty(); !why.isEmpty()) {
        // The set open now stays, as it was.
        m_desktop.showInformation(this, m_texts("ProgramTitle"), why);
        return;
    }

    Word_PC->setCurrentWidget(Property_TS);
    showWaitCursor(true);
    // Runs before the session and the settings take the new choice below, so it still sees the old
    // set's type, condition and file.
    RememberSetPosition();
    m_back.reset(); // a new set: nothing to go back to
    Back_Btn->hide();
    s.setSelectType(m_selectWords->selectType());
    m_settings.WordListFileName = m_selectWords->fileName();
    m_settings.WordListIndex = m_selectWords->listRow();
    // The file entries are emptied here. LoadWordListFile refills them only for a file set.
    s.setFileEntries({});
    ApplyGreMark(m_selectWords->greMark());
    m_settings.LastWordSetCondition = m_selectWords->condition();
    m_settings.SelectType = s.selectType();

    ClearWordView();
    Position = 0;
    s.resetShownWordCounter();
    s.setFileEntryPos(0);
    // The level filter applies only to a database set, so both of its controls are disabled for a
    // file set.
    m_config->setEnabled(TSettingsPage::Box::Filter, IsDatabaseSet());
    m_config->setEnabled(TSettingsPage::Choice::Filter, IsDatabaseSet());

    // With "Continue where I left off" a set chosen again opens at the word
    // where the learner left it, and its first word is not shown on the way.
    const QString resume =
        m_settings.ContinueWhereLeftOff
            ? m_settings.SetPositions.value(SetPositionKey(s.selectType(), m_settings.LastWordSetCondition,
                                                           m_settings.WordListFileName))
            : QString();
    // When a saved position exists, the Walk held in the optional lasts only for the OpenWordSet
    // call. A file set shows entry 0 through ShowFileEntry only when there is nothing to resume.
    if (IsDatabaseSet()) {
        std::optional<TStudySession::Walk> quiet;
        if (!resume.isEmpty())
            quiet.emplace(s);
        OpenWordSet(m_settings.LastWordSetCondition);
    } else {
        LoadWordListFile();
        if (resume.isEmpty())
            ShowFileEntry();
    }
    // When JumpTo returns false, the open above has shown nothing, so the set's first word or file
    // entry is shown instead.
    if (!resume.isEmpty() && !s.JumpTo(resume)) {
        if (IsDatabaseSet())
            s.showSetWord();
        else
            ShowFileEntry();
    }

    // Run and Next follow the word count: with 0 words both are disabled, and Next's state from
    // ShowPosition is overridden.
    const int count = s.CountWordSet();
    ShowPosition();
    Run_Btn->setEnabled(count > 0);
    Next_Btn->setEnabled(count > 0);
    showWaitCursor(false);
    WordSetTitle = m_selectWords->wordSetTitle();
    ShowWindowTitle(WordSetTitle);
}

// Returns the message explaining why the chosen set is empty, or an empty string when the set may
// be opened. An empty string also comes back when the database cannot be connected, because
// OpenWordSet then shows the error and the help page.
QString TMain_Frm::WhyChosenSetIsEmpty()
{
    const QString noWords = m_texts("EmptySet");
    if (m_selectWords->selectType() == kSelectFile) {
        // What is wrong with the file, in the learner's words.
        const TWordListRead read = ReadWordListFile(wordListFilePath(m_folder, m_selectWords->fileName()));
        // A file that fails to read gives the "EmptySet" text, then ": ", then the reader's own
        // error.
        return read.ok() ? QString() : noWords + QStringLiteral(": ") + read.error;
    }
    if (m_selectWords->chosenListIsEmpty())
        return noWords;
    try {
        m_dm.connectDatabase();
    } catch (const DbError &) {
        return QString(); // opening the set reports it
    }
    // The chosen query is wrapped as a subquery, so the count uses the dialog's condition and GRE
    // mark without touching Word_Q.
    Statement count = m_dm.connection().db().prepare(
        QStringLiteral("select count(*) from (%1)").arg(wordSetQuery(m_selectWords->condition(), m_selectWords->greMark())));
    // Only a count of exactly 0 refuses the set. If step() yields no row, the set is let through.
    return count.step() && count.columnValue(0).toInt() == 0 ? noWords : QString();
}

// Shows one word in the study view as a one-word database set. A blank word is ignored.
void TMain_Frm::OpenWordInStudyView(const QString &word)
{
    if (word.trimmed().isEmpty())
        return;
    TStudySession &s = *m_session;
    TDataSet *q = m_dm.Word_Q;
    // Only the first visit stores a BackPoint: the SQL, whether the query is open, its record
    // number (0 when closed), the select type, the file entries, the entry position and the title.
    // Visits from word to word keep that point, so Back returns to the set.
    if (!m_back) // from a visit to another word, Back still goes to the set
        m_back = BackPoint{q->sql(), q->isOpen(), q->isOpen() ? q->recNo() : 0, s.selectType(),
                           s.fileEntries(), s.fileEntryPos(), TitleSubject};
    Word_PC->setCurrentWidget(Property_TS);
    // The visit is always a database set, even when it starts from a file set, so the entries are
    // cleared. The BackPoint keeps them.
    s.setSelectType(kSelectDatabase);
    s.setFileEntries({});
    ClearWordView();
    {
        // The word is shown whatever its level: the set's level filter waits.
        const TControlsStill still(q);
        q->close();
        q->setFiltered(false);
    }
    // The return count is ignored. CountWordSet and ShowPosition then update the counter and the
    // label.
    OpenWordSet(QStringLiteral("Word = '%1'").arg(quoteDoubled(word)));
    s.CountWordSet();
    ShowPosition();
    Back_Btn->show();
    ShowWindowTitle(word);
}

// Restores the set saved by OpenWordInStudyView. Its body runs only while a BackPoint is held.
void TMain_Frm::Back_BtnClick()
{
    if (!m_back)
        return;
    // Copies the point out and empties m_back in one step, so a second click does nothing and the
    // next visit records a fresh point.
    const BackPoint back = *std::exchange(m_back, std::nullopt);
    Back_Btn->hide();
    TStudySession &s = *m_session;
    s.setSelectType(back.selectType);
    s.setFileEntries(back.fileEntries);
    s.setFileEntryPos(back.filePos);
    TDataSet *q = m_dm.Word_Q;
    ClearWordView();
    {
        // Reopened without showing its first word: only the word gone back
        // to is shown, and counted, once.
        const TStudySession::Walk walk(s);
        q->close();
        q->setSql(back.sql);
        // The visit switched the level filter off. It is rebuilt from the settings page's current
        // box and choice, and only for a database set.
        const bool filter = m_config->checked(TSettingsPage::Box::Filter) && s.IsDatabaseSet();
        q->setFilter(filter ? learnLevelTest(m_config->index(TSettingsPage::Choice::Filter)) : QString());
        q->setFiltered(filter);
        if (back.open) {
            q->open();
            // A record number of 0 means the query was closed when the point was saved. A file
            // set's place is kept in filePos, not in a record number.
            if (back.recNo > 0 && s.selectType() != kSelectFile)
                q->setRecNo(back.recNo);
        }
    }
    ShowWindowTitle(back.title);
    // The Walk has ended by now, so this shows the word gone back to once.
    if (s.selectType() == kSelectFile)
        ShowFileEntry();
    else
        s.showSetWord();
    s.CountWordSet();
    ShowPosition();
    DrawWord();
    UpdateLevelMarks();
}

// Replaces Word_Q's SQL with the set query for condition, connects the database and opens the
// query. Returns its record count. When the connection fails, it shows the error and the local
// help page, leaves the query closed and returns 0.
int TMain_Frm::OpenWordSet(const QString &condition)
{
    TDataSet *q = m_dm.Word_Q;
    const TControlsStill still(q);
    q->close();
    q->setSql(wordSetQuery(condition, m_settings.WordListInGRE));
    try {
        m_dm.connectDatabase();
    } catch (const DbError &e) {
        m_desktop.showError(this, e.message());
        m_desktop.openUrl(QUrl::fromLocalFile(QDir(m_folder).filePath(QStringLiteral("Help/microsoft_jet_download.htm"))));
        return 0;
    }
    // std::exchange sets m_toldReadOnly and yields its old value, so the read-only notice shows
    // only the first time a read-only connection is met.
    if (m_dm.connection().isReadOnly() && !std::exchange(m_toldReadOnly, true))
        m_desktop.showInformation(
            this, m_texts("ProgramTitle"),
            m_texts("ReadOnlyFolder")
                .arg(QDir::toNativeSeparators(QFileInfo(m_dm.databasePath()).absolutePath())));
    q->open();
    return q->recordCount();
}

namespace {

// Returns the condition that letter and unit filters build on. This is the last chosen set's
// condition when a set is open or one is stored. Otherwise it is "1=1", which every row meets; for
// example, before any set has been chosen.
QString conditionSource(const TWord_DM &dm, const TSettings &settings)
{
    if (dm.Word_Q->isOpen() || !settings.LastWordSetCondition.trimmed().isEmpty())
        return settings.LastWordSetCondition;
    return QStringLiteral("1=1");
}

} // namespace

// Keeps the names in settings and passes them on. m_selectWords may not exist yet, so it is
// checked before use.
void TMain_Frm::setUserListNames(const QStringList &names)
{
    m_settings.UserListNames = names;
    m_edit->setUserListNames(names);
    if (m_selectWords)
        m_selectWords->setUserListNames(names);
}

// Both of these read conditionSource, so they split the same stored condition that the letter
// filter builds on.
QString TMain_Frm::BaseCondition() const { return baseCondition(conditionSource(m_dm, m_settings)); }

QString TMain_Frm::OrderClause() const { return orderClause(conditionSource(m_dm, m_settings)); }

void TMain_Frm::PreChar_MIClick(const QString &caption) { ApplyLetterFilter(caption); }

// Reopens the set narrowed to the letter in caption. File sets are refused. The base is the stored
// set condition, which this does not change, so a second letter replaces the first instead of
// narrowing further.
void TMain_Frm::ApplyLetterFilter(const QString &caption)
{
    if (session().selectType() == kSelectFile) {
        m_desktop.showInformation(this, m_texts("ProgramTitle"), m_texts("FileSetRefusal"));
        return;
    }
    showWaitCursor(true);
    if (m_dm.Word_Q->isOpen())
        m_dm.UpdateWordBatch();
    ClearWordView();
    OpenWordSet(letterFilterCondition(conditionSource(m_dm, m_settings), caption));
    // Checks the action whose text equals caption. No action is unchecked here.
    for (QAction *a : PreChar_PopMenu->actions())
        if (a->text() == caption)
            a->setChecked(true);
    ApplyLevelFilter();
    const int count = session().CountWordSet();
    // While Pause_Btn is enabled, Run's state is left as it is.
    if (!Pause_Btn->isEnabled())
        Run_Btn->setEnabled(count > 0);
    showWaitCursor(false);
    ShowPosition();
}

// Rebuilds the unit menu from WordUnit.Ini in the program folder. Each unit becomes a checkable
// action in an exclusive QActionGroup, followed by a separator and the "Set Units..." entry.
void TMain_Frm::BuildUnitMenu()
{
    WordUnits = ReadWordUnits(QDir(m_folder).filePath(QStringLiteral("WordUnit.Ini")));
    WordUnit_PopMenu->clear();
    auto *group = new QActionGroup(WordUnit_PopMenu);
    const QStringList captions = unitCaptions(WordUnits);
    for (int i = 0; i < captions.size(); ++i) {
        QAction *a = WordUnit_PopMenu->addAction(captions[i]);
        // The index in the object name lets UnitNoList_MIClick find the action again with
        // findChild.
        a->setObjectName(QStringLiteral("UnitNoList_MI_%1").arg(i));
        a->setCheckable(true);
        group->addAction(a);
        // i is captured by value, so each action opens its own unit.
        connect(a, &QAction::triggered, this, [this, i] { guarded([&] { UnitNoList_MIClick(i); }); });
    }
    WordUnit_PopMenu->addSeparator();
    QAction *set = WordUnit_PopMenu->addAction(QStringLiteral("Set Units..."));
    set->setObjectName(QStringLiteral("SetWordUnits_MI"));
    connect(set, &QAction::triggered, this, &TMain_Frm::SetWordUnits_MIClick);
}

// Opens unit index in place of the current set. File sets are refused with the same notice as the
// letter filter.
void TMain_Frm::UnitNoList_MIClick(int index)
{
    if (session().selectType() == kSelectFile) {
        m_desktop.showInformation(this, m_texts("ProgramTitle"), m_texts("FileSetRefusal"));
        return;
    }
    if (m_dm.Word_Q->isOpen())
        m_dm.UpdateWordBatch();
    ClearWordView();
    ApplyUnit(index);
    if (QAction *a = WordUnit_PopMenu->findChild<QAction *>(QStringLiteral("UnitNoList_MI_%1").arg(index)))
        a->setChecked(true);
    ShowPosition();
}

void TMain_Frm::ApplyUnit(int index)
{
    // An index outside WordUnits is ignored.
    if (index < 0 || index >= WordUnits.size())
        return;
    showWaitCursor(true);
    // The unit's text, the pair's second member, is combined with the stored set's base condition
    // and order clause.
    OpenWordSet(unitCondition(BaseCondition(), WordUnits[index].second, OrderClause()));
    ApplyLevelFilter();
    const int count = session().CountWordSet();
    if (!Pause_Btn->isEnabled())
        Run_Btn->setEnabled(count > 0);
    showWaitCursor(false);
}

// Only opens the file with the desktop's handler. The menu is rebuilt only when BuildUnitMenu runs
// again.
void TMain_Frm::SetWordUnits_MIClick()
{
    m_desktop.openUrl(QUrl::fromLocalFile(QDir(m_folder).filePath(QStringLiteral("WordUnit.Ini"))));
}

// ------------------------------------------------------------- questions

bool TMain_Frm::IsDatabaseSet() const { return m_session->IsDatabaseSet(); }

bool TMain_Frm::IsSpellingTabShown() const
{
    // True only when the Practice tab is on show and its inner tab is the spelling one.
    return Word_PC->currentWidget() == Practice_TS && Practice_PC->currentWidget() == Spelling_TS;
}

bool TMain_Frm::IsRootsTabShown() const { return Word_PC->currentWidget() == Root_TS; }

bool TMain_Frm::HasWords() const { return session().HasWords(); }

bool TMain_Frm::AtSetEnd() const { return session().AtSetEnd(); }

QString TMain_Frm::CurrentWordText() const { return session().CurrentWordText(); }

int TMain_Frm::CountWordSet() { return session().CountWordSet(); }

// ------------------------------------------------------------- word view

void TMain_Frm::WordShown(const TStudySession::TShown &shown)
{
    using From = TStudySession::TShown::From;
    // A showing lets pending events run before the word is said, and the
    // Images tab may wait for its page: a run's tick meanwhile must not
    // move on inside it.
    const QScopedValueRollback<bool> showing(m_showingWord, true);
    // Each source of the word updates a different part of the view. A root browser's word is drawn
    // and spoken, with no level marks, detail text or position update.
    guarded([&] {
        switch (shown.from) {
        case From::Set:
            RefreshWordView(shown.record);
            break;
        case From::RootBrowser:
            DrawWord(shown.record);
            PronounceCurrentWord();
            break;
        case From::FileEntry:
            // Nothing of the word before stays in the panes; the Images
            // tab shows the entry's own pictures and looks it up.
            DrawWord();
            RefreshDetailText();
            ShowPosition();
            WordWebPage->CurrentWordChanged();
            break;
        }
    });
    // When the showing could not be written now, the whole view still
    // follows the word (a level mark must land on the word on show), the
    // writes wait for the next chance, and the learner is told once.
    if (!shown.writeFailed)
        m_writeFailing = false;
    else if (!std::exchange(m_writeFailing, true))
        m_desktop.showError(this, WriteFailureMessage(*shown.writeFailed, m_dm.databasePath()));
}

// Updates the whole view for a word shown from the set.
void TMain_Frm::RefreshWordView(const TWordRecord &record)
{
    // The definition is hidden and then revealed after the delay, but only when a delay is chosen
    // and meanings are shown at all.
    if (m_settings.DefinitionShowDealyIndex >= 0 && m_settings.ShowWordMeanings) {
        m_view->setDefinitionShown(false);
        StartDefinitionDelay();
    }
    TStudySession &s = session();
    DrawWord(record);
    UpdateLevelMarks();
    // When the session reads from a source other than Word_Q, the detail pane shows the set's own
    // record.
    RefreshDetailText(s.source() == m_dm.Word_Q ? record : s.setRecord());
    ShowPosition();
    if (Word_PC->currentWidget() == RootWords_TS)
        m_roots->ListSameRootWords();
    // The word's pictures and its look-up on the web, while the Images tab shows.
    WordWebPage->CurrentWordChanged();
    // Lets repaints and the web page's update run before the word is spoken. User input is held
    // back, so a click cannot act in the middle of the showing.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PronounceCurrentWord();
    // The practice page on show takes the word as its next question.
    if (TPracticePage *practice = currentPracticePage())
        practice->wordShown(Sound_Chk->isChecked() && !practice->mode().keepsWordUnsaid() ? TSaid::Yes : TSaid::No);
}

void TMain_Frm::LoadWordListFile()
{
    const QString path = wordListFilePath(m_folder, m_settings.WordListFileName);
    // A missing file gives an empty entry list without a message here.
    m_session->setFileEntries(QFileInfo::exists(path) ? readWordListEntries(path) : QStringList());
}

// Shows "n of m", the shown-word counter and the words due today. Sets Prior and Next by the
// position.
void TMain_Frm::ShowPosition(int n, int m)
{
    const TStudySession &s = *m_session;
    // A file set ignores the arguments: entry position 4 of 10 entries gives n 5 and m 10.
    if (s.selectType() == kSelectFile) {
        n = s.fileEntryPos() + 1;
        m = int(s.fileEntries().size());
    } else if (n == -1) {
        const TDataSet *src = m_dm.Word_DS->dataSet();
        const bool open = src && src->isOpen();
        n = open ? src->recNo() : 0;
        m = open ? src->recordCount() : 0;
    }
    if (n == -1)
        m = 0;
    Position = n;
    QString text = positionText(n, m, s.shownWordCounter(), m_texts).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (const int due = s.dueToday(); due > 0)
        text += QStringLiteral("\nDue today: %1").arg(due);
    WordIndex_Lab->setText(text);
    m_view->setToolTip(WordIndex_Lab->text());
    // At 3 of 3 only Prior is enabled. At 0 of 0 neither is.
    Prior_Btn->setEnabled(n > 1);
    Next_Btn->setEnabled(n < m);
}

} // namespace lex
