// What each released key does, by where the focus is: the keypad with Num
// Lock on and off, the digits above the letters, text boxes and lists.

#include "app/uKeyMap.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace lex;

namespace {

using A = TStudyAction;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

TKeyFocus on(const char *where)
{
    TKeyFocus f;
    const QString w = QString::fromLatin1(where);
    f.typing = w.contains("typing");
    f.keepsNavigation = w.contains("keeps");
    f.checkBox = w.contains("check");
    f.list = w.contains("list");
    return f;
}

TEST(KeyMap, EachKeyMeansOneActionWhereItIsPressed)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *focus;
        std::optional<A> action;
        bool refocus;
    };
    const std::optional<A> none;
    const Case cases[] = {
        // The keypad, Num Lock on and off: marks and says, never jumps.
        {Qt::Key_1, kPad, "button", A::MarkMastered, true},
        {Qt::Key_End, kPad, "check", A::MarkMastered, true},
        {Qt::Key_2, kPad, "list", A::MarkGray, true},
        {Qt::Key_Down, kPad, "button", A::MarkGray, true},
        {Qt::Key_3, kPad, "button", A::MarkNew, true},
        {Qt::Key_PageDown, kPad, "button", A::MarkNew, true},
        {Qt::Key_0, kPad, "button", A::Say, true},
        {Qt::Key_Insert, kPad, "button", A::Say, true},
        {Qt::Key_Plus, kPad, "button", A::Next, true},
        {Qt::Key_Minus, kPad, "check", A::Prior, true},
        // A text box keeps the keypad's digits; one marked so, + and - too.
        {Qt::Key_1, kPad, "typing", none, false},
        {Qt::Key_Plus, kPad, "typing", A::Next, true},
        {Qt::Key_Plus, kPad, "typing keeps", none, false},
        {Qt::Key_PageUp, kNone, "typing keeps", none, false},
        {Qt::Key_PageUp, kNone, "typing", A::Prior, true},
        {Qt::Key_PageDown, kNone, "button", A::Next, true},
        {Qt::Key_1, kPad, "keeps", A::MarkMastered, true},
        // The digits above the letters: not in text boxes or lists, nor with Ctrl.
        {Qt::Key_1, kNone, "check", A::MarkMastered, true},
        {Qt::Key_3, kNone, "button", A::MarkNew, true},
        {Qt::Key_0, kNone, "button", A::Say, true},
        {Qt::Key_2, kNone, "list", none, false},
        {Qt::Key_2, kNone, "typing", none, false},
        {Qt::Key_2, Qt::ControlModifier, "button", none, false},
        {Qt::Key_4, kNone, "button", none, false},
        // Home and End move through the set only from a check box.
        {Qt::Key_Home, kNone, "check", A::First, false},
        {Qt::Key_End, kNone, "check", A::Last, false},
        {Qt::Key_End, kNone, "button", none, false},
        {Qt::Key_Home, kNone, "typing", none, false},
        // The function keys, anywhere.
        {Qt::Key_F10, kNone, "typing", A::Say, true},
        {Qt::Key_F5, kNone, "typing", A::Run, false},
        {Qt::Key_F6, kNone, "button", A::Stop, false},
        {Qt::Key_F9, kNone, "button", A::SelectWords, false},
        {Qt::Key_F1, kNone, "button", A::Help, false},
        {Qt::Key_F2, kNone, "button", A::CopyWord, false},
        {Qt::Key_F8, kNone, "button", A::ToggleCompact, false},
        {Qt::Key_F11, kNone, "button", A::ToggleMeanings, false},
        {Qt::Key_F12, kNone, "button", A::PlainWord, false},
        {Qt::Key_F3, kNone, "button", none, false},
    };
    for (const Case &c : cases) {
        const std::optional<TKeyUse> use = actionForKey(c.key, c.modifiers, on(c.focus));
        const QString what = QKeySequence(QKeyCombination(c.modifiers, Qt::Key(c.key))).toString() +
                             QStringLiteral(" on ") + QString::fromLatin1(c.focus);
        ASSERT_EQ(use.has_value(), c.action.has_value()) << what.toStdString();
        if (use) {
            EXPECT_EQ(use->action, *c.action) << what.toStdString();
            EXPECT_EQ(use->refocus, c.refocus) << what.toStdString();
        }
    }
}

TEST(KeyMap, EveryActionHasItsOwnNameAndKeys)
{
    QSet<QString> names;
    QSet<int> actions;
    for (const TActionInfo &info : studyActions()) {
        EXPECT_FALSE(info.keys.isEmpty()) << info.name;
        EXPECT_TRUE(QString::fromLatin1(info.name).endsWith("_Act")) << info.name;
        names.insert(QString::fromLatin1(info.name));
        actions.insert(int(info.action));
    }
    EXPECT_EQ(names.size(), studyActions().size());
    EXPECT_EQ(actions.size(), int(A::Goto) + 1) << "every learner action is in the table once";
}

} // namespace
