#include "study/uPracticeMode.h"

#include "study/uStudySession.h"

namespace lex {

void TPracticeMode::answered(TStudySession &session, bool right)
{
    ++m_answered;
    m_right += right ? 1 : 0;
    session.rateAnswer(right);
}

} // namespace lex
