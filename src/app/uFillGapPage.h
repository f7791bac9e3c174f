#pragma once
// The Fill the gap tab: an example sentence of the word on show with the
// word taken out, its meaning as the hint, and a box for the word. Enter
// checks; a wrong answer shows the word, its cut and meaning, and the next
// Enter goes on. F10 or 0 says the word.

#include "app/uPracticePage.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lex {

class TFillGapMode;

class TFillGapPage : public TPracticePage {
    Q_OBJECT
public:
    explicit TFillGapPage(const TPracticeContext &context);

    void wordShown(TSaid said) override;
    bool claimsKey(const QKeyEvent &key, bool typing) const override;
    void handleKey(const QKeyEvent &key) override;
    void showTexts() override;

    void FillGapCheck_BtnClick();
    void FillGapSay_BtnClick();
    TFillGapMode &fillGapMode() { return m_gap; }
    QLineEdit *answerBox() const { return FillGapAnswer_Edt; }
    QLabel *sentenceLabel() const { return FillGapSentence_Lab; }
    QLabel *resultLabel() const { return FillGapResult_Lab; }

protected:
    void build() override;
    void activated() override;
    void answerTakenBack(bool askAgain) override;

private:
    void ask();
    void openAnswerBox();
    void showQuestion();
    void showScore();

    TFillGapMode &m_gap;
    QLabel *FillGapSentence_Lab = nullptr;
    QLabel *FillGapHint_Lab = nullptr;
    QLineEdit *FillGapAnswer_Edt = nullptr;
    QPushButton *FillGapCheck_Btn = nullptr;
    QPushButton *FillGapSay_Btn = nullptr;
    QLabel *FillGapResult_Lab = nullptr;
    QLabel *FillGapScore_Lab = nullptr;
    QLabel *FillGapKeys_Lab = nullptr;
};

} // namespace lex
