/*
 * Rewrites phonetic transcriptions into one notation, counts syllables, adds missing primary
 * stress and derives a British transcription from an American one. A field may hold several forms,
 * so mapWords cuts it at blanks, ";" and "/" and rewrites each word alone, keeping the separators.
 * The British path runs normalizePhonetic first; then, per word, tokenize splits the word into
 * vowel, consonant, stress-mark and other tokens, britishWord walks those tokens once and rewrites
 * each vowel from its stress and what follows it, and withOptionalSchwa adds "(ə)" before a
 * syllabic l or n. isVowelChar is the one vowel test shared by syllable counting, tokenizing and
 * the schwa rule.
 */
#include "uPhonetics.h"

#include <QStringList>

#include <vector>

namespace lex::build {

namespace {

const QChar kPrimary(0x02C8);   // ˈ
const QChar kSecondary(0x02CC); // ˌ
const QChar kLength(0x02D0);    // ː

bool isVowelChar(QChar c)
{
    // "y" counts as a vowel letter here, for every caller.
    static const QString vowels = QString::fromUtf8("aeiouæɑɒɔəɚɛɜɝɪʊʌɐy");
    return vowels.contains(c);
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(';') || c == QLatin1Char('/');
}

// The text with each word (between separators) replaced by f(word).
template <typename F>
QString mapWords(const QString &text, F f)
{
    QString out;
    qsizetype start = 0;
    // The loop runs one step past the end so the last word is flushed; two separators in a row
    // hand f an empty word. Example "a; b" gives f("a"), ";", f(""), " ", f("b").
    for (qsizetype i = 0; i <= text.size(); ++i)
        if (i == text.size() || isSeparator(text[i])) {
            out += f(text.mid(start, i - start));
            if (i < text.size())
                out += text[i];
            start = i + 1;
        }
    return out;
}

} // namespace

QString normalizePhonetic(const QString &text)
{
    QString s = text;
    s.remove(QChar(0x200B)); // zero-width space
    // The wide forms of the parentheses and semicolon are turned into ASCII before anything splits
    // on ";".
    s.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
    s.replace(QChar(0xFF1B), QLatin1Char(';'));
    s = s.trimmed();
    // Brackets are stripped only when they open and close the whole text.
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2).trimmed();
    QString out;
    out.reserve(s.size());
    // Builds the result one character at a time so each replacement can look at what was already
    // written.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // An ASCII or curly apostrophe becomes ˈ; a comma becomes ˌ only when a non-blank follows
        // it, so a comma between forms ("ə, ʌ") stays. Greek ε becomes ɛ and ASCII g the IPA ɡ.
        // After each character, a ː or r repeating the one just written is dropped: "ɑ::" gives
        // "ɑː".
        if (c == QLatin1Char('\'') || c == QChar(0x2018) || c == QChar(0x2019))
            out += kPrimary;
        else if (c == QLatin1Char(',') && i + 1 < s.size() && !s[i + 1].isSpace())
            out += kSecondary;
        else if (c == QLatin1Char(':'))
            out += kLength;
        else if (c == QChar(0x03B5)) // Greek epsilon
            out += QChar(0x025B);
        else if (c == QLatin1Char('g'))
            out += QChar(0x0261);
        else if (c == QChar(0x02B3)) // superscript r
            out += QLatin1Char('r');
        else
            out += c;
        // No doubled length marks or r.
        if (out.size() >= 2 && out.back() == out[out.size() - 2] &&
            (out.back() == kLength || out.back() == QLatin1Char('r')))
            out.chop(1);
    }
    return out;
}

int syllableCount(const QString &word)
{
    // Counts the starts of vowel runs; a ː does not end a run, so "iːə" is one syllable and
    // "ˈfɑːðɚ" two.
    int count = 0;
    bool inVowel = false;
    for (QChar c : word) {
        const bool v = isVowelChar(c);
        if (v && !inVowel)
            ++count;
        if (c != kLength)
            inVowel = v;
    }
    // A syllabic consonant at the end: "ebl", "sʌdn".
    QString letters = word;
    // The ")" is removed so that in "ˈset(ə)l" the l follows ə, a vowel, and the optional schwa
    // already counted is not counted again.
    letters.remove(QLatin1Char(')'));
    if (letters.size() >= 2) {
        const QChar last = letters.back(), before = letters[letters.size() - 2];
        // Example "ebl": the l follows b, a consonant not in the excluded set, so one is added to
        // the single vowel run, giving 2. A word of fewer than two characters skips the check.
        if (QStringLiteral("lnm").contains(last) && !isVowelChar(before) && before != kLength &&
            !QString::fromUtf8("lnmrŋ(ˈˌ-").contains(before))
            ++count;
    }
    return count;
}

