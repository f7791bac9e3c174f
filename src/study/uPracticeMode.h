#pragma once
// A practice mode: a way of asking the learner about the words of the set
// instead of showing them (Spelling: the word is said and typed back). A
// mode says what the word view shows while it is on, takes each word
// shown as its next question, and lets the answers rate the word's review
// through the session. No widgets here: the mode's page asks and shows.

#include <QString>

namespace lex {

class TStudySession;

class TPracticeMode {
public:
    virtual ~TPracticeMode() = default;

    // The mode's name, which its tab carries.
    virtual QString name() const = 0;
    // While the mode is on, the word view hides the word itself (it is the
    // answer), leaving what the question needs.
    virtual bool hidesWord() const = 0;
    // ... and the definition, when the meaning is what it asks.
    virtual bool hidesMeanings() const { return false; }
    // The word is not said as it is shown, whatever the sound switch says
    // (hearing it would give the answer away).
    virtual bool keepsWordUnsaid() const { return false; }
    // The word the session has on show (none when its set has none) is
    // the next question; what the last one left is forgotten.
    virtual void wordShown(const TStudySession &session) = 0;

    // The answers given in this mode, and the right ones among them.
    int answeredCount() const { return m_answered; }
    int rightCount() const { return m_right; }

    // An answer in this mode was taken back (the session's Undo): it no
    // longer counts, and when its word is still on show it is asked again.
    void answerTakenBack(bool right, bool onShow);

protected:
    // A right or wrong answer about the word on show: it is counted and
    // rates the review of the word's showing through the session (right
    // within kQuickAnswer is Easy, right is Good, wrong is Again).
    void answered(TStudySession &session, bool right);
    // The question on show is asked again, as if not yet answered.
    virtual void askAgain() {}

private:
    int m_answered = 0;
    int m_right = 0;
};

} // namespace lex
