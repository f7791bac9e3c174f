// Moving through the word set: steps, jumps, run mode and file entries.

#include "app/uMain.h"
#include "settings/uHandleIni.h"
#include "app/uSettingsPage.h"

#include "data/uDataSet.h"
#include "widgets/uDesktop.h"
#include "study/uStudySession.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace lex {

void TMain_Frm::Beep() { m_desktop.beep(); }

void TMain_Frm::RestartRepetition()
{
    // The count starts at 1, not 0: the new word's first saying counts as already played.
    PlaysCount = 1;
    // Only a running word timer is restarted, so a paused run stays paused; the sound timer always
    // starts counting again from now.
    if (Word_Timer->isActive()) {
        Word_Timer->stop();
        Word_Timer->start();
    }
    Sound_Timer->stop();
    Sound_Timer->start();
}

void TMain_Frm::NextWord()
{
    RestartRepetition();
    // A move the session refuses gives a beep, and the timers have been restarted all the same.
    if (!session().move(TStudySession::Move::Next))
        Beep();
}

void TMain_Frm::PriorWord()
{
    RestartRepetition();
    if (!session().move(TStudySession::Move::Prior))
        Beep();
}

void TMain_Frm::Next_BtnClick() { NextWord(); }

void TMain_Frm::Prior_BtnClick() { PriorWord(); }

void TMain_Frm::FirstWord_MIClick() { FirstWord(); }

void TMain_Frm::LastWord_MIClick() { LastWordOfSet(); }

void TMain_Frm::FirstWord()
{
    if (!session().move(TStudySession::Move::First))
        Beep();
}

void TMain_Frm::LastWordOfSet()
{
    if (!session().move(TStudySession::Move::Last))
        Beep();
}

void TMain_Frm::JumpToWord() { JumpToWord(JumpTo_Edt->text(), true); }

bool TMain_Frm::JumpToWord(const QString &text, bool tellFailure)
{
    TStudySession &s = session();
    if (IsDatabaseSet()) {
        if (const TDataSet *ds = s.source(); ds && !ds->isOpen()) {
            // The set of the last session, opened without showing its first word.
            TStudySession::Walk walk(s);
            OpenWordSet(BaseCondition());
            s.CountWordSet();
        }
    } else if (s.setCount() <= 0) {
        // A file set left empty by a restart is read again first.
        LoadWordListFile();
    }
    // The jump is tried even if the reopening or reload found nothing; Run becomes usable only
    // after a successful jump.
    if (s.JumpTo(text)) {
        Run_Btn->setEnabled(true);
        return true;
    }
    if (tellFailure) {
        JumpTo_Edt->setFocus(); // to type the word again
        Beep();
    }
    return false;
}

void TMain_Frm::ContinueAtStart()
{
    if (m_settings.ContinueWhereLeftOff && !m_settings.LastWord.trimmed().isEmpty())
        guarded([&] { JumpToWord(m_settings.LastWord, false); });
}

void TMain_Frm::RememberSetPosition()
{
    const QString word = CurrentWordText();
    // Nothing is stored while m_back is set, without a current word, or when the set has neither a
    // condition nor a file name.
    if (m_back || word.isEmpty() || (m_settings.LastWordSetCondition.isEmpty() && m_settings.WordListFileName.isEmpty()))
        return;
    // The key joins select type, condition and file name, so each set keeps one position and a
    // later call overwrites it.
    m_settings.SetPositions.insert(
        SetPositionKey(m_session->selectType(), m_settings.LastWordSetCondition, m_settings.WordListFileName), word);
}

void TMain_Frm::CopyWord_MIClick()
{
    QApplication::clipboard()->setText(CurrentWordText());
    JumpTo_Edt->deselect();
    JumpTo_Edt->setCursorPosition(int(JumpTo_Edt->text().size()));
}

// ---------------------------------------------------------------- run mode