QString withPrimaryStress(const QString &text, bool *added)
{
    // Each word is handled alone. Every ˈ but the last becomes ˌ, so "ˈɑpəˈzɪʃən" gives
    // "ˌɑpəˈzɪʃən".
    return mapWords(text, [added](QString w) {
        // One primary stress a word: where a source marks two ("'ɑpə'zɪʃən"),
        // the earlier is the secondary one.
        for (qsizetype last = w.lastIndexOf(kPrimary), i = w.indexOf(kPrimary); i >= 0 && i < last;
             i = w.indexOf(kPrimary, i + 1))
            w[i] = kSecondary;
        // Words of one syllable stay unmarked. An existing ˌ is promoted in place rather than a
        // second mark being added; otherwise ˈ goes before the word's first character. *added is
        // only ever set to true, so the caller starts it false.
        if (!w.isEmpty() && !w.contains(kPrimary) && syllableCount(w) >= 2) {
            const qsizetype secondary = w.indexOf(kSecondary);
            if (secondary >= 0)
                w[secondary] = kPrimary;
            else
                w.prepend(kPrimary);
            if (added)
                *added = true;
        }
        return w;
    });
}

namespace {

// Mark is a stress sign; Other covers what is neither vowel nor consonant, such as "(" , ")" or
// "-".
enum class Kind { Vowel, Consonant, Mark, Other };

struct Token {
    QString text;
    Kind kind;
};

// Example "ˈfɑːðɚ" gives Mark ˈ, Consonant f, Vowel ɑː, Consonant ð, Vowel ɚ; "(ə)" gives Other,
// Vowel, Other.
std::vector<Token> tokenize(const QString &s)
{
    // Longest first; "ei", "ou", "ai", "au", "əu", "oi" are older ways to
    // write diphthongs that some entries still use.
    static const QStringList groups = {
        QString::fromUtf8("aɪə"), QString::fromUtf8("aʊə"), QString::fromUtf8("aɪ"), QString::fromUtf8("aʊ"),
        QString::fromUtf8("ɔɪ"),  QString::fromUtf8("eɪ"),  QString::fromUtf8("oʊ"), QString::fromUtf8("əʊ"),
        QString::fromUtf8("ɪə"),  QString::fromUtf8("eə"),  QString::fromUtf8("ɛə"), QString::fromUtf8("ʊə"),
        QStringLiteral("ei"),     QStringLiteral("ou"),     QStringLiteral("ai"),    QStringLiteral("au"),
        QString::fromUtf8("əu"),  QStringLiteral("oi"),     QStringLiteral("tʃ"),    QStringLiteral("dʒ")};
    std::vector<Token> out;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c == kPrimary || c == kSecondary) {
            out.push_back({QString(c), Kind::Mark});
            ++i;
            continue;
        }
        QString text;
        // The first group in list order that matches wins, which is why the three-letter groups
        // come before the two-letter ones they begin with.
        for (const QString &g : groups)
            if (s.mid(i, g.size()) == g) {
                text = g;
                break;
            }
        if (text.isEmpty())
            text = QString(c);
        i += text.size();
        // The kind comes from the first character: a vowel letter makes a Vowel, which also
        // swallows a following ː; a letter, ʃ or any multi-character group (tʃ, dʒ) makes a
        // Consonant.
        const bool vowel = isVowelChar(text[0]);
        if (vowel && i < s.size() && s[i] == kLength) {
            text += kLength;
            ++i;
        }
        out.push_back({text, vowel ? Kind::Vowel
                             : (text[0].isLetter() || text[0] == QChar(0x0283) || text.size() > 1)
                                 ? Kind::Consonant
                                 : Kind::Other});
    }
    return out;
}

