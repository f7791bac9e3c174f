/*
 * Turns a released key, and where the focus is, into one learner action, and keeps the one table
 * of actions with their object names, texts and keys. actionForKey tries its rules in a fixed
 * order: keypad digits first, then paging, Home and End from a check box, F10, the digits above
 * the letters, and last any other function key found in studyActions. Entries of the table marked
 * onPress are never returned here; the window takes those as shortcuts on the key's press. With
 * Num Lock off, keypadDigit folds End, Down, Page Down and Insert back into their digits.
 */
#include "app/uKeyMap.h"

namespace lex {

namespace {

// Keeps the keypad modifier in the sequence, so a menu can show the keypad key apart from the same
// key on the main keyboard.
QKeySequence keypad(Qt::Key key) { return QKeySequence(QKeyCombination(Qt::KeypadModifier, key)); }

// The keypad's digit of a key, with Num Lock on or off; -1 for any other.
int keypadDigit(int key)
{
    // The Num Lock off case arrives as the key printed under the digit; only 0 to 3 have an
    // action, so 4 to 9 give -1.
    switch (key) {
    case Qt::Key_0:
    case Qt::Key_Insert:
        return 0;
    case Qt::Key_1:
    case Qt::Key_End:
        return 1;
    case Qt::Key_2:
    case Qt::Key_Down:
        return 2;
    case Qt::Key_3:
    case Qt::Key_PageDown:
        return 3;
    default:
        return -1;
    }
}

// Digit 1 gives MarkMastered, 2 MarkGray and 3 MarkNew; 0, and any other value, gives Say. For
// example, Qt::Key_2 - Qt::Key_0 is 2, so the 2 above the letters marks the word Gray.
TStudyAction digitAction(int digit)
{
    switch (digit) {
    case 1:
        return TStudyAction::MarkMastered;
    case 2:
        return TStudyAction::MarkGray;
    case 3:
        return TStudyAction::MarkNew;
    default:
        return TStudyAction::Say;
    }
}

} // namespace

// Built once on the first call and returned by reference, so callers share the same list; the
// order of entries only matters for the function-key lookup, which takes the first match.
const QList<TActionInfo> &studyActions()
{
    using A = TStudyAction;
    static const QList<TActionInfo> actions = {
        {A::Next, "NextWord_Act", "Next Word", {keypad(Qt::Key_Plus), QKeySequence(Qt::Key_PageDown)}, false},
        {A::Prior, "PriorWord_Act", "Prior Word", {keypad(Qt::Key_Minus), QKeySequence(Qt::Key_PageUp)}, false},
        {A::First, "FirstWord_Act", "First Word", {QKeySequence(Qt::Key_Home)}, false},
        {A::Last, "LastWord_Act", "Last Word", {QKeySequence(Qt::Key_End)}, false},
        {A::MarkMastered, "MarkMastered_Act", "Mastered", {keypad(Qt::Key_1), QKeySequence(Qt::Key_1)}, false},
        {A::MarkGray, "MarkGray_Act", "Gray", {keypad(Qt::Key_2), QKeySequence(Qt::Key_2)}, false},
        {A::MarkNew, "MarkNew_Act", "New", {keypad(Qt::Key_3), QKeySequence(Qt::Key_3)}, false},
        {A::Say, "Say_Act", "Say the Word", {keypad(Qt::Key_0), QKeySequence(Qt::Key_0), QKeySequence(Qt::Key_F10)}, false},
        {A::Run, "Run_Act", "Run", {QKeySequence(Qt::Key_F5)}, false},
        {A::Stop, "Stop_Act", "Stop", {QKeySequence(Qt::Key_F6)}, false},
        {A::SelectWords, "SelectWords_Act", "Select Words", {QKeySequence(Qt::Key_F9)}, false},
        {A::Help, "Help_Act", "Help", {QKeySequence(Qt::Key_F1)}, false},
        {A::CopyWord, "CopyWord_Act", "Copy the Word", {QKeySequence(Qt::Key_F2)}, false},
        {A::ToggleCompact, "Compact_Act", "Compact Window", {QKeySequence(Qt::Key_F8)}, false},
        {A::ToggleMeanings, "Meanings_Act", "Show Definition", {QKeySequence(Qt::Key_F11)}, false},
        {A::PlainWord, "PlainWord_Act", "Plain Word", {QKeySequence(Qt::Key_F12)}, false},
        {A::Back, "Back_Act", "Back to the Word Set", {QKeySequence(QKeySequence::Back)}, true},
        {A::Undo, "Undo_Act", "Undo the Last Mark", {QKeySequence(QKeySequence::Undo)}, true},
        {A::Goto, "Goto_Act", "Go to a Word", {QKeySequence(Qt::CTRL | Qt::Key_G)}, true},
    };
    return actions;
}

std::optional<TKeyUse> actionForKey(int key, Qt::KeyboardModifiers modifiers, TKeyFocus focus)
{
    using A = TStudyAction;
    // Keypad keys carry Qt::KeypadModifier, which is how the keypad's + and - are told from typed
    // ones and how End and Page Down from the keypad reach the digit rule.
    const bool isKeypad = modifiers & Qt::KeypadModifier;
    const bool typing = focus.typing;
    const bool keepsNavigation = focus.keepsNavigation;

    // The keypad's digits study the word wherever the learner is not typing.
    if (const int digit = isKeypad ? keypadDigit(key) : -1; digit >= 0 && !typing)
        return TKeyUse{digitAction(digit), true};
    // A keypad Page Down that the digit rule above has passed over (because the learner was
    // typing) still moves through the set here, unless the focused box keeps navigation keys.
    if (key == Qt::Key_PageUp || (isKeypad && key == Qt::Key_Minus))
        return keepsNavigation ? std::nullopt : std::optional<TKeyUse>(TKeyUse{A::Prior, true});
    if (key == Qt::Key_PageDown || (isKeypad && key == Qt::Key_Plus))
        return keepsNavigation ? std::nullopt : std::optional<TKeyUse>(TKeyUse{A::Next, true});
    // Home and End move through the set only with a check box focused, and they leave the focus
    // there (refocus false).
    if ((key == Qt::Key_Home || key == Qt::Key_End) && !isKeypad && focus.checkBox)
        return TKeyUse{key == Qt::Key_Home ? A::First : A::Last, false};
    // F10 says the word whatever the focus, even in a text box; its table entry is never reached
    // by the lookup below.
    if (key == Qt::Key_F10)
        return TKeyUse{A::Say, true};
    // Without a keypad: 1, 2, 3 above the letters mark the word and 0 says
    // it, unless a text box or a list takes the digit.
    if (!isKeypad && key >= Qt::Key_0 && key <= Qt::Key_3 && !typing && !focus.list &&
        modifiers == Qt::NoModifier)
        return TKeyUse{digitAction(key - Qt::Key_0), true};
    // The function keys, as the table lists them, whatever the focus.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        for (const TActionInfo &info : studyActions())
            if (!info.onPress && info.keys.contains(QKeySequence(key)))
                return TKeyUse{info.action, false};
    // Function keys with no entry in the table, such as F3, F4 and F7, and all other keys are left
    // to the focused control.
    return std::nullopt;
}

} // namespace lex
