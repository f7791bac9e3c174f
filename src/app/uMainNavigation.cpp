// Moving through the word set: steps, jumps, run mode and file entries.

#include "uMain.h"

#include "uDesktop.h"
#include "uSettings.h"
#include "uWordDM.h"
#include "uWordSql.h"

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
    PlaysCount = 1;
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
    if (!m_dm.Word_DS->dataSet())
        m_dm.Word_DS->setDataSet(m_dm.Word_Q);
    TDataSet *ds = m_dm.Word_DS->dataSet();
    if (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert)
        ds->post();
    if (IsDatabaseSet() || IsRootsTabShown()) {
        if (!ds->isOpen())
            return;
        if (ds->eof())
            Beep();
        else
            ds->next();
    } else {
        NextFileEntry();
    }
}

void TMain_Frm::PriorWord()
{
    RestartRepetition();
    if (!IsDatabaseSet() && !IsRootsTabShown()) {
        PriorFileEntry();
        return;
    }
    TDataSet *ds = m_dm.Word_DS->dataSet();
    if (!ds || !ds->isOpen())
        return;
    if (ds->recNo() < 2)
        Beep();
    else
        ds->prior();
}

void TMain_Frm::FirstWord()
{
    if (!IsDatabaseSet() && !IsRootsTabShown()) {
        FirstFileEntry();
        return;
    }
    TDataSet *ds = m_dm.Word_DS->dataSet();
    if (!ds || !ds->isOpen())
        return;
    if (ds->recNo() <= 1)
        Beep();
    else
        ds->first();
}

void TMain_Frm::LastWordOfSet()
{
    if (!IsDatabaseSet() && !IsRootsTabShown()) {
        LastFileEntry();
        return;
    }
    TDataSet *ds = m_dm.Word_DS->dataSet();
    if (!ds || !ds->isOpen())
        return;
    if (ds->eof() || ds->isEmpty())
        Beep();
    else
        ds->last();
}

void TMain_Frm::JumpToWord()
{
    const QString text = JumpTo_Edt->text();
    bool whole = false;
    int a = text.trimmed().toInt(&whole);
    if (!whole)
        a = 0;
    bool found = false;
    if (IsDatabaseSet()) {
        TDataSet *ds = m_dm.Word_DS->dataSet();
        ds->disableControls();
        Busy = true;
        try {
            if (!ds->isOpen()) {
                OpenWordSet(BaseCondition());
                SetCount = CountWordSet();
                Busy = true;
            }
            if (ds->isOpen()) {
                if (a <= 0) {
                    Busy = false;
                    found = ds->locatePrefix(QStringLiteral("Word"), text.trimmed());
                } else {
                    if (a == 1)
                        Busy = false;
                    ds->first();
                    Busy = false;
                    ds->moveBy(a - 1);
                    found = !ds->eof() && !ds->isEmpty();
                }
            }
        } catch (...) {
            Busy = false;
            ds->enableControls();
            throw;
        }
        Busy = false;
        ds->enableControls();
    } else {
        // A file set left empty by a restart is read again first.
        if (SetCount <= 0)
            LoadWordListFile();
        found = a <= 0 ? JumpToFileWord(text) : JumpToFileEntry(a);
    }
    if (found) {
        Run_Btn->setEnabled(true);
    } else {
        JumpTo_Edt->setFocus(); // to type the word again
        Beep();
    }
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
    if (!ds || !ds->isOpen())
        SelectWords_BtnClick();
    PlaysCount = 0;
    Word_Timer->stop();
    Sound_Timer->stop();
    if (m_settings.SoundTimesPerWord > 0) {
        Sound_Timer->start();
        Sound_TimerTimer();
        PlaysCount = 1;
    }
    Word_Timer->start();
    Pause_Btn->setEnabled(true);
    Run_Btn->setEnabled(false);
}

void TMain_Frm::Pause_BtnClick()
{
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
    return isMinimized() || m_showingWord || Busy || QApplication::activeModalWidget() != nullptr;
}

void TMain_Frm::Word_TimerTimer()
{
    if (runWaits())
        return;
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
    if (PlaysCount < m_settings.SoundTimesPerWord) {
        PronounceCurrentWord();
        ++PlaysCount;
    }
    if (PlaysCount >= m_settings.SoundTimesPerWord)
        Sound_Timer->stop();
}

void TMain_Frm::Speed_CboChange()
{
    const int s = Speed_Cbo->currentText().toInt();
    const int t = SoundTimes_Cbo->currentText().toInt();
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
    if (FileEntryPos >= FileEntries.size())
        return false;
    if (m_dm.Word_Q->isOpen())
        m_dm.UpdateWordBatch();
    const QString word = FileEntries[FileEntryPos].section(QLatin1Char('='), 0, 0).trimmed();
    if (OpenWordSet(QStringLiteral("Word='") + quoteDoubled(word) + QLatin1Char('\'')) > 0)
        return true;
    // A word the database lacks is still shown, from its entry, and
    // nothing of the word before stays in the panes.
    ++ShownWordCounter;
    DrawWord();
    RefreshDetailText();
    ShowPosition();
    return false;
}

void TMain_Frm::NextFileEntry()
{
    if (FileEntryPos < FileEntries.size() - 1) {
        ++FileEntryPos;
        ShowFileEntry();
    } else {
        Beep();
    }
}

void TMain_Frm::PriorFileEntry()
{
    if (FileEntryPos <= 0) {
        Beep();
        return;
    }
    --FileEntryPos;
    ShowFileEntry();
}

void TMain_Frm::FirstFileEntry()
{
    if (FileEntryPos <= 0) {
        Beep();
        return;
    }
    FileEntryPos = 0;
    ShowFileEntry();
}

void TMain_Frm::LastFileEntry()
{
    if (FileEntryPos < FileEntries.size()) {
        FileEntryPos = int(FileEntries.size()) - 1;
        ShowFileEntry();
    } else {
        Beep();
    }
}

bool TMain_Frm::JumpToFileEntry(int number)
{
    if (number > FileEntries.size() || number < 1)
        return false;
    FileEntryPos = number - 1;
    return ShowFileEntry();
}

bool TMain_Frm::JumpToFileWord(const QString &word)
{
    const QString w = word.trimmed();
    for (int i = 0; i < FileEntries.size(); ++i) {
        if (FileEntries[i].section(QLatin1Char('='), 0, 0).trimmed().compare(w, Qt::CaseInsensitive) == 0) {
            FileEntryPos = i;
            return ShowFileEntry();
        }
    }
    return false;
}

} // namespace lex
