#include "app/uSpellingPage.h"

#include "study/uSpelling.h"
#include "widgets/uNamed.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lex {

TSpellingPage::TSpellingPage(TSpellingContext context, QWidget *tab)
    : QObject(tab), m_context(std::move(context)), Spelling_TS(tab)
{
}

void TSpellingPage::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    build();
    if (m_context.built)
        m_context.built({Spelling_TS});
}

void TSpellingPage::build()
{
    auto *page = new QVBoxLayout(Spelling_TS);
    page->setContentsMargins(12, 8, 12, 8);
    Definition_Lab = named(new QLabel(Spelling_TS), "Definition_Lab");
    Definition_Lab->setWordWrap(true);
    Definition_Lab->setTextFormat(Qt::PlainText);
    QFont big = Definition_Lab->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Definition_Lab->setFont(big);
    page->addWidget(Definition_Lab);

    auto *row = new QHBoxLayout;
    row->addWidget(named(new QLabel(QStringLiteral("Type the word you hear:"), Spelling_TS), "Answer_Lab"));
    Answer_Edt = named(new QLineEdit(Spelling_TS), "Answer_Edt");
    Answer_Edt->setFont(big);
    Answer_Edt->setToolTip(QStringLiteral("Enter checks the word; F10 says it again; Page Down skips it"));
    Answer_Edt->installEventFilter(this);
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
    connect(Check_Btn, &QPushButton::clicked, this, [this] { m_context.guarded([&] { Check_BtnClick(); }); });
    connect(SayAgain_Btn, &QPushButton::clicked, this, [this] { m_context.guarded([&] { SayAgain_BtnClick(); }); });
    showScore();
}

bool TSpellingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Answer_Edt && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_context.guarded([&] { Check_BtnClick(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TSpellingPage::wordShown(bool say)
{
    ensureBuilt();
    m_showingWrong = false;
    const QString word = m_context.word();
    Definition_Lab->setText(word.isEmpty() ? QStringLiteral("Choose a word set (F9) to practise its spelling.")
                                           : m_context.definition());
    Answer_Edt->clear();
    Answer_Edt->setEnabled(!word.isEmpty());
    if (Spelling_TS->isVisible())
        Answer_Edt->setFocus();
    if (say && !word.isEmpty())
        m_context.say();
}

void TSpellingPage::Check_BtnClick()
{
    ensureBuilt();
    const QString word = m_context.word();
    if (word.isEmpty())
        return;
    if (m_showingWrong) {
        if (!m_context.next())
            Result_Lab->setText(QStringLiteral("The end of the set."));
        return;
    }
    if (Answer_Edt->text().trimmed().isEmpty())
        return;
    const bool right = isRightSpelling(Answer_Edt->text(), word);
    ++m_answered;
    m_right += right ? 1 : 0;
    m_context.rate(right);
    showScore();
    if (right) {
        Result_Lab->setText(QStringLiteral("<span style=\"color:#008000\">Right: %1</span>").arg(word.toHtmlEscaped()));
        if (!m_context.next())
            Result_Lab->setText(Result_Lab->text() + QStringLiteral("<br>The end of the set."));
        return;
    }
    Result_Lab->setText(QStringLiteral("%1 &nbsp;→&nbsp; %2 &nbsp; <small>(Enter: next word)</small>")
                            .arg(Answer_Edt->text().trimmed().toHtmlEscaped(),
                                 markedWord(word, wrongLetters(Answer_Edt->text(), word))));
    m_showingWrong = true;
}

void TSpellingPage::SayAgain_BtnClick()
{
    if (!m_context.word().isEmpty())
        m_context.say();
    if (Answer_Edt)
        Answer_Edt->setFocus();
}

void TSpellingPage::showScore()
{
    Score_Lab->setText(m_answered ? QStringLiteral("Right: %1 of %2").arg(m_right).arg(m_answered) : QString());
}

} // namespace lex
