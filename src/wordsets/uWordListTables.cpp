/*
 * Holds the dialog's fixed tables as function-local statics, built on first call and returned by
 * reference, so every caller shares one copy. databaseLists and databaseListClause turn a database
 * list row into the condition fragment that selects its words. intersectionPairs gives the flag
 * field behind each pair checkbox. The learning-level and order tables map a combo index to its
 * clause and give an empty string for an index out of range.
 */
#include "wordsets/uWordListTables.h"

#include "data/uStudyLog.h"

namespace lex {

const std::array<DatabaseListRow, kDatabaseListCount> &databaseLists()
{
    // Built once by a lambda. The literal rows fill indices 0 to 14, and the loops then fill the
    // user lists, the frequency bands and the review row, so all 30 slots are set (15 + 4 + 10 +
    // 1).
    static const std::array<DatabaseListRow, kDatabaseListCount> rows = [] {
        std::array<DatabaseListRow, kDatabaseListCount> r{{
            {0, QStringLiteral("NCE-1 Word List"), QStringLiteral("IsInNCE_1"), false},
            {1, QStringLiteral("NCE-2 Word List"), QStringLiteral("IsInNCE_2"), false},
            {2, QStringLiteral("NCE-3 Word List"), QStringLiteral("IsInNCE_3"), false},
            {3, QStringLiteral("NCE-4 Word List"), QStringLiteral("IsInNCE_4"), false},
            {4, QStringLiteral("CET-4 Word List"), QStringLiteral("IsInCET_4"), false},
            {5, QStringLiteral("CET-6 Word List"), QStringLiteral("IsInCET_6"), false},
            {6, QStringLiteral("NETEM Word List"), QStringLiteral("IsInNETEM"), false},
            {7, QStringLiteral("TOEFL Word List"), QStringLiteral("IsInTOEFL"), false},
            {8, QStringLiteral("SAT Word List"), QStringLiteral("IsInSAT5000Words"), false},
            {9, QStringLiteral("AWL Word List"), QStringLiteral("IsInAWL570"), false},
            {10, QStringLiteral("GMAT Word List"), QStringLiteral("IsInGMAT"), false},
            {11, QStringLiteral("GRE Barron Word List"), QStringLiteral("IsInBarronEnglish"), true},
            {12, QStringLiteral("GRE TaiSha Word List"), QStringLiteral("IsInTaiSha"), true},
            {13, QStringLiteral("GRE Rainbow Word List"), QStringLiteral("IsInRainbowBible"), true},
            {14, QStringLiteral("GRE Redbook Word List"), QStringLiteral("IsInRedBook"), true},
        }};
        // Rows 15 to 18 get the placeholder names "My Word List 1" to "My Word List 4" and the
        // fields IsInUserList1 to IsInUserList4.
        for (int i = 0; i < 4; ++i)
            r[size_t(kFirstUserListRow + i)] = {kFirstUserListRow + i,
                                                QStringLiteral("My Word List %1").arg(i + 1),
                                                QStringLiteral("IsInUserList%1").arg(i + 1), false};
        // Band b goes to row 18 + b, so band 1 is row 19 and band 10 is row 28. The empty field
        // marks a band, and databaseListClause builds a band's clause from its number instead.
        for (int band = 1; band <= 10; ++band)
            r[size_t(kFirstFrequencyRow + band - 1)] = {
                kFirstFrequencyRow + band - 1, QStringLiteral("Word Frequency Band %1").arg(band),
                QString(), false};
        r[size_t(kDueForReviewRow)] = {kDueForReviewRow, QStringLiteral("Due for Review"), QString(), false};
        return r;
    }();
    return rows;
}

QString databaseListClause(int number)
{
    // A number out of range gives an empty clause, which adds nothing to a condition.
    if (number < 0 || number >= kDatabaseListCount)
        return QString();
    // The review row has no flag field; its test comes from TStudyLog.
    if (number == kDueForReviewRow)
        return TStudyLog::dueClause();
    // Rows below 19 test their flag field: row 4 gives " and IsInCET_4=True".
    if (number < kFirstFrequencyRow)
        return QStringLiteral(" and ") + databaseLists()[size_t(number)].field + QStringLiteral("=True");
    // Rows 19 to 28 map to the level number minus 18: row 21 gives " and WordFrequencyLevel=3".
    return QStringLiteral(" and WordFrequencyLevel=%1").arg(number - 18);
}

const std::array<IntersectionPair, kPairCount> &intersectionPairs()
{
    using G = PairGroup;
    // Pair numbers have their own order and do not follow databaseLists: pair 1 is CET_4, while
    // database row 1 is NCE-2. The two tables must therefore never be indexed by each other's
    // numbers.
    static const std::array<IntersectionPair, kPairCount> pairs{{
        {0, QStringLiteral("GMAT"), QStringLiteral("IsInGMAT"), G::Advanced, false},
        {1, QStringLiteral("CET_4"), QStringLiteral("IsInCET_4"), G::SecondLanguage, false},
        {2, QStringLiteral("CET_6"), QStringLiteral("IsInCET_6"), G::SecondLanguage, false},
        {3, QStringLiteral("TOEFL"), QStringLiteral("IsInTOEFL"), G::SecondLanguage, false},
        {4, QStringLiteral("SAT"), QStringLiteral("IsInSAT5000Words"), G::Advanced, false},
        {5, QStringLiteral("Red Book"), QStringLiteral("IsInRedBook"), G::Advanced, true},
        {6, QStringLiteral("TaiSha"), QStringLiteral("IsInTaiSha"), G::Advanced, true},
        {7, QStringLiteral("Barron"), QStringLiteral("IsInBarronEnglish"), G::Advanced, true},
        {8, QStringLiteral("Rainbow"), QStringLiteral("IsInRainbowBible"), G::Advanced, true},
        {9, QStringLiteral("List 1"), QStringLiteral("IsInUserList1"), G::MyLists, false},
        {10, QStringLiteral("List 2"), QStringLiteral("IsInUserList2"), G::MyLists, false},
        {11, QStringLiteral("List 3"), QStringLiteral("IsInUserList3"), G::MyLists, false},
        {12, QStringLiteral("List 4"), QStringLiteral("IsInUserList4"), G::MyLists, false},
        {13, QStringLiteral("AWL"), QStringLiteral("IsInAWL570"), G::Advanced, false},
        {14, QStringLiteral("NETEM"), QStringLiteral("IsInNETEM"), G::SecondLanguage, false},
        {15, QStringLiteral("NCE-1"), QStringLiteral("IsInNCE_1"), G::SecondLanguage, false},
        {16, QStringLiteral("NCE-2"), QStringLiteral("IsInNCE_2"), G::SecondLanguage, false},
        {17, QStringLiteral("NCE-3"), QStringLiteral("IsInNCE_3"), G::SecondLanguage, false},
        {18, QStringLiteral("NCE-4"), QStringLiteral("IsInNCE_4"), G::SecondLanguage, false},
    }};
    return pairs;
}

const QStringList &learnLevelNames()
{
    static const QStringList names = {QStringLiteral("Mastered"),
                                      QStringLiteral("Gray"),
                                      QStringLiteral("New"),
                                      QStringLiteral("Gray or New"),
                                      QStringLiteral("Gray or Mastered"),
                                      QStringLiteral("Mastered or New")};
    return names;
}

QString learnLevelTest(int index)
{
    // Each test sits at its name's index. The negated tests select the two levels that the name
    // pairs: index 3, "Gray or New", is LearnLevel<>'A', everything but Mastered.
    static const QStringList tests = {QStringLiteral("LearnLevel='A'"),  QStringLiteral("LearnLevel='B'"),
                                      QStringLiteral("LearnLevel='C'"),  QStringLiteral("LearnLevel<>'A'"),
                                      QStringLiteral("LearnLevel<>'C'"), QStringLiteral("LearnLevel<>'B'")};
    return index >= 0 && index < tests.size() ? tests[index] : QString();
}

const QStringList &orderNames()
{
    static const QStringList names = {QStringLiteral("A--Z"), QStringLiteral("Z--A"), QStringLiteral("Random"),
                                      QStringLiteral("Reverse")};
    return names;
}

QString orderClauseOf(int index)
{
    // Each clause carries its own "order by" with blanks around it, so a caller can append it
    // directly after a condition.
    static const QStringList clauses = {QStringLiteral(" order by word "), QStringLiteral(" order by word desc "),
                                        QStringLiteral(" order by rnd(RandomNo)"),
                                        QStringLiteral(" order by ReverseWord ")};
    return index >= 0 && index < clauses.size() ? clauses[index] : QString();
}

// Repeated calls on the current label step through the three operators.
QString nextOperator(const QString &op)
{
    if (op == QLatin1String(">="))
        return QStringLiteral("=");
    if (op == QLatin1String("="))
        return QStringLiteral("<=");
    if (op == QLatin1String("<="))
        return QStringLiteral(">=");
    return QStringLiteral("=");
}

} // namespace lex
