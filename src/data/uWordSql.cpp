/*
 * Builds SQL text for word queries and two small text measures used with it. wordSetSelectList
 * gives a fixed column list ending in "where 1=1", so callers can append conditions that each
 * start with "and". searchCondition turns a typed pattern into one such condition and passes the
 * pattern through quoteDoubled before putting it between single quotes. ansiLength and
 * reversedWord each work through a word one character at a time.
 */
#include "data/uWordSql.h"

#include <QList>

#include <algorithm>

namespace lex {

QString wordSetSelectList(bool greMark)
{
    static const QString head = QStringLiteral(
        "Select Word,WaveFileName,PhoneticSymbol,NativeMeanings,EnglishMeanings,GREFrequency,"
        "WordFrequencyLevel,IsInCET_4,IsInCET_6,IsInTOEFL,IsInGMAT,IsInTaiSha,IsInRainbowBible,"
        "IsInRedBook,IsInGREFrequency,IsInBarronEnglish,IsInSAT5000Words,IsInAWL570,IsInNETEM,"
        "IsInUserList1,IsInUserList2,IsInUserList3,IsInUserList4,Prefix,Prefix_ ,Root,Root_,"
        "Suffix_,Suffix,LostChar,MemoryHelp,ExampleItems,SynonymWords,Length,ReverseWord,WordSex,"
        "RandomNo,IsChanged,LearnLevel,ShowCount,");
    // Without the mark the last column is the comparison TestItems='' rather than the text itself,
    // so the column is still there but no test items are fetched.
    return head + (greMark ? QStringLiteral("TestItems from Words where 1=1  ")
                           : QStringLiteral("TestItems=''  from Words where 1=1  "));
}

QString quoteDoubled(const QString &text)
{
    return QString(text).replace(QLatin1Char('\''), QLatin1String("''"));
}

QString searchCondition(const QString &pattern)
{
    // Traced: "apple" gives Word = 'apple'; "n.*" gives EnglishMeanings Like 'n.%'; "ab?" gives
    // Word Like 'ab_%'.
    QString p = pattern.trimmed();
    QString field = QStringLiteral("Word");
    if (p.contains(QLatin1Char('.')))
        field = QStringLiteral("EnglishMeanings");
    // A character of the learner's own language at the start marks a
    // keyword of the local definition, found anywhere in it.
    const bool local = !p.isEmpty() && (p.at(0).unicode() >= 0x80 ||
                                        (p.size() >= 2 && p.at(1).unicode() >= 0x80));
    if (local) {
        field = QStringLiteral("NativeMeanings");
        // The leading "*" becomes "%" below, so the keyword may stand anywhere; a local search is
        // always a Like, even without wildcards.
        if (!p.startsWith(QLatin1Char('*')))
            p.prepend(QLatin1Char('*'));
    }
    p = quoteDoubled(p);
    if (!p.contains(QLatin1Char('%')) && !p.contains(QLatin1Char('*')) && !local)
        return field + QStringLiteral(" = '") + p + QLatin1Char('\'');
    p.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
    // The trailing "%" makes every wildcard pattern match as a prefix, so "ab?" also finds longer
    // words.
    if (!p.endsWith(QLatin1Char('%')))
        p.append(QLatin1Char('%'));
    return field + QStringLiteral(" Like '") + p + QLatin1Char('\'');
}

int ansiLength(const QString &text)
{
    int n = 0;
    // Counts UTF-16 units, so a character outside the basic plane, stored as two units, counts 4.
    for (QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QString reversedWord(const QString &word)
{
    // Works on code points, so a surrogate pair stays together when the order is reversed.
    QList<uint> points = word.toUcs4();
    std::reverse(points.begin(), points.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

} // namespace lex
