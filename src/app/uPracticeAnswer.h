#pragma once
// How a practice page shows the word it asked once it is answered: the
// word cut at its morphemes ("a·ban·don") and its meaning.

#include "study/uWordRecord.h"

#include <QString>

namespace lex {

// The word cut at its morphemes, the pieces joined by "·".
QString AnswerCut(const TWordRecord &record);
// The meaning given with it: the local one when wanted and there is one.
QString AnswerMeaning(const TWordRecord &record, bool local);
// "<title> <b>a·ban·don</b> — meaning" as rich text, the title in green.
QString RightAnswerHtml(const QString &title, const TWordRecord &record, bool local);
// The same for a wrong answer, the title in red, with a line saying how
// to go on (next).
QString WrongAnswerHtml(const QString &title, const TWordRecord &record, bool local, const QString &next);

} // namespace lex