void TMain_Frm::Run_BtnClick()
{
    const TDataSet *ds = m_dm.Word_DS->dataSet();
    // With no open data set, word selection runs first and the run then starts anyway.
    if (!ds || !ds->isOpen())
        SelectWords_BtnClick();
    PlaysCount = 0;
    Word_Timer->stop();
    Sound_Timer->stop();
    if (m_settings.SoundTimesPerWord > 0) {
        Sound_Timer->start();
        // The direct call plays the first saying at once. The next line sets the count to 1 even
        // if runWaits made that call skip.
        Sound_TimerTimer();
        PlaysCount = 1;
    }
    Word_Timer->start();
    Pause_Btn->setEnabled(true);
    Run_Btn->setEnabled(false);
}

void TMain_Frm::Pause_BtnClick()
{
    // Stopping when no run is active beeps, yet the buttons are still reset: Run enabled, Pause
    // disabled.
    if (Word_Timer->isActive()) {
        Word_Timer->stop();
        Sound_Timer->stop();
    } else {
        Beep();
    }
    Run_Btn->setEnabled(true);
    Pause_Btn->setEnabled(false);
}

bool TMain_Frm::runWaits() const
{
    // While the window is minimised, a word is being shown, a long task
    // walks the set, or a dialog or message box waits for the learner.
    return isMinimized() || m_showingWord || m_session->walking() || QApplication::activeModalWidget() != nullptr;
}

void TMain_Frm::Word_TimerTimer()
{
    if (runWaits())
        return;
    // Each tick advances one word and restarts the sound timer so the new word's sayings start
    // afresh. Both timers stop only once the set's end is reached.
    if (HasWords()) {
        NextWord();
        PlaysCount = 1;
        if (!AtSetEnd()) {
            Sound_Timer->stop();
            Sound_Timer->start();
            return;
        }
    }
    if (AtSetEnd()) {
        Word_Timer->stop();
        Sound_Timer->stop();
    }
}

void TMain_Frm::Sound_TimerTimer()
{
    if (runWaits())
        return;
    // Example: three sayings per word with PlaysCount 1. The next two ticks play, reaching 3, and
    // the timer stops. With 0 sayings it stops on the first tick without playing.
    if (PlaysCount < m_settings.SoundTimesPerWord) {
        PronounceCurrentWord();
        ++PlaysCount;
    }
    if (PlaysCount >= m_settings.SoundTimesPerWord)
        Sound_Timer->stop();
}

void TMain_Frm::Speed_CboChange()
{
    const int s = m_config->text(TSettingsPage::Choice::Speed).toInt();
    const int t = m_config->text(TSettingsPage::Choice::SoundTimes).toInt();
    // A non-numeric speed gives 0 from toInt; like any non-positive speed it leaves settings and
    // timers untouched.
    if (s <= 0)
        return;
    m_settings.SpeedSecondsPerWord = s;
    m_settings.SoundTimesPerWord = t;
    setTimerIntervals(s, t);
}

void TMain_Frm::setTimerIntervals(int secondsPerWord, int timesPerWord)
{
    // The word's sayings all fit into its interval, with a little to spare.
    Word_Timer->setInterval(1000 * std::max(secondsPerWord, 1));
    if (timesPerWord > 0)
        Sound_Timer->setInterval(int(std::nearbyint((1000.0 * secondsPerWord - 400.0) / timesPerWord)));
}

// -------------------------------------------------------------- file sets

bool TMain_Frm::ShowFileEntry()
{
    TStudySession &s = session();
    // Past the last entry, false comes back without touching the query.
    if (s.fileEntryPos() >= s.fileEntries().size())
        return false;
    if (m_dm.Word_Q->isOpen())
        m_dm.UpdateWordBatch();
    // True only when the database query finds the entry's word, i.e. OpenWordSet returns more than
    // zero rows.
    if (OpenWordSet(QStringLiteral("Word='") + quoteDoubled(s.fileEntryWord()) + QLatin1Char('\'')) > 0)
        return true;
    // A word the database lacks is still shown, from its entry.
    s.unknownEntryShown();
    return false;
}

} // namespace lex
