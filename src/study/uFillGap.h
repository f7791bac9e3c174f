#pragma once
// Fill the gap: one of the word's example sentences is shown with the word
// taken out (in the form the sentence uses: "abandoned" for "abandon"),
// with the meaning as the hint, and the learner types the word. A word
// without a sentence that names it is asked by its meaning alone.

#include "study/uPracticeMode.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>

namespace lex {

class SqliteDb;
class TInflections;
struct TWordRecord;

// The gap a sentence shows in the word's place.
inline constexpr char kGap[] = "_____";

// A question of the mode: the sentence with its gap (empty: the word had
// none), the text taken out, and the hint.
struct TGapQuestion {
    QString word;
    QString sentence;
    QString blanked;
    QString hint;
};

// The sentences of ExampleItems (one a line; "＃" marks and blanks around
// trimmed) that name the word or one of its forms, each with its gap; the
// first one the random number picks.
TGapQuestion MakeGapQuestion(const TWordRecord &record, const QStringList &forms, bool local,
                             std::mt19937 &random);

class TFillGapMode : public TPracticeMode {
public:
    explicit TFillGapMode(std::function<bool()> localMeanings = {});
    ~TFillGapMode() override;

    QString name() const override;
    bool hidesWord() const override { return true; }
    bool keepsWordUnsaid() const override { return true; }
    void wordShown(const TStudySession &session) override;

    const TGapQuestion &question() const { return m_question; }

    enum class Checked { Nothing, Right, Wrong, GoOn };
    // Enter: the word, or the form the sentence took out, is right.
    Checked check(TStudySession &session, const QString &answer);
    // After a wrong answer: the right word with the letters the answer got
    // wrong marked.
    const QString &marked() const { return m_marked; }
    bool showingWrong() const { return m_showingWrong; }
    void seed(quint32 seed) { m_random.seed(seed); }

protected:
    void askAgain() override;

private:
    std::function<bool()> m_local;
    std::unique_ptr<TInflections> m_forms;
    SqliteDb *m_formsDb = nullptr;
    TGapQuestion m_question;
    QString m_marked;
    bool m_showingWrong = false;
    std::mt19937 m_random;
};

} // namespace lex
