#include "uMain.h"

#include "uDesktop.h"
#include "uSelectWords.h"
#include "uSettings.h"
#include "uWordDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

namespace lex {

TMain_Frm::TMain_Frm(TWord_DM &dm, TSettings &settings, const QString &programFolder,
                     TDesktop &desktop, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_settings(settings), m_folder(programFolder), m_desktop(desktop)
{
    buildLayout();
    ChineseSystem = QLocale::system().language() == QLocale::Chinese;
    LowerPaneHeight = Word_PC->height();
    About_Version_Lab->setText(QStringLiteral("Version :  4.18    Vantor Edition ") + m_settings.ForWhat);
    ApplyGreMark(m_settings.WordListInGRE);
    if (m_settings.ForWhat.contains(QLatin1String("GRE")))
        Word_PC->setTabVisible(Word_PC->indexOf(TestItems_TS), true);
    JumpTo_Edt->setText(m_settings.LastWord);
    Word_PC->setCurrentWidget(Property_TS);
    connectControls();
    qApp->installEventFilter(this);
}

TMain_Frm::~TMain_Frm() { qApp->removeEventFilter(this); }

void TMain_Frm::setSelectWordsDialog(TSelectWords_Frm *dialog) { m_selectWords = dialog; }

void TMain_Frm::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DbError &e) {
        showWaitCursor(false);
        m_desktop.showError(this, e.message());
    }
}

void TMain_Frm::showWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void TMain_Frm::connectControls()
{
    connect(SelectWords_Btn, &QToolButton::clicked, this, [this] { guarded([&] { SelectWords_BtnClick(); }); });
    connect(ShowTitle_Chk, &QCheckBox::clicked, this, &TMain_Frm::ShowTitle_ChkClick);
    connect(Extension_Chk, &QCheckBox::clicked, this, &TMain_Frm::Extension_ChkClick);
    connect(Word_PC, &QTabWidget::currentChanged, this, [this](int i) { guarded([&] { Word_PCChange(i); }); });
    m_dm.onWordAfterScroll = [this] { Word_QAfterScroll(); };
    m_sourceBefore = m_dm.Word_DS->dataSet();

    WordSet_Pnl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WordSet_Pnl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { NavPnl_PopupMenu->popup(WordSet_Pnl->mapToGlobal(p)); });
    MarkupWord_Pnl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MarkupWord_Pnl, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The left half offers the letter filter; the right half the units.
        if (p.x() < MarkupWord_Pnl->width() / 2)
            PreChar_PopMenu->popup(MarkupWord_Pnl->mapToGlobal(p));
    });
}

// ------------------------------------------------------------------ events

bool TMain_Frm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

bool TMain_Frm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == MarkupWord_Pnl && e->type() == QEvent::Resize)
        RichWord_Lab->setGeometry(MarkupWord_Pnl->rect());
    // Keys of this window reach it before its controls.
    if (e->type() == QEvent::KeyRelease) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this && w->isWidgetType() && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) {
            bool used = false;
            guarded([&] { used = FormKeyUp(static_cast<QKeyEvent *>(e)); });
            return used;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool TMain_Frm::FormKeyUp(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F8:
        Extension_Chk->setChecked(!Extension_Chk->isChecked());
        Extension_ChkClick();
        return true;
    case Qt::Key_F9:
        SelectWords_BtnClick();
        return true;
    default:
        return false;
    }
}

void TMain_Frm::FormActivate()
{
    Sound_Chk->setFocus();
    JumpTo_Edt->deselect();
    JumpTo_Edt->setCursorPosition(int(JumpTo_Edt->text().size()));
}

void TMain_Frm::closeEvent(QCloseEvent *event)
{
    const QString word = CurrentWordText();
    if (!word.isEmpty())
        m_settings.LastWord = word;
    if (m_dm.Word_Q->isOpen()) {
        // The learner's last changes must not vanish silently.
        try {
            m_dm.UpdateWordBatch();
        } catch (const DbError &e) {
            m_desktop.showError(this, QStringLiteral("The last changes could not be saved: ") + e.message());
        }
    }
    event->accept();
}

// ------------------------------------------------------ window behaviours

void TMain_Frm::ShowTitle_ChkClick()
{
    TitleSwitchTime = m_desktop.ticks();
    // The client area stays where it is on the screen.
    const QRect client = geometry();
    const bool visible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, !ShowTitle_Chk->isChecked());
    setGeometry(client);
    if (visible)
        show();
}

void TMain_Frm::Extension_ChkClick()
{
    const int handle = Splitter_Mid->handleWidth();
    if (Extension_Chk->isChecked()) {
        if (Word_PC->isVisible())
            return;
        if (LowerPaneHeight <= 0)
            LowerPaneHeight = 200;
        const int strip = Splitter_Mid->widget(0)->height();
        const int target = height() + LowerPaneHeight + handle;
        Word_PC->show();
        layout()->activate();
        resize(width(), target);
        Splitter_Mid->setSizes({strip, LowerPaneHeight});
    } else {
        if (Word_PC->isHidden())
            return;
        LowerPaneHeight = Word_PC->height();
        Word_PC->hide();
        layout()->activate();
        resize(width(), height() - LowerPaneHeight - handle);
    }
}

void TMain_Frm::ApplyStartExtension()
{
    const int rest = height() - Splitter->height() - Splitter_Mid->widget(0)->height() -
                     Splitter_Mid->handleWidth() - PageBottom_Line->height();
    Extension_Chk->setChecked(rest > 10);
    if (rest <= 10) {
        LowerPaneHeight = std::max(rest, 0);
        Word_PC->hide();
        layout()->activate();
        resize(width(), height() - std::max(rest, 0));
    }
}

void TMain_Frm::Word_PCChange(int index)
{
    QWidget *page = Word_PC->widget(index);
    if (page == WordWeb_TS)
        return;
    WordLevel_Btn->setEnabled(page != Root_TS);
    TDataSet *before = m_dm.Word_DS->dataSet();
    if (page == Root_TS) {
        m_dm.Word_DS->setEnabled(false);
        m_dm.Word_DS->setDataSet(m_dm.RootWord_Q);
    } else {
        if (before != m_dm.Word_Q)
            m_dm.Word_DS->setDataSet(m_dm.Word_Q);
        m_dm.Word_DS->setEnabled(true);
    }
    TDataSet *source = m_dm.Word_DS->dataSet();
    if (source != before) {
        ClearWordView();
        if (source->isOpen())
            DrawWord();
        if (!Pause_Btn->isEnabled())
            Run_Btn->setEnabled(source->isOpen() && source->recordCount() > 0);
    }
    ShowPosition();
}

} // namespace lex
