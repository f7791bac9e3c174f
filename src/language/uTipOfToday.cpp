/*
 * A modal tip-of-the-day dialog and the start-up rules around it. The constructor builds the
 * controls and wires the buttons. execute() then reloads the tips from the tip file, shows the
 * first or a random one, runs the dialog, and reports the check box. The tips list and the current
 * index are shared by loadTips, the Next and Previous handlers and showTip. In order, Next and
 * Previous wrap around the list; in random order, both draw any tip except the one shown. The free
 * functions decide whether the tip is offered at a start, and whether in random order.
 */
#include "language/uTipOfToday.h"

#include "widgets/uNamed.h"

#include "settings/uIniFile.h"
#include "language/uLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>

namespace lex {

namespace {

const QString TipSection = QStringLiteral("TipOfToday");


} // namespace

// buildControls must run first, because it creates the buttons the connections below use.
TTipOfToday::TTipOfToday(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TipOfToday_Frm"));
    buildControls();
    connect(NextTip_Btn, &QPushButton::clicked, this, &TTipOfToday::NextTip_BtnClick);
    connect(PriorTip_Btn, &QPushButton::clicked, this, &TTipOfToday::PriorTip_BtnClick);
    // OK only accepts. The check box state is read later by execute, whichever way the dialog
    // closes.
    connect(OK_Btn, &QPushButton::clicked, this, &QDialog::accept);
}

void TTipOfToday::buildControls()
{
    setWindowTitle(tr("Tip of the day"));

    // The panel gets a fixed white background with black text, whatever the desktop palette, so
    // the tip reads the same on a dark desktop.
    auto *panel = named(new QFrame(this), "Tip_Pnl");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    auto *icon = named(new QLabel(panel), "TipIcon_Lab");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Title_Lab = named(new QLabel(tr("Did you know..."), panel), "Title_Lab");
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Title_Lab->setFont(titleFont);

    Tip_Lab = named(new QLabel(panel), "Tip_Lab");
    QFont tipFont(QStringLiteral("Times New Roman"));
    tipFont.setPointSize(12);
    Tip_Lab->setFont(tipFont);
    // Plain text, so a tip holding markup characters shows them literally.
    Tip_Lab->setTextFormat(Qt::PlainText);
    Tip_Lab->setWordWrap(true);
    Tip_Lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Tip_Lab->setMinimumSize(320, 120);

    auto *text = new QVBoxLayout;
    text->addWidget(Title_Lab);
    text->addWidget(Tip_Lab, 1);
    auto *inside = new QHBoxLayout(panel);
    inside->setContentsMargins(14, 14, 14, 14);
    inside->setSpacing(14);
    inside->addWidget(icon);
    inside->addLayout(text, 1);

    // Checked by default; setShowAtStartUp puts back the learner's last choice.
    ShowAtStartUp_Chk = named(new QCheckBox(tr(" &Show tips at startup"), this), "ShowAtStartUp_Chk");
    ShowAtStartUp_Chk->setChecked(true);
    PriorTip_Btn = named(new QPushButton(tr("&Previous Tip"), this), "PriorTip_Btn");
    NextTip_Btn = named(new QPushButton(tr("&Next Tip"), this), "NextTip_Btn");
    OK_Btn = named(new QPushButton(tr("&OK"), this), "OK_Btn");
    // With auto-default off, Enter keeps triggering OK even while Previous or Next has focus.
    PriorTip_Btn->setAutoDefault(false);
    NextTip_Btn->setAutoDefault(false);
    OK_Btn->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ShowAtStartUp_Chk);
    buttons->addStretch(1);
    buttons->addWidget(PriorTip_Btn);
    buttons->addWidget(NextTip_Btn);
    buttons->addWidget(OK_Btn);

    auto *all = new QVBoxLayout(this);
    all->addWidget(panel, 1);
    all->addLayout(buttons);
}

void TTipOfToday::setRandomOrder(bool on)
{
    m_random = on;
    PriorTip_Btn->setVisible(!on);
}

