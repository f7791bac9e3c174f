/*
 * Spelling answers are checked here, and the word's letters they got wrong are found.
 * isRightSpelling compares trimmed text with case ignored. wrongLetters fills an edit-distance
 * table between the answer and the word, then walks back along one cheapest path to mark the
 * word's letters, and markedWord turns those marks into escaped rich text. TSpellingMode keeps the
 * word on show, its definition and whether a wrong answer is on show: wordShown and askAgain reset
 * it, and check rates each typed answer.
 */
#include "study/uSpelling.h"

#include "study/uStudySession.h"

#include <algorithm>
#include <vector>

namespace lex {

bool isRightSpelling(const QString &answer, const QString &word)
{
    // An empty word is never spelt right, not even by an empty answer.
    return !word.trimmed().isEmpty() && answer.trimmed().compare(word.trimmed(), Qt::CaseInsensitive) == 0;
}

QList<bool> wrongLetters(const QString &answer, const QString &word)
{
    const QString a = answer.trimmed().toLower();
    // Only the answer is trimmed: the marks index the word as given, the same text markedWord
    // walks.
    const QString w = word.toLower();
    const qsizetype n = a.size(), m = w.size();
    // cost[i][j]: changes turning a[0, i) into w[0, j).
    std::vector<std::vector<int>> cost(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = 0; i <= n; ++i)
        cost[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        cost[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int same = a[i - 1] == w[j - 1] ? 0 : 1;
            cost[size_t(i)][size_t(j)] = std::min({cost[size_t(i - 1)][size_t(j - 1)] + same,
                                                   cost[size_t(i - 1)][size_t(j)] + 1, cost[size_t(i)][size_t(j - 1)] + 1});
        }
    // One flag per letter of the word; letters the path never reaches stay unmarked.
    QList<bool> wrong(m, false);
    // Back from the end along one cheapest way; a letter too many is taken
    // as late in the answer as it can be.
    qsizetype i = n, j = m;
    while (i > 0 || j > 0) {
        const int here = cost[size_t(i)][size_t(j)];
        // Dropping an answer letter is tried first, so an extra letter is charged as late as it
        // can be: "catt" against "cat" gives cost[4][3] = 1 = cost[3][3] + 1, and the word's last
        // "t" is marked.
        if (i > 0 && here == cost[size_t(i - 1)][size_t(j)] + 1) {
            // An empty word has nothing to mark; with j at 0 the extra letter falls on the word's
            // first letter.
            if (m > 0)
                wrong[std::max<qsizetype>(j - 1, 0)] = true; // a letter too many after this one
            --i;
        } else if (i > 0 && j > 0 && here == cost[size_t(i - 1)][size_t(j - 1)] + (a[i - 1] == w[j - 1] ? 0 : 1)) {
            if (a[i - 1] != w[j - 1])
                wrong[j - 1] = true; // another letter in its place
            --i;
            --j;
        } else {
            // Reached only with j above 0: while j is 0 and i is not, the first test always holds.
            wrong[j - 1] = true; // missed
            --j;
        }
    }
    return wrong;
}

QString markedWord(const QString &word, const QList<bool> &wrong)
{
    QString html;
    for (qsizetype k = 0; k < word.size(); ++k) {
        // Each letter is escaped, so a "<" or "&" in the word shows as itself.
        const QString letter = QString(word[k]).toHtmlEscaped();
        html += k < wrong.size() && wrong[k]
                    ? QStringLiteral("<span style=\"color:#d00000; text-decoration:underline\">%1</span>").arg(letter)
                    : letter;
    }
    return html;
}

TRating ratingOfAnswer(bool right, qint64 sinceShown)
{
    if (!right)
        return TRating::Again;
    // For example, right after 4000 ms is Easy and after 6000 ms Good; a negative time is Good.
    return sinceShown >= 0 && sinceShown < kQuickAnswer ? TRating::Easy : TRating::Good;
}

QString TSpellingMode::name() const { return QStringLiteral("Spelling"); }

void TSpellingMode::wordShown(const TStudySession &session)
{
    m_showingWrong = false;
    m_marked.clear();
    // With no words the word stays empty, and check then does nothing.
    m_word = session.HasWords() ? session.CurrentWordText() : QString();
    m_definition.clear();
    if (m_word.isEmpty())
        return;
    const TWordRecord record = session.currentRecord();
    const QString local = record.nativeMeanings.trimmed();
    m_definition = local.isEmpty() ? record.englishMeanings.trimmed() : local;
}

void TSpellingMode::askAgain()
{
    m_showingWrong = false;
    m_marked.clear();
}

TSpellingMode::Checked TSpellingMode::check(TStudySession &session, const QString &answer)
{
    if (m_word.isEmpty())
        return Checked::Nothing;
    if (m_showingWrong)
        return Checked::GoOn;
    // A blank Enter neither rates nor marks.
    if (answer.trimmed().isEmpty())
        return Checked::Nothing;
    const bool right = isRightSpelling(answer, m_word);
    // The answer is rated, right or wrong, before any marks are made.
    answered(session, right);
    if (right)
        return Checked::Right;
    m_marked = markedWord(m_word, wrongLetters(answer, m_word));
    m_showingWrong = true;
    return Checked::Wrong;
}

} // namespace lex
