// The Property and GRE tabs: counts, level, definition, examples with the
// word's forms in red, synonyms, tips and test items; and pronunciation.

#include "settings/uContrast.h"
#include "data/uWordFields.h"
#include "app/uMain.h"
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

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lex {

namespace {

QPlainTextEdit *pane(QWidget *parent, const char *name, const QString &family, int pixels, bool readOnly)
{
    auto *p = named(new QPlainTextEdit(parent), name);
    QFont f(family);
    f.setPixelSize(pixels);
    if (family == QLatin1String("Courier New"))
        f.setStyleHint(QFont::Monospace);
    p->setFont(f);
    p->setReadOnly(readOnly);
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 225)); // the pale information colour
    pal.setColor(QPalette::Text, ReadableOn(pal.color(QPalette::Text), pal.color(QPalette::Base))); // a dark desktop's light text
    p->setPalette(pal);
    return p;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QString &hint = QString())
{
    auto *l = named(new QLabel(text, parent), name);
    l->setToolTip(hint);
    return l;
}

} // namespace

void TMain_Frm::buildPropertyTab()
{
    auto *outer = new QHBoxLayout(Property_TS);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *split = named(new QSplitter(Qt::Horizontal, Property_TS), "Property_Splitter");
    outer->addWidget(split);

    WordLeft_Pnl = named(new QWidget(split), "WordLeft_Pnl");
    auto *left = new QGridLayout(WordLeft_Pnl);
    LearnLevel_Grp = named(new TDBRadioGroup(QStringLiteral(" Learning Level  "),
                                             {QStringLiteral("Mastered"), QStringLiteral("Gray"), QStringLiteral("New")},
                                             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                             WordLeft_Pnl),
                           "LearnLevel_Grp");
    LearnLevel_Grp->setToolTip(QStringLiteral("ShortKey : 1,2,3 on numeric keypad "));
    LearnTimes_Lab = caption(WordLeft_Pnl, "LearnTimes_Lab", QStringLiteral("Learning Times : "));
    ShowTimes_DBText = named(new TDBText(WordLeft_Pnl), "ShowTimes_DBText");
    FrequencyLevel_Lab = caption(WordLeft_Pnl, "FrequencyLevel_Lab", QStringLiteral("Frequency Band : "));
    WordFrequencyLevel_DBText = named(new TDBText(WordLeft_Pnl), "WordFrequencyLevel_DBText");
    GRETestCount_Lab = caption(WordLeft_Pnl, "GRETestCount_Lab", QStringLiteral("GRE Test Count : "));
    GreTestCount_DBText = named(new TDBText(WordLeft_Pnl), "GreTestCount_DBText");
    left->addWidget(LearnLevel_Grp, 0, 0, 1, 2);
    left->addWidget(LearnTimes_Lab, 1, 0);
    left->addWidget(ShowTimes_DBText, 1, 1);
    left->addWidget(FrequencyLevel_Lab, 2, 0);
    left->addWidget(WordFrequencyLevel_DBText, 2, 1);
    left->addWidget(GRETestCount_Lab, 3, 0);
    left->addWidget(GreTestCount_DBText, 3, 1);
    left->setRowStretch(4, 1);

    Example_Panel = named(new QWidget(split), "Example_Panel");
    auto *right = new QVBoxLayout(Example_Panel);
    right->setContentsMargins(4, 2, 4, 4);
    right->setSpacing(2);
    EnglishMeanings_lab = caption(Example_Panel, "EnglishMeanings_lab", QStringLiteral("Definition :"),
                                  QStringLiteral("English Definition"));
    EnglishMeanings_Memo = pane(Example_Panel, "EnglishMeanings_Memo", QStringLiteral("Verdana"), 16, true);
    EnglishMeanings_Memo->setFixedHeight(60);
    Example_Lab = caption(Example_Panel, "Example_Lab", QStringLiteral("Examples :"), QStringLiteral("Example Sentences"));
    TestItems_Lab = caption(Example_Panel, "TestItems_Lab", QStringLiteral("GRE Test :"),
                            QStringLiteral("GRE Test Items: Analogies & Antonyms"));
    TestItems_Lab->hide();
    ExampleItems_Memo = pane(Example_Panel, "ExampleItems_Memo", QStringLiteral("Courier New"), 13, true);
    ExampleItems_Memo->setMinimumHeight(24);
    Synonyms_Lab = caption(Example_Panel, "Synonyms_Lab", QStringLiteral("Synonyms :"));
    SynonymWords_DBMemo = named(new TDBMemo(Example_Panel), "SynonymWords_DBMemo");
    SynonymWords_DBMemo->setReadOnly(true);
    MemoryHelp_Lab = caption(Example_Panel, "MemoryHelp_Lab", QStringLiteral("Tips :"),
                             QStringLiteral("Remember Tips, can be edited"));
    MemoryHelp_DBMemo = named(new TDBMemo(Example_Panel), "MemoryHelp_DBMemo");
    for (TDBMemo *m : {SynonymWords_DBMemo, MemoryHelp_DBMemo}) {
        QFont f(QStringLiteral("Verdana"));
        f.setPixelSize(11);
        m->setFont(f);
        m->setFixedHeight(34);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette pal = m->palette();
        pal.setColor(QPalette::Base, QColor(255, 255, 225));
        pal.setColor(QPalette::Text, ReadableOn(pal.color(QPalette::Text), pal.color(QPalette::Base)));
        m->setPalette(pal);
    }
    MemoryHelp_DBMemo->setProperty("keepsNavigationKeys", true);
    for (QWidget *w : std::initializer_list<QWidget *>{EnglishMeanings_lab, EnglishMeanings_Memo, Example_Lab,
                                                       TestItems_Lab, ExampleItems_Memo, Synonyms_Lab,
                                                       SynonymWords_DBMemo, MemoryHelp_Lab, MemoryHelp_DBMemo})
        right->addWidget(w, w == ExampleItems_Memo ? 1 : 0);
    Synonyms_Lab->hide();
    SynonymWords_DBMemo->hide();
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({170, 500});

    EnglishMeanings_Pop = named(new QMenu(this), "EnglishMeanings_Pop");
    QAction *inc = EnglishMeanings_Pop->addAction(QStringLiteral("Inc Height"));
    inc->setObjectName(QStringLiteral("IncHeight_MI"));
    connect(inc, &QAction::triggered, this, &TMain_Frm::IncHeight_MIClick);
    QAction *dec = EnglishMeanings_Pop->addAction(QStringLiteral("Dec Height"));
    dec->setObjectName(QStringLiteral("DecHeight_MI"));
    connect(dec, &QAction::triggered, this, &TMain_Frm::DecHeight_MIClick);

    m_exampleForms = new TWordFormHighlighter(ExampleItems_Memo->document());
    for (QWidget *w : std::initializer_list<QWidget *>{EnglishMeanings_lab, Example_Lab, TestItems_Lab, Synonyms_Lab,
                                                       MemoryHelp_Lab})
        w->installEventFilter(this);
    for (QPlainTextEdit *p : {EnglishMeanings_Memo, ExampleItems_Memo})
        p->viewport()->installEventFilter(this);
}