// With no tip file set, nothing is loaded, the section reads empty and there are no tips.
void TTipOfToday::loadTips()
{
    TIniFile file;
    if (!m_tipFile.isEmpty())
        file.load(m_tipFile);
    m_tips = file.sectionValues(TipSection);
    // The same file is handed on for the dialog's own texts, from its [UserInterface] section.
    ApplyLanguageFile(this, m_tipFile);
    PriorTip_Btn->setVisible(!m_random);
    const bool any = !m_tips.isEmpty();
    PriorTip_Btn->setEnabled(any);
    NextTip_Btn->setEnabled(any);
    // No tips gives index -1 and an empty label. In random order the first tip is drawn from all
    // of them; otherwise it is tip 0.
    showTip(!any ? -1 : m_random ? randomOtherThan(-1) : 0);
}

bool TTipOfToday::execute()
{
    loadTips();
    // Blocks until the dialog closes, by OK or by Escape. The check box is read in either case.
    exec();
    return showAtStartUp();
}

QString TTipOfToday::currentTip() const
{
    // Any index outside the list, including -1, gives an empty text.
    return m_index >= 0 && m_index < m_tips.size() ? m_tips[m_index] : QString();
}

bool TTipOfToday::showAtStartUp() const { return ShowAtStartUp_Chk->isChecked(); }

void TTipOfToday::setShowAtStartUp(bool on) { ShowAtStartUp_Chk->setChecked(on); }

void TTipOfToday::NextTip_BtnClick()
{
    if (m_tips.isEmpty())
        return;
    // In order, the index wraps: with 3 tips, index 2 goes to 0.
    showTip(m_random ? randomOtherThan(m_index) : (m_index + 1) % int(m_tips.size()));
}

void TTipOfToday::PriorTip_BtnClick()
{
    if (m_tips.isEmpty())
        return;
    const int count = int(m_tips.size());
    // Adding count before the modulo keeps the result non-negative: with 3 tips, index 0 goes to
    // (0 - 1 + 3) % 3 = 2.
    showTip(m_random ? randomOtherThan(m_index) : (m_index - 1 + count) % count);
}

void TTipOfToday::showTip(int index)
{
    m_index = index;
    Tip_Lab->setText(currentTip());
}

// Draws uniformly among the tips other than current. The injected source's result is clamped into
// range, and a bound of 0 or 1 gives 0 without calling the source. With no valid current, or fewer
// than two tips, every tip can come.
int TTipOfToday::randomOtherThan(int current) const
{
    const int count = int(m_tips.size());
    const auto draw = [this](int bound) {
        if (bound <= 1)
            return 0;
        const int n = m_randomSource ? m_randomSource(bound) : int(QRandomGenerator::global()->bounded(bound));
        return qBound(0, n, bound - 1);
    };
    if (current < 0 || current >= count || count < 2)
        return draw(count);
    // One of the others, each as likely.
    const int n = draw(count - 1);
    // The draw is over count - 1 numbers, and those at or after current shift up by one. With 5
    // tips and current 2, a draw of 0..3 maps to 0, 1, 3 or 4, never 2.
    return n >= current ? n + 1 : n;
}

bool OfferTipAtStart(int runTimes, bool showTipAtStartUp, bool firstActivation,
                     const std::function<bool()> &audioFolderCheck)
{
    if (!firstActivation)
        return false;
    // The check runs only when runTimes is 4 or less, because || stops early. It runs before
    // showTipAtStartUp is looked at. A null check counts as failed. For example, runTimes 5 skips
    // the check, and the tip depends only on showTipAtStartUp.
    const bool passed = runTimes > 4 || (audioFolderCheck && audioFolderCheck());
    return passed && showTipAtStartUp;
}

// A value of 2 means two earlier starts, so this is the third start and the order is random.
bool TipsInRandomOrder(int runTimesBeforeThisStart) { return runTimesBeforeThisStart > 1; }

void ShowTipDialog(TTipOfToday &dialog, bool &showTipAtStartUp, bool atStart)
{
    // Opened from elsewhere (atStart false), the dialog always shows. Either way, the flag
    // afterwards follows the box.
    if (atStart && !showTipAtStartUp)
        return;
    showTipAtStartUp = dialog.execute();
}

} // namespace lex
