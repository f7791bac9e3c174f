/*
 * Runs the spelling drill: the page shows a definition, the learner types the word they hear, and
 * the spelling mode judges it. ask moves the mode to the session's word and resets the answer box.
 * Check_BtnClick shows the mode's verdict. Controls exist only after build, so handlers call
 * ensureBuilt or check isBuilt.
 */
#include "app/uSpellingPage.h"

#include "app/uAnswerKeys.h"
#include "app/uPracticeAnswer.h"
#include "study/uSpelling.h"
#include "widgets/uNamed.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lex {

// m_spelling refers to the mode the base class owns, cast back to the TSpellingMode the
// constructor passed in.
TSpellingPage::TSpellingPage(const TPracticeContext &context)
    : TPracticePage(std::make_unique<TSpellingMode>(), context),
      m_spelling(static_cast<TSpellingMode &>(practiceMode()))
{
}

void TSpellingPage::build()
{
    QWidget *Spelling_TS = tab();
    auto *page = new QVBoxLayout(Spelling_TS);
    page->setContentsMargins(12, 8, 12, 8);
    Definition_Lab = named(new QLabel(Spelling_TS), "Definition_Lab");
    Definition_Lab->setWordWrap(true);
    Definition_Lab->setTextFormat(Qt::PlainText);
    QFont big = Definition_Lab->font();
    // One font at 1.3 times the default size is shared by the definition, answer and result; for
    // example, 10 points becomes 13.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Definition_Lab->setFont(big);
    page->addWidget(Definition_Lab);

    auto *row = new QHBoxLayout;
    row->addWidget(named(new QLabel(QStringLiteral("Type the word you hear:"), Spelling_TS), "Answer_Lab"));
    Answer_Edt = named(new QLineEdit(Spelling_TS), "Answer_Edt");
    Answer_Edt->setAccessibleName(QStringLiteral("Your spelling"));
    Answer_Edt->setFont(big);
    Answer_Edt->setToolTip(QStringLiteral("Enter checks the word; F10 says it again; Page Down skips it"));
    // The answer box's key handling gets the check to run and a test for whether the mode is
    // showing a wrong answer.
    new TAnswerBoxKeys(Answer_Edt, [this] { context().guarded([&] { Check_BtnClick(); }); },
                       [this] { return m_spelling.showingWrong(); });
    row->addWidget(Answer_Edt, 1);
    Check_Btn = named(new QPushButton(QStringLiteral("Check"), Spelling_TS), "Check_Btn");
    SayAgain_Btn = named(new QPushButton(QStringLiteral("Say Again (F10)"), Spelling_TS), "SayAgain_Btn");
    row->addWidget(Check_Btn);
    row->addWidget(SayAgain_Btn);
    page->addLayout(row);

    Result_Lab = named(new QLabel(Spelling_TS), "Result_Lab");
    Result_Lab->setTextFormat(Qt::RichText);
    Result_Lab->setFont(big);
    page->addWidget(Result_Lab);
    Score_Lab = named(new QLabel(Spelling_TS), "Score_Lab");
    page->addWidget(Score_Lab);
    page->addStretch(1);
    connect(Check_Btn, &QPushButton::clicked, this, [this] { context().guarded([&] { Check_BtnClick(); }); });
    connect(SayAgain_Btn, &QPushButton::clicked, this, [this] { context().guarded([&] { SayAgain_BtnClick(); }); });
    showScore();
}

void TSpellingPage::activated()
{
    ask();
    if (!m_spelling.word().isEmpty())
        context().say();
}

void TSpellingPage::wordShown(TSaid said)
{
    ask();
    // The word is spoken here only when the caller has not already said it.
    if (said == TSaid::No && !m_spelling.word().isEmpty())
        context().say();
}

