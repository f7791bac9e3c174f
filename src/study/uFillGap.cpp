/*
 * Builds and checks fill-the-gap questions. wordShown reads the current record and gets the word's
 * forms from a TInflections kept per database, or regular forms when that fails. MakeGapQuestion
 * then picks one example sentence with the word blanked. check accepts the base word or the
 * blanked form, rates through answered, and on a miss keeps the marked spelling until the next
 * check moves on.
 */
#include "study/uFillGap.h"

#include "study/uInflection.h"
#include "study/uSpelling.h"
#include "study/uStudySession.h"
#include "study/uWordRecord.h"

namespace lex {

TGapQuestion MakeGapQuestion(const TWordRecord &record, const QStringList &forms, bool local, std::mt19937 &random)
{
    TGapQuestion q;
    q.word = record.word.trimmed();
    const QString native = record.nativeMeanings.trimmed(), english = record.englishMeanings.trimmed();
    // The native meaning is preferred when local is true and the English one otherwise, each
    // falling back to the other when empty; an empty word returns with only this hint.
    q.hint = local ? (native.isEmpty() ? english : native) : (english.isEmpty() ? native : english);
    if (q.word.isEmpty())
        return q;
    struct Gapped {
        QString sentence, blanked;
    };
    std::vector<Gapped> found;
    for (QString line : record.exampleItems.split(QLatin1Char('\n'))) {
        // Fullwidth ＃ marks are dropped and spaces collapsed before BlankOut; a line naming
        // neither the word nor a form gives an empty result and is skipped.
        line.remove(QChar(u'＃'));
        line = line.simplified();
        QString blanked;
        const QString gapped = BlankOut(line, q.word, forms, QString::fromLatin1(kGap), &blanked);
        if (!gapped.isEmpty())
            found.push_back({gapped, blanked});
    }
    if (!found.empty()) {
        // One sentence is drawn uniformly; with none found, sentence and blanked stay empty and
        // the hint alone asks the word.
        const Gapped &pick = found[std::uniform_int_distribution<size_t>(0, found.size() - 1)(random)];
        q.sentence = pick.sentence;
        q.blanked = pick.blanked;
    }
    return q;
}

TFillGapMode::TFillGapMode(std::function<bool()> localMeanings)
    : m_local(std::move(localMeanings)), m_random(std::random_device{}())
{
}

TFillGapMode::~TFillGapMode() = default;

QString TFillGapMode::name() const { return QStringLiteral("FillGap"); }

void TFillGapMode::wordShown(const TStudySession &session)
{
    // Clears a wrong answer still showing from the previous word before the question is replaced.
    askAgain();
    m_question = {};
    if (!session.HasWords())
        return;
    const TWordRecord record = session.currentRecord();
    if (record.word.trimmed().isEmpty())
        return;
    QStringList forms;
    try {
        SqliteDb *db = &session.database();
        // The table is rebuilt only when the session's database changes; a throw from building it
        // or from formsOf falls back to RegularForms.
        if (!m_forms || m_formsDb != db) {
            m_forms = std::make_unique<TInflections>(*db);
            m_formsDb = db;
        }
        forms = m_forms->formsOf(record.word.trimmed());
    } catch (const std::exception &) {
        forms = RegularForms(record.word.trimmed()); // the table could not be read
    }
    m_question = MakeGapQuestion(record, forms, !m_local || m_local(), m_random);
}

void TFillGapMode::askAgain()
{
    m_showingWrong = false;
    m_marked.clear();
}

TFillGapMode::Checked TFillGapMode::check(TStudySession &session, const QString &answer)
{
    if (m_question.word.isEmpty())
        return Checked::Nothing;
    // After a wrong answer the next check only moves on, unrated; an empty answer is ignored
    // without rating.
    if (m_showingWrong)
        return Checked::GoOn;
    if (answer.trimmed().isEmpty())
        return Checked::Nothing;
    // The marking follows the form the sentence took out when there is one, while either that form
    // or the base word counts as right.
    const QString expected = m_question.blanked.isEmpty() ? m_question.word : m_question.blanked;
    const bool right = isRightSpelling(answer, m_question.word) ||
                       (!m_question.blanked.isEmpty() && isRightSpelling(answer, m_question.blanked));
    answered(session, right);
    if (right)
        return Checked::Right;
    m_marked = markedWord(expected, wrongLetters(answer, expected));
    m_showingWrong = true;
    return Checked::Wrong;
}

} // namespace lex
