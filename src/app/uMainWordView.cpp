// The word view: the word cut into its morphemes, the phonetic symbols
// above it, the definition below and the meanings of its roots under that.

#include "app/uMain.h"
#include "app/uSettingsPage.h"
#include "app/uEditPages.h"
#include "app/uRootsPage.h"
#include "data/uWordFields.h"
#include "study/uStudySession.h"

#include "widgets/uDBGrid.h"
#include "tools/uSearchPage.h"

#include "app/FocusFrame.h"
#include "app/uMarkupLabel.h"
#include "tools/uMorphemeQueries.h"
#include "app/uRichWord.h"
#include "settings/uSettings.h"
#include "data/uWordDM.h"
#include "wordsets/uWordSetCondition.h"
#include "settings/uContrast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace lex {

namespace {

// Where the labels stand in a panel of the designed height.
constexpr int kDesignPanelHeight = 163;
constexpr int kPhoneticTop = 4;
constexpr int kWordLabelHeight = 100;
constexpr int kWordTopMargin = 20;
constexpr int kMeaningsTop = 96;
constexpr int kRootMeaningsTop = 126;
constexpr const char *kChosenColour = "chosenColour"; // a label's colour as chosen, before contrast
constexpr int kDefinitionMargin = 8; // between the definition and the panel's edges

void fitText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

void TMain_Frm::initWordView()
{
    RichWord_Lab->setTransparent(true);
    RichWord_Lab->setMargins(0, kWordTopMargin, 0);
    RichWord_Lab->setGeometry(0, 0, MarkupWord_Pnl->width(), kWordLabelHeight);
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab, Meanings_Lab, Root1ShortMeanings_Lab,
                      Root2ShortMeanings_Lab})
        l->setTextFormat(Qt::PlainText);
    PhoneticSymbol_Lab->move(0, kPhoneticTop);
    LeftBracket_Lab->move(0, kPhoneticTop);
    RightBracket_Lab->move(0, kPhoneticTop);
    Meanings_Lab->move(5, kMeaningsTop);
    Meanings_Lab->setAlignment(Qt::AlignCenter);
    Root1ShortMeanings_Lab->move(5, kRootMeaningsTop);
    Root2ShortMeanings_Lab->move(5, kRootMeaningsTop);
    Meanings_Lab->show();
    Root1ShortMeanings_Lab->show();
    Root2ShortMeanings_Lab->show();
    ReferencePanelHeight = kDesignPanelHeight;
    // The learner's fonts and colours replace these when the settings are read.
    setWordBackground(QColor(0, 0, 0));
    setLabelLook(Meanings_Lab, QFont(QStringLiteral("Verdana"), 11), QColor(255, 255, 255));
    setLabelLook(Root1ShortMeanings_Lab, QFont(QStringLiteral("Times New Roman"), 11), QColor(0, 128, 0));
    setLabelLook(Root2ShortMeanings_Lab, QFont(QStringLiteral("Times New Roman"), 11), QColor(0, 128, 0));
    QFont phonetic(QStringLiteral("Lexomancer Phonetic"), 11);
    phonetic.setFamilies({QStringLiteral("Lexomancer Phonetic"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
    setLabelLook(PhoneticSymbol_Lab, phonetic, QColor(0, 128, 128));
    QFont bracket(QStringLiteral("Roman"), 9);
    bracket.setBold(true);
    setLabelLook(LeftBracket_Lab, bracket, QColor(0, 128, 128));
    setLabelLook(RightBracket_Lab, bracket, QColor(0, 128, 128));
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab, Meanings_Lab, Root1ShortMeanings_Lab,
                      Root2ShortMeanings_Lab})
        l->installEventFilter(this);
    DelayDefinition_Timer = new QTimer(this);
    DelayDefinition_Timer->setObjectName(QStringLiteral("DelayDefinition_Timer"));
    connect(DelayDefinition_Timer, &QTimer::timeout, this, &TMain_Frm::DelayDefinition_TimerTimer);
}

void TMain_Frm::setLabelLook(QLabel *label, const QFont &font, const QColor &colour)
{
    label->setFont(font);
    label->setProperty(kChosenColour, colour);
    showReadable(label);
    label->adjustSize();
}

