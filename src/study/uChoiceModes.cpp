/*
 * Runs the four-option question cycle shared by both choice modes. wordShown clears the last
 * question and makes sure the pool holds the session's current set and a database reader. It then
 * looks up the shown word and asks the subclass's makeChoice for options. answer rates the pick
 * through answered and, when wrong, holds the wrong option until the next answer goes on.
 */
#include "study/uChoiceModes.h"

#include "data/uDataSet.h"
#include "study/uStudySession.h"

namespace lex {

TChoiceMode::TChoiceMode() : m_random(std::random_device{}()) {}

void TChoiceMode::readPool(const TStudySession &session)
{
    const TDataSet *set = session.source();
    // The pool is reread only when the session's set is another object or its generation changed.
    if (set && (set != m_poolSet || set->generation() != m_poolGeneration)) {
        m_pool.readSet(*set);
        m_poolSet = set;
        m_poolGeneration = set->generation();
    }
    // The reader is installed once, with the database of the first session seen; an exception
    // while reading gives an empty list, leaving the set's words as the only source.
    if (!m_poolHasDatabase) {
        m_poolHasDatabase = true;
        SqliteDb *db = &session.database();
        m_pool.setDatabase([db] {
            try {
                return TQuestionPool::ReadDatabase(*db);
            } catch (const std::exception &) {
                return std::vector<TPoolWord>(); // the set's words only
            }
        });
    }
}

void TChoiceMode::wordShown(const TStudySession &session)
{
    m_wrongChosen = -1;
    m_choice = {};
    m_asked = {};
    const QString word = session.HasWords() ? session.CurrentWordText() : QString();
    // A blank or missing word leaves m_choice empty, so asking() is false and answer returns
    // Nothing.
    if (word.trimmed().isEmpty())
        return;
    readPool(session);
    m_asked = m_pool.find(word);
    m_choice = makeChoice(m_asked);
}

TChoiceMode::Answered TChoiceMode::answer(TStudySession &session, int option)
{
    if (!asking())
        return Answered::Nothing;
    // The answer after a wrong one only moves on, whatever option it names, and rates nothing.
    if (showingWrong())
        return Answered::GoOn;
    if (option < 0 || option >= m_choice.options.size())
        return Answered::Nothing;
    const bool right = option == m_choice.right;
    answered(session, right);
    if (right)
        return Answered::Right;
    m_wrongChosen = option;
    return Answered::Wrong;
}

TChooseMeaningMode::TChooseMeaningMode(std::function<bool()> localMeanings) : m_local(std::move(localMeanings)) {}

QString TChooseMeaningMode::name() const { return QStringLiteral("ChooseMeaning"); }

TChoice TChooseMeaningMode::makeChoice(const TPoolWord &word)
{
    // With no function given, local meanings are taken as on.
    return pool().chooseMeanings(word, !m_local || m_local(), random());
}

QString TListenChooseMode::name() const { return QStringLiteral("ListenChoose"); }

TChoice TListenChooseMode::makeChoice(const TPoolWord &word) { return pool().chooseLookAlikes(word, random()); }

} // namespace lex
