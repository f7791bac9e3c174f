/*
 * Implements the practice tab for the modes answered by picking one of four options, on top of
 * TPracticePage and a TChoiceMode that holds the question, the options and the score. The two
 * factories make the mode and pass it to the constructor, which keeps a typed reference to it.
 * ask, run when the tab is activated or a new word is shown, lets the mode set its question and
 * redraws the page, calling ensureBuilt first. Keys arrive through claimsKey and handleKey and
 * clicks through guarded lambdas. Both end in Option_BtnClick, which acts on what the mode
 * reports.
 */
#include "app/uChoicePage.h"

#include "app/uAnswerKeys.h"
#include "app/uPracticeAnswer.h"
#include "study/uChoiceModes.h"
#include "widgets/uNamed.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lex {

namespace {

// The digit of a key, 1 to 4, on the keyboard's row or the keypad, with
// Num Lock on or off (then the keypad's 1 to 4 arrive as End, Down, Page
// Down and Left); else 0.
int optionDigit(const QKeyEvent &key)
{
    // Ctrl, Alt or Meta rule a key out; only the keypad and Shift flags may be set.
    if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return 0;
    // Key_1 to Key_4 follow Key_0 in order, so the difference is the digit: Key_3 minus Key_0
    // gives 3.
    if (key.key() >= Qt::Key_1 && key.key() <= Qt::Key_4)
        return key.key() - Qt::Key_0;
    // The navigation keys count only from the keypad, so the real arrows and End keep their normal
    // use.
    if (!(key.modifiers() & Qt::KeypadModifier))
        return 0;
    switch (key.key()) {
    case Qt::Key_End:
        return 1;
    case Qt::Key_Down:
        return 2;
    case Qt::Key_PageDown:
        return 3;
    case Qt::Key_Left:
        return 4;
    default:
        return 0;
    }
}

bool isGoOnKey(const QKeyEvent &key)
{
    // Any modifier other than the keypad flag rules the key out, so Shift+Space does not go on.
    return !(key.modifiers() & ~Qt::KeypadModifier) &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
}

} // namespace

TChoicePage *TChoicePage::chooseMeaning(const TPracticeContext &context)
{
    return new TChoicePage(std::make_unique<TChooseMeaningMode>(context.localMeanings), context);
}

TChoicePage *TChoicePage::listenChoose(const TPracticeContext &context)
{
    return new TChoicePage(std::make_unique<TListenChooseMode>(), context);
}

// The base takes ownership of the mode. m_choice is that mode seen as a TChoiceMode; the
// static_cast is sound because both factories pass one.
TChoicePage::TChoicePage(std::unique_ptr<TChoiceMode> mode, const TPracticeContext &context)
    : TPracticePage(std::move(mode), context), m_choice(static_cast<TChoiceMode &>(practiceMode()))
{
}

// Control names carry the mode's name as a prefix, so the two choice tabs' widgets get distinct
// object names.
QString TChoicePage::control(const char *name) const { return mode().name() + QString::fromLatin1(name); }

void TChoicePage::build()
{
    QWidget *page = tab();
    // The page itself holds the focus while it asks, so that no text box
    // takes the digits.
    page->setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 8);
    auto *top = new QHBoxLayout;
    Prompt_Lab = named(new QLabel(page), control("Prompt_Lab"));
    Prompt_Lab->setWordWrap(true);
    top->addWidget(Prompt_Lab, 1);
    // NoFocus keeps the focus on the page, where the digit keys are read.
    SayAgain_Btn = named(new QPushButton(QStringLiteral("Say Again (F10)"), page), control("SayAgain_Btn"));
    SayAgain_Btn->setFocusPolicy(Qt::NoFocus);
    top->addWidget(SayAgain_Btn);
    column->addLayout(top);

    auto *grid = new QGridLayout;
    QFont big = page->font();
    // The options and the result are shown a quarter larger than the page font.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    for (int i = 0; i < 4; ++i) {
        auto *button = named(new QPushButton(page), mode().name() + QStringLiteral("Option%1_Btn").arg(i + 1));
        button->setFont(big);
        button->setMinimumHeight(36);
        // Keys answer; a button that took the focus would turn Space into a click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px"));
        // i is captured by value, so each button reports its own option.
        connect(button, &QPushButton::clicked, this, [this, i] { context().guarded([&] { Option_BtnClick(i); }); });
        // The options are laid out two by two: i / 2 gives the row and i % 2 the column, e.g. i =
        // 3 goes to row 1, column 1.
        grid->addWidget(button, i / 2, i % 2);
        m_options[size_t(i)] = button;
    }
    column->addLayout(grid);
    Result_Lab = named(new QLabel(page), control("Result_Lab"));
    Result_Lab->setTextFormat(Qt::RichText);
    Result_Lab->setWordWrap(true);
    Result_Lab->setFont(big);
    column->addWidget(Result_Lab);
    auto *bottom = new QHBoxLayout;
    Score_Lab = named(new QLabel(page), control("Score_Lab"));
    bottom->addWidget(Score_Lab);
    bottom->addStretch(1);
    Keys_Lab = named(new QLabel(page), control("Keys_Lab"));
    Keys_Lab->setEnabled(false); // a quiet reminder
    bottom->addWidget(Keys_Lab);
    column->addLayout(bottom);
    column->addStretch(1);
    connect(SayAgain_Btn, &QPushButton::clicked, this, [this] { context().guarded([&] { SayAgain_BtnClick(); }); });
    showTexts();
}

void TChoicePage::activated()
{
    ask();
    // The word is said only when a question is actually asked, not when there is no word or too
    // few options.
    if (m_choice.asking())
        context().say();
}