void TMain_Frm::buildTestItemsTab()
{
    auto *layout = new QVBoxLayout(TestItems_TS);
    layout->setContentsMargins(2, 2, 2, 2);
    TestItems_Memo = pane(TestItems_TS, "TestItems_Memo", QStringLiteral("Courier New"), 13, true);
    layout->addWidget(TestItems_Memo);
    m_testForms = new TWordFormHighlighter(TestItems_Memo->document());
    m_testItemsDrag = new TPaneDragger(TestItems_Memo);
    TestItems_Memo->viewport()->installEventFilter(this);
}

bool TMain_Frm::detailEvent(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (QPlainTextEdit *p : {EnglishMeanings_Memo, ExampleItems_Memo, TestItems_Memo})
            if (watched == p->viewport()) {
                DoOnSpeakMemoDblClick(p);
                return true;
            }
    }
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *me = static_cast<QMouseEvent *>(e);
    if (watched == EnglishMeanings_lab && me->button() == Qt::RightButton) {
        EnglishMeanings_Pop->popup(me->globalPosition().toPoint());
        return true;
    }
    if (watched == MemoryHelp_Lab && me->button() == Qt::RightButton) {
        MemoryHelp_LabMouseUp();
        return true;
    }
    if (me->button() != Qt::LeftButton)
        return false;
    if (watched == MorphemeList_Lab) {
        MorphemeList_LabClick();
        return true;
    }
    // A click on a pane's label shows or hides the pane.
    using Click = void (TMain_Frm::*)();
    const Click click = watched == EnglishMeanings_lab ? &TMain_Frm::EnglishMeanings_labClick
                        : watched == Example_Lab       ? &TMain_Frm::Example_LabClick
                        : watched == TestItems_Lab     ? &TMain_Frm::TestItems_LabClick
                        : watched == Synonyms_Lab      ? &TMain_Frm::Synonyms_LabClick
                        : watched == MemoryHelp_Lab    ? &TMain_Frm::MemoryHelp_LabClick
                                                       : nullptr;
    if (!click)
        return false;
    (this->*click)();
    return true;
}

namespace {

void toggle(QWidget *pane) { pane->setVisible(!pane->isVisible()); }

} // namespace

void TMain_Frm::EnglishMeanings_labClick() { toggle(EnglishMeanings_Memo); }

void TMain_Frm::Example_LabClick() { toggle(ExampleItems_Memo); }

void TMain_Frm::Synonyms_LabClick() { toggle(SynonymWords_DBMemo); }

void TMain_Frm::MemoryHelp_LabClick() { toggle(MemoryHelp_DBMemo); }

void TMain_Frm::TestItems_LabClick() { toggle(TestItems_Memo); }

void TMain_Frm::IncHeight_MIClick() { ChangeDefinitionHeight(20); }

