// The window's side of the Property and GRE tabs (what the panes show for
// the current word, where the test items stand) and pronunciation.

#include "settings/uContrast.h"
#include "data/uWordFields.h"
#include "app/uMain.h"

#include "app/uPracticePage.h"
#include "app/uDetailPanes.h"
#include "app/uSettingsPage.h"
#include "study/uStudySession.h"
#include "widgets/uNamed.h"

#include "widgets/uDBControls.h"
#include "widgets/uDesktop.h"
#include "app/uPaneDrag.h"
#include "app/uPronunciation.h"
#include "settings/uSettings.h"
#include "app/uWordAudio.h"
#include "data/uWordDM.h"
#include "app/uWordForms.h"
#include "wordsets/uWordSetCondition.h"

#include <QDir>
#include <QTabWidget>

namespace lex {

void TMain_Frm::RefreshDetailText() { RefreshDetailText(session().setRecord()); }

void TMain_Frm::RefreshDetailText(const TWordRecord &record)
{
    // Test items reach the panes only for a GRE set, and then only when the Test Items tab is
    // current or the items sit inside the Property tab. A non-GRE set never passes them on,
    // whatever tab is current.
    const bool testItems =
        m_settings.WordListInGRE && (Word_PC->currentWidget() == TestItems_TS || m_details->testItemsInProperty());
    m_details->RefreshDetailText(record, testItems, CurrentWordText());
}

void TMain_Frm::ApplyGreMark(bool gre)
{
    // Switching GRE off unchecks the box and moves the test items out of Property before the tab
    // is hidden and the box disabled, so ShowTestItemInProperty is stored as false for a non-GRE
    // set.
    m_settings.WordListInGRE = gre;
    if (!gre) {
        m_config->setChecked(TSettingsPage::Box::TestItemsInProperty, false);
        PlaceTestItems(false);
    }
    Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), gre);
    m_config->setEnabled(TSettingsPage::Box::TestItemsInProperty, gre);
    m_details->showGreParts(gre);
}

void TMain_Frm::PlaceTestItems(bool inProperty)
{
    // The panes get the GRE flag as well as the placement, and the setting is recorded only after
    // they have been rearranged.
    m_details->PlaceTestItems(inProperty, m_settings.WordListInGRE);
    m_settings.ShowTestItemInProperty = inProperty;
}

void TMain_Frm::TestItemsInProperty_ChkClick()
{
    // The handler takes no argument; it reads the box's state from the settings page.
    PlaceTestItems(m_config->checked(TSettingsPage::Box::TestItemsInProperty));
}

// ----------------------------------------------------------- pronunciation

QString TMain_Frm::audioFolder() const
{
    // A folder the learner set, while it is there; else the one beside the
    // program, so recordings added there later are found.
    const QString configured = QString(m_settings.WordAudioDirectory.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A configured folder wins only while it exists. Backslashes are turned into slashes first, so
    // a setting of "D:\Audio" is tested as "D:/Audio".
    if (!configured.isEmpty() && QDir(configured).exists())
        return configured;
    const QDir dir(m_folder);
    // Otherwise WordAudio beside the program is used if present; if not, the WordWave path is
    // returned even when that folder does not exist.
    return dir.exists(QStringLiteral("WordAudio")) ? dir.filePath(QStringLiteral("WordAudio"))
                                                   : dir.filePath(QStringLiteral("WordWave"));
}

void TMain_Frm::PronounceCurrentWord()
{
    const TPracticePage *practice = currentPracticePage();
    // Automatic pronunciation needs the Sound box checked, and is held back while the current
    // practice page's mode keeps the word unsaid.
    if (Sound_Chk->isChecked() && !(practice && practice->mode().keepsWordUnsaid()))
        SayCurrentWord();
}

void TMain_Frm::SayCurrentWord()
{
    // File sets outside the Roots tab play by the entry's text with no wave-file name. Other sets
    // go through the database record, and only when SoundTimesPerWord is above zero.
    if (session().selectType() == kSelectFile && !IsRootsTabShown())
        m_pronouncer->PlayWordAudio(audioFolder(), CurrentWordText(), QString());
    else if (m_settings.SoundTimesPerWord > 0)
        PronounceRecord(m_dm.Word_DS->dataSet());
}

void TMain_Frm::PronounceRecord(TDataSet *ds)
{
    // Nothing plays for a missing, closed or finished data set, a record number of zero, or while
    // the session is walking.
    if (!ds || !ds->isOpen() || ds->eof() || ds->recNo() == 0 || m_session->walking())
        return;
    // A data set without the wave-file field passes an empty name, leaving the pronouncer only the
    // word to go by.
    const QString wave = ds->hasField(WordField::WaveFileName) ? ds->text(WordField::WaveFileName).trimmed()
                                                                     : QString();
    m_pronouncer->PlayWordAudio(audioFolder(), ds->text(WordField::Word).trimmed(), wave);
}

void TMain_Frm::Sound_BtnClick()
{
    // Without a recording the word is said by speech.
    PronounceRecord(m_dm.Word_DS->dataSet());
}

void TMain_Frm::Sound_ChkClick() {}

bool TMain_Frm::CheckAudioFolder()
{
    TWordAudio_Frm::Parts parts;
    // The audio check looks only at WordAudio beside the program, never at a configured folder.
    parts.audioMissing = !QDir(m_folder).exists(QStringLiteral("WordAudio"));
    // The first start asks its questions once, whatever the system.
    parts.firstStart = m_settings.RunTimes == 1 && !std::exchange(m_askedAtFirstStart, true);
    // With recordings present and no first-start questions, no dialog appears.
    if (!parts.audioMissing && !parts.firstStart)
        return true;
    parts.localDefinitions = m_settings.UseLocalDefinition;
    parts.continueWhereLeftOff = m_settings.ContinueWhereLeftOff;
    TWordAudio_Frm dialog(m_folder, m_settings.CurrentLanguage, m_texts, parts, this);
    m_desktop.execDialog(&dialog);
    // The dialog's answers are copied back only on a first start. The local-definition handler
    // runs only when the answer differs from the box, so the definitions change only then.
    if (parts.firstStart) {
        m_config->setChecked(TSettingsPage::Box::ContinueWhereLeftOff, dialog.continueWhereLeftOff());
        m_settings.ContinueWhereLeftOff = dialog.continueWhereLeftOff();
        if (dialog.localDefinitions() != m_config->checked(TSettingsPage::Box::UseLocalDefinition)) {
            m_config->setChecked(TSettingsPage::Box::UseLocalDefinition, dialog.localDefinitions());
            UseLocalDefinition_ChkClick();
        }
    }
    // The result depends only on whether WordAudio existed before the dialog, not on what the
    // learner answered.
    return !parts.audioMissing;
}

} // namespace lex
