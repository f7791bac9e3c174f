/*
 * Runs the fill-the-gap practice tab on top of TPracticePage, which owns the TFillGapMode that
 * m_gap refers to. Each time the tab opens or another word is shown, ask clears the result,
 * empties the answer box and shows the mode's question for the session's current word. Enter in
 * the box or the Check button passes the typed text to the mode, and its verdict picks what
 * happens next. That is nothing, a move to the next word, or a right or wrong result with the word
 * said aloud. Keys the page claims outside the box are typed into it or act as Check or Say.
 */
#include "app/uFillGapPage.h"

#include "app/uAnswerKeys.h"
#include "app/uPracticeAnswer.h"
#include "study/uFillGap.h"
#include "widgets/uNamed.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lex {

TFillGapPage::TFillGapPage(const TPracticeContext &context)
    : TPracticePage(std::make_unique<TFillGapMode>(context.localMeanings), context),
      m_gap(static_cast<TFillGapMode &>(practiceMode()))
{
}

void TFillGapPage::build()
{
    QWidget *page = tab();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 8);
    QFont big = page->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    FillGapSentence_Lab = named(new QLabel(page), "FillGapSentence_Lab");
    FillGapSentence_Lab->setWordWrap(true);
    FillGapSentence_Lab->setTextFormat(Qt::PlainText);
    FillGapSentence_Lab->setFont(big);
    // Plain text with no interaction, so the sentence shows literally and can't be selected.
    FillGapSentence_Lab->setTextInteractionFlags(Qt::NoTextInteraction);
    column->addWidget(FillGapSentence_Lab);
    FillGapHint_Lab = named(new QLabel(page), "FillGapHint_Lab");
    FillGapHint_Lab->setWordWrap(true);
    FillGapHint_Lab->setTextFormat(Qt::PlainText);
    column->addWidget(FillGapHint_Lab);

    auto *row = new QHBoxLayout;
    row->addWidget(named(new QLabel(QStringLiteral("The missing word:"), page), "FillGapAnswer_Lab"));
    FillGapAnswer_Edt = named(new QLineEdit(page), "FillGapAnswer_Edt");
    FillGapAnswer_Edt->setAccessibleName(QStringLiteral("The missing word"));
    FillGapAnswer_Edt->setFont(big);
    // Enter in the box checks the answer through guarded, and the second callback tells the key
    // handler whether a wrong answer is on show.
    new TAnswerBoxKeys(FillGapAnswer_Edt, [this] { context().guarded([&] { FillGapCheck_BtnClick(); }); },
                       [this] { return m_gap.showingWrong(); });
    row->addWidget(FillGapAnswer_Edt, 1);
    FillGapCheck_Btn = named(new QPushButton(QStringLiteral("Check"), page), "FillGapCheck_Btn");
    FillGapSay_Btn = named(new QPushButton(QStringLiteral("Say It (F10)"), page), "FillGapSay_Btn");
    row->addWidget(FillGapCheck_Btn);
    row->addWidget(FillGapSay_Btn);
    column->addLayout(row);

    FillGapResult_Lab = named(new QLabel(page), "FillGapResult_Lab");
    // Rich text is needed because the results combine escaped user text with the HTML from
    // RightAnswerHtml and WrongAnswerHtml.
    FillGapResult_Lab->setTextFormat(Qt::RichText);
    FillGapResult_Lab->setWordWrap(true);
    FillGapResult_Lab->setFont(big);
    column->addWidget(FillGapResult_Lab);
    auto *bottom = new QHBoxLayout;
    FillGapScore_Lab = named(new QLabel(page), "FillGapScore_Lab");
    bottom->addWidget(FillGapScore_Lab);
    bottom->addStretch(1);
    FillGapKeys_Lab = named(new QLabel(page), "FillGapKeys_Lab");
    FillGapKeys_Lab->setEnabled(false);
    bottom->addWidget(FillGapKeys_Lab);
    column->addLayout(bottom);
    column->addStretch(1);
    connect(FillGapCheck_Btn, &QPushButton::clicked, this, [this] { context().guarded([&] { FillGapCheck_BtnClick(); }); });
    connect(FillGapSay_Btn, &QPushButton::clicked, this, [this] { context().guarded([&] { FillGapSay_BtnClick(); }); });
    showTexts();
}

void TFillGapPage::activated() { ask(); }

void TFillGapPage::wordShown(TSaid) { ask(); }

void TFillGapPage::ask()
{
    ensureBuilt();
    // The mode is told first, so the question shown next belongs to the session's current word.
    m_gap.wordShown(session());
    FillGapResult_Lab->clear();
    openAnswerBox();
    showQuestion();
    // Focus is taken only when the tab is on screen, so asking from a hidden tab leaves focus
    // where it is.
    if (tab()->isVisible())
        FillGapAnswer_Edt->setFocus();
}

