// Learning levels: marking the current word, the level frame and button,
// the level filter and clearing the counts and levels of a whole set.

#include "app/uMain.h"

#include "app/uPracticePage.h"
#include "app/uWordView.h"
#include "app/uSettingsPage.h"
#include "data/uWordFields.h"
#include "study/uStudySession.h"

#include "app/FocusFrame.h"
#include "widgets/uDBControls.h"
#include "widgets/uDesktop.h"
#include "app/uLevelButton.h"
#include "settings/uSettings.h"
#include "app/uSound.h"
#include "data/uWordDM.h"
#include "wordsets/uWordListTables.h"

#include <QLocale>
#include <QProgressDialog>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

namespace lex {

namespace {


} // namespace

void TMain_Frm::SetLearnLevel(QChar level)
{
    // Focus goes to the sound box before the session is asked, so it moves even when the new level
    // is refused.
    Sound_Chk->setFocus();
    // When the session reports failure, nothing else happens: no sound effect and no repaint of
    // the level marks.
    if (!session().SetLearnLevel(level))
        return;
    PlaySoundEffect(QStringLiteral("SetLearnLevel.wav"));
    UpdateLevelMarks();
}

// A given level letter wins. With a null letter, the current record's stored level is used. Black
// stays when the query is closed or has no current record (recNo 0).
void TMain_Frm::UpdateLevelMarks(QChar level)
{
    // The marks follow only the word query; while the word source shows any other data set, the
    // frame and button keep their colour.
    if (m_dm.Word_DS->dataSet() != m_dm.Word_Q)
        return;
    QColor colour(0, 0, 0);
    if (!level.isNull())
        colour = levelColour(QString(level));
    else if (m_dm.Word_Q->isOpen() && m_dm.Word_Q->recNo() > 0)
        colour = levelColour(m_dm.Word_Q->text(WordField::LearnLevel));
    // The view's frame is repainted only when it is shown and the colour really differs, but the
    // button below is recoloured every time.
    if (m_settings.ShowWordLevelFrame && colour != m_view->levelColour())
        m_view->setLevelColour(colour);
    ColorLevelButton(colour);
}

void TMain_Frm::ColorLevelButton(const QColor &colour)
{
    // The button gets a new icon only when recolourLevelImage reports that the cached image
    // changed.
    if (recolourLevelImage(m_levelImage, colour))
        WordLevel_Btn->setIcon(QPixmap::fromImage(m_levelImage));
}

void TMain_Frm::WordLevel_BtnClick()
{
    QString level;
    // With no open query or no current record the level stays empty, and NextLearnLevel decides
    // whether that still yields a level to set.
    if (m_dm.Word_Q->isOpen() && m_dm.Word_Q->recNo() > 0)
        level = m_dm.Word_Q->text(WordField::LearnLevel);
    Sound_Chk->setFocus();
    // Mastered, Gray, New, Mastered, ...
    if (const QChar next = TStudySession::NextLearnLevel(level); !next.isNull())
        SetLearnLevel(next);
}

void TMain_Frm::LearnLevel_GrpChange(int index)
{
    // No item shows black: the letter before "A".
    UpdateLevelMarks(QChar(char16_t(u'A' + index)));
}

void TMain_Frm::ShowWordLevelFrame_ChkClick()
{
    // The setting follows the settings page's box first, then the view shows or hides its frame to
    // match.
    m_settings.ShowWordLevelFrame = m_config->checked(TSettingsPage::Box::ShowWordLevelFrame);
    m_view->setLevelFrameShown(m_settings.ShowWordLevelFrame);
}

void TMain_Frm::LearnLevel_GrpClick() { PlaySoundEffect(QStringLiteral("SetLearnLevel.wav")); }

void TMain_Frm::Filter_ChkClick() { ApplyLevelFilter(); }

void TMain_Frm::ApplyLevelFilter()
{
    TStudySession &s = session();
    if (!s.source())
        return;
    // -1 means no filter and is passed while the filter box is unchecked; otherwise the chosen
    // filter's index goes to the session.
    s.ApplyLevelFilter(m_config->checked(TSettingsPage::Box::Filter) ? m_config->index(TSettingsPage::Choice::Filter) : -1);
    DrawWord();
    ShowPosition();
}

// Each part is asked about on its own, and a No drops that part. Example: counts and levels
// requested, No to counts, Yes to levels: only levels are cleared. Two Noes clear nothing.
void TMain_Frm::ClearWordSetMarks(bool counts, bool levels)
{
    TStudySession &s = session();
    TDataSet *ds = m_dm.Word_Q;
    if (s.source() != ds || !ds->isOpen())
        return;
    const QString title = m_texts("ProgramTitle");
    // One record count serves the questions, the progress maximum and the choice between the "all"
    // and "part" messages.
    const int total = ds->recordCount();
    const QString words = QLocale().toString(total);
    if (counts)
        counts = m_desktop.askYesNo(this, title,
                                    m_texts("ClearTimesQuestion")
                                        .arg(words));
    if (levels)
        levels = m_desktop.askYesNo(this, title,
                                    m_texts("ClearLevelsQuestion")
                                        .arg(words));
    if (!counts && !levels)
        return;

    // A modal progress window: keys pressed meanwhile go to it, not to the
    // set being walked, and Cancel stops the walk.
    QProgressDialog progress(m_texts("Clearing"), m_texts("Cancel"), 0, total, this);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the walk lasts longer than 300 ms.
    progress.setMinimumDuration(300);
    // The first callback gets the number cleared so far; returning false stops the walk. The
    // second callback resets the dialog when the walk ends.
    const TStudySession::Cleared done = s.ClearWordSetMarks(
        counts, levels,
        [&progress](int cleared) {
            progress.setValue(cleared); // lets the window paint and Cancel be pressed
            return !progress.wasCanceled();
        },
        [&progress] { progress.reset(); });
    const QString what = counts && levels ? m_texts("ClearedTimesAndLevels")
                         : counts         ? m_texts("ClearedTimes")
                                          : m_texts("ClearedLevels");
    // A full walk reports all words. A cancelled one reports its share, e.g. 120 of 500. Both
    // messages end with the undo hint.
    m_desktop.showInformation(this, title,
                              done.cleared == total
                                  ? m_texts("ClearedAll").arg(what, words) + m_texts("UndoHint")
                                  : m_texts("ClearedPart")
                                            .arg(what, QLocale().toString(done.cleared), words) +
                                        m_texts("UndoHint"));
}

void TMain_Frm::Undo_Click()
{
    // Nothing to undo gives a beep. Otherwise the word, marks and position are redrawn, and each
    // practice page learns which answer was undone.
    if (!m_session->Undo()) {
        Beep();
        return;
    }
    DrawWord();
    UpdateLevelMarks();
    ShowPosition();
    for (TPracticePage *page : m_practice)
        page->answerUndone(m_session->lastUndone());
}

void TMain_Frm::ClearWordLevel_BtnClick() { ClearWordSetMarks(false, true); }

void TMain_Frm::ClearShowTimes_BtnClick()
{
    // Counts are always cleared; levels are cleared too only when the jump box holds exactly the
    // text compared here.
    ClearWordSetMarks(true, JumpTo_Edt->text() == QLatin1String("DhpznSdnhFzdzn"));
}

void TMain_Frm::PlaySoundEffect(const QString &fileName)
{
    const QString path = QDir(m_folder).filePath(fileName);
    // The effect file is looked up in m_folder; an unchecked Sound box or a missing file plays
    // nothing.
    if (Sound_Chk->isChecked() && QFileInfo::exists(path))
        m_sound.playFile(path);
}

} // namespace lex
