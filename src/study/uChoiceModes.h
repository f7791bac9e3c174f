#pragma once
// Practice modes answered by choosing one of four options, with the keys 1
// to 4 or a click: Choose the meaning (the word is shown and said, its
// meaning is chosen) and Listen and choose (the word is only said, and
// chosen among words that look or sound like it). A wrong choice shows the
// right one until the learner goes on.

#include "study/uPracticeMode.h"
#include "study/uQuestionPool.h"

#include <functional>
#include <random>

namespace lex {

class TDataSet;

class TChoiceMode : public TPracticeMode {
public:
    TChoiceMode();
    void wordShown(const TStudySession &session) override;

    // The word asked (its key is empty when there is none) and the options.
    const TPoolWord &asked() const { return m_asked; }
    const TChoice &choice() const { return m_choice; }
    // There is a question to answer (a word, and enough options).
    bool asking() const { return m_choice.ok(); }

    enum class Answered {
        Nothing, // no question, or no such option
        Right,   // rated; on to the next word
        Wrong,   // rated; the right option shows, and the next answer goes on
        GoOn,    // after a wrong answer: on to the next word, unrated
    };
    // The option (from 0) chosen for the question on show.
    Answered answer(TStudySession &session, int option);
    // After a wrong answer: the option chosen (else -1).
    int wrongChosen() const { return m_wrongChosen; }
    bool showingWrong() const { return m_wrongChosen >= 0; }

    // The same questions for the same seed (tests).
    void seed(quint32 seed) { m_random.seed(seed); }
    // The pool of the words the wrong options come from.
    TQuestionPool &pool() { return m_pool; }

protected:
    virtual TChoice makeChoice(const TPoolWord &word) = 0;
    void askAgain() override { m_wrongChosen = -1; }
    std::mt19937 &random() { return m_random; }

private:
    void readPool(const TStudySession &session);

    TQuestionPool m_pool;
    const TDataSet *m_poolSet = nullptr;
    int m_poolGeneration = -1;
    bool m_poolHasDatabase = false;
    TPoolWord m_asked;
    TChoice m_choice;
    int m_wrongChosen = -1;
    std::mt19937 m_random;
};

// The word is shown and said; its meaning is one of four: the local one,
// or the English one when local definitions are off.
class TChooseMeaningMode : public TChoiceMode {
public:
    explicit TChooseMeaningMode(std::function<bool()> localMeanings = {});
    QString name() const override;
    bool hidesWord() const override { return false; }
    bool hidesMeanings() const override { return true; }

protected:
    TChoice makeChoice(const TPoolWord &word) override;

private:
    std::function<bool()> m_local;
};

// The word is only said; it is one of four written words that look or
// sound alike.
class TListenChooseMode : public TChoiceMode {
public:
    QString name() const override;
    bool hidesWord() const override { return true; }
    bool hidesMeanings() const override { return true; }

protected:
    TChoice makeChoice(const TPoolWord &word) override;
};

} // namespace lex
