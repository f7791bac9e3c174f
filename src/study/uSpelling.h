#pragma once
// Checking a spelling: whether the answer is the word, and which letters of
// the word the answer got wrong (those to mark when the word is shown);
// and the Spelling practice mode built on it.

#include "study/uFsrs.h"
#include "study/uPracticeMode.h"

#include <QList>
#include <QString>

namespace lex {

// Right when the answer is the word, in any case, blanks around it aside.
bool isRightSpelling(const QString &answer, const QString &word);

// For each letter of the word, whether the answer missed it or wrote
// another letter in its place; where the answer has letters too many, the
// word's letter before them (or the first) is marked. Found by the fewest
// changes that turn the answer into the word, case ignored.
QList<bool> wrongLetters(const QString &answer, const QString &word);

// The word as rich text with the letters the answer got wrong marked.
QString markedWord(const QString &word, const QList<bool> &wrong);

// A spelling rates the word's review: right within kQuickAnswer is Easy,
// right is Good, wrong is Again.
inline constexpr qint64 kQuickAnswer = 6000; // milliseconds
TRating ratingOfAnswer(bool right, qint64 sinceShown);

// Spelling: the word is hidden and said, its definition given, and the
// learner types it. Each answer rates the word's review; a wrong one shows
// the word with its wrong letters marked, and the next Enter goes on.
class TSpellingMode : public TPracticeMode {
public:
    QString name() const override;
    bool hidesWord() const override { return true; }
    void wordShown(const TStudySession &session) override;

    // The word to spell (empty: none) and the definition given for it, the
    // local one where there is one.
    const QString &word() const { return m_word; }
    const QString &definition() const { return m_definition; }

    enum class Checked {
        Nothing, // no word, or no answer typed: nothing happens
        Right,   // rated; on to the next word
        Wrong,   // rated; marked() shows where, and Enter goes on
        GoOn,    // Enter after a wrong answer: on to the next word, unrated
    };
    // Enter: checks the answer to the word on show.
    Checked check(TStudySession &session, const QString &answer);
    // After a wrong answer: the word with the letters it got wrong marked.
    const QString &marked() const { return m_marked; }
    bool showingWrong() const { return m_showingWrong; }

protected:
    void askAgain() override;

private:
    QString m_word;
    QString m_definition;
    QString m_marked;
    bool m_showingWrong = false;
};

} // namespace lex
