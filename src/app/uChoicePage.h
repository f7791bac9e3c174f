#pragma once
// The tabs of the modes answered by a choice of four (Choose the meaning,
// Listen and choose): the question, four buttons numbered 1 to 4, and what
// the last answer gave. While the tab is current the digits 1 to 4 (on the
// keypad too) answer; after a wrong answer the right option stays marked
// until a digit, Enter or Space goes on. F10 or 0 says the word again.

#include "app/uPracticePage.h"

#include <array>

class QLabel;
class QPushButton;

namespace lex {

class TChoiceMode;

class TChoicePage : public TPracticePage {
    Q_OBJECT
public:
    // Choose the meaning: the word is shown and said.
    static TChoicePage *chooseMeaning(const TPracticeContext &context);
    // Listen and choose: the word is only said.
    static TChoicePage *listenChoose(const TPracticeContext &context);

    void wordShown(TSaid said) override;
    bool claimsKey(const QKeyEvent &key, bool typing) const override;
    void handleKey(const QKeyEvent &key) override;
    void showTexts() override;

    // A click on option i (from 0), or its digit.
    void Option_BtnClick(int option);
    void SayAgain_BtnClick();
    TChoiceMode &choiceMode() { return m_choice; }
    QPushButton *optionButton(int option) const { return m_options.at(size_t(option)); }
    QLabel *resultLabel() const { return Result_Lab; }

protected:
    TChoicePage(std::unique_ptr<TChoiceMode> mode, const TPracticeContext &context);
    void build() override;
    void activated() override;
    void answerTakenBack(bool askAgain) override;

private:
    void ask();
    void showQuestion();
    void showScore();
    void goOn();
    QString control(const char *name) const;

    TChoiceMode &m_choice;
    QLabel *Prompt_Lab = nullptr;
    std::array<QPushButton *, 4> m_options{};
    QPushButton *SayAgain_Btn = nullptr;
    QLabel *Result_Lab = nullptr;
    QLabel *Score_Lab = nullptr;
    QLabel *Keys_Lab = nullptr;
};

} // namespace lex
