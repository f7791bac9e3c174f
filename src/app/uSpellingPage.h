#pragma once
// The Spelling tab: the current set's words are said and their definition
// shown, without the word; the learner types it. A right answer goes on to
// the next word, a wrong one shows the word with the wrong letters marked
// (Enter then goes on). Each answer rates the word's review.

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lex {

struct TSpellingContext {
    // The word on show and the definition to give for it (the local one
    // where there is one); empty: no word.
    std::function<QString()> word;
    std::function<QString()> definition;
    // Says the word on show.
    std::function<void()> say;
    // To the next word of the set; false at its end.
    std::function<bool()> next;
    // The answer rates the word's review.
    std::function<void(bool right)> rate;
    std::function<void(const std::function<void()> &)> guarded;
    std::function<void(const QList<QWidget *> &)> built;
};

class TSpellingPage : public QObject {
    Q_OBJECT
public:
    TSpellingPage(TSpellingContext context, QWidget *tab);

    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // A word is on show: the page asks for it (and says it when `say`).
    void wordShown(bool say);
    // Enter or the Check button: checks the answer, or after a wrong one
    // goes on to the next word.
    void Check_BtnClick();
    void SayAgain_BtnClick();
    int rightCount() const { return m_right; }
    int answeredCount() const { return m_answered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showScore();

    TSpellingContext m_context;
    QWidget *Spelling_TS;
    bool m_built = false;
    bool m_showingWrong = false; // a wrong answer and the word are shown; Enter goes on
    int m_right = 0;
    int m_answered = 0;
    QLabel *Definition_Lab = nullptr;
    QLineEdit *Answer_Edt = nullptr;
    QPushButton *Check_Btn = nullptr;
    QPushButton *SayAgain_Btn = nullptr;
    QLabel *Result_Lab = nullptr;
    QLabel *Score_Lab = nullptr;
};

} // namespace lex
