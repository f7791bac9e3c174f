// The settings at start and at exit, languages, help and tips, and the
// fonts and colours the learner chooses for the word area.

#include "app/uMain.h"
#include "app/uAboutDialog.h"
#include "app/uWordView.h"
#include "app/uDetailPanes.h"
#include "app/uSettingsPage.h"
#include "app/uFontLook.h"
#include "study/uStudySession.h"

#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"
#include "settings/uHandleIni.h"
#include "language/uLanguage.h"
#include "language/uTipOfToday.h"
#include "language/uTexts.h"
#include "app/uPracticePage.h"
#include "app/uProgressPage.h"
#include "wordsets/uSelectWords.h"
#include "app/uMarkupLabel.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace lex {

QString TMain_Frm::settingsPath() const { return QDir(m_folder).filePath(QStringLiteral("Lexomancer.Ini")); }

void TMain_Frm::ApplySettingsAtStart()
{
    // The settings were read before the window was made (TProgram), so the
    // pages built on the way took them already. The audio folder stays as
    // the learner set it and is resolved at each use.
    // The word set of the last run, for the dialog and the jump box.
    m_session->setSelectType(m_settings.SelectType);
    JumpTo_Edt->setText(m_settings.LastWord);
    // The interface languages beside the program, for the page to choose from.
    const QStringList languages = ListLanguages(m_folder);
    QStringList names;
    for (const QString &language : languages)
        names << LanguageDisplayName(m_folder, language);
    m_config->setItems(TSettingsPage::Choice::Language, languages, -1, names);

    // The page shows the record from now on; a box whose handler does more
    // than keep its setting runs it when the box changed.
    using Box = TSettingsPage::Box;
    struct Handled {
        Box box;
        void (TMain_Frm::*handler)();
        bool before = false;
    };
    Handled handled[] = {{Box::UseLocalDefinition, &TMain_Frm::UseLocalDefinition_ChkClick},
                         {Box::UppercaseWord, &TMain_Frm::UppercaseWord_ChkClick},
                         {Box::ShowRootDot, &TMain_Frm::ShowRootDot_ChkClick},
                         {Box::ShowWordMeanings, &TMain_Frm::ShowWordMeanings_ChkClick},
                         {Box::ShowRootMeanings, &TMain_Frm::ShowRootMeanings_ChkClick}};
    for (Handled &h : handled)
        h.before = m_config->checked(h.box);
    m_config->bind(m_settings);
    for (const Handled &h : handled)
        if (m_config->checked(h.box) != h.before)
            (this->*h.handler)();
    SetDefinitionLanguage(!m_settings.UseLocalDefinition);
    wordFormat().rootDot = m_settings.ShowRootDot;
    wordFormat().uppercase = m_settings.UppercaseWord;
    ShowWordLevelFrame_ChkClick();
    ShowPhoneticSymbol_ChkClick();

    ApplyWordAreaFonts();
    if (m_settings.Width > 0 && m_settings.Height > 0) {
        // Never larger than the screen, whatever the file says.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QSize room = screen ? screen->availableGeometry().size() : QSize(m_settings.Width, m_settings.Height);
        resize(std::min(m_settings.Width, room.width()), std::min(m_settings.Height, availableHeight()));
    }
    if (m_settings.EnglishMeaningsMemoHeight > 1)
        m_details->setDefinitionHeight(std::clamp(m_settings.EnglishMeaningsMemoHeight, 21, 199));

    setTimerIntervals(m_settings.SpeedSecondsPerWord, m_settings.SoundTimesPerWord);
    if (LanguageAppliesAtStart(m_settings.CurrentLanguage))
        ApplyLanguage(this, m_folder, m_settings.CurrentLanguage, QStringLiteral("Main_Frm"));
    // The test items stand in the Property tab only for a GRE set.
    if (!m_settings.WordListInGRE)
        m_config->setChecked(Box::TestItemsInProperty, false);
    if (m_config->checked(Box::TestItemsInProperty))
        PlaceTestItems(true);
    m_details->applyPaneLooks(m_settings);
    // Counted from the panes above the examples as they stand in the
    // interface language, so the top is the same after every restart.
    if (m_settings.ExampleItemsMemoTop > 1)
        m_details->setExamplesTop(m_settings.ExampleItemsMemoTop);
}