void TMain_Frm::showReadable(QLabel *label)
{
    // The colour chosen for the label, made readable on the word panel.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ReadableOn(label->property(kChosenColour).value<QColor>(),
                                                MarkupWord_Pnl->palette().color(QPalette::Window)));
    label->setPalette(p);
}

void TMain_Frm::setWordBackground(const QColor &colour)
{
    QPalette pal = MarkupWord_Pnl->palette();
    pal.setColor(QPalette::Window, colour);
    MarkupWord_Pnl->setPalette(pal);
    RichWord_Lab->setBackgroundColour(colour);
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab, Meanings_Lab, Root1ShortMeanings_Lab,
                      Root2ShortMeanings_Lab})
        if (l->property(kChosenColour).isValid())
            showReadable(l);
}

bool TMain_Frm::englishOnly() const { return !m_settings.UseLocalDefinition; }

void TMain_Frm::DrawWord() { DrawWord(session().currentRecord()); }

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
    for (TWordFactor &f : word.factors) {
        if (f.morpheme.isEmpty())
            continue;
        const MorphemeMeaning m = LookUpMorphemeMeaning(m_dm.connection().db(), f.morpheme, englishOnly());
        f.shortMeaning = m.shortMeaning;
        f.hint = QString(m.hint).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    LayOutWordView(word);
}

void TMain_Frm::LayOutWordView(const TRichWord &word)
{
    // The word, centred in the label.
    const TMorphemeSlots morphemes = word.morphemes();
    const QStringList pieces = SplitWordIntoPieces(word.word, morphemes);
    const int available = RichWord_Lab->width() - RichWord_Lab->leftMargin() - RichWord_Lab->rightMargin();
    const QString markup = BuildWordMarkup(pieces, morphemes, m_format, available);
    const int w = MeasureWord(word.word, int(pieces.size()), m_format, m_format.workingSize);
    RichWord_Lab->setRightMargin(0);
    const int m = (RichWord_Lab->width() - w) / 2;
    if (m <= 4) {
        RichWord_Lab->setMarkup(QString());
    } else {
        RichWord_Lab->setLeftMargin(m);
        RichWord_Lab->setMarkup(markup);
    }

    // The meanings of the two roots.
    fitText(Root1ShortMeanings_Lab, word.factors[2].shortMeaning);
    fitText(Root2ShortMeanings_Lab, word.factors[3].shortMeaning);
    Root1ShortMeanings_Lab->setToolTip(word.factors[2].hint);
    Root2ShortMeanings_Lab->setToolTip(word.factors[3].hint);
    const int c = RichWord_Lab->x() + RichWord_Lab->width() / 2;
    if (!word.factors[3].morpheme.isEmpty()) {
        Root1ShortMeanings_Lab->move(c - Root1ShortMeanings_Lab->width() - 15, Root1ShortMeanings_Lab->y());
        Root2ShortMeanings_Lab->move(c + 15, Root2ShortMeanings_Lab->y());
    } else {
        Root1ShortMeanings_Lab->move(c - Root1ShortMeanings_Lab->width() / 2, Root1ShortMeanings_Lab->y());
    }
    if (Root1ShortMeanings_Lab->x() < 5)
        Root1ShortMeanings_Lab->move(5, Root1ShortMeanings_Lab->y());
    if (!Root2ShortMeanings_Lab->text().isEmpty() &&
        Root2ShortMeanings_Lab->x() < Root1ShortMeanings_Lab->x() + Root1ShortMeanings_Lab->width())
        Root1ShortMeanings_Lab->resize(Root2ShortMeanings_Lab->x() - Root1ShortMeanings_Lab->x() - 4,
                                       Root1ShortMeanings_Lab->height());

    // The definition, below the word.
    const QString definition = englishOnly() || word.localDefinition.isEmpty() ? word.englishDefinition
                                                                                 : word.localDefinition;
    // It wraps within the panel in as many lines as there is room for above
    // the root meanings; the whole text is in its tooltip.
    QString tip = definition;
    if (!word.englishDefinition.isEmpty() && word.englishDefinition != definition)
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n\n")) + word.englishDefinition;
    Meanings_Lab->setToolTip(tip);
    const bool roots = !word.factors[2].shortMeaning.isEmpty() || !word.factors[3].shortMeaning.isEmpty();
    const int rootRoom = roots ? Root1ShortMeanings_Lab->sizeHint().height() + 6 : 2;
    const int lineHeight = QFontMetrics(Meanings_Lab->font()).lineSpacing();
    const int lines = std::max(1, (MarkupWord_Pnl->height() - Meanings_Lab->y() - rootRoom) / std::max(lineHeight, 1));
    const int width = std::max(MarkupWord_Pnl->width() - 2 * kDefinitionMargin, 20);
    fitText(Meanings_Lab, WrapToLines(definition, Meanings_Lab->font(), width, lines).join(QLatin1Char('\n')));
    Meanings_Lab->move(std::max(c - Meanings_Lab->width() / 2, kDefinitionMargin), Meanings_Lab->y());

    // Root meanings stay clear of the definition and inside the panel.
    const int definitionBottom = Meanings_Lab->y() + Meanings_Lab->height();
    int top = Root1ShortMeanings_Lab->y();
    if (top < definitionBottom + 2)
        top = definitionBottom + 6;
    const int lowest = MarkupWord_Pnl->height() - Root1ShortMeanings_Lab->height() - 6;
    if (top >= lowest)
        top = lowest;
    Root1ShortMeanings_Lab->move(Root1ShortMeanings_Lab->x(), top);
    Root2ShortMeanings_Lab->move(Root2ShortMeanings_Lab->x(), top);
}

