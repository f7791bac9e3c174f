// Builds the controls of the main window.

#include "app/uMain.h"
#include "app/uDrawnIcons.h"
#include "widgets/uNamed.h"
#include "app/uWordView.h"
#include "widgets/uLazyIcon.h"
#include "app/uWindowBehaviour.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QActionGroup>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace lex {

namespace {

QToolButton *toolButton(QWidget *parent, const char *name, TStripIcon icon,
                        const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setIcon(DrawnIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setIconSize(QSize(20, 20));
    // Reached with Tab, never by a click: a click leaves the keys with the word.
    b->setFocusPolicy(Qt::TabFocus);
    // What a screen reader says: the hint without its keys.
    b->setAccessibleName(hint.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral("  "), 0, 0).trimmed());
    return b;
}

} // namespace

void TMain_Frm::buildLayout()
{
    setObjectName(QStringLiteral("Main_Frm"));
    setWindowTitle(QStringLiteral("Lexomancer"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Splitter = named(new QFrame(this), "Splitter");
    Splitter->setFixedHeight(3);
    Splitter->setCursor(Qt::SizeAllCursor);
    root->addWidget(Splitter);

    // ---- word strip
    auto *strip = named(new QWidget(this), "WordStrip_Pnl");
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);

    WordNav_Pnl = named(new QFrame(strip), "WordNav_Pnl");

    auto *nav = new QVBoxLayout(WordNav_Pnl);
    nav->setContentsMargins(6, 4, 4, 4);
    nav->setSpacing(2);
    // Empty until a set is open: no position to tell.
    WordIndex_Lab = named(new QLabel(WordNav_Pnl), "WordIndex_Lab");
    WordIndex_Lab->setToolTip(QStringLiteral("WordPosition/WordTotal"));
    QFont small = WordIndex_Lab->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    WordIndex_Lab->setFont(small);
    WordIndex_Lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WordIndex_Lab->setMinimumHeight(2 * QFontMetrics(small).lineSpacing() + 4);
    // Wide enough for the longest position a set can have.
    WordNav_Pnl->setFixedWidth(std::max(126, QFontMetrics(small).horizontalAdvance(QStringLiteral("88888 of 88888=88.88%")) + 14));
    ShowTitle_Chk = named(new QCheckBox(QStringLiteral("Caption"), WordNav_Pnl), "ShowTitle_Chk");
    ShowTitle_Chk->setToolTip(QStringLiteral("Caption Bar"));
    Extension_Chk = named(new QCheckBox(QStringLiteral("Extension"), WordNav_Pnl), "Extension_Chk");
    Extension_Chk->setToolTip(QStringLiteral("Extension Mode (F8)"));
    Sound_Chk = named(new QCheckBox(QStringLiteral("Sound"), WordNav_Pnl), "Sound_Chk");
    Sound_Chk->setToolTip(QStringLiteral("Pronunciation Sound"));
    for (QCheckBox *c : {ShowTitle_Chk, Extension_Chk, Sound_Chk})
        c->setChecked(true);
    nav->addWidget(WordIndex_Lab);
    nav->addStretch(1);
    nav->addWidget(ShowTitle_Chk);
    nav->addWidget(Extension_Chk);
    nav->addWidget(Sound_Chk);

    m_view = new TWordView(strip);

    WordSet_Pnl = named(new QFrame(strip), "WordSet_Pnl");
    WordSet_Pnl->setFixedWidth(124);
    auto *set = new QGridLayout(WordSet_Pnl);
    set->setContentsMargins(4, 4, 6, 4);
    set->setSpacing(1);
    SelectWords_Btn = toolButton(WordSet_Pnl, "SelectWords_Btn", TStripIcon::SelectWords,
                                 QStringLiteral("Select Words  (F9)"));
    Sound_Btn = toolButton(WordSet_Pnl, "Sound_Btn", TStripIcon::Sound, QStringLiteral("Play Sound  (F10, or 0)"));
    Run_Btn = toolButton(WordSet_Pnl, "Run_Btn", TStripIcon::Run, QStringLiteral("Run   (F5)"));
    Pause_Btn = toolButton(WordSet_Pnl, "Pause_Btn", TStripIcon::Stop, QStringLiteral("Stop  (F6)"));
    Prior_Btn = toolButton(WordSet_Pnl, "Prior_Btn", TStripIcon::Prior,
                           QStringLiteral("Prior  (- on numeric keypad)"));
    Next_Btn = toolButton(WordSet_Pnl, "Next_Btn", TStripIcon::Next,
                          QStringLiteral("Next  (+ on numeric keypad)"));
    WordLevel_Btn = toolButton(WordSet_Pnl, "WordLevel_Btn", TStripIcon::Level,
                               QStringLiteral("Change Learning Level\n1, 2, 3: Mastered, Gray, New"));
    Help_Btn = toolButton(WordSet_Pnl, "Help_Btn", TStripIcon::Help, QStringLiteral("Help  (F1)"));
    const QToolButton *order[] = {SelectWords_Btn, Sound_Btn, Run_Btn, Pause_Btn,
                                  Prior_Btn,       Next_Btn,  WordLevel_Btn, Help_Btn};
    for (int i = 0; i < 8; ++i)
        set->addWidget(const_cast<QToolButton *>(order[i]), i / 4, i % 4);
    for (QToolButton *b : {Run_Btn, Pause_Btn, Prior_Btn, Next_Btn})
        b->setEnabled(false);
    auto *gotoLab = named(new QLabel(QStringLiteral("Goto "), WordSet_Pnl), "Goto_Lab");
    Back_Btn = named(new QToolButton(WordSet_Pnl), "Back_Btn");
    Back_Btn->setIcon(LazyStandardIcon(QStyle::SP_ArrowBack));
    Back_Btn->setToolTip(QStringLiteral("Back to the word set  (Alt+Left)"));
    Back_Btn->setAutoRaise(true);
    Back_Btn->setFocusPolicy(Qt::TabFocus);
    Back_Btn->setAccessibleName(QStringLiteral("Back to the word set"));
    Back_Btn->hide();
    JumpTo_Edt = named(new QLineEdit(WordSet_Pnl), "JumpTo_Edt");
    JumpTo_Edt->setToolTip(QStringLiteral("e.g. :   a,b,c,un or  120, 300  then press the Enter key"));
    set->addWidget(gotoLab, 2, 0, 1, 3);
    set->addWidget(Back_Btn, 2, 3);
    set->addWidget(JumpTo_Edt, 3, 0, 1, 4);
    set->setRowStretch(4, 1);

    stripLayout->addWidget(WordNav_Pnl);
    stripLayout->addWidget(m_view, 1);
    stripLayout->addWidget(WordSet_Pnl);

    // ---- tabs below a movable splitter
    Splitter_Mid = named(new QSplitter(Qt::Vertical, this), "Splitter_Mid");
    Splitter_Mid->setHandleWidth(6);
    Splitter_Mid->setChildrenCollapsible(false);
    Word_PC = named(new QTabWidget(Splitter_Mid), "Word_PC");
    Splitter_Mid->addWidget(strip);
    Splitter_Mid->addWidget(Word_PC);
    Splitter_Mid->setStretchFactor(0, 0);
    Splitter_Mid->setStretchFactor(1, 1);
    root->addWidget(Splitter_Mid, 1);

    PageBottom_Line = named(new QFrame(this), "PageBottom_Line");
    PageBottom_Line->setFrameShape(QFrame::HLine);
    PageBottom_Line->setFixedHeight(2);
    root->addWidget(PageBottom_Line);

    buildTabs();
    buildMenus();
    buildTimers();

    m_dragger = new TWindowDragger(this);
    for (QWidget *w : {static_cast<QWidget *>(Splitter), WordNav_Pnl, WordSet_Pnl})
        m_dragger->watch(w);

    // Designed client size; the strip keeps its height as the window grows.
    resize(720, 560);
    Splitter_Mid->setSizes({kWordStripHeight, 560 - 3 - 6 - 2 - kWordStripHeight});
}

void TMain_Frm::buildTabs()
{
    struct Tab {
        QWidget **page;
        const char *name;
        const char *caption;
    };
    const Tab tabs[] = {
        {&Property_TS, "Property_TS", "Property"}, {&TestItems_TS, "TestItems_TS", "GRE"},
        {&WordWeb_TS, "WordWeb_TS", "Images"},     {&RootWords_TS, "RootWords_TS", "RootWords"},
        {&Edit_TS, "Edit_TS", "Edit"},             {&WordList_TS, "WordList_TS", "List"},
        {&Export_TS, "Export_TS", "Export"},       {&Search_TS, "Search_TS", "Search"},
        {&Root_TS, "Root_TS", "Roots"},            {&Config_TS, "Config_TS", "Settings"},
        {&Progress_TS, "Progress_TS", "Progress"}, {&Spelling_TS, "Spelling_TS", "Spelling"},
        {&About_TS, "About_TS", "About"},
    };
    for (const Tab &t : tabs) {
        *t.page = named(new QWidget(Word_PC), t.name);
        Word_PC->addTab(*t.page, QString::fromLatin1(t.caption));
    }
    buildPages();
    buildWebTab();
    auto *about = new QVBoxLayout(About_TS);
    About_Version_Lab = named(new QLabel(About_TS), "About_Version_Lab");
    about->addWidget(About_Version_Lab);
    Tipoftoday_Lab = named(new QLabel(QStringLiteral("<a href=\"#\">tip of the day</a>"), About_TS), "Tipoftoday_Lab");
    about->addWidget(Tipoftoday_Lab);
    about->addStretch(1);
}

void TMain_Frm::buildMenus()
{
    NavPnl_PopupMenu = named(new QMenu(this), "NavPnl_PopupMenu");
    NavPnl_PopupMenu->addAction(QStringLiteral("First Word"))->setObjectName(QStringLiteral("FirstWord_MI"));
    NavPnl_PopupMenu->addAction(QStringLiteral("Last Word"))->setObjectName(QStringLiteral("LastWord_MI"));
    NavPnl_PopupMenu->addAction(QStringLiteral("Export/Import Learning Information"))
        ->setObjectName(QStringLiteral("Lexmigrate_MI"));

    WordUnit_PopMenu = named(new QMenu(this), "WordUnit_PopMenu");
    PreChar_PopMenu = named(new QMenu(this), "PreChar_PopMenu");
    auto *group = new QActionGroup(PreChar_PopMenu);
    QStringList letters = {QStringLiteral("ALL")};
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    for (const QString &l : letters) {
        QAction *a = PreChar_PopMenu->addAction(l);
        a->setObjectName(QStringLiteral("PreChar_MI_") + l);
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, l] { guarded([&] { PreChar_MIClick(l); }); });
    }
}

} // namespace lex