// A syllabic "l" or "n" after a consonant, as British dictionaries write
// it: "ˈsetl" -> "ˈset(ə)l", "ˈlesn" -> "ˈles(ə)n".
QString withOptionalSchwa(const QString &word)
{
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        // A "(" after the l or n means "(ə)" is already there, and after an inserted "(ə)l" the l
        // follows ")", not a letter, so running this twice adds nothing. An l or n before a vowel,
        // ˈ or ˌ starts a syllable and is left alone.
        if ((c == QLatin1Char('l') || c == QLatin1Char('n')) && i > 0) {
            const QChar before = word[i - 1];
            const QChar after = i + 1 < word.size() ? word[i + 1] : QChar();
            const bool consonantBefore = before.isLetter() && !isVowelChar(before) &&
                                         !QString::fromUtf8("lnmrŋjwhː").contains(before);
            const bool noVowelAfter = after.isNull() || (!isVowelChar(after) && after != QLatin1Char('('));
            if (consonantBefore && noVowelAfter && (after.isNull() || !QString::fromUtf8("ˈˌ").contains(after))) {
                out += QString::fromUtf8("(ə)");
            }
        }
        out += c;
    }
    return out;
}

// The vowel of "bath", "after", "ask", "last": a
// stressed "æ" before "f" or "θ" and a consonant or the end, or before
// "sk", "sp", "st" in a last syllable, is "ɑː" in Britain ("ant", "gas",
// "plastic" keep "æ"; "dance", "plant" are left to the sources).
bool bathVowel(const std::vector<Token> &t, size_t i)
{
    // Collects up to three consonant tokens before the next vowel, skipping marks and Other
    // tokens; closed tells whether any vowel follows at all.
    QStringList after;
    for (size_t j = i + 1; j < t.size() && after.size() < 3; ++j)
        if (t[j].kind == Kind::Vowel)
            break;
        else if (t[j].kind == Kind::Consonant)
            after << t[j].text;
    size_t end = i + 1;
    while (end < t.size() && t[end].kind != Kind::Vowel)
        ++end;
    const bool closed = end == t.size(); // no vowel follows
    const QString c = after.join(QString());
    // Examples: "ˈbæθ" gives "θ" and closed, so true; "ˈæftɚ" gives "ft", true whatever follows;
    // "ˈlæst" is closed, true; "ˈplæstɪk" has a vowel after "st", false.
    if (c == QStringLiteral("f") || c == QString::fromUtf8("θ"))
        return closed;
    if (c == QStringLiteral("ft") || c == QString::fromUtf8("θs") || c == QStringLiteral("fs"))
        return true;
    if (c == QStringLiteral("sk") || c == QStringLiteral("sp") || c == QStringLiteral("st") ||
        c == QStringLiteral("sks") || c == QStringLiteral("sts") || c == QStringLiteral("sps"))
        return closed;
    return false;
}

