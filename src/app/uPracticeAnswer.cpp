/*
 * Builds the rich text that shows an answered word, cut at its morphemes, with its meaning. The
 * right and wrong variants differ in the title's colour, and the wrong one adds a line on how to
 * go on.
 */
#include "app/uPracticeAnswer.h"

#include "app/uRichWord.h"

namespace lex {

QString AnswerCut(const TWordRecord &record)
{
    TMorphemeSlots morphemes;
    // Only as many morphemes as both the record and the fixed slots hold are copied; the remaining
    // slots stay empty.
    for (size_t i = 0; i < morphemes.size() && i < record.morphemes.size(); ++i)
        morphemes[i] = record.morphemes[i];
    const QStringList pieces = SplitWordIntoPieces(record.word.trimmed(), morphemes);
    // When the word yields no pieces, the whole trimmed word is shown.
    return pieces.isEmpty() ? record.word.trimmed() : pieces.join(QStringLiteral("·"));
}

QString AnswerMeaning(const TWordRecord &record, bool local)
{
    const QString native = record.nativeMeanings.simplified(), english = record.englishMeanings.simplified();
    // Each language falls back to the other when its meaning is blank once whitespace is
    // collapsed.
    return local ? (native.isEmpty() ? english : native) : (english.isEmpty() ? native : english);
}

namespace {

QString answerLine(const TWordRecord &record, bool local)
{
    const QString meaning = AnswerMeaning(record, local);
    // The cut and the meaning are escaped here, so the callers insert this line without escaping
    // it again.
    QString line = QStringLiteral("<b>%1</b>").arg(AnswerCut(record).toHtmlEscaped());
    if (!meaning.isEmpty())
        line += QStringLiteral(" &nbsp;—&nbsp; ") + meaning.toHtmlEscaped();
    return line;
}

} // namespace

QString RightAnswerHtml(const QString &title, const TWordRecord &record, bool local)
{
    // One multi-argument arg fills both places in a single pass, so a "%2" inside the title is not
    // replaced by the answer line.
    return QStringLiteral("<span style=\"color:#2e7d32\">%1</span> %2")
        .arg(title.toHtmlEscaped(), answerLine(record, local));
}

QString WrongAnswerHtml(const QString &title, const TWordRecord &record, bool local, const QString &next)
{
    return QStringLiteral("<span style=\"color:#c62828\">%1</span> %2<br><small>%3</small>")
        .arg(title.toHtmlEscaped(), answerLine(record, local), next.toHtmlEscaped());
}

} // namespace lex