void TChoicePage::wordShown(TSaid said)
{
    ask();
    // The word is said here only when nothing has said it yet for this word, so it is not heard
    // twice.
    if (said == TSaid::No && m_choice.asking())
        context().say();
}

void TChoicePage::ask()
{
    ensureBuilt();
    m_choice.wordShown(session());
    Result_Lab->clear();
    showQuestion();
    // Only a visible tab takes the focus, so a hidden tab cannot take the keys from the one on
    // screen.
    if (tab()->isVisible())
        tab()->setFocus();
}

void TChoicePage::showQuestion()
{
    const TChoice &choice = m_choice.choice();
    // An empty key means there is no word to ask, and the prompt says so.
    const bool hasWord = !m_choice.asked().key.isEmpty();
    // The order matters: no word first, then too few options, then the listening mode, which must
    // not show the word.
    Prompt_Lab->setText(!hasWord                ? text("PracticeNoSet")
                        : !m_choice.asking()    ? text("ChoiceTooFew")
                        : mode().hidesWord()    ? text("ListenChoosePrompt")
                                                : text("ChooseMeaningPrompt").arg(m_choice.asked().word));
    for (int i = 0; i < 4; ++i) {
        QPushButton *button = m_options[size_t(i)];
        const bool shown = i < choice.options.size();
        // While nothing is asked, all four buttons stay in view but disabled, so the grid keeps
        // its shape.
        button->setVisible(shown || !m_choice.asking());
        button->setEnabled(shown && m_choice.asking());
        button->setText(shown ? QStringLiteral("%1   %2").arg(i + 1).arg(choice.options[i]) : QString::number(i + 1));
        // Clearing the answer property and the style removes the marks left by a previous wrong
        // answer.
        button->setProperty("answer", QString());
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px"));
    }
    showScore();
}

bool TChoicePage::claimsKey(const QKeyEvent &key, bool typing) const
{
    // F10 is claimed even while typing, since it types nothing.
    if (key.key() == Qt::Key_F10)
        return true;
    if (typing)
        return false;
    // optionDigit returns 0 for any other key, so a non-zero digit claims the key.
    if (optionDigit(key) || IsSayKey(key))
        return true;
    // Enter and Space are taken only while a wrong answer is on view; otherwise they stay with the
    // window.
    return m_choice.showingWrong() && isGoOnKey(key);
}

void TChoicePage::handleKey(const QKeyEvent &key)
{
    // The checks run in the same order as in claimsKey: a digit, then a go-on key. Any other
    // claimed key is a say key.
    if (const int digit = optionDigit(key)) {
        Option_BtnClick(digit - 1);
        return;
    }
    if (isGoOnKey(key)) {
        goOn();
        return;
    }
    SayAgain_BtnClick();
}

void TChoicePage::Option_BtnClick(int option)
{
    ensureBuilt();
    using Answered = TChoiceMode::Answered;
    // The record is taken before answering, so the result names the word just answered even if the
    // session moves on.
    const TWordRecord record = session().currentRecord();
    switch (m_choice.answer(session(), option)) {
    case Answered::Nothing:
        return;
    case Answered::GoOn:
        // A press while a wrong answer is shown goes on, so any digit also goes on.
        goOn();
        return;
    case Answered::Right:
        showScore();
        Result_Lab->setText(RightAnswerHtml(text("PracticeRight"), record, local()));
        // When next returns false, the end note is appended, escaped because the label shows rich
        // text.
        if (!context().next())
            Result_Lab->setText(Result_Lab->text() + QStringLiteral("<br>") + text("SpellingEnd").toHtmlEscaped());
        return;
    case Answered::Wrong: {
        showScore();
        const int right = m_choice.choice().right;
        // The right option gets a green border and bold type and the chosen one a strike-through.
        // The answer property marks the same two buttons for anything that reads the widgets.
        m_options[size_t(right)]->setStyleSheet(
            QStringLiteral("text-align: left; padding: 4px 10px; border: 2px solid #2e7d32; font-weight: bold"));
        m_options[size_t(option)]->setStyleSheet(
            QStringLiteral("text-align: left; padding: 4px 10px; text-decoration: line-through"));
        m_options[size_t(right)]->setProperty("answer", QStringLiteral("right"));
        m_options[size_t(option)]->setProperty("answer", QStringLiteral("wrong"));
        Result_Lab->setText(WrongAnswerHtml(text("PracticeWrong"), record, local(),
                                            text("ChoiceNext")));
        // The learner hears the word once more with its answer in view.
        if (mode().hidesWord())
            context().say();
        return;
    }
    }
}

void TChoicePage::goOn()
{
    // Going on applies only after a wrong answer; a right answer has already moved on in
    // Option_BtnClick.
    if (!m_choice.showingWrong())
        return;
    if (!context().next())
        Result_Lab->setText(text("SpellingEnd").toHtmlEscaped());
}

void TChoicePage::SayAgain_BtnClick()
{
    if (m_choice.asking())
        context().say();
}

void TChoicePage::answerTakenBack(bool askAgain)
{
    // When the answer is taken back, the same question is asked again with its marks cleared;
    // otherwise only the score changes.
    if (askAgain) {
        Result_Lab->clear();
        showQuestion();
    }
    showScore();
}

void TChoicePage::showTexts()
{
    if (!isBuilt())
        return;
    Keys_Lab->setText(text("ChoiceKeys"));
    showQuestion();
}

void TChoicePage::showScore()
{
    // The score stays blank until the first answer; after that, e.g. 3 right out of 4 fills the
    // placeholders with 3 and 4.
    Score_Lab->setText(m_choice.answeredCount()
                           ? text("SpellingScore").arg(m_choice.rightCount()).arg(m_choice.answeredCount())
                           : QString());
}

} // namespace lex
