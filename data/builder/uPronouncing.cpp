/*
 * Reads a pronouncing dictionary's text into ARPAbet strings keyed by wordKey, converts ARPAbet to
 * IPA with a stress mark, and assembles a phrase's or compound's phonetics from its parts through
 * a caller-supplied lookup. arpabetToIpa maps every symbol to a Sound, finds the first
 * primary-stressed vowel, and walks back over the consonants before it, placing the mark before
 * the longest run that isOnset accepts. An unknown symbol empties the whole conversion, just as a
 * part without phonetics empties phoneticFromParts.
 */
#include "uPronouncing.h"

#include "uBuildCommon.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace lex::build {

QHash<QString, QString> parseCmuDictionary(const QByteArray &text)
{
    QHash<QString, QString> dictionary;
    // A matching line is a quoted key, a colon and a quoted run of capitals, digits and spaces,
    // for example "abandon": "AH0 B AE1 N D AH0 N". Other lines are skipped, and a repeated key
    // overwrites the earlier one.
    static const QRegularExpression entry(QStringLiteral("^\\s*\"([^\"]+)\"\\s*:\\s*\"([A-Z0-9 ]+)\""));
    for (const QByteArray &line : text.split('\n')) {
        const QRegularExpressionMatch m = entry.match(QString::fromUtf8(line));
        if (m.hasMatch() && !m.captured(1).contains(QLatin1Char('(')))
            dictionary.insert(wordKey(m.captured(1)), m.captured(2).trimmed());
    }
    return dictionary;
}

namespace {

struct Sound {
    QString ipa;
    bool vowel = false;
    // A consonant keeps -1.
    int stress = -1; // 0, 1, 2 for vowels
};

QString vowelIpa(const QString &base, int stress)
{
    static const QHash<QString, QString> vowels = {
        {"AA", "ɑ"}, {"AE", "æ"}, {"AO", "ɔ"}, {"AW", "aʊ"}, {"AY", "aɪ"}, {"EH", "ɛ"},
        {"EY", "e"}, {"IH", "ɪ"}, {"IY", "i"}, {"OW", "o"}, {"OY", "ɔɪ"}, {"UH", "ʊ"}, {"UW", "u"}};
    // Only AH and ER change with stress: 0 gives the reduced ə or ɚ, while 1 or 2 gives ʌ or ɝ. An
    // unlisted base gives an empty string.
    if (base == QLatin1String("AH"))
        return stress == 0 ? QStringLiteral("ə") : QStringLiteral("ʌ");
    if (base == QLatin1String("ER"))
        return stress == 0 ? QStringLiteral("ɚ") : QStringLiteral("ɝ");
    return vowels.value(base);
}

QString consonantIpa(const QString &symbol)
{
    static const QHash<QString, QString> consonants = {
        {"B", "b"},  {"CH", "tʃ"}, {"D", "d"}, {"DH", "ð"}, {"F", "f"},  {"G", "ɡ"},  {"HH", "h"},
        {"JH", "dʒ"}, {"K", "k"},  {"L", "l"}, {"M", "m"},  {"N", "n"},  {"NG", "ŋ"}, {"P", "p"},
        {"R", "r"},  {"S", "s"},  {"SH", "ʃ"}, {"T", "t"}, {"TH", "θ"}, {"V", "v"},  {"W", "w"},
        {"Y", "j"},  {"Z", "z"},  {"ZH", "ʒ"}};
    return consonants.value(symbol);
}

// Consonant groups that may begin an English syllable.
bool isOnset(const QStringList &ipa)
{
    static const QSet<QString> clusters = {
        "pl", "pr", "bl", "br", "tr", "dr", "kl", "kr", "ɡl", "ɡr", "fl", "fr", "θr", "ʃr", "sp", "st",
        "sk", "sm", "sn", "sl", "sw", "tw", "dw", "kw", "ɡw", "spl", "spr", "str", "skr", "skw", "pj",
        "bj", "kj", "fj", "mj", "hj", "vj"};
    // Any single consonant may begin a syllable except ŋ.
    if (ipa.size() == 1)
        return ipa.first() != QLatin1String("ŋ");
    return clusters.contains(ipa.join(QString()));
}

} // namespace

QString arpabetToIpa(const QString &arpabet)
{
    std::vector<Sound> sounds;
    for (const QString &symbol : arpabet.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // SkipEmptyParts ensures each symbol has at least one character for back().
        const QChar last = symbol.back();
        Sound s;
        if (last.isDigit()) {
            s.vowel = true;
            s.stress = last.digitValue();
            s.ipa = vowelIpa(symbol.chopped(1), s.stress);
        } else {
            s.ipa = consonantIpa(symbol);
        }
        if (s.ipa.isEmpty())
            return QString();
        sounds.push_back(s);
    }
    int vowels = 0;
    int stressed = -1;
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].vowel) {
            ++vowels;
            // Only the first primary stress (1) counts. Secondary stress never places the mark,
            // and a word without a 1 gets none.
            if (sounds[i].stress == 1 && stressed < 0)
                stressed = int(i);
        }
    // The mark stands before the stressed syllable's onset, in a word of
    // more than one syllable.
    int mark = -1;
    // For "AH0 B AE1 N D AH0 N": two vowels, stressed index 2 (æ), start 1. The onset [b] is
    // accepted, so the mark is at 1 and the output is ə'bændən.
    if (vowels > 1 && stressed >= 0) {
        int start = stressed;
        while (start > 0 && !sounds[size_t(start - 1)].vowel)
            --start;
        mark = stressed;
        QStringList onset;
        // The onset grows leftward and stops at the first rejected group. For k s t r before the
        // stressed vowel, "r", "tr" and "str" pass but "kstr" fails, so the mark falls before s.
        for (int i = stressed - 1; i >= start; --i) {
            onset.prepend(sounds[size_t(i)].ipa);
            if (!isOnset(onset))
                break;
            mark = i;
        }
    }
    QString out;
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (int(i) == mark)
            out += QLatin1Char('\'');
        out += sounds[i].ipa;
    }
    return out;
}

QString phoneticFromParts(const QString &word, const std::function<QString(const QString &)> &phoneticOf)
{
    // The captured separator, a space or hyphen, is copied into the output unchanged.
    static const QRegularExpression separators(QStringLiteral("([ -])"));
    if (!word.contains(separators))
        return QString();
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = separators.globalMatch(word);
    auto part = [&](const QString &text) {
        // An empty part, from adjacent, leading or trailing separators, adds nothing and does not
        // fail the word.
        if (text.isEmpty())
            return true;
        const QString p = phoneticOf(text);
        out += p;
        return !p.isEmpty();
    };
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!part(word.mid(from, m.capturedStart() - from)))
            return QString();
        out += m.captured(1);
        from = m.capturedEnd();
    }
    // The text after the last separator is the final part. For "well-being" the result is
    // phoneticOf("well") + "-" + phoneticOf("being").
    return part(word.mid(from)) ? out : QString();
}

} // namespace lex::build