void TFillGapPage::openAnswerBox()
{
    // Emptied without an undo step of its own.
    FillGapAnswer_Edt->setText(QString());
}

void TFillGapPage::showQuestion()
{
    const TGapQuestion &q = m_gap.question();
    // An empty word means there is nothing to practise. An empty sentence means the word has no
    // example, so a notice and the bare hint are shown.
    if (q.word.isEmpty()) {
        FillGapSentence_Lab->setText(text("PracticeNoSet"));
        FillGapHint_Lab->clear();
    } else if (q.sentence.isEmpty()) {
        FillGapSentence_Lab->setText(text("FillGapNoSentence"));
        FillGapHint_Lab->setText(q.hint);
    } else {
        FillGapSentence_Lab->setText(q.sentence);
        FillGapHint_Lab->setText(text("FillGapHint").arg(q.hint));
    }
    // The box is disabled while there is no word to guess.
    FillGapAnswer_Edt->setEnabled(!q.word.isEmpty());
    showScore();
}

bool TFillGapPage::claimsKey(const QKeyEvent &key, bool typing) const
{
    // F10 is claimed even while typing, so it says the word from anywhere.
    if (key.key() == Qt::Key_F10)
        return true;
    if (typing)
        return false;
    // Enter outside the box goes on after a wrong answer; in it, the box sees to it.
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Outside the box, Enter is claimed only with no modifier besides Shift or keypad, and only
    // while a wrong answer is on show. At other times Enter stays with the focused widget.
    return IsSayKey(key) || IsAnswerLetter(key, FillGapAnswer_Edt) ||
           (enter && !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && m_gap.showingWrong());
}

void TFillGapPage::handleKey(const QKeyEvent &key)
{
    // A claimed letter goes into the box. Any other claimed key that isn't Enter is F10 or a say
    // key, so it says the word.
    if (TakeAnswerLetter(key, FillGapAnswer_Edt))
        return;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        FillGapCheck_BtnClick();
    else
        FillGapSay_BtnClick();
}

void TFillGapPage::FillGapCheck_BtnClick()
{
    ensureBuilt();
    using Checked = TFillGapMode::Checked;
    // The record and answer are read before check and next can move on, so the result describes
    // the word just answered.
    const TWordRecord record = session().currentRecord();
    const QString answer = FillGapAnswer_Edt->text().trimmed();
    switch (m_gap.check(session(), FillGapAnswer_Edt->text())) {
    case Checked::Nothing:
        return;
    case Checked::GoOn:
        // GoOn follows a wrong answer; when there is no next word, the end notice shows instead.
        if (!context().next())
            FillGapResult_Lab->setText(text("SpellingEnd").toHtmlEscaped());
        return;
    case Checked::Right:
        showScore();
        context().say();
        FillGapResult_Lab->setText(RightAnswerHtml(text("PracticeRight"), record, local()));
        // next runs after the result is set, so at the end of the set the end notice is added
        // below the right answer instead of replacing it.
        if (!context().next())
            FillGapResult_Lab->setText(FillGapResult_Lab->text() + QStringLiteral("<br>") +
                                       text("SpellingEnd").toHtmlEscaped());
        return;
    case Checked::Wrong:
        showScore();
        context().say();
        // The learner's answer is escaped before it goes into rich text, and marked() is inserted
        // as the mode returns it.
        FillGapResult_Lab->setText(QStringLiteral("%1 &nbsp;→&nbsp; %2<br>").arg(answer.toHtmlEscaped(), m_gap.marked()) +
                                   WrongAnswerHtml(text("PracticeWrong"), record, local(), text("SpellingNext")));
        return;
    }
}

void TFillGapPage::FillGapSay_BtnClick()
{
    // The learner asks for the word: a hint that gives it away.
    if (!m_gap.question().word.isEmpty())
        context().say();
    // The box is null before build, and in that case the word is still said.
    if (FillGapAnswer_Edt)
        FillGapAnswer_Edt->setFocus();
}

void TFillGapPage::answerTakenBack(bool askAgain)
{
    // askAgain reopens the box for the same word; otherwise only the score is redrawn.
    if (askAgain) {
        FillGapResult_Lab->clear();
        openAnswerBox();
        FillGapAnswer_Edt->setEnabled(!m_gap.question().word.isEmpty());
    }
    showScore();
}

void TFillGapPage::showTexts()
{
    // build calls this as its last step, so an earlier call can return without loss.
    if (!isBuilt())
        return;
    FillGapKeys_Lab->setText(text("FillGapKeys"));
    showQuestion();
}

void TFillGapPage::showScore()
{
    // The score shows only after the first answer. For example, 3 right out of 5 fills
    // SpellingScore with 3 and then 5.
    FillGapScore_Lab->setText(m_gap.answeredCount()
                                  ? text("SpellingScore").arg(m_gap.rightCount()).arg(m_gap.answeredCount())
                                  : QString());
}

} // namespace lex