void TMain_Frm::ClearWordView()
{
    PhoneticSymbol_Lab->clear();
    RichWord_Lab->setMarkup(QString());
    Meanings_Lab->clear();
    Root1ShortMeanings_Lab->clear();
    Root2ShortMeanings_Lab->clear();
}

void TMain_Frm::ShowPhoneticLine()
{
    const TDataSet *src = m_dm.Word_DS->dataSet();
    const bool open = src && src->isOpen();
    if (open) {
        const QString text = src->recNo() > 0 && src->hasField(WordField::PhoneticSymbol)
                                 ? src->text(WordField::PhoneticSymbol).trimmed()
                                 : QString();
        fitText(PhoneticSymbol_Lab, text);
        const int left = (MarkupWord_Pnl->width() - PhoneticSymbol_Lab->width()) / 2;
        PhoneticSymbol_Lab->move(left, PhoneticSymbol_Lab->y());
        LeftBracket_Lab->move(left - 2 - LeftBracket_Lab->width(), PhoneticSymbol_Lab->y());
        RightBracket_Lab->move(left + PhoneticSymbol_Lab->width() + 2, PhoneticSymbol_Lab->y());
    }
    // A word without phonetics shows no empty brackets.
    const bool shown = m_settings.ShowPhoneticSymbol && open && !PhoneticSymbol_Lab->text().isEmpty();
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab})
        l->setVisible(shown);
}

void TMain_Frm::PlaceMarkupLabel()
{
    const int frame = LevelFrame->penWidth();
    RichWord_Lab->setGeometry(frame + 1, 0, MarkupWord_Pnl->width() - 4 * frame - 2, RichWord_Lab->height());
}

void TMain_Frm::MarkupWord_PnlResize()
{
    PlaceMarkupLabel();
    LevelFrame->placeInside({0, 0, MarkupWord_Pnl->width(), MarkupWord_Pnl->height()});
    if (MarkupWord_Pnl->height() == ReferencePanelHeight) {
        ShowPhoneticLine();
        DrawWord();
    } else {
        ScaleWordView();
    }
    UpdateLevelMarks();
    ReferencePanelHeight = MarkupWord_Pnl->height();
}

