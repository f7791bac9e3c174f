// Learning levels: marking the current word, the level frame and button,
// the level filter and clearing the counts and levels of a whole set.

#include "uMain.h"

#include "FocusFrame.h"
#include "uDBControls.h"
#include "uDesktop.h"
#include "uLevelButton.h"
#include "uSettings.h"
#include "uSound.h"
#include "uWordDM.h"
#include "uWordListTables.h"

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

void TMain_Frm::SetLearnLevel(QChar level)
{
    Sound_Chk->setFocus();
    TDataSet *ds = m_dm.Word_DS->dataSet();
    if (!ds || !ds->isOpen() || ds->eof() || ds->recNo() == 0 || !ds->canModify(QStringLiteral("LearnLevel")))
        return;
    ds->edit();
    ds->setValue(QStringLiteral("LearnLevel"), QString(level));
    PlaySoundEffect(QStringLiteral("SetLearnLevel.wav"));
    UpdateLevelMarks();
}

void TMain_Frm::UpdateLevelMarks(QChar level)
{
    if (m_dm.Word_DS->dataSet() != m_dm.Word_Q)
        return;
    QColor colour(0, 0, 0);
    if (!level.isNull())
        colour = levelColour(QString(level));
    else if (m_dm.Word_Q->isOpen() && m_dm.Word_Q->recNo() > 0)
        colour = levelColour(m_dm.Word_Q->text(QStringLiteral("LearnLevel")));
    if (m_settings.ShowWordLevelFrame && colour != LevelFrame->penColor()) {
        LevelFrame->setPenColor(colour);
        LevelFrame->setPenWidth(5);
        LevelFrame->placeInside({0, 0, MarkupWord_Pnl->width(), MarkupWord_Pnl->height()});
    }
    ColorLevelButton(colour);
}

void TMain_Frm::ColorLevelButton(const QColor &colour)
{
    if (recolourLevelImage(m_levelImage, colour))
        WordLevel_Btn->setIcon(QPixmap::fromImage(m_levelImage));
}

void TMain_Frm::WordLevel_BtnClick()
{
    QString level;
    if (m_dm.Word_Q->isOpen() && m_dm.Word_Q->recNo() > 0)
        level = m_dm.Word_Q->text(QStringLiteral("LearnLevel")).left(1);
    Sound_Chk->setFocus();
    // Mastered, Gray, New, Mastered, ...
    if (level == QLatin1String("A"))
        SetLearnLevel(QLatin1Char('B'));
    else if (level == QLatin1String("B"))
        SetLearnLevel(QLatin1Char('C'));
    else if (level == QLatin1String("C"))
        SetLearnLevel(QLatin1Char('A'));
}

void TMain_Frm::LearnLevel_GrpChange(int index)
{
    // No item shows black: the letter before "A".
    UpdateLevelMarks(QChar(char16_t(u'A' + index)));
}

void TMain_Frm::ShowWordLevelFrame_ChkClick()
{
    m_settings.ShowWordLevelFrame = ShowWordLevelFrame_Chk->isChecked();
    LevelFrame->setVisible(m_settings.ShowWordLevelFrame);
}

void TMain_Frm::ApplyLevelFilter()
{
    TDataSet *ds = m_dm.Word_DS->dataSet();
    if (!ds)
        return;
    if (Filter_Chk->isChecked()) {
        const QString filter = learnLevelTest(Filter_Cbo->currentIndex());
        if (!filter.isEmpty()) {
            ds->setFiltered(false);
            ds->setFilter(filter);
            ds->setFiltered(true);
        }
    } else {
        ds->setFiltered(false);
        ds->setFilter(QString());
    }
    SetCount = CountWordSet();
    DrawWord();
    ShowPosition();
}

void TMain_Frm::ClearWordSetMarks(bool counts, bool levels)
{
    TDataSet *ds = m_dm.Word_Q;
    if (m_dm.Word_DS->dataSet() != ds || !ds->isOpen())
        return;
    const QString title = QStringLiteral("Lexomancer");
    const int total = ds->recordCount();
    const QString words = QLocale().toString(total);
    if (counts)
        counts = m_desktop.askYesNo(this, title,
                                    QStringLiteral("Do you want to clear the learning times of the %1 words in "
                                                   "the current word set?")
                                        .arg(words));
    if (levels)
        levels = m_desktop.askYesNo(this, title,
                                    QStringLiteral("Do you want to clear the learning levels of the %1 words in "
                                                   "the current word set?")
                                        .arg(words));
    if (!counts && !levels)
        return;

    // A modal progress window: keys pressed meanwhile go to it, not to the
    // set being walked, and Cancel stops the walk.
    QProgressDialog progress(QStringLiteral("Clearing..."), QStringLiteral("Cancel"), 0, total, this);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    Busy = true;
    const int keep = ds->recNo();
    ds->disableControls();
    int cleared = 0;
    try {
        for (ds->first(); !ds->isEmpty() && !ds->eof() && !progress.wasCanceled(); ds->next()) {
            ds->edit();
            if (counts)
                ds->setValue(QStringLiteral("ShowCount"), 0);
            if (levels)
                ds->setValue(QStringLiteral("LearnLevel"), QStringLiteral("C"));
            ds->post();
            progress.setValue(++cleared); // lets the window paint and Cancel be pressed
        }
        Busy = false;
        progress.reset();
        // Going back is a move like any other: that word is shown and counted.
        ds->setRecNo(keep);
    } catch (...) {
        Busy = false;
        ds->enableControls();
        throw;
    }
    ds->enableControls();
    const QString what = counts && levels ? QStringLiteral("Learning times and levels")
                         : counts         ? QStringLiteral("Learning times")
                                          : QStringLiteral("Learning levels");
    m_desktop.showInformation(this, title,
                              cleared == total
                                  ? QStringLiteral("%1 cleared for %2 words.").arg(what, words)
                                  : QStringLiteral("%1 cleared for %2 of %3 words: stopped.")
                                        .arg(what, QLocale().toString(cleared), words));
}

void TMain_Frm::ClearWordLevel_BtnClick() { ClearWordSetMarks(false, true); }

void TMain_Frm::ClearShowTimes_BtnClick()
{
    ClearWordSetMarks(true, JumpTo_Edt->text() == QLatin1String("DhpznSdnhFzdzn"));
}

void TMain_Frm::PlaySoundEffect(const QString &fileName)
{
    const QString path = QDir(m_folder).filePath(fileName);
    if (Sound_Chk->isChecked() && QFileInfo::exists(path))
        m_sound.playFile(path);
}

} // namespace lex
