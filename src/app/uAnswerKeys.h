#pragma once
// The keys the practice pages share: those that say the word again, the
// letters that belong in a typed answer wherever they are typed, and the
// answer box's own Enter and Ctrl+Z.

#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace lex {

// F10; 0 on the row above the letters or on the keypad (which sends Insert
// with Num Lock off).
bool IsSayKey(const QKeyEvent &key);

// A letter, typed outside the answer box while the box takes answers.
bool IsAnswerLetter(const QKeyEvent &key, const QLineEdit *box);
// Puts such a letter into the box (with the focus); false for another key.
bool TakeAnswerLetter(const QKeyEvent &key, QLineEdit *box);

// Watches an answer box: Enter runs `enter`. Ctrl+Z undoes the typing while
// there is some; with nothing typed, or once the answer is judged
// (`judged`), it is the window's and takes the last answer back.
class TAnswerBoxKeys : public QObject {
public:
    TAnswerBoxKeys(QLineEdit *box, std::function<void()> enter, std::function<bool()> judged);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    std::function<void()> m_enter;
    std::function<bool()> m_judged;
};

} // namespace lex
