/*
 * Free functions that classify key events for the practice pages, and an event filter that gives
 * an answer box its own Enter and Undo handling. IsSayKey and IsAnswerLetter only test a key;
 * TakeAnswerLetter moves a letter into the box. TAnswerBoxKeys is parented to the box it filters,
 * so it is deleted with it, and it calls its two callbacks on the events it handles.
 */
#include "app/uAnswerKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace lex {

bool IsSayKey(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_F10)
        return true;
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    // With Num Lock off the keypad's 0 arrives as Insert. Either key counts only when the keypad
    // modifier is set.
    if ((key.key() == Qt::Key_0 || key.key() == Qt::Key_Insert) && keypad)
        return true;
    // The top-row 0 counts with no modifier or with Shift only, so Ctrl+0 and Alt+0 stay free.
    return key.key() == Qt::Key_0 && !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool IsAnswerLetter(const QKeyEvent &key, const QLineEdit *box)
{
    // Shift is allowed so that capitals go in. A letter held with Ctrl or Alt is a shortcut, not
    // an answer. A null or disabled box takes nothing.
    return !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && key.text().size() == 1 &&
           key.text()[0].isLetter() && box && box->isEnabled();
}

bool TakeAnswerLetter(const QKeyEvent &key, QLineEdit *box)
{
    if (key.text().size() != 1 || !key.text()[0].isLetter())
        return false;
    // The focus is set first so that the following keys go straight to the box. insert puts the
    // letter at the cursor.
    box->setFocus();
    box->insert(key.text());
    return true;
}

TAnswerBoxKeys::TAnswerBoxKeys(QLineEdit *box, std::function<void()> enter, std::function<bool()> judged)
    : QObject(box), m_box(box), m_enter(std::move(enter)), m_judged(std::move(judged))
{
    box->installEventFilter(this);
}

bool TAnswerBoxKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Only the watched box is handled; events for other objects pass through unchanged.
    if (watched != m_box)
        return false;
    // Filtered out, the override is not taken, and the window's shortcut runs.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo) &&
        (m_judged() || m_box->text().isEmpty()))
        return true;
    // Either Enter key runs the callback and is swallowed, so the line edit never sees it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_enter();
            return true;
        }
    }
    return false;
}

} // namespace lex
