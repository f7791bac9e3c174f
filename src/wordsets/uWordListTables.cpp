#include "uWordListTables.h"

namespace lex {

const std::array<DatabaseListRow, kDatabaseListCount> &databaseLists()
{
    static const std::array<DatabaseListRow, kDatabaseListCount> rows = [] {
        std::array<DatabaseListRow, kDatabaseListCount> r{{
            {0, "NCE-1 Word List", "IsInNCE_1", false},
            {1, "NCE-2 Word List", "IsInNCE_2", false},
            {2, "NCE-3 Word List", "IsInNCE_3", false},
            {3, "NCE-4 Word List", "IsInNCE_4", false},
            {4, "CET-4 Word List", "IsInCET_4", false},
            {5, "CET-6 Word List", "IsInCET_6", false},
            {6, "NETEM Word List", "IsInNETEM", false},
            {7, "TOEFL Word List", "IsInTOEFL", false},
            {8, "SAT Word List", "IsInSAT5000Words", false},
            {9, "AWL Word List", "IsInAWL570", false},
            {10, "GMAT Word List", "IsInGMAT", false},
            {11, "GRE Barron Word List", "IsInBarronEnglish", true},
            {12, "GRE TaiSha Word List", "IsInTaiSha", true},
            {13, "GRE Rainbow Word List", "IsInRainbowBible", true},
            {14, "GRE Redbook Word List", "IsInRedBook", true},
        }};
        for (int i = 0; i < 4; ++i)
            r[size_t(kFirstUserListRow + i)] = {kFirstUserListRow + i,
                                                QStringLiteral("My Word List %1").arg(i + 1),
                                                QStringLiteral("IsInUserList%1").arg(i + 1), false};
        for (int band = 1; band <= 10; ++band)
            r[size_t(kFirstFrequencyRow + band - 1)] = {
                kFirstFrequencyRow + band - 1, QStringLiteral("Word Frequency Band %1").arg(band),
                QString(), false};
        return r;
    }();
    return rows;
}

QString databaseListClause(int number)
{
    if (number < 0 || number >= kDatabaseListCount)
        return QString();
    if (number < kFirstFrequencyRow)
        return QStringLiteral(" and ") + databaseLists()[size_t(number)].field + QStringLiteral("=True");
    return QStringLiteral(" and WordFrequencyLevel=%1").arg(number - 18);
}

const std::array<IntersectionPair, kPairCount> &intersectionPairs()
{
    using G = PairGroup;
    static const std::array<IntersectionPair, kPairCount> pairs{{
        {0, "GMAT", "IsInGMAT", G::Advanced, false},
        {1, "CET_4", "IsInCET_4", G::SecondLanguage, false},
        {2, "CET_6", "IsInCET_6", G::SecondLanguage, false},
        {3, "TOEFL", "IsInTOEFL", G::SecondLanguage, false},
        {4, "SAT", "IsInSAT5000Words", G::Advanced, false},
        {5, "Red Book", "IsInRedBook", G::Advanced, true},
        {6, "TaiSha", "IsInTaiSha", G::Advanced, true},
        {7, "Barron", "IsInBarronEnglish", G::Advanced, true},
        {8, "Rainbow", "IsInRainbowBible", G::Advanced, true},
        {9, "List 1", "IsInUserList1", G::MyLists, false},
        {10, "List 2", "IsInUserList2", G::MyLists, false},
        {11, "List 3", "IsInUserList3", G::MyLists, false},
        {12, "List 4", "IsInUserList4", G::MyLists, false},
        {13, "AWL", "IsInAWL570", G::Advanced, false},
        {14, "NETEM", "IsInNETEM", G::SecondLanguage, false},
        {15, "NCE-1", "IsInNCE_1", G::SecondLanguage, false},
        {16, "NCE-2", "IsInNCE_2", G::SecondLanguage, false},
        {17, "NCE-3", "IsInNCE_3", G::SecondLanguage, false},
        {18, "NCE-4", "IsInNCE_4", G::SecondLanguage, false},
    }};
    return pairs;
}

const QStringList &learnLevelNames()
{
    static const QStringList names = {"Mastered",    "Gray",             "New",
                                      "Gray or New", "Gray or Mastered", "Mastered or New"};
    return names;
}

QString learnLevelTest(int index)
{
    static const QStringList tests = {"LearnLevel='A'",  "LearnLevel='B'",  "LearnLevel='C'",
                                      "LearnLevel<>'A'", "LearnLevel<>'C'", "LearnLevel<>'B'"};
    return index >= 0 && index < tests.size() ? tests[index] : QString();
}

const QStringList &orderNames()
{
    static const QStringList names = {"A--Z", "Z--A", "Random", "Reverse"};
    return names;
}

QString orderClauseOf(int index)
{
    static const QStringList clauses = {" order by word ", " order by word desc ",
                                        " order by rnd(RandomNo)", " order by ReverseWord "};
    return index >= 0 && index < clauses.size() ? clauses[index] : QString();
}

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
