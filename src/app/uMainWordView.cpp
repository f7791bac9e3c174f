// The word view's part of the main window: what it draws of the current
// word, the learner's clicks on it and the options that change it.

#include "app/uMain.h"
#include "app/uWordView.h"
#include "app/uSettingsPage.h"
#include "app/uEditPages.h"
#include "app/uRootsPage.h"
#include "data/uWordFields.h"
#include "study/uStudySession.h"

#include "widgets/uDBGrid.h"
#include "tools/uSearchPage.h"

#include "app/uMarkupLabel.h"
#include "tools/uMorphemeQueries.h"
#include "app/uRichWord.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"
#include "wordsets/uWordSetCondition.h"
#include "settings/uContrast.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lex {

// The inverse of UseLocalDefinition. Both the morpheme look-ups and the layout take it.
bool TMain_Frm::englishOnly() const { return !m_settings.UseLocalDefinition; }

TRichWordFormat &TMain_Frm::wordFormat() { return m_view->format(); }

void TMain_Frm::DrawWord() { DrawWord(session().currentRecord()); }

// Builds the rich word for record and lays it out. Does nothing when the session has no words. The
// word text comes from CurrentWordText, not from record.word.
void TMain_Frm::DrawWord(const TWordRecord &record)
{
    if (!HasWords())
        return;
    ShowPhoneticLine();
    TRichWord word;
    word.word = CurrentWordText();
    word.localDefinition = record.nativeMeanings.trimmed();
    word.englishDefinition = record.englishMeanings.trimmed();
    const TStudySession &s = *m_session;
    if (s.selectType() == kSelectFile && !IsRootsTabShown()) {
        // A file entry's own meaning replaces one of the definitions on screen.
        if (!record.row || record.word.trimmed().compare(word.word, Qt::CaseInsensitive) != 0)
            word.localDefinition = word.englishDefinition = QString();
        const QString meaning = s.fileEntryMeaning();
        if (!meaning.isEmpty())
            (IsLocalMeaning(meaning) ? word.localDefinition : word.englishDefinition) = meaning;
    }
    for (int i = 0; i < kMorphemeSlots; ++i)
        word.factors[size_t(i)].morpheme = record.morphemes[size_t(i)].trimmed();
    // Root and Root_ show their own groups' meanings where the word data
    // names them.
    const std::array<qint64, 2> groups = m_dm.RootGroups(record.word.trimmed());
    for (int i = 0; i < kMorphemeSlots; ++i) {
        TWordFactor &f = word.factors[size_t(i)];
        if (f.morpheme.isEmpty())
            continue;
        // Slot 2 takes the first root group and slot 3 the second. Every other slot looks up with
        // group 0.
        const qint64 group = i == 2 ? groups[0] : i == 3 ? groups[1] : 0;
        const MorphemeMeaning m = LookUpMorphemeMeaning(m_dm.connection().db(), f.morpheme, englishOnly(), group);
        f.shortMeaning = m.shortMeaning;
        f.hint = QString(m.hint).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    LayOutWordView(word);
}

void TMain_Frm::LayOutWordView(const TRichWord &word) { m_view->LayOutWordView(word, englishOnly()); }

void TMain_Frm::ClearWordView() { m_view->ClearWordView(); }

// Shows the phonetic line for the data source's current row. There is no text when the source is
// closed, has no current row or lacks the field.
void TMain_Frm::ShowPhoneticLine()
{
    const TDataSet *src = m_dm.Word_DS->dataSet();
    const bool open = src && src->isOpen();
    QString text = open && src->recNo() > 0 && src->hasField(WordField::PhoneticSymbol)
                       ? src->text(WordField::PhoneticSymbol).trimmed()
                       : QString();
    // British by default; the American one where the learner asks for it
    // and the word has one.
    if (!text.isEmpty() && m_settings.AmericanPhonetic) {
        if (const QString american = m_dm.AmericanPhonetic(src->text(WordField::Word).trimmed()); !american.isEmpty())
            text = american;
    }
    m_view->ShowPhoneticLine(open, text, m_settings.ShowPhoneticSymbol);
}

void TMain_Frm::WordViewResized()
{
    // All three are redrawn so the view is laid out again at its new size.
    ShowPhoneticLine();
    DrawWord();
    UpdateLevelMarks();
}

// ------------------------------------------------------------------ clicks

void TMain_Frm::WordViewClicked(TWordView::Part part)
{
    using Box = TSettingsPage::Box;
    // The phonetic symbols hide even when no set is open, because this is handled before the open
    // check.
    if (part == TWordView::Part::Phonetics) {
        PhoneticSymbol_LabClick();
        return;
    }
    const TDataSet *src = m_dm.Word_DS->dataSet();
    if (!src || !src->isOpen())
        return;
    switch (part) {
    case TWordView::Part::PhoneticRow:
        m_config->setChecked(Box::ShowPhoneticSymbol, true);
        ShowPhoneticSymbol_ChkClick();
        break;
    case TWordView::Part::Word:
        m_view->toggleWord();
        break;
    case TWordView::Part::Definition:
        // Each box is flipped on the settings page and then its own handler runs, so the setting
        // and the view change exactly as when the box is clicked.
        m_config->setChecked(Box::ShowWordMeanings, !m_config->checked(Box::ShowWordMeanings));
        ShowWordMeanings_ChkClick();
        break;
    case TWordView::Part::RootMeanings:
        m_config->setChecked(Box::ShowRootMeanings, !m_config->checked(Box::ShowRootMeanings));
        ShowRootMeanings_ChkClick();
        break;
    case TWordView::Part::Phonetics:
        break;
    }
}

void TMain_Frm::PhoneticSymbol_LabClick()
{
    m_config->setChecked(TSettingsPage::Box::ShowPhoneticSymbol, false);
    ShowPhoneticSymbol_ChkClick();
}

// ----------------------------------------------------------------- options

void TMain_Frm::ShowPhoneticSymbol_ChkClick()
{
    m_settings.ShowPhoneticSymbol = m_config->checked(TSettingsPage::Box::ShowPhoneticSymbol);
    // The setting is stored either way, but the symbols show only while Word_Q is open.
    m_view->setPhoneticShown(m_settings.ShowPhoneticSymbol && m_dm.Word_Q->isOpen());
}

QList<TDBGrid *> TMain_Frm::localDefinitionGrids() const
{
    // Only the pages built so far; the others take the setting when built.
    QList<TDBGrid *> grids;
    grids << m_roots->definitionGrids();
    // SearchPage may not be built yet.
    if (SearchPage)
        grids << SearchPage->SearchWord_DBGrid;
    return grids;
}

void TMain_Frm::applyWordViewSettings()
{
    m_config->setChecked(TSettingsPage::Box::ShowPhoneticSymbol, m_settings.ShowPhoneticSymbol);
    m_config->setChecked(TSettingsPage::Box::ShowRootDot, m_settings.ShowRootDot);
    m_config->setChecked(TSettingsPage::Box::ShowWordMeanings, m_settings.ShowWordMeanings);
    m_config->setChecked(TSettingsPage::Box::ShowRootMeanings, m_settings.ShowRootMeanings);
    m_config->setChecked(TSettingsPage::Box::UppercaseWord, m_settings.UppercaseWord);
    m_config->setChecked(TSettingsPage::Box::UseLocalDefinition, m_settings.UseLocalDefinition);
    wordFormat().rootDot = m_settings.ShowRootDot;
    wordFormat().uppercase = m_settings.UppercaseWord;
    m_view->setDefinitionShown(m_settings.ShowWordMeanings);
    m_view->setRootMeaningsShown(m_settings.ShowRootMeanings);
    SetDefinitionLanguage(!m_settings.UseLocalDefinition);
    m_config->setIndex(TSettingsPage::Choice::DefinitionDelay, m_settings.DefinitionShowDealyIndex);
    // Read back from the page after setIndex, so the box is checked exactly when the choice holds
    // an index of 0 or more.
    m_config->setChecked(TSettingsPage::Box::DefinitionDelay, m_config->index(TSettingsPage::Choice::DefinitionDelay) >= 0);
}

void TMain_Frm::ShowRootDot_ChkClick()
{
    // The chained assignment keeps the setting and the drawing format equal.
    m_settings.ShowRootDot = wordFormat().rootDot = m_config->checked(TSettingsPage::Box::ShowRootDot);
    DrawWord();
}

void TMain_Frm::UppercaseWord_ChkClick()
{
    m_settings.UppercaseWord = wordFormat().uppercase = m_config->checked(TSettingsPage::Box::UppercaseWord);
    DrawWord();
}

void TMain_Frm::ShowWordMeanings_ChkClick()
{
    m_settings.ShowWordMeanings = m_config->checked(TSettingsPage::Box::ShowWordMeanings);
    m_view->setDefinitionShown(m_settings.ShowWordMeanings);
}

void TMain_Frm::ShowRootMeanings_ChkClick()
{
    m_settings.ShowRootMeanings = m_config->checked(TSettingsPage::Box::ShowRootMeanings);
    m_view->setRootMeaningsShown(m_settings.ShowRootMeanings);
}

void TMain_Frm::UseLocalDefinition_ChkClick()
{
    // SetDefinitionLanguage takes "English", so the box is inverted.
    SetDefinitionLanguage(!m_config->checked(TSettingsPage::Box::UseLocalDefinition));
    const TDataSet *src = m_dm.Word_DS->dataSet();
    if (src && src->isOpen())
        DrawWord();
}

void TMain_Frm::SetDefinitionLanguage(bool english)
{
    m_settings.UseLocalDefinition = !english;
    // Local grid columns show only on a Chinese system. The word list and the bold definition
    // follow the box on any system.
    const bool localColumns = !english && ChineseSystem;
    for (TDBGrid *g : localDefinitionGrids())
        g->setColumnShown(QStringLiteral("NativeMeanings"), localColumns);
    m_wordList->showLocalDefinition(!english);
    m_view->setDefinitionBold(!english);
}

// Checking the box with no delay chosen picks index 1. Unchecking it sets -1. The stored index is
// therefore -1 exactly when there is no delay.
void TMain_Frm::DefinitionDelay_ChkClick()
{
    if (m_config->checked(TSettingsPage::Box::DefinitionDelay) && m_config->index(TSettingsPage::Choice::DefinitionDelay) < 0)
        m_config->setIndex(TSettingsPage::Choice::DefinitionDelay, 1);
    else if (!m_config->checked(TSettingsPage::Box::DefinitionDelay))
        m_config->setIndex(TSettingsPage::Choice::DefinitionDelay, -1);
    m_settings.DefinitionShowDealyIndex = m_config->index(TSettingsPage::Choice::DefinitionDelay);
}

void TMain_Frm::DefinitionDelay_CboClick()
{
    // A choice made while the box is unchecked is not stored, so the stored -1 stays.
    if (m_config->checked(TSettingsPage::Box::DefinitionDelay))
        m_settings.DefinitionShowDealyIndex = m_config->index(TSettingsPage::Choice::DefinitionDelay);
}

void TMain_Frm::StartDefinitionDelay()
{
    if (!m_config->checked(TSettingsPage::Box::DefinitionDelay) ||
        m_config->index(TSettingsPage::Choice::DefinitionDelay) < 0)
        return;
    // The choice's text is read as seconds, so "1.5" gives 1500 ms. Text that is not a number
    // gives 0.
    const double seconds = m_config->text(TSettingsPage::Choice::DefinitionDelay).toDouble();
    int ms = int(std::lround(seconds * 1000));
    // In a run the definition comes while the word is still shown: at most
    // half the pace.
    if (Word_Timer->isActive())
        ms = std::min(ms, Word_Timer->interval() / 2);
    // The setting is passed as a callable, so it is read when called, not now.
    m_view->delayDefinition(ms, [this] { return m_settings.ShowWordMeanings; });
}

void TMain_Frm::DelayDefinition_TimerTimer() { m_view->DelayDefinition_TimerTimer(); }

void TMain_Frm::PlainWordToggle()
{
    TRichWordFormat &format = wordFormat();
    const QColor plain = format.colours[0];
    // When the root colour equals the plain colour, the roots turn yellow. Otherwise they go back
    // to plain. Slots 2 and 3 always end up the same.
    const QColor roots = format.colours[2] == plain ? QColor(255, 255, 0) : plain;
    format.colours[2] = format.colours[3] = roots;
    format.rootDot = !format.rootDot;
    m_config->setChecked(TSettingsPage::Box::ShowRootDot, format.rootDot);
    m_settings.ShowRootDot = format.rootDot;
    // Root meanings are shown exactly when the root dot is, and the handler writes the setting and
    // updates the view.
    m_config->setChecked(TSettingsPage::Box::ShowRootMeanings, format.rootDot);
    ShowRootMeanings_ChkClick();
    DrawWord();
}

} // namespace lex