void TMain_Frm::DecHeight_MIClick() { ChangeDefinitionHeight(-20); }

void TMain_Frm::RefreshDetailText() { RefreshDetailText(session().setRecord()); }

void TMain_Frm::RefreshDetailText(const TWordRecord &record)
{
    if (!record.row) {
        // No record (a file's word the database lacks, an empty set): the
        // panes show nothing of a word before.
        for (QPlainTextEdit *pane : {EnglishMeanings_Memo, ExampleItems_Memo, TestItems_Memo})
            pane->clear();
        return;
    }
    m_exampleForms->setKeywords(WordFormKeywords(record.word));
    EnglishMeanings_Memo->setPlainText(record.englishMeanings);
    ExampleItems_Memo->setPlainText(record.exampleItems);
    if (GreMark && (Word_PC->currentWidget() == TestItems_TS || TestItems_Lab->isVisible())) {
        m_testForms->setKeywords(WordFormKeywords(record.word));
        TestItems_Memo->setPlainText(CurrentWordText() + QStringLiteral("\n") + record.testItems);
    }
}

void TMain_Frm::ApplyGreMark(bool gre)
{
    GreMark = gre;
    m_settings.WordListInGRE = gre;
    if (!gre) {
        TestItemsInProperty_Chk->setChecked(false);
        PlaceTestItems(false);
    }
    Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), gre);
    TestItemsInProperty_Chk->setEnabled(gre);
    for (QWidget *w : std::initializer_list<QWidget *>{GRETestCount_Lab, GreTestCount_DBText, Synonyms_Lab,
                                                       SynonymWords_DBMemo})
        w->setVisible(gre);
}

void TMain_Frm::PlaceTestItems(bool inProperty)
{
    TestItems_Lab->setVisible(inProperty);
    Example_Lab->setVisible(!inProperty);
    if (inProperty && TestItems_Memo->parentWidget() != Example_Panel) {
        // The test items take the examples' place and can be moved and sized there.
        const QRect place = ExampleItems_Memo->geometry();
        TestItems_TS->layout()->removeWidget(TestItems_Memo);
        TestItems_Memo->setParent(Example_Panel);
        TestItems_Memo->setGeometry(place);
        ExampleItems_Memo->hide();
        TestItems_Memo->show();
        TestItems_Memo->raise();
        m_testItemsDrag->setEnabled(true);
        Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), false);
        RefreshDetailText();
    } else if (!inProperty && TestItems_Memo->parentWidget() != TestItems_TS) {
        m_testItemsDrag->setEnabled(false);
        TestItems_TS->layout()->addWidget(TestItems_Memo);
        TestItems_Memo->show();
        Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), GreMark);
        ExampleItems_Memo->show();
    }
    m_settings.ShowTestItemInProperty = inProperty;
}

void TMain_Frm::TestItemsInProperty_ChkClick() { PlaceTestItems(TestItemsInProperty_Chk->isChecked()); }

void TMain_Frm::ChangeDefinitionHeight(int step)
{
    const int n = EnglishMeanings_Memo->height() + step;
    if (n <= 20 || n >= 200)
        return;
    EnglishMeanings_Memo->setFixedHeight(n); // the examples below give and take the room
}

void TMain_Frm::MemoryHelp_LabMouseUp()
{
    Synonyms_Lab->setVisible(!Synonyms_Lab->isVisible());
    SynonymWords_DBMemo->setVisible(Synonyms_Lab->isVisible());
}

// ----------------------------------------------------------- pronunciation

QString TMain_Frm::audioFolder() const
{
    // A folder the learner set, while it is there; else the one beside the
    // program, so recordings added there later are found.
    const QString configured = QString(m_settings.WordAudioDirectory.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!configured.isEmpty() && QDir(configured).exists())
        return configured;
    const QDir dir(m_folder);
    return dir.exists(QStringLiteral("WordAudio")) ? dir.filePath(QStringLiteral("WordAudio"))
                                                   : dir.filePath(QStringLiteral("WordWave"));
}

void TMain_Frm::PronounceCurrentWord()
{
    if (!Sound_Chk->isChecked())
        return;
    if (session().selectType() == kSelectFile && !IsRootsTabShown())
        m_pronouncer->PlayWordAudio(audioFolder(), CurrentWordText(), QString());
    else if (m_settings.SoundTimesPerWord > 0)
        PronounceRecord(m_dm.Word_DS->dataSet());
}

void TMain_Frm::PronounceRecord(TDataSet *ds)
{
    if (!ds || !ds->isOpen() || ds->eof() || ds->recNo() == 0 || m_session->walking())
        return;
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
    if (QDir(m_folder).exists(QStringLiteral("WordAudio")))
        return true;
    TWordAudio_Frm dialog(m_folder, CurrentInterfaceLanguage, this);
    m_desktop.execDialog(&dialog);
    return false;
}

void TMain_Frm::DoOnSpeakMemoDblClick(QPlainTextEdit *pane) { m_pronouncer->SpeakText(pane->toPlainText()); }

} // namespace lex