void TMain_Frm::ScaleWordView()
{
    const float x = float(MarkupWord_Pnl->height()) / float(std::max(ReferencePanelHeight, 1));
    auto scaled = [x](int v) { return int(std::lround(double(float(v) * x))); };
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab})
        l->move(l->x(), scaled(l->y()));
    RichWord_Lab->resize(RichWord_Lab->width(), scaled(RichWord_Lab->height()));
    QFont wordFont(m_format.face, m_format.baseSize);
    wordFont.setBold(true);
    const int lineHeight = QFontMetrics(wordFont).height();
    const int phoneticBottom = PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->height();
    RichWord_Lab->setTopMargin(std::max((RichWord_Lab->height() - lineHeight) / 2, phoneticBottom + 2));
    Meanings_Lab->move(Meanings_Lab->x(), scaled(Meanings_Lab->y()));
    Root1ShortMeanings_Lab->move(Root1ShortMeanings_Lab->x(), scaled(Root1ShortMeanings_Lab->y()));
    Root2ShortMeanings_Lab->move(Root2ShortMeanings_Lab->x(), Root1ShortMeanings_Lab->y());
    DrawWord();
}

// ------------------------------------------------------------------ clicks

namespace {

// A click on a label of the word panel as the panel has it.
QMouseEvent inPanel(const QMouseEvent *event, const QWidget *label)
{
    return QMouseEvent(event->type(), event->position() + QPointF(label->pos()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers());
}

} // namespace

void TMain_Frm::Meanings_LabMouseUp(QMouseEvent *event)
{
    QMouseEvent click = inPanel(event, Meanings_Lab);
    MarkupWord_PnlMouseUp(&click);
}

void TMain_Frm::Root1ShortMeanings_LabMouseUp(QMouseEvent *event)
{
    QMouseEvent click = inPanel(event, Root1ShortMeanings_Lab);
    MarkupWord_PnlMouseUp(&click);
}

void TMain_Frm::Root2ShortMeanings_LabMouseUp(QMouseEvent *event)
{
    QMouseEvent click = inPanel(event, Root2ShortMeanings_Lab);
    MarkupWord_PnlMouseUp(&click);
}

void TMain_Frm::MarkupWord_PnlMouseUp(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        QMenu *menu = p.x() < MarkupWord_Pnl->width() / 2 ? PreChar_PopMenu : WordUnit_PopMenu;
        if (menu)
            menu->popup(MarkupWord_Pnl->mapToGlobal(p));
        return;
    }
    const TDataSet *src = m_dm.Word_DS->dataSet();
    if (!src || !src->isOpen())
        return;
    if (p.y() >= RichWord_Lab->y() && p.y() < Meanings_Lab->y()) {
        const bool inPhoneticRow = p.y() >= PhoneticSymbol_Lab->y() &&
                                   p.y() < PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->height() &&
                                   p.x() >= LeftBracket_Lab->x() &&
                                   p.x() < RightBracket_Lab->x() + RightBracket_Lab->width();
        if (inPhoneticRow) {
            m_config->setChecked(TSettingsPage::Box::ShowPhoneticSymbol, true);
            ShowPhoneticSymbol_ChkClick();
        } else if (p.y() >= PhoneticSymbol_Lab->y() + PhoneticSymbol_Lab->height()) {
            RichWord_Lab->setVisible(!RichWord_Lab->isVisible()); // do I know this word?
        }
        return;
    }
    if (Meanings_Lab->geometry().contains(p)) {
        m_config->setChecked(TSettingsPage::Box::ShowWordMeanings, !m_config->checked(TSettingsPage::Box::ShowWordMeanings));
        ShowWordMeanings_ChkClick();
        return;
    }
    const int right = std::max(Root1ShortMeanings_Lab->geometry().right(), Root2ShortMeanings_Lab->geometry().right());
    if (p.y() >= Root1ShortMeanings_Lab->y() &&
        p.y() < Root1ShortMeanings_Lab->y() + Root1ShortMeanings_Lab->height() &&
        p.x() >= Root1ShortMeanings_Lab->x() && p.x() <= right) {
        m_config->setChecked(TSettingsPage::Box::ShowRootMeanings, !m_config->checked(TSettingsPage::Box::ShowRootMeanings));
        ShowRootMeanings_ChkClick();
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
    const bool shown = m_settings.ShowPhoneticSymbol && m_dm.Word_Q->isOpen();
    for (QLabel *l : {PhoneticSymbol_Lab, LeftBracket_Lab, RightBracket_Lab})
        l->setVisible(shown);
}

QList<TDBGrid *> TMain_Frm::localDefinitionGrids() const
{
    // Only the pages built so far; the others take the setting when built.
    QList<TDBGrid *> grids;
    grids << m_roots->definitionGrids();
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
    m_format.rootDot = m_settings.ShowRootDot;
    m_format.uppercase = m_settings.UppercaseWord;
    Meanings_Lab->setVisible(m_settings.ShowWordMeanings);
    Root1ShortMeanings_Lab->setVisible(m_settings.ShowRootMeanings);
    Root2ShortMeanings_Lab->setVisible(m_settings.ShowRootMeanings);
    SetDefinitionLanguage(!m_settings.UseLocalDefinition);
    m_config->setIndex(TSettingsPage::Choice::DefinitionDelay, m_settings.DefinitionShowDealyIndex);
    m_config->setChecked(TSettingsPage::Box::DefinitionDelay, m_config->index(TSettingsPage::Choice::DefinitionDelay) >= 0);
}

void TMain_Frm::ShowRootDot_ChkClick()
{
    m_settings.ShowRootDot = m_format.rootDot = m_config->checked(TSettingsPage::Box::ShowRootDot);
    DrawWord();
}

void TMain_Frm::UppercaseWord_ChkClick()
{
    m_settings.UppercaseWord = m_format.uppercase = m_config->checked(TSettingsPage::Box::UppercaseWord);
    DrawWord();
}

void TMain_Frm::ShowWordMeanings_ChkClick()
{
    m_settings.ShowWordMeanings = m_config->checked(TSettingsPage::Box::ShowWordMeanings);
    Meanings_Lab->setVisible(m_settings.ShowWordMeanings);
}

void TMain_Frm::ShowRootMeanings_ChkClick()
{
    m_settings.ShowRootMeanings = m_config->checked(TSettingsPage::Box::ShowRootMeanings);
    Root1ShortMeanings_Lab->setVisible(m_settings.ShowRootMeanings);
    Root2ShortMeanings_Lab->setVisible(m_settings.ShowRootMeanings);
}

void TMain_Frm::UseLocalDefinition_ChkClick()
{
    SetDefinitionLanguage(!m_config->checked(TSettingsPage::Box::UseLocalDefinition));
    const TDataSet *src = m_dm.Word_DS->dataSet();
    if (src && src->isOpen())
        DrawWord();
}

void TMain_Frm::SetDefinitionLanguage(bool english)
{
    m_settings.UseLocalDefinition = !english;
    const bool localColumns = !english && ChineseSystem;
    for (TDBGrid *g : localDefinitionGrids())
        g->setColumnShown(QStringLiteral("NativeMeanings"), localColumns);
    m_wordList->showLocalDefinition(!english);
    QFont f = Meanings_Lab->font();
    f.setBold(!english);
    Meanings_Lab->setFont(f);
}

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
    if (m_config->checked(TSettingsPage::Box::DefinitionDelay))
        m_settings.DefinitionShowDealyIndex = m_config->index(TSettingsPage::Choice::DefinitionDelay);
}