// ------------------------------------------------------ languages and help

void TMain_Frm::Language_CboChange()
{
    m_settings.CurrentLanguage = m_config->text(TSettingsPage::Choice::Language);
    m_texts = TTexts::load(m_folder, m_settings.CurrentLanguage);
    ApplyLanguage(this, m_folder, m_settings.CurrentLanguage, QStringLiteral("Main_Frm"));
    // The word-set dialog, once made, lives on: it changes with the window.
    if (m_selectWords)
        ApplyLanguage(m_selectWords.data(), m_folder, m_settings.CurrentLanguage, QStringLiteral("SelectWords_Frm"));
    ShowTextsInLanguage();
}

void TMain_Frm::ShowTextsInLanguage()
{
    m_desktop.setButtonTexts(m_texts("OK"), m_texts("Yes"), m_texts("No"));
    ShowWindowTitle(TitleSubject);
    // The edition is named when the installation is made for one (GRE).
    const QString edition = m_settings.ForWhat.trimmed();
    About_Version_Lab->setText(m_texts("Version").arg(QStringLiteral(LEX_VERSION)) +
                               (edition.isEmpty() || edition == QLatin1String("Vantor")
                                    ? QString()
                                    : QStringLiteral("    ") + edition));
    AboutBox_Lab->setText(m_texts("AboutLink"));
    if (!WordIndex_Lab->text().isEmpty()) // the position shows once a set is open
        ShowPosition();
    if (m_progress->isBuilt())
        m_progress->refresh();
    for (TPracticePage *page : m_practice)
        page->showTexts();
}

void TMain_Frm::ShowWindowTitle(const QString &subject)
{
    TitleSubject = subject;
    setWindowTitle(subject.isEmpty() ? m_texts("ProgramTitle") : m_texts("SetTitle").arg(subject));
}

void TMain_Frm::OpenHelp() { m_desktop.openUrl(HelpPage(m_folder, m_config->text(TSettingsPage::Choice::Language))); }

void TMain_Frm::Tipoftoday_LabClick()
{
    TTipOfToday tip(this);
    tip.setTipFile(TipFilePath(m_folder, m_settings.CurrentLanguage));
    tip.setRandomOrder(TipsInRandomOrder(m_settings.RunTimes - 1));
    tip.loadTips();
    tip.setShowAtStartUp(m_settings.ShowTipAtStartUp);
    m_desktop.execDialog(&tip);
    m_settings.ShowTipAtStartUp = tip.showAtStartUp();
}

void TMain_Frm::AboutBox_LabClick()
{
    TAbout_Dlg about(m_texts, QStringLiteral(LEX_VERSION), this);
    m_desktop.execDialog(&about);
}

void TMain_Frm::offerTipAtStart()
{
    const bool first = !m_activatedOnce;
    m_activatedOnce = true;
    if (!OfferTipAtStart(m_settings.RunTimes, m_settings.ShowTipAtStartUp, first, [this] { return CheckAudioFolder(); }))
        return;
    Tipoftoday_LabClick();
}

void TMain_Frm::GatherSettingsAtExit()
{
    m_settings.Width = width();
    m_settings.Height = height();
    m_settings.EnglishMeaningsMemoHeight = m_details->definitionHeight();
    m_settings.ExampleItemsMemoTop = m_details->examplesTop();
    m_settings.SelectType = m_session->selectType();
    m_details->gatherPaneLooks(m_settings);
    QString error;
    if (!WriteSettings(settingsPath(), m_settings, &error))
        m_desktop.showError(this, error);
}

// ------------------------------------------------------------- word area

void TMain_Frm::ApplyWordAreaFonts()
{
    SetWordBackgroundColor(colourOf(m_settings.WordBackgroundColor));
    SetWordRootTextColor(colourOf(m_settings.WordRootTextColor));
    SetWordFont(m_settings.WordFont);
    SetWordMeaningsFont(m_settings.WordMeaningsFont);
    SetRootMeaningsFont(m_settings.RootMeaningsFont);
    SetPhoneticBracketFont(m_settings.PhoneticBracketFont);
    SetPhoneticSymbolFont(m_settings.PhoneticSymbolFont);
}

void TMain_Frm::SetWordBackgroundColor(const QColor &c)
{
    m_view->setBackground(c);
    m_settings.WordBackgroundColor = colourValue(c);
}

