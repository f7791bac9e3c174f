/*
 * Builds the SQL text for browsing morphemes: the groups of prefixes, roots or suffixes, the words
 * built on a group, and the factors a group holds. It also looks up a morpheme's meaning. The
 * query builders only assemble strings; class items 0, 1 and 2 pick matching tests from two
 * parallel tables, and a caller's base condition is spliced in after an "and".
 * LookUpMorphemeMeaning instead runs cached statements with bound values: first the root groups
 * holding the spelling, then the word of the same spelling, and it combines the two into a short
 * meaning and a longer hint.
 */
#include "tools/uMorphemeQueries.h"

#include "data/uSqlite.h"
#include "data/uWordSql.h"

namespace lex {

namespace {

// Both tables are indexed alike by class item: 0 for prefix, 1 for root, 2 for suffix.
const char *const kClassTest[] = {" Class = 'P' ", " Class = 'R' ", " Class = 'S' "};
const char *const kWordTest[] = {" Factor=Prefix ", " Factor=Root ", " Factor=Suffix "};

} // namespace

QString morphemeGroupsQuery(int classItem, const QString &baseCondition)
{
    // An item outside 0 to 2 gives an empty query.
    if (classItem < 0 || classItem > 2)
        return QString();
    QString sql = QStringLiteral("Select distinct  G.GroupID,G.FactorString,G.Class,G.EnglishMeanings,"
                                 "G.NativeMeanings  from FactorGroup G,WordFactor F where F.GroupID=G.GroupID ") +
                  QStringLiteral(" and ") + QLatin1String(kClassTest[classItem]) +
                  QStringLiteral(" and   G.GroupID in (Select Distinct GroupID from WordFactor ,Words  where ");
    // A blank base condition adds nothing, so the inner select goes straight from "where" to the
    // factor test.
    if (!baseCondition.trimmed().isEmpty())
        sql += baseCondition + QStringLiteral(" and ");
    return sql + QLatin1String(kWordTest[classItem]) + QStringLiteral(" )");
}

QString morphemeFieldOfClass(const QString &classLetter)
{
    if (classLetter == QLatin1String("P"))
        return QStringLiteral("Prefix");
    if (classLetter == QLatin1String("R"))
        return QStringLiteral("Root");
    if (classLetter == QLatin1String("S"))
        return QStringLiteral("Suffix");
    // Any other letter is returned unchanged.
    return classLetter;
}

namespace {

QString ofRootGroup(qint64 groupId)
{
    // Rows whose RootGroupID is null or 0 match as well as those of the group; group 12 gives "
    // and coalesce(RootGroupID,0) in (0,12)".
    return QStringLiteral(" and coalesce(RootGroupID,0) in (0,%1)").arg(groupId);
}

} // namespace

QString morphemeWordsQuery(const QString &field, qint64 groupId, const QString &baseCondition, bool byRootGroup)
{
    QString sql = QStringLiteral("Select Word,WaveFileName,PhoneticSymbol, EnglishMeanings,NativeMeanings, "
                                 "Prefix,Prefix_,Root,Root_,Suffix,Suffix_ from Words where ") +
                  field + QStringLiteral(" in (Select Factor From WordFactor Where GroupID=") +
                  QString::number(groupId) + QStringLiteral(" )");
    // The root-group filter applies only when the field is Root.
    if (byRootGroup && field == QLatin1String("Root"))
        sql += ofRootGroup(groupId);
    if (!baseCondition.trimmed().isEmpty())
        sql += QStringLiteral(" and ") + baseCondition;
    return sql;
}

QString morphemeFactorsQuery(qint64 groupId)
{
    return QStringLiteral("Select * from WordFactor where GroupID=") + QString::number(groupId);
}

QString sameRootWordsQuery(const QString &root, qint64 rootGroup)
{
    QString sql = QStringLiteral("Select Word,NativeMeanings,EnglishMeanings from words where 1=1  and  Root='") +
                  quoteDoubled(root) + QLatin1Char('\'');
    // A group of 0 or less adds no group filter.
    if (rootGroup > 0)
        sql += ofRootGroup(rootGroup);
    return sql;
}

MorphemeMeaning LookUpMorphemeMeaning(SqliteDb &db, const QString &m, bool englishOnly, qint64 groupId)
{
    MorphemeMeaning out;
    if (m.isEmpty())
        return out;
    // Only root groups are consulted, for prefixes and suffixes too; the
    // named group alone where it holds the spelling.
    if (groupId > 0) {
        Statement &holds = db.cached(QStringLiteral("Select 1 from WordFactor where GroupID=?1 and Factor=?2"));
        holds.bind(1, groupId).bind(2, m);
        if (!holds.step())
            groupId = 0;
        // Each cached statement is reset after use, so the next call can bind and step it again.
        holds.reset();
    }
    Statement &groups = db.cached(QStringLiteral(
        "Select F.Factor,G.FactorString,G.EnglishMeanings,G.NativeMeanings  from WordFactor F, FactorGroup G "
        "where G.Class='R' and F.GroupID=G.GroupID and F.Factor=?1 and (?2=0 or G.GroupID=?2)"));
    groups.bind(1, m).bind(2, groupId);
    bool first = true;
    while (groups.step()) {
        const QString n = groups.columnText(3).trimmed();
        const QString e = groups.columnText(2).trimmed();
        const QString s = groups.columnText(1).trimmed();
        // Every group after the first starts a new hint line with CR and adds "; " to the short
        // meaning.
        if (!first) {
            out.hint += QLatin1Char('\r');
            out.shortMeaning += QStringLiteral("; ");
        }
        first = false;
        // Native meanings win unless englishOnly is set; a group with neither meaning adds only
        // its separators.
        if (!englishOnly && !n.isEmpty()) {
            out.hint += s + QStringLiteral(" = ") + e + QStringLiteral(" [ ") + n + QStringLiteral(" ]");
            out.shortMeaning += n;
        } else if (!e.isEmpty()) {
            out.hint += s + QStringLiteral(" = ") + e;
            out.shortMeaning += e;
        }
    }
    groups.reset();

    Statement &word = db.cached(QStringLiteral("Select Word,EnglishMeanings, NativeMeanings From Words where Word=?1"));
    word.bind(1, m);
    QString line;
    if (word.step()) {
        const QString e = word.columnText(1).trimmed();
        const QString n = word.columnText(2).trimmed();
        // With native meanings present and englishOnly off, "spect" yields "spect: " followed by
        // the native text; otherwise the English text is used.
        const QString meaning = englishOnly ? e : (!n.isEmpty() ? n : e);
        if (!meaning.isEmpty())
            line = m + QStringLiteral(": ") + meaning;
    }
    word.reset();

    // Group meanings come first; the word's own line stands in only when they are empty, and the
    // spelling itself when both are.
    if (out.shortMeaning.isEmpty())
        out.shortMeaning = line;
    if (out.shortMeaning.isEmpty())
        out.shortMeaning = m;
    if (!line.isEmpty())
        out.hint = out.hint.isEmpty() ? line : out.hint + QStringLiteral("\r\r") + line;
    return out;
}

} // namespace lex
