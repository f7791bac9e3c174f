// Builds the controls of the main window.

#include "app/uMain.h"
#include "app/uDrawnIcons.h"
#include "widgets/uNamed.h"
#include "app/uWordView.h"
#include "widgets/uLazyIcon.h"
#include "app/uWindowBehaviour.h"
#include "language/uLanguage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QSplitter>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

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
    b->setAccessibleName(HintWithoutKeys(hint));
    return b;
}

// The widest a tab may be so that tabs of these widths fit side by side
// in room pixels; 0 when they fit as they are. The widest tabs give way
// first, so the short captions stay whole as long as any can.
int TabWidthCap(const QList<int> &widths, int room)
{
    auto total = [&widths](int cap) {
        int sum = 0;
        for (int w : widths)
            sum += cap > 0 ? std::min(w, cap) : w;
        return sum;
    };
    if (total(0) <= room)
        return 0;
    int fits = 1;
    int tooWide = *std::max_element(widths.begin(), widths.end());
    while (tooWide - fits > 1) {
        const int cap = (fits + tooWide) / 2;
        (total(cap) <= room ? fits : tooWide) = cap;
    }
    return fits;
}

// The tab strip's look, with less room either side of the captions when
// it is set.
class TTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int padding = -1; // both sides of a caption together; -1: the style's own

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace && padding >= 0)
            return padding;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The tab strip of the pages: every tab in view, never behind scroll
// arrows. The tabs take their own widths while they fit. In a narrower
// window the room either side of every caption shrinks, down to a third;
// only then are the widest tabs narrowed, their captions ending in "...".
class TTabBar : public QTabBar {
public:
    explicit TTabBar(QWidget *parent)
        : QTabBar(parent), m_style(new TTabStyle(QStyleFactory::create(QApplication::style()->name())))
    {
        m_style->setParent(this);
        setStyle(m_style);
        setElideMode(Qt::ElideRight);
    }

    // The tabs side by side at their own widths; hidden: the hidden ones too.
    int naturalWidth(bool hidden) const
    {
        int sum = 0;
        for (int w : ownWidths(hidden))
            sum += w;
        return sum;
    }
    // The room changed: the tabs are shared out anew.
    void roomChanged() { setElideMode(elideMode()); }

protected:
    QSize tabSizeHint(int index) const override
    {
        // Planned anew for each tab asked for: the tabs or their captions
        // may have changed since the last layout.
        const QList<int> own = ownWidths(false);
        const int full = fullPadding();
        const int room = parentWidget() ? parentWidget()->width() : width();
        int total = 0;
        for (int w : own)
            total += w;
        int padding = full;
        int cap = 0;
        if (total > room && !own.isEmpty()) {
            const int less = (total - room + int(own.size()) - 1) / int(own.size());
            padding = std::max(full - less, full / 3);
            QList<int> narrowed;
            for (int w : own)
                narrowed << w - full + padding;
            cap = TabWidthCap(narrowed, room);
        }
        m_style->padding = padding == full ? -1 : padding;
        QSize size = QTabBar::tabSizeHint(index);
        if (cap > 0)
            size.setWidth(std::min(size.width(), cap));
        return size;
    }
    // A tab is never narrowed further than the share above.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    int fullPadding() const { return m_style->baseStyle()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this); }
    // The tabs' widths with the full room either side of their captions.
    QList<int> ownWidths(bool hidden) const
    {
        const int full = fullPadding();
        const int now = m_style->padding >= 0 ? m_style->padding : full;
        QList<int> out;
        for (int i = 0; i < count(); ++i)
            if (hidden || isTabVisible(i))
                out << QTabBar::tabSizeHint(i).width() - now + full;
        return out;
    }

    TTabStyle *m_style;
};

class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget *parent) : QTabWidget(parent) { setTabBar(new TTabBar(this)); }
    TTabBar *bar() const { return static_cast<TTabBar *>(tabBar()); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        bar()->roomChanged();
        QTabWidget::resizeEvent(event);
    }
};

// Runs a function once, when the watched window is first shown.
class TFirstShow : public QObject {
public:
    TFirstShow(QWidget *window, std::function<void()> run) : QObject(window), m_run(std::move(run))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            m_run();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_run;
};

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
    JumpTo_Edt->setAccessibleName(QStringLiteral("Go to word"));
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
    auto *pages = new TPageControl(Splitter_Mid);
    Word_PC = named(pages, "Word_PC");
    Splitter_Mid->addWidget(strip);
    Splitter_Mid->addWidget(Word_PC);
    Splitter_Mid->setStretchFactor(0, 0);
    Splitter_Mid->setStretchFactor(1, 1);
    root->addWidget(Splitter_Mid, 1);

    // The status strip along the bottom: one line of text high.
    auto *status = named(new QLabel(this), "PageBottom_Line");
    status->setFrameShape(QFrame::StyledPanel);
    status->setFrameShadow(QFrame::Sunken);
    status->setMargin(1);
    status->setFixedHeight(status->fontMetrics().height() + 2 * (status->frameWidth() + status->margin()));
    PageBottom_Line = status;
    root->addWidget(PageBottom_Line);

    buildTabs();
    buildMenus();
    buildTimers();

    m_dragger = new TWindowDragger(this);
    for (QWidget *w : {static_cast<QWidget *>(Splitter), WordNav_Pnl, WordSet_Pnl})
        m_dragger->watch(w);

    // Designed client size; the strip keeps its height as the window grows.
    resize(720, 560);
    Splitter_Mid->setSizes({kWordStripHeight, 560 - 3 - 6 - PageBottom_Line->height() - kWordStripHeight});
    // A first start (no saved size) opens wide enough for every tab's
    // caption in the interface language, the GRE tab's too, as far as the
    // screen allows; a saved size wins.
    new TFirstShow(this, [this, pages] {
        if (m_settings.Width > 0 && m_settings.Height > 0)
            return;
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const int frame = std::max(frameGeometry().width() - geometry().width(), 0);
        const int room = s ? s->availableGeometry().width() - frame : QWIDGETSIZE_MAX;
        const int wanted = pages->bar()->naturalWidth(true);
        if (wanted > width())
            resize(std::max(width(), std::min(wanted, room)), height());
    });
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
        {&Progress_TS, "Progress_TS", "Progress"}, {&Practice_TS, "Practice_TS", "Practice"},
        {&About_TS, "About_TS", "About"},
    };
    for (const Tab &t : tabs) {
        *t.page = named(new QWidget(Word_PC), t.name);
        Word_PC->addTab(*t.page, QString::fromLatin1(t.caption));
    }
    // The modes' tabs are made with their pages (makePracticePages).
    auto *practice = new QVBoxLayout(Practice_TS);
    practice->setContentsMargins(0, 0, 0, 0);
    Practice_PC = named(new QTabWidget(Practice_TS), "Practice_PC");
    Practice_PC->setDocumentMode(true);
    practice->addWidget(Practice_PC);
    buildPages();
    buildWebTab();
    auto *about = new QVBoxLayout(About_TS);
    About_Version_Lab = named(new QLabel(About_TS), "About_Version_Lab");
    about->addWidget(About_Version_Lab);
    AboutBox_Lab = named(new QLabel(About_TS), "AboutBox_Lab");
    about->addWidget(AboutBox_Lab);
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
    NavPnl_PopupMenu->addAction(QStringLiteral("Lexomancer Home Page"))->setObjectName(QStringLiteral("HomePage_MI"));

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
