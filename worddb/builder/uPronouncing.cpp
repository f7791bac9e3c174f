/*
 * Turns pronunciations from several sources into the entries' notation, "'" before the
 * primary-stressed syllable and "," for a compound's second part. ARPAbet from the CMU dictionary
 * and espeak-ng IPA are both read into a vector of Sound, and soundsToText places the stress mark
 * in front of the syllable's onset. Words no source covers are built from other words through a
 * phoneticOf callback: from a base and an ending, from two joined words, or from parts split at
 * blanks and hyphens. Every builder returns an empty string when any needed part has no
 * transcription.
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
    // Matches lines like "word": "AH0 B AW1 T"; the value may hold only capitals, digits and
    // blanks. Keys containing a parenthesis are skipped; a key repeated under wordKey() keeps its
    // last line.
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
    // -1 for consonants; for vowels the digit from ARPAbet or the pending espeak mark, with 1 the
    // primary stress.
    int stress = -1; // 0, 1, 2 for vowels
};

QString vowelIpa(const QString &base, int stress)
{
    static const QHash<QString, QString> vowels = {
        {"AA", "ɑ"}, {"AE", "æ"}, {"AO", "ɔ"}, {"AW", "aʊ"}, {"AY", "aɪ"}, {"EH", "ɛ"},
        {"EY", "e"}, {"IH", "ɪ"}, {"IY", "i"}, {"OW", "o"}, {"OY", "ɔɪ"}, {"UH", "ʊ"}, {"UW", "u"}};
    // "AH0" gives ə and "AH1" ʌ; "ER0" gives ɚ, any other stress ɝ.
    if (base == QLatin1String("AH"))
        return stress == 0 ? QStringLiteral("ə") : QStringLiteral("ʌ");
    if (base == QLatin1String("ER"))
        return stress == 0 ? QStringLiteral("ɚ") : QStringLiteral("ɝ");
    // An unknown vowel gives an empty string, which makes arpabetToIpa give up on the whole word.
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
    // A single consonant may begin a syllable unless it is ŋ; longer groups must be in the list.
    if (ipa.size() == 1)
        return ipa.first() != QLatin1String("ŋ");
    return clusters.contains(ipa.join(QString()));
}

// The sounds as the entries write them: "'" before the stressed syllable's
// onset, in a word of more than one syllable.
QString soundsToText(const std::vector<Sound> &sounds)
{
    // Only the first vowel of stress 1 counts; secondary stress leaves no mark.
    int vowels = 0;
    int stressed = -1;
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].vowel) {
            ++vowels;
            if (sounds[i].stress == 1 && stressed < 0)
                stressed = int(i);
        }
    // The mark stands before the stressed syllable's onset, in a word of
    // more than one syllable.
    int mark = -1;
    // Words of one syllable get no mark. The onset grows leftwards one consonant at a time while
    // it stays a valid syllable start. Example "IH0 K S T R IY1 M": r, tr and str pass, kstr
    // fails, so the mark goes before s: "ɪk'strim".
    if (vowels > 1 && stressed >= 0) {
        int start = stressed;
        while (start > 0 && !sounds[size_t(start - 1)].vowel)
            --start;
        mark = stressed;
        QStringList onset;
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

// espeak-ng's IPA, symbol by symbol, in the entries' American symbols and
// in the British ones (nullptr: the same as the American).
struct SpeechSymbol {
    // The symbol as espeak-ng writes it; matched as a prefix at the current position.
    const char *espeak;
    const char *ipa;
    // nullptr means the British form is the same as the American one.
    const char *british;
    bool vowel;
};
// speechWordToText takes the first entry that matches, so longer symbols must come before the
// symbols they begin with ("aɪə" before "aɪ" and "ə").
constexpr SpeechSymbol kSpeechSymbols[] = {
    // Longest first.
    {"aɪɚ", "aɪɚ", "aɪə", true}, {"aʊɚ", "aʊɚ", "aʊə", true}, {"aɪə", "aɪɚ", "aɪə", true},
    {"aʊə", "aʊɚ", "aʊə", true}, {"aɪ", "aɪ", nullptr, true}, {"aʊ", "aʊ", nullptr, true},
    {"ɔɪ", "ɔɪ", nullptr, true}, {"eɪ", "e", "eɪ", true},     {"oʊ", "o", "əʊ", true},
    {"əʊ", "o", "əʊ", true},     {"ɑː", "ɑ", "ɑː", true},     {"ɔː", "ɔ", "ɔː", true},
    {"iː", "i", "iː", true},     {"uː", "u", "uː", true},     {"ɜː", "ɝ", "ɜː", true},
    {"iə", "iə", "ɪə", true},    {"eə", "ɛr", "eə", true},    {"ʊə", "ʊr", "ʊə", true},
    {"tʃ", "tʃ", nullptr, false}, {"dʒ", "dʒ", nullptr, false}, {"n̩", "ən", nullptr, true},
    {"l̩", "əl", nullptr, true},  {"ɚ", "ɚ", "ə", true},       {"ɝ", "ɝ", "ɜː", true},
    {"ə", "ə", nullptr, true},    {"ɐ", "ə", nullptr, true},    {"ɪ", "ɪ", nullptr, true},
    {"ᵻ", "ɪ", nullptr, true},    {"ɛ", "ɛ", "e", true},        {"æ", "æ", nullptr, true},
    {"ʌ", "ʌ", nullptr, true},    {"ʊ", "ʊ", nullptr, true},    {"ɑ", "ɑ", "ɑː", true},
    {"ɒ", "ɑ", "ɒ", true},        {"ɔ", "ɔ", "ɔː", true},       {"i", "i", "ɪ", true},
    {"u", "u", "uː", true},       {"e", "e", "e", true},        {"o", "o", "əʊ", true},
    {"a", "ɑ", "æ", true},        {"ɹ", "r", nullptr, false},   {"r", "r", nullptr, false},
    {"ɾ", "t", nullptr, false},   {"ʔ", "t", nullptr, false},   {"ɡ", "ɡ", nullptr, false},
    {"g", "ɡ", nullptr, false},   {"θ", "θ", nullptr, false},   {"ð", "ð", nullptr, false},
    {"ʃ", "ʃ", nullptr, false},   {"ʒ", "ʒ", nullptr, false},   {"ŋ", "ŋ", nullptr, false},
    {"j", "j", nullptr, false},   {"w", "w", nullptr, false},   {"h", "h", nullptr, false},
    {"l", "l", nullptr, false},   {"m", "m", nullptr, false},   {"n", "n", nullptr, false},
    {"p", "p", nullptr, false},   {"b", "b", nullptr, false},   {"t", "t", nullptr, false},
    {"d", "d", nullptr, false},   {"k", "k", nullptr, false},   {"f", "f", nullptr, false},
    {"v", "v", nullptr, false},   {"s", "s", nullptr, false},   {"z", "z", nullptr, false},
    {"x", "k", nullptr, false}};

// One word of espeak-ng's output; empty when a symbol is unknown.
QString speechWordToText(const QString &word, bool british)
{
    std::vector<Sound> sounds;
    // A ˈ or ˌ sets the stress for the next vowel only; it is reset to 0 once a vowel takes it.
    int stress = 0;
    for (qsizetype i = 0; i < word.size();) {
        const QChar c = word[i];
        if (c == QChar(0x02C8) || c == QChar(0x02CC)) { // ˈ primary, ˌ secondary
            stress = c == QChar(0x02C8) ? 1 : 2;
            ++i;
            continue;
        }
        // A length mark is only reached here when no table entry took it together with its vowel,
        // as the lookup does for "ɑː"; the same holds for the syllabic mark in "n̩" and "l̩".
        if (c == QChar(0x02D0) || c == QChar(0x02D1) || c.category() == QChar::Mark_NonSpacing) {
            ++i; // length marks and diacritics left over
            continue;
        }
        const SpeechSymbol *found = nullptr;
        for (const SpeechSymbol &symbol : kSpeechSymbols) {
            const QString text = QString::fromUtf8(symbol.espeak);
            if (word.mid(i, text.size()) == text) {
                found = &symbol;
                i += text.size();
                break;
            }
        }
        // One unknown symbol empties the word, and speechToPhonetic then returns empty for the
        // whole text.
        if (!found)
            return QString();
        // Example "həˈloʊ" with british: h, ə, l and then əʊ with stress 1, marked as "hə'ləʊ";
        // without british the last vowel is "o".
        Sound sound{QString::fromUtf8(british && found->british ? found->british : found->ipa), found->vowel,
                    found->vowel ? 0 : -1};
        if (found->vowel) {
            sound.stress = stress;
            stress = 0;
        }
        sounds.push_back(sound);
    }
    return soundsToText(sounds);
}

} // namespace

QString speechToPhonetic(const QString &espeakIpa, bool british)
{
    QStringList words;
    // Blanks separate words; repeated blanks leave no empty words.
    for (const QString &w : espeakIpa.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString text = speechWordToText(w, british);
        if (text.isEmpty())
            return QString();
        words << text;
    }
    return words.join(QLatin1Char(' '));
}

// Tries the derivational endings in table order, so "nesses" is tried before "ness"; the first
// ending whose base has a transcription wins, and the ending's sound is added after the base
// unchanged so the base's stress mark stays where it was.
QString phoneticFromBase(const QString &word, const std::function<QString(const QString &)> &phoneticOf)
{
    // Endings that leave the base's stress where it was.
    static const std::vector<std::pair<QString, QString>> endings = {
        {"nesses", "nɪsɪz"}, {"ness", "nɪs"}, {"lessly", "lɪsli"}, {"less", "lɪs"}, {"fully", "fəli"},
        {"ful", "fəl"},      {"ments", "mənts"}, {"ment", "mənt"}, {"ships", "ʃɪps"}, {"ship", "ʃɪp"},
        {"hood", "hʊd"},     {"like", "laɪk"},   {"wise", "waɪz"}, {"wards", "wɚdz"}, {"ward", "wɚd"},
        {"ably", "əbli"},    {"able", "əbəl"},   {"ings", "ɪŋz"},  {"ing", "ɪŋ"},     {"ers", "ɚz"},
        {"er", "ɚ"},         {"ly", "li"},       {"isms", "ɪzəmz"}, {"ism", "ɪzəm"},  {"ists", "ɪsts"},
        {"ist", "ɪst"}};
    const QString lw = word.toLower();
    for (const auto &[ending, sound] : endings) {
        // At least three letters must be left before the ending: "darkness" leaves "dark".
        if (lw.size() - ending.size() < 3 || !lw.endsWith(ending))
            continue;
        for (const QString &base : baseSpellings(lw.chopped(ending.size()))) {
            QString p = phoneticOf(base);
            if (p.isEmpty())
                continue;
            // "logical" + "ly" is said "-kli": one "l", no "ə" before it.
            if (sound.startsWith(QLatin1Char('l')) && p.endsWith(QStringLiteral("əl")))
                p.chop(2);
            return p + sound;
        }
    }
    // Plurals and past forms: the ending's sound follows the base's last.
    // "-s" and "-d" first, so "hopes" and "hoped" come from "hope".
    for (const QString &ending : {QStringLiteral("s"), QStringLiteral("es"), QStringLiteral("d"), QStringLiteral("ed")}) {
        if (lw.size() - ending.size() < 3 || !lw.endsWith(ending))
            continue;
        const QString stem = lw.chopped(ending.size());
        QStringList candidates{stem};
        if (stem.endsWith(QLatin1Char('i')))
            candidates << stem.chopped(1) + QLatin1Char('y');
        if (ending == QLatin1String("ed") && stem.size() >= 3 && stem.back() == stem[stem.size() - 2])
            candidates << stem.chopped(1);
        for (const QString &base : candidates) {
            const QString p = phoneticOf(base);
            if (p.isEmpty())
                continue;
            const QString last = p.right(1);
            // The ending's sound follows the base's last sound: after a sibilant "ɪz", after a
            // voiceless sound "s", else "z"; for the past, after t or d "ɪd", after a voiceless
            // sound, s or ʃ "t", else "d". Example "'kɪs" with "ed" gives "'kɪst".
            const bool sibilant = QStringLiteral("szʃʒ").contains(last) || p.endsWith(QStringLiteral("dʒ"));
            const bool voiceless = QStringLiteral("ptkfθ").contains(last) || p.endsWith(QStringLiteral("tʃ"));
            if (ending.contains(QLatin1Char('s')))
                return p + (sibilant ? QStringLiteral("ɪz") : voiceless ? QStringLiteral("s") : QStringLiteral("z"));
            return p + (QStringLiteral("td").contains(last) ? QStringLiteral("ɪd")
                        : voiceless || last == QLatin1String("s") || last == QLatin1String("ʃ")
                            ? QStringLiteral("t")
                            : QStringLiteral("d"));
        }
    }
    return QString();
}

bool plausibleCompound(const QString &word, qsizetype cut, const std::function<bool(const QString &)> &isWord,
                       const std::function<QStringList(const QString &)> &relatedOf)
{
    const QString lw = word.toLower();
    // Both parts need three letters or more and must be words; relatedOf may be empty, and then
    // only this test decides.
    if (cut < 3 || lw.size() - cut < 3 || !isWord(lw.left(cut)) || !isWord(lw.mid(cut)))
        return false;
    // "textural" goes with "texture", "comminute" with "comminution": a
    // word whose relatives share more than the first part is a word with an
    // ending, not two words.
    if (relatedOf)
        for (const QString &related : relatedOf(lw)) {
            // same counts the letters a relative shares with the word from the start; "texture"
            // shares six with "textural", more than a cut after "text", so that cut is refused.
            qsizetype same = 0;
            while (same < related.size() && same < lw.size() && related[same] == lw[same])
                ++same;
            if (same > cut)
                return false;
        }
    return true;
}

QString phoneticOfCompound(const QString &word, const std::function<QString(const QString &)> &phoneticOf,
                           const std::function<bool(const QString &, qsizetype)> &isCompound)
{
    const QString lw = word.toLower();
    // Phrases and hyphenated words are left to phoneticFromParts.
    if (lw.contains(QLatin1Char(' ')) || lw.contains(QLatin1Char('-')))
        return QString();
    // The longest first part that is a word, with a word after it.
    for (qsizetype cut = lw.size() - 3; cut >= 3; --cut) {
        if (isCompound && !isCompound(lw, cut))
            continue;
        const QString first = phoneticOf(lw.left(cut));
        if (first.isEmpty())
            continue;
        QString second = phoneticOf(lw.mid(cut));
        if (second.isEmpty())
            continue;
        // A compound is stressed on its first part, less on its second.
        second.replace(QLatin1Char('\''), QLatin1Char(','));
        if (!second.startsWith(QLatin1Char(',')) && !second.contains(QLatin1Char(',')))
            second.prepend(QLatin1Char(','));
        return (first.contains(QLatin1Char('\'')) ? first : QLatin1Char('\'') + first) + second;
    }
    return QString();
}

bool takeFromPronouncingDictionary(const QString &word, bool lowerCaseLemma, bool examListed, bool alsoAName)
{
    // The word must be written all in lower case, be a lower-case lemma or exam-listed, and not
    // also be a name.
    return word == word.toLower() && (lowerCaseLemma || examListed) && !alsoAName;
}

// Example "HH AH0 L OW1" gives h, ə, l, o with the stress on o, so "hə'lo". A symbol ending in a
// digit is a vowel; any unknown symbol empties the result.
QString arpabetToIpa(const QString &arpabet)
{
    std::vector<Sound> sounds;
    for (const QString &symbol : arpabet.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
    return soundsToText(sounds);
}

QString phoneticFromParts(const QString &word, const std::function<QString(const QString &)> &phoneticOf)
{
    // The separator is captured so it is copied between the parts' transcriptions: "ice-cream"
    // gives the transcription of "ice", "-", then that of "cream". A word with neither a blank nor
    // a hyphen gets an empty result here.
    static const QRegularExpression separators(QStringLiteral("([ -])"));
    if (!word.contains(separators))
        return QString();
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = separators.globalMatch(word);
    auto part = [&](const QString &text) {
        // An empty piece, as from two separators in a row or one at an end, adds nothing and does
        // not fail.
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
    return part(word.mid(from)) ? out : QString();
}

} // namespace lex::build