void TSpellingPage::ask()
{
    ensureBuilt();
    m_spelling.wordShown(session());
    Definition_Lab->setText(m_spelling.word().isEmpty()
                                ? text("SpellingNoSet")
                                : m_spelling.definition());
    Answer_Edt->setText(QString());
    Answer_Edt->setEnabled(!m_spelling.word().isEmpty());
    // Focus goes to the answer box only while the tab is visible, so a hidden page never pulls
    // focus from the shown one.
    if (tab()->isVisible())
        Answer_Edt->setFocus();
}

bool TSpellingPage::claimsKey(const QKeyEvent &key, bool typing) const
{
    // F10 always belongs to this page; say keys and answer letters are claimed only when typing is
    // false.
    if (key.key() == Qt::Key_F10)
        return true;
    return !typing && (IsSayKey(key) || IsAnswerLetter(key, Answer_Edt));
}

void TSpellingPage::handleKey(const QKeyEvent &key)
{
    // Keys that reach this page are F10, say keys or answer letters, so a key the box does not
    // take as a letter says the word again.
    if (!TakeAnswerLetter(key, Answer_Edt))
        SayAgain_BtnClick();
}

void TSpellingPage::Check_BtnClick()
{
    ensureBuilt();
    using Checked = TSpellingMode::Checked;
    const QString word = m_spelling.word();
    // The trimmed copy is only for display; the mode checks the text exactly as typed.
    const QString answer = Answer_Edt->text().trimmed();
    switch (m_spelling.check(session(), Answer_Edt->text())) {
    case Checked::Nothing:
        return;
    case Checked::GoOn:
        // When there is no next word, the end notice shows instead.
        if (!context().next())
            Result_Lab->setText(text("SpellingEnd"));
        return;
    case Checked::Right:
        showScore();
        Result_Lab->setText(QStringLiteral("<span style=\"color:#008000\">%1</span>")
                                .arg(text("SpellingRight").toHtmlEscaped().arg(word.toHtmlEscaped())));
        // The end notice is added under the praise rather than replacing it.
        if (!context().next())
            Result_Lab->setText(Result_Lab->text() + QStringLiteral("<br>") + text("SpellingEnd").toHtmlEscaped());
        return;
    case Checked::Wrong:
        showScore();
        // The letters that went wrong, then the word cut at its roots with its meaning.
        Result_Lab->setText(QStringLiteral("%1 &nbsp;→&nbsp; %2<br>").arg(answer.toHtmlEscaped(), m_spelling.marked()) +
                            WrongAnswerHtml(text("PracticeWrong"), session().currentRecord(), local(),
                                            text("SpellingNext")));
        return;
    }
}

void TSpellingPage::SayAgain_BtnClick()
{
    if (!m_spelling.word().isEmpty())
        context().say();
    if (Answer_Edt)
        Answer_Edt->setFocus();
}

// With askAgain the result and answer are cleared so the same word can be tried again; the score
// is redrawn either way.
void TSpellingPage::answerTakenBack(bool askAgain)
{
    if (askAgain) {
        Result_Lab->clear();
        Answer_Edt->setText(QString());
        Answer_Edt->setEnabled(!m_spelling.word().isEmpty());
    }
    showScore();
}

void TSpellingPage::showTexts()
{
    if (!isBuilt())
        return;
    showScore();
    if (m_spelling.word().isEmpty())
        Definition_Lab->setText(text("SpellingNoSet"));
    Result_Lab->clear();
}

int TSpellingPage::rightCount() const { return m_spelling.rightCount(); }

int TSpellingPage::answeredCount() const { return m_spelling.answeredCount(); }

void TSpellingPage::showScore()
{
    // The score line stays empty until the first answer; after that, 3 right of 4 answered fills
    // SpellingScore's two arguments in that order.
    Score_Lab->setText(m_spelling.answeredCount()
                           ? text("SpellingScore").arg(m_spelling.rightCount()).arg(m_spelling.answeredCount())
                           : QString());
}

} // namespace lex