void TMain_Frm::SetWordRootTextColor(const QColor &c)
{
    m_view->setRootColour(c);
    m_settings.WordRootTextColor = colourValue(c);
}

void TMain_Frm::SetWordFont(const FontParam &f)
{
    m_view->setWordFont(f);
    m_settings.WordFont = f;
}

void TMain_Frm::SetWordMeaningsFont(const FontParam &f)
{
    m_view->setDefinitionFont(f);
    m_settings.WordMeaningsFont = f;
}

void TMain_Frm::SetRootMeaningsFont(const FontParam &f)
{
    m_view->setRootMeaningsFont(f);
    m_settings.RootMeaningsFont = f;
}

void TMain_Frm::SetPhoneticSymbolFont(const FontParam &f)
{
    m_view->setPhoneticFont(f);
    m_settings.PhoneticSymbolFont = f;
}

void TMain_Frm::SetPhoneticBracketFont(const FontParam &f)
{
    m_view->setBracketFont(f);
    m_settings.PhoneticBracketFont = f;
}

void TMain_Frm::ResetWordAreaFonts()
{
    m_settings.WordFont = ParseFontParam(QStringLiteral("(0,Times New Roman,48,255,255,255,-)"));
    m_settings.WordMeaningsFont = ParseFontParam(QStringLiteral("(0,Verdana,11,255,255,255,-)"));
    m_settings.RootMeaningsFont = ParseFontParam(QStringLiteral("0,Times New Roman,11,0,128,0,-)"));
    m_settings.PhoneticSymbolFont = ParseFontParam(QStringLiteral("2,Lexomancer Phonetic,11,0,128,128,-)"));
    m_settings.PhoneticBracketFont = ParseFontParam(QStringLiteral("(255,Roman,9,0,128,128,B)"));
    ApplyWordAreaFonts();
    DrawWord();
}

void TMain_Frm::ResetWordAreaColors()
{
    SetWordBackgroundColor(QColor(0, 0, 0));
    SetWordRootTextColor(QColor(255, 255, 0));
    DrawWord();
}

// ------------------------------------------------- font and colour choices

void TMain_Frm::chooseWordAreaFont(const FontParam &current, void (TMain_Frm::*setter)(const FontParam &),
                                   bool refresh)
{
    QFont font = fontOf(current);
    QColor colour = colourOf(current.colour);
    if (!m_desktop.chooseFont(this, font, colour))
        return;
    (this->*setter)(fontParamOf(font, colour, current.charset));
    if (refresh)
        DrawWord();
}

void TMain_Frm::WordFont_BtnClick() { chooseWordAreaFont(m_settings.WordFont, &TMain_Frm::SetWordFont, true); }
void TMain_Frm::MeaningsFont_BtnClick()
{
    chooseWordAreaFont(m_settings.WordMeaningsFont, &TMain_Frm::SetWordMeaningsFont, true);
}
void TMain_Frm::RootFont_BtnClick()
{
    chooseWordAreaFont(m_settings.RootMeaningsFont, &TMain_Frm::SetRootMeaningsFont, true);
}
void TMain_Frm::PhoneticSymbolFont_BtnClick()
{
    // Only size, colour and style change: the face stays the phonetic one.
    FontParam current = m_settings.PhoneticSymbolFont;
    QFont font = fontOf(current);
    QColor colour = colourOf(current.colour);
    if (!m_desktop.chooseFont(this, font, colour))
        return;
    FontParam chosen = fontParamOf(font, colour, current.charset);
    chosen.face = current.face;
    SetPhoneticSymbolFont(chosen);
}
void TMain_Frm::PhoneticBracketFont_BtnClick()
{
    chooseWordAreaFont(m_settings.PhoneticBracketFont, &TMain_Frm::SetPhoneticBracketFont, false);
}

void TMain_Frm::WordBackgroundColor_BtnClick()
{
    QColor c = colourOf(m_settings.WordBackgroundColor);
    if (m_desktop.chooseColour(this, c))
        SetWordBackgroundColor(c);
}

void TMain_Frm::WordRootTextColor_BtnClick()
{
    QColor c = colourOf(m_settings.WordRootTextColor);
    if (m_desktop.chooseColour(this, c)) {
        SetWordRootTextColor(c);
        DrawWord();
    }
}

} // namespace lex