// One word (no blanks) from American to British.
QString britishWord(const QString &word, const QString &spelling, bool ipaStyle)
{
    // Only the spelling decides this and the yod test below; the transcription alone decides
    // everything else.
    const bool spelledWithO = spelling.contains(QLatin1Char('o'), Qt::CaseInsensitive);
    // "tune", "duty", "new": the British say a "j" before the "u".
    const auto yod = [&spelling](const QString &consonant) {
        // The consonant is a sound already written (t, d or n), matched as a letter in the
        // spelling: "tune" holds "tu", so t, u, n becomes "tjuːn" (one vowel, so stressed, so
        // "uː").
        const QString lw = spelling.toLower();
        for (const char *vowel : {"u", "ew", "eu"})
            if (lw.contains(consonant + QLatin1String(vowel)))
                return true;
        return false;
    };
    const std::vector<Token> t = tokenize(word);
    int vowels = 0;
    // A word with one vowel treats it as stressed even without a mark.
    for (const Token &tok : t)
        vowels += tok.kind == Kind::Vowel;
    // The sound token after `i`, skipping parentheses and marks.
    const auto soundAfter = [&t](size_t i) -> size_t {
        for (size_t j = i + 1; j < t.size(); ++j)
            if (t[j].kind == Kind::Vowel || t[j].kind == Kind::Consonant)
                return j;
        return t.size();
    };
    const auto nextSound = [&](size_t i) -> const Token * {
        const size_t j = soundAfter(i);
        return j < t.size() ? &t[j] : nullptr;
    };
    QString out;
    bool stressed = false;
    bool skipR = false;
    // Holds either a consonant or the British vowel just written; the yod and the "w" rule read
    // it.
    QString previous; // the last sound written
    for (size_t i = 0; i < t.size(); ++i) {
        const Token &tok = t[i];
        // A mark stresses only the next vowel; the flag is cleared once that vowel is handled.
        if (tok.kind == Kind::Mark) {
            stressed = true;
            out += tok.text;
            continue;
        }
        if (tok.kind != Kind::Vowel) {
            // skipR drops the r right after a vowel made r-less; any other non-vowel token clears
            // the flag first.
            if (tok.text == QLatin1String("r") && skipR) {
                skipR = false;
                continue;
            }
            skipR = false;
            out += tok.text;
            if (tok.kind == Kind::Consonant)
                previous = tok.text;
            continue;
        }
        const bool isStressed = stressed || vowels == 1;
        stressed = false;
        const Token *next = nextSound(i);
        const bool rNext = next && next->text == QLatin1String("r");
        const Token *afterR = rNext ? nextSound(soundAfter(i)) : nullptr;
        // Example "kɑr": the r has nothing after it, so it is rhotic; ɑ becomes "ɑː" and the r is
        // skipped, giving "kɑː". In "ˈvɛri" a vowel follows the r, so it stays and ɛ becomes e:
        // "ˈveri".
        const bool rhotic = rNext && !(afterR && afterR->kind == Kind::Vowel); // r before a consonant or at the end
        const bool vowelNext = next && next->kind == Kind::Vowel;
        const bool final = !next;
        const QString v = tok.text;
        const bool lastSyllable = [&] {
            for (size_t j = i + 1; j < t.size(); ++j)
                if (t[j].kind == Kind::Vowel)
                    return false;
            return true;
        }();
        const bool uSound = v == QStringLiteral("u") || v == QString::fromUtf8("uː") || v == QString::fromUtf8("ʊ");
        // The j goes in only after t, d or n, in a stressed or last syllable or before r, when the
        // spelling shows that consonant before u, ew or eu, and when no j is already written.
        if (uSound && !out.endsWith(QLatin1Char('j')) &&
            (previous == QLatin1String("t") || previous == QLatin1String("d") || previous == QLatin1String("n")) &&
            (isStressed || lastSyllable || rNext) && yod(previous))
            out += QLatin1Char('j');
        QString b;
        if (rhotic) {
            skipR = true;
            if (v == QString::fromUtf8("ɑ") || v == QString::fromUtf8("ɑː") || v == QStringLiteral("a"))
                b = QString::fromUtf8("ɑː");
            else if (v == QString::fromUtf8("ɔ") || v == QStringLiteral("o") || v == QString::fromUtf8("ɔː") ||
                     v == QString::fromUtf8("oʊ"))
                b = QString::fromUtf8("ɔː");
            else if (v == QString::fromUtf8("ɪ") || v == QStringLiteral("i") || v == QString::fromUtf8("iː"))
                b = QString::fromUtf8("ɪə");
            else if (v == QString::fromUtf8("ɛ") || v == QStringLiteral("e") || v == QString::fromUtf8("eɪ") ||
                     v == QString::fromUtf8("æ"))
                b = QString::fromUtf8("eə");
            else if (v == QString::fromUtf8("ʊ") || v == QStringLiteral("u") || v == QString::fromUtf8("uː"))
                b = QString::fromUtf8("ʊə");
            else if (v == QString::fromUtf8("ɝ") || v == QString::fromUtf8("ɜ") || v == QString::fromUtf8("ɜː") ||
                     v == QString::fromUtf8("ʌ"))
                b = QString::fromUtf8("ɜː");
            else if (v == QString::fromUtf8("aɪ"))
                b = QString::fromUtf8("aɪə");
            else if (v == QString::fromUtf8("aʊ"))
                b = QString::fromUtf8("aʊə");
            else if (v == QString::fromUtf8("ə") || v == QString::fromUtf8("ɚ"))
                b = QString::fromUtf8("ə");
            else {
                b = v; // already British ("ɪə", "eə"): the r goes all the same
            }
        } else if (rNext && v == QString::fromUtf8("ʊ")) {
            b = QString::fromUtf8("ʊə"); // "during", "tourist": the vowel of "tour" before the r
        } else if (v == QString::fromUtf8("ɝ") || v == QString::fromUtf8("ɝː")) {
            // Before a vowel the r is kept as a consonant: "ˈhɝi" gives "ˈhʌri"; elsewhere ɝ
            // becomes "ɜː".
            b = vowelNext ? QString::fromUtf8("ʌr") : QString::fromUtf8("ɜː");
        } else if (v == QString::fromUtf8("ɚ")) {
            b = vowelNext ? QString::fromUtf8("ər") : QString::fromUtf8("ə");
        } else if (v == QString::fromUtf8("ɜ")) {
            b = QString::fromUtf8("ɜː");
        } else if (v == QStringLiteral("ei")) {
            b = QString::fromUtf8("eɪ");
        } else if (v == QStringLiteral("e")) {
            // Outside ipaStyle an "e" is the vowel of "day" and becomes "eɪ"; in IPA-style sources
            // it is already the short vowel.
            b = ipaStyle ? QStringLiteral("e") : QString::fromUtf8("eɪ");
        } else if (v == QStringLiteral("o") || v == QString::fromUtf8("oʊ") || v == QStringLiteral("ou") ||
                   v == QString::fromUtf8("əu")) {
            b = QString::fromUtf8("əʊ");
        } else if (v == QStringLiteral("ai")) {
            b = QString::fromUtf8("aɪ");
        } else if (v == QStringLiteral("au")) {
            b = QString::fromUtf8("aʊ");
        } else if (v == QStringLiteral("oi")) {
            b = QString::fromUtf8("ɔɪ");
        } else if (ipaStyle && (v == QStringLiteral("i") || v == QStringLiteral("u"))) {
            b = v == QStringLiteral("i") ? QString::fromUtf8("ɪ") : QString::fromUtf8("ʊ");
        } else if (ipaStyle && v == QString::fromUtf8("ɔ")) {
            b = QString::fromUtf8("ɒ");
        } else if (v == QStringLiteral("i")) {
            // Stressed "i" is long; unstressed with no sound after it is "ɪ" ("ˈsɪti" gives
            // "ˈsɪtɪ"); otherwise it stays "i".
            b = isStressed ? QString::fromUtf8("iː") : final ? QString::fromUtf8("ɪ") : QStringLiteral("i");
        } else if (v == QStringLiteral("u")) {
            b = isStressed || lastSyllable ? QString::fromUtf8("uː") : QString::fromUtf8("ʊ");
        } else if (v == QString::fromUtf8("æ") && isStressed && bathVowel(t, i)) {
            b = QString::fromUtf8("ɑː");
        } else if (v == QString::fromUtf8("ɛ")) {
            b = QStringLiteral("e");
        } else if (v == QString::fromUtf8("ɛə")) {
            b = QString::fromUtf8("eə");
        } else if (v == QString::fromUtf8("ɔ")) {
            // The vowel of "dog", "long", "off", "cloth", "cost" is short in
            // Britain; that of "law", "talk", "cause" long.
            static const QStringList shortBefore = {QString::fromUtf8("ŋ"), QString::fromUtf8("ɡ"), QStringLiteral("f"),
                                                    QString::fromUtf8("θ"), QStringLiteral("s")};
            // next is the next vowel or consonant, so "ˈdɔɡ" gives "ˈdɒɡ" while "ˈlɔ", with
            // nothing after it, gives "ˈlɔː".
            b = next && shortBefore.contains(next->text) ? QString::fromUtf8("ɒ") : QString::fromUtf8("ɔː");
        } else if (v == QString::fromUtf8("ɑ")) {
            // "hɑt" spelled "hot" gives "hɒt"; "ˈwɑtʃ" after w gives "ˈwɒtʃ"; "ˈfɑðɚ" gives
            // "ˈfɑːðə".
            b = spelledWithO || previous == QLatin1String("w") ? QString::fromUtf8("ɒ") : QString::fromUtf8("ɑː");
        } else {
            b = v;
        }
        out += b;
        previous = b;
    }
    // The syllabic-consonant rule runs on the finished British word, so it sees the British
    // vowels.
    return withOptionalSchwa(out);
}

} // namespace

QString britishFromAmerican(const QString &american, const QString &spelling)
{
    // Normalizing first lets the style checks below match ː and ˈ whatever the source wrote.
    const QString s = normalizePhonetic(american);
    // A source that already writes IPA ("ei", "əʊ", "ː") and no American
    // vowel ("ɛ", "ɝ", "ɚ") uses "e", "i", "u", "ɔ" for the short vowels.
    bool ipaStyle = false;
    // The style is decided once for the whole text, not per word: any IPA-only mark turns it on,
    // and any American ɛ, ɝ or ɚ turns it off again. Example "ˈəʊpən" holds "əʊ" and no American
    // vowel, so its short vowels are read as IPA.
    for (const char *mark : {"ː", "ei", "eɪ", "ai", "au", "əʊ", "ou", "əu", "ɒ", "ɜ", "ɪə", "eə"})
        ipaStyle = ipaStyle || s.contains(QString::fromUtf8(mark));
    for (const char *vowel : {"ɛ", "ɝ", "ɚ"})
        ipaStyle = ipaStyle && !s.contains(QString::fromUtf8(vowel));
    return mapWords(s, [&](const QString &word) { return britishWord(word, spelling, ipaStyle); });
}

} // namespace lex::build
