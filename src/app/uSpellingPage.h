#pragma once
// The Spelling tab: the current set's words are said and their definition
// shown, without the word; the learner types it. A right answer goes on to
// the next word, a wrong one shows the word with the wrong letters marked
// (Enter then goes on). Each answer rates the word's review.

#include "app/uPracticePage.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lex {

class TSpellingMode;

class TSpellingPage : public TPracticePage {
    Q_OBJECT
public:
    explicit TSpellingPage(const TPracticeContext &context);

    // A word is on show: the page asks for it, and says it when the window
    // did not.
    void wordShown(TSaid said) override;
    // F10 and 0 (on the keypad too) say the word again; letters typed
    // elsewhere go into the answer box.
    bool claimsKey(const QKeyEvent &key, bool typing) const override;
    void handleKey(const QKeyEvent &key) override;
    void showTexts() override;

    // Enter or the Check button: checks the answer, or after a wrong one
    // goes on to the next word.
    void Check_BtnClick();
    void SayAgain_BtnClick();
    int rightCount() const;
    int answeredCount() const;

protected:
    void build() override;
    // The word on show is asked and said.
    void activated() override;
    void answerTakenBack(bool askAgain) override;

private:
    void ask();
    void showScore();

    TSpellingMode &m_spelling;
    QLabel *Definition_Lab = nullptr;
    QLineEdit *Answer_Edt = nullptr;
    QPushButton *Check_Btn = nullptr;
    QPushButton *SayAgain_Btn = nullptr;
    QLabel *Result_Lab = nullptr;
    QLabel *Score_Lab = nullptr;
};

} // namespace lex
