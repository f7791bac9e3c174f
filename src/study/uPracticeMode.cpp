/*
 * Counts each answer and passes it to the session to rate; an answer taken back is uncounted,
 * never below zero, and asked again while still shown.
 */
#include "study/uPracticeMode.h"

#include "study/uStudySession.h"

#include <algorithm>

namespace lex {

void TPracticeMode::answered(TStudySession &session, bool right)
{
    ++m_answered;
    m_right += right ? 1 : 0;
    session.rateAnswer(name(), right);
}

void TPracticeMode::answerTakenBack(bool right, bool onShow)
{
    m_answered = std::max(0, m_answered - 1);
    m_right = std::max(0, m_right - (right ? 1 : 0));
    if (onShow)
        askAgain();
}

} // namespace lex
