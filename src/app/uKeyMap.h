#pragma once
// The study window's keys: which learner action each key stands for, in
// one table, without a widget. The window asks it once per key (at the
// key's release) and triggers the action's QAction; the keys listed with
// each action are also what menus and tips show.
//
// A key's meaning depends on where the focus is: a text box keeps digits,
// a marked box also Page Up/Down, + and -, a list keeps the digits above
// the letters, and Home/End move through the set only from a check box.
// The keypad's digits with Num Lock off arrive as the keys printed under
// them (End, Down, Page Down, Insert): they still mark and say the word,
// and never jump.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

namespace lex {

enum class TStudyAction {
    Next,
    Prior,
    First,
    Last,
    MarkMastered,
    MarkGray,
    MarkNew,
    Say,
    Run,
    Stop,
    SelectWords,
    Help,
    CopyWord,
    ToggleCompact,
    ToggleMeanings,
    PlainWord,
    // Taken by the window on the key's press, before a text box sees it
    // (a text box being typed into keeps Ctrl+Z for its text).
    Back,
    Undo,
    Goto,
};

struct TActionInfo {
    TStudyAction action;
    const char *name; // the QAction's objectName
    const char *text; // what the learner reads
    QList<QKeySequence> keys;
    bool onPress; // a shortcut of the window, not a release of the study keys
};
const QList<TActionInfo> &studyActions();

// Where the key went.
struct TKeyFocus {
    bool typing = false;          // a text box being typed into: keeps digits
    bool keepsNavigation = false; // a box marked so: keeps Page Up/Down, + and -
    bool checkBox = false;        // Home and End move through the set from here
    bool list = false;            // a combo box: keeps the digits above the letters
};

struct TKeyUse {
    TStudyAction action;
    bool refocus; // the focus goes back to the study view first
};

// The action of a released key, if any.
std::optional<TKeyUse> actionForKey(int key, Qt::KeyboardModifiers modifiers, TKeyFocus focus);

} // namespace lex
