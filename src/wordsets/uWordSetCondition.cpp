/*
 * Translates between the word-set dialog's choices and the stored condition text. buildWordSet
 * appends clauses to a " 1 = 1 " seed in a fixed order: the list or pairs, the unit letter, the
 * modified flag, the four boxes and the level, with the order clause last. baseCondition and
 * orderClause later split the condition at that clause, and letterFilterCondition and wordSetQuery
 * rebuild queries from the two parts. restoreWordSet reads a stored condition back by searching
 * for the same clause texts that buildWordSet writes, so the two must change together.
 */
#include "wordsets/uWordSetCondition.h"

#include "data/uWordSql.h"
#include "wordsets/uWordListTables.h"

namespace lex {

std::array<WordSetChoice::Pair, kPairCount> WordSetChoice::defaultPairs()
{
    // Only the captions are copied, so every tick starts cleared and every pair starts visible.
    std::array<Pair, kPairCount> pairs;
    for (int n = 0; n < kPairCount; ++n)
        pairs[size_t(n)].caption = intersectionPairs()[size_t(n)].caption;
    return pairs;
}

QString wordListFolderPrefix() { return QStringLiteral(".\\WordList\\"); }

QString unitLetterClause(QChar letter)
{
    const QChar l = letter.toUpper();
    // Example: M gives " and Word>'M' and Word<'N' ". A lowercase letter is raised to uppercase
    // first.
    if (l == QLatin1Char('A'))
        return QStringLiteral(" and Word<'b' ");
    if (l == QLatin1Char('Z'))
        return QStringLiteral(" and Word>'YY' ");
    const QChar next(l.unicode() + 1);
    return QStringLiteral(" and Word>'") + l + QStringLiteral("'") + QStringLiteral(" and Word<'") +
           next + QStringLiteral("' ");
}

namespace {

void appendBox(QString &condition, const ConditionBox &box, const char *field)
{
    // A checked length box with ">=" and "5" adds " and Length>=5"; an unchecked box adds nothing.
    if (box.checked)
        condition += QStringLiteral(" and ") + QLatin1String(field) + box.op + box.value;
}

QString fileTitle(const QString &fileName)
{
    // Either slash ends the folder part. A name with neither gives -1, and so the whole name.
    const qsizetype cut = std::max(fileName.lastIndexOf(QLatin1Char('\\')),
                                   fileName.lastIndexOf(QLatin1Char('/')));
    return fileName.mid(cut + 1);
}

} // namespace

WordSetResult buildWordSet(const WordSetChoice &c)
{
    WordSetResult r;
    r.selectType = c.mode;
    QString condition = QStringLiteral(" 1 = 1 ");

    if (c.mode == kSelectFile) {
        const QString text = c.fileText;
        r.fileName = c.fileEntries.contains(text) ? wordListFolderPrefix() + text : text;
        r.title = fileTitle(r.fileName);
        r.gre = r.title.contains(QLatin1String("GRE"));
        return r;
    }

    // Selecting all drops every pair, but the unit, box, level and order clauses below still
    // apply.
    if (c.mode == kSelectIntersection && c.selectAll) {
        condition = QStringLiteral(" 1=1 ");
        r.title = QStringLiteral("All Words");
    } else if (c.mode == kSelectIntersection) {
        QString captions;
        for (int n = 0; n < kPairCount; ++n) {
            const auto &p = c.pairs[size_t(n)];
            // A pair in a hidden group box is skipped even when ticked.
            if (!p.checked || !p.visible)
                continue;
            captions += p.caption + QStringLiteral(", ");
            condition += QStringLiteral(" and ") + intersectionPairs()[size_t(n)].field +
                         (p.exclude ? QStringLiteral("=False") : QStringLiteral("=True")) +
                         QLatin1Char(' ');
            r.gre = r.gre || intersectionPairs()[size_t(n)].gre;
        }
        // The captions are searched too, because the learner's list names may contain GRE.
        r.gre = r.gre || captions.contains(QLatin1String("GRE"));
        // Drops the trailing ", ": ticked CET_4 and TOEFL give the title "(CET_4, TOEFL)", and no
        // ticked pair gives "()".
        captions.chop(captions.endsWith(QLatin1String(", ")) ? 2 : 0);
        r.title = QLatin1Char('(') + captions + QLatin1Char(')');
    } else if (c.listRow >= 0 && c.listRow < kDatabaseListCount) {
        condition += databaseListClause(c.listRow);
        r.gre = databaseLists()[size_t(c.listRow)].gre;
        r.title = c.listRowText;
        r.listRow = c.listRow;
    }

    if (c.unit)
        condition += unitLetterClause(c.unitLetter);
    if (c.modified)
        condition += QStringLiteral(" and IsChanged=True");
    appendBox(condition, c.length, "Length");
    appendBox(condition, c.showCount, "ShowCount");
    appendBox(condition, c.greTimes, "GREFrequency");
    appendBox(condition, c.frequency, "WordFrequencyLevel");
    // A level index with no test adds nothing, even when the level is ticked.
    if (c.level && !learnLevelTest(c.levelIndex).isEmpty())
        condition += QStringLiteral(" and ") + learnLevelTest(c.levelIndex);
    condition += orderClauseOf(c.order);

    r.hasCondition = true;
    r.condition = condition;
    return r;
}

PairTicks intersectionPairsOf(const QString &condition)
{
    PairTicks pairs{};
    for (int n = 0; n < kPairCount; ++n) {
        const QString &field = intersectionPairs()[size_t(n)].field;
        // Include is stored as =True and Exclude as =False, so the tick is the inverse of the
        // stored truth value.
        if (condition.contains(field + QStringLiteral("=True")))
            pairs[size_t(n)] = false;
        else if (condition.contains(field + QStringLiteral("=False")))
            pairs[size_t(n)] = true;
    }
    return pairs;
}

RestoredWordSet restoreWordSet(const QString &condition, int selectType, const QString &fileName,
                               int listRow, const QStringList &fileEntries,
                               const QString &lastIntersection)
{
    RestoredWordSet r;
    // A list condition names its list's field too; only an intersection ticks pairs.
    r.intersection = selectType == kSelectIntersection ? condition : lastIntersection;
    r.pairs = intersectionPairsOf(r.intersection);
    if (condition.contains(QLatin1String(" and Word<'b' "))) {
        r.unitLetter = QLatin1Char('A');
    } else if (condition.contains(QLatin1String(" and Word>'YY' "))) {
        r.unitLetter = QLatin1Char('Z');
    } else {
        const qsizetype at = condition.indexOf(QLatin1String("Word>'"));
        // at + 6 is the character after "Word>'": in " and Word>'M' and Word<'N' " it is M.
        if (at >= 0 && at + 6 < condition.size()) {
            const QChar letter = condition.at(at + 6).toUpper();
            if (letter >= QLatin1Char('A') && letter <= QLatin1Char('Z'))
                r.unitLetter = letter;
        }
    }
    // A stored type outside 0 to 2 falls back to the database page.
    r.mode = selectType >= kSelectDatabase && selectType <= kSelectIntersection ? selectType
                                                                                : kSelectDatabase;
    r.listRow = listRow >= 0 && listRow < kDatabaseListCount ? listRow : -1;
    if (fileName.startsWith(wordListFolderPrefix()))
        r.fileText = fileName.mid(wordListFolderPrefix().size());
    else
        r.fileText = fileName;
    r.fileIsEntry = fileEntries.contains(r.fileText);
    return r;
}

bool listSetKeeps(const QString &listSet, int number)
{
    // The words due for review are offered whatever lists an edition has.
    return listSet.isEmpty() || number == kDueForReviewRow || listSet.contains(QStringLiteral(",%1,").arg(number));
}

namespace {

qsizetype orderAt(const QString &trimmed)
{
    // Searching a lowercased copy matches "ORDER BY" as well as "order by".
    return trimmed.toLower().indexOf(QLatin1String("order by"));
}

} // namespace

QString baseCondition(const QString &source)
{
    const QString t = source.trimmed();
    const qsizetype at = orderAt(t);
    return at >= 0 ? t.left(at) : t;
}

QString orderClause(const QString &source)
{
    const QString t = source.trimmed();
    const qsizetype at = orderAt(t);
    return at >= 0 ? t.mid(at) : QString();
}

QString letterFilterCondition(const QString &source, const QString &caption)
{
    QString condition = baseCondition(source);
    // Any case of "all" leaves the base condition unchanged. An empty base gets no " and " in
    // front of the filter.
    if (caption.toUpper() != QLatin1String("ALL")) {
        if (!condition.isEmpty())
            condition += QStringLiteral(" and ");
        condition += QStringLiteral(" Word like ") + QLatin1Char('\'') + caption.toLower() +
                     QStringLiteral("%'");
    }
    return condition + orderClause(source);
}

QString wordSetQuery(const QString &condition, bool greMark)
{
    QString text = wordSetSelectList(greMark);
    if (!condition.isEmpty())
        text += QStringLiteral(" and ") + condition;
    // Only the lowercase "order by" that orderClauseOf writes is looked for. Without it, the set
    // is ordered by word.
    if (!text.contains(QLatin1String("order by")))
        text += QStringLiteral(" order by Word ");
    return text;
}

} // namespace lex