void TMain_Frm::StartDefinitionDelay()
{
    if (!m_config->checked(TSettingsPage::Box::DefinitionDelay) || m_config->index(TSettingsPage::Choice::DefinitionDelay) < 0)
        return;
    DelayDefinition_Timer->stop();
    DelayDefinition_Timer->setInterval(int(std::lround(m_config->text(TSettingsPage::Choice::DefinitionDelay).toDouble() * 1000)));
    DelayDefinition_Timer->start();
}

void TMain_Frm::DelayDefinition_TimerTimer()
{
    Meanings_Lab->setVisible(m_settings.ShowWordMeanings);
    DelayDefinition_Timer->stop();
}

void TMain_Frm::PlainWordToggle()
{
    const QColor plain = m_format.colours[0];
    const QColor roots = m_format.colours[2] == plain ? QColor(255, 255, 0) : plain;
    m_format.colours[2] = m_format.colours[3] = roots;
    m_format.rootDot = !m_format.rootDot;
    m_config->setChecked(TSettingsPage::Box::ShowRootDot, m_format.rootDot);
    m_settings.ShowRootDot = m_format.rootDot;
    m_config->setChecked(TSettingsPage::Box::ShowRootMeanings, m_format.rootDot);
    ShowRootMeanings_ChkClick();
    DrawWord();
}

} // namespace lex
