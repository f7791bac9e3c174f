#include "uWordNetText.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <span>
#include <tuple>
#include <vector>

namespace lex::build {

namespace {

struct Sense {
    WnPos pos;
    QString lemma; // key form found in the index
    const WnSynset *synset;
    bool tagged; // among the lemma's senses WordNet counted in its tagged texts
};

// The senses of the key, or of its base form, in the parts of speech given,
// in WordNet's sense order.
std::vector<Sense> sensesOf(const WordNet &wordnet, const QString &key,
                            std::span<const WnPos> positions = kWnPosOrder)
{
    const bool listed = wordnet.hasLemma(key);
    std::vector<Sense> out;
    for (WnPos pos : positions) {
        const QString lemma = listed ? key : wordnet.baseForm(pos, key);
        const QList<quint32> *offsets = lemma.isEmpty() ? nullptr : wordnet.senses(pos, lemma);
        if (!offsets)
            continue;
        const int tagged = wordnet.taggedSenses(pos, lemma);
        for (qsizetype i = 0; i < offsets->size(); ++i)
            out.push_back({pos, lemma, &wordnet.synset(pos, offsets->at(i)), i < tagged});
    }
    return out;
}

bool hasCapital(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isUpper(); });
}

// Whether the synset writes the sense's lemma as the word is written, or
// capitalised as the word is when it was found by its base form ("March" is
// the month, not "MArch", a degree; "Americans" finds "American").
bool spelledAs(const Sense &s, const QString &written)
{
    const QString capitalised = s.lemma.left(1).toUpper() + s.lemma.mid(1);
    return std::any_of(s.synset->words.begin(), s.synset->words.end(), [&](const QString &w) {
        return wnLemmaKey(w) == s.lemma && (w == written || w == capitalised);
    });
}

// Whether the synset is an instance of another (Miami of a city), not a kind.
bool isInstance(const Sense &s)
{
    return std::any_of(s.synset->pointers.begin(), s.synset->pointers.end(),
                       [](const WnPointer &p) { return p.symbol == "@i"; });
}

// Whether the sense is a proper name: its synset writes the lemma with a
// capital only ("Tell", William Tell). An instance it writes in lower case
// is none: "sun", the star, "sierra", the mountains.
bool isProperName(const Sense &s)
{
    bool written = false;
    for (const QString &w : s.synset->words) {
        if (wnLemmaKey(w) != s.lemma)
            continue;
        if (!hasCapital(w))
            return false;
        written = true;
    }
    return written;
}

// The senses a learner needs first. A lower-case word loses the proper
// names it has besides other senses ("tell" is not William Tell); a
// capitalised word puts the senses it spells so first. Then, within each
// part of speech, the senses WordNet counted in its tagged texts keep their
// order, most frequent first; the order of the others carries no frequency,
// so among them a capitalised word puts its instances first (Miami the city
// before the people) and any word puts last the senses of synsets named
// first by a compound it begins, of which it is a clipping (lancet the
// knife before "lancet arch, lancet").
std::vector<Sense> learnerOrder(std::vector<Sense> senses, const QString &word)
{
    const bool capitalised = !word.isEmpty() && word.front().isUpper();
    if (!capitalised && std::any_of(senses.begin(), senses.end(),
                                    [](const Sense &s) { return !isProperName(s); }))
        std::erase_if(senses, isProperName);
    const QString written = QString(word).replace(QLatin1Char(' '), QLatin1Char('_'));
    auto rank = [capitalised, &written](const Sense &s) {
        const bool instance = isInstance(s);
        const bool clipped = !s.synset->words.isEmpty() &&
                             wnLemmaKey(s.synset->words.first()).startsWith(s.lemma + QLatin1Char('_'));
        return std::tuple(int(s.pos), capitalised && !spelledAs(s, written), !s.tagged,
                          !s.tagged && capitalised && !instance, !s.tagged && clipped);
    };
    std::stable_sort(senses.begin(), senses.end(),
                     [&rank](const Sense &a, const Sense &b) { return rank(a) < rank(b); });
    return senses;
}

// "cliché" -> "cliche": WordNet writes its lemmas without accents.
QString withoutAccents(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

QString spaced(QString lemma) { return lemma.replace(QLatin1Char('_'), QLatin1Char(' ')); }

// Other spellings of a word WordNet lacks, most likely first: a compound
// with a hyphen or a blank written joined or the other way
// ("absent-minded" -> "absentminded", "better-off" -> "better_off"), then
// British spellings in their American form, all at once ("colourise" ->
// "colorize") and one by one ("gynaecocracy" -> "gynecocracy").
QStringList otherSpellings(const QString &key)
{
    QStringList out;
    if (key.contains(QLatin1Char('-')))
        out << QString(key).remove(QLatin1Char('-')) << QString(key).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (key.contains(QLatin1Char('_')))
        out << QString(key).replace(QLatin1Char('_'), QLatin1Char('-')) << QString(key).remove(QLatin1Char('_'));
    struct Rule {
        QRegularExpression british;
        QString american;
    };
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral("(?<=[a-z]{2})our")), QStringLiteral("or")}, // colour, behaviour
        {QRegularExpression(QStringLiteral("(?<=[a-z]{2})is(?=e|ing|ation)")), QStringLiteral("iz")}, // realise
        {QRegularExpression(QStringLiteral("ys(?=e|ing)")), QStringLiteral("yz")},                   // analyse
        {QRegularExpression(QStringLiteral("(?<=[a-z])ae(?=[a-z])")), QStringLiteral("e")}, // palaeolithic
        {QRegularExpression(QStringLiteral("oe(?=[a-z])")), QStringLiteral("e")},           // oestrogen, foetus
        {QRegularExpression(QStringLiteral("(?<=[bt])re(?=s?$)")), QStringLiteral("er")},   // centre, fibre
        {QRegularExpression(QStringLiteral("(?<=[a-z])ogue(?=s?$)")), QStringLiteral("og")}, // catalogue
        {QRegularExpression(QStringLiteral("(?<=[cft])ence(?=s?$)")), QStringLiteral("ense")}, // defence
        {QRegularExpression(QStringLiteral("(?<=[aeiou])ll(?=ed|ing|ers?$)")), QStringLiteral("l")}, // travelled
        {QRegularExpression(QStringLiteral("amme(?=s?$)")), QStringLiteral("am")},          // programme
    };
    QString american = key;
    for (const Rule &r : rules)
        american.replace(r.british, r.american);
    QStringList british;
    for (const Rule &r : rules)
        if (const QString one = QString(key).replace(r.british, r.american); one != key)
            british << one;
    if (british.size() > 1)
        out << american;
    out << british;
    out.removeDuplicates();
    return out;
}

// The same adjective with the other of the endings -ic and -ical
// ("statical" -> "static", "embryological" -> "embryologic").
QString otherAdjectiveEnding(const QString &key)
{
    if (key.size() > 6 && key.endsWith(QLatin1String("ical")))
        return key.chopped(2);
    if (key.size() > 4 && key.endsWith(QLatin1String("ic")))
        return key + QLatin1String("al");
    return QString();
}

// The senses of a joined compound WordNet writes with a hyphen or as two
// words ("byline" -> "by-line", "seafloor" -> "sea_floor", "mudflats" ->
// "mud_flats", whose base "mud_flat" WordNet has). As two words it counts
// only in its noun and adjective senses: a phrasal verb is not written
// joined ("markdown" is not "mark down", "doit" not "do it").
std::vector<Sense> sensesOfJoined(const WordNet &wordnet, const QString &key)
{
    static constexpr std::array<WnPos, 2> nounsAndAdjectives = {WnPos::Noun, WnPos::Adj};
    if (key.contains(QLatin1Char('_')) || key.contains(QLatin1Char('-')))
        return {};
    for (qsizetype at = 2; at + 2 <= key.size(); ++at) {
        const QString left = key.left(at), right = key.mid(at);
        std::vector<Sense> senses = sensesOf(wordnet, left + QLatin1Char('-') + right);
        if (senses.empty())
            senses = sensesOf(wordnet, left + QLatin1Char('_') + right, nounsAndAdjectives);
        if (!senses.empty())
            return senses;
    }
    return {};
}

// The adjective an adverb in -ly WordNet lacks is made from ("achingly" ->
// "aching", "prolifically" -> "prolific", "negligibly" -> "negligible",
// "chattily" -> "chatty"), or an empty string.
QString adjectiveOfAdverb(const WordNet &wordnet, const QString &key)
{
    if (key.size() < 5 || !key.endsWith(QLatin1String("ly")))
        return QString();
    const QString stem = key.chopped(2);
    QStringList candidates = {stem, key.chopped(1) + QLatin1Char('e')};
    if (stem.endsWith(QLatin1String("ical")))
        candidates << stem.chopped(2);
    if (stem.endsWith(QLatin1Char('i')))
        candidates << stem.chopped(1) + QLatin1Char('y');
    for (const QString &c : candidates)
        if (wordnet.senses(WnPos::Adj, c))
            return c;
    return QString();
}

QStringList definitionsOf(const std::vector<Sense> &senses, WnPos pos, int perPos)
{
    QStringList definitions;
    for (const Sense &s : senses) {
        if (s.pos != pos || definitions.size() >= perPos)
            continue;
        const QString &d = s.synset->definition;
        if (!d.isEmpty() && !definitions.contains(d))
            definitions << d;
    }
    return definitions;
}

QString meaningsOf(const std::vector<Sense> &senses, int perPos, const std::array<WnPos, 4> &order)
{
    QStringList groups;
    for (WnPos pos : order) {
        const QStringList definitions = definitionsOf(senses, pos, perPos);
        if (!definitions.isEmpty())
            groups << wnPosLabel(pos) + QLatin1Char(' ') + definitions.join(QStringLiteral("; "));
    }
    return groups.join(QLatin1Char(' '));
}

QStringList examplesOf(const std::vector<Sense> &senses, const QStringList &forms)
{
    QStringList naming, others;
    QSet<QString> seen;
    for (const Sense &s : senses) {
        for (const QString &example : s.synset->examples) {
            const QString lower = example.toLower();
            if (seen.contains(lower))
                continue;
            seen.insert(lower);
            bool names = false;
            for (const QString &form : forms)
                names = names || lower.contains(form);
            (names ? naming : others) << example;
        }
    }
    return naming + others;
}

QStringList synonymsOf(const std::vector<Sense> &senses, const QStringList &forms, int limit)
{
    QStringList out;
    QSet<QString> seen(forms.begin(), forms.end());
    for (const Sense &s : senses) {
        for (const QString &w : s.synset->words) {
            const QString word = spaced(w);
            const QString key = word.toLower();
            if (out.size() >= limit || seen.contains(key))
                continue;
            seen.insert(key);
            out << word;
        }
    }
    return out;
}

QStringList antonymsOf(const WordNet &wordnet, const std::vector<Sense> &senses)
{
    QStringList out;
    for (const Sense &s : senses) {
        const QStringList &words = s.synset->words;
        int number = 0;
        for (int i = 0; i < words.size() && number == 0; ++i)
            if (wnLemmaKey(words[i]) == s.lemma)
                number = i + 1;
        for (const WnPointer &p : s.synset->pointers) {
            if (p.symbol != "!" || (p.source != 0 && p.source != number))
                continue;
            const WnSynset &target = wordnet.synset(p.pos, p.offset);
            const int at = p.target > 0 ? p.target - 1 : 0;
            if (at >= target.words.size())
                continue;
            const QString line = QStringLiteral("Antonym (%1): %2")
                                     .arg(wnPosLabel(s.pos), spaced(target.words[at]));
            if (!out.contains(line))
                out << line;
        }
    }
    return out;
}

} // namespace

std::array<WnPos, 4> posOrderOf(const QString &meaning)
{
    static const QRegularExpression label(
        QStringLiteral("(?:^|[^A-Za-z])(n|v|vt|vi|adj|a|adv|ad)\\."));
    std::vector<WnPos> named;
    auto it = label.globalMatch(meaning);
    while (it.hasNext()) {
        const QString l = it.next().captured(1);
        const WnPos pos = l.startsWith(QLatin1Char('n'))   ? WnPos::Noun
                          : l.startsWith(QLatin1Char('v')) ? WnPos::Verb
                          : (l == QLatin1String("adj") || l == QLatin1String("a")) ? WnPos::Adj
                                                                                    : WnPos::Adv;
        if (std::find(named.begin(), named.end(), pos) == named.end())
            named.push_back(pos);
    }
    for (WnPos pos : kWnPosOrder)
        if (std::find(named.begin(), named.end(), pos) == named.end())
            named.push_back(pos);
    std::array<WnPos, 4> order{};
    std::copy(named.begin(), named.end(), order.begin());
    return order;
}

WordNetFacts describeWord(const WordNet &wordnet, const QString &word, const QString &localMeaning,
                          const WordNetLimits &limits)
{
    static constexpr std::array<WnPos, 1> adjectives = {WnPos::Adj};
    const QString key = wnLemmaKey(word);
    std::vector<Sense> senses = sensesOf(wordnet, key);
    if (senses.empty() && withoutAccents(key) != key)
        senses = sensesOf(wordnet, withoutAccents(key));
    for (const QString &other : otherSpellings(key))
        if (senses.empty())
            senses = sensesOf(wordnet, other);
    if (senses.empty() && !otherAdjectiveEnding(key).isEmpty())
        senses = sensesOf(wordnet, otherAdjectiveEnding(key), adjectives);
    if (senses.empty())
        senses = sensesOfJoined(wordnet, key);
    WordNetFacts facts;
    if (senses.empty()) {
        // An adverb WordNet lacks gets the definitions of its adjective,
        // named; the adjective's examples and synonyms are not the adverb's.
        const QString adjective = adjectiveOfAdverb(wordnet, key);
        const QStringList definitions = adjective.isEmpty()
            ? QStringList()
            : definitionsOf(learnerOrder(sensesOf(wordnet, adjective, adjectives), word.trimmed()),
                            WnPos::Adj, limits.definitionsPerPos);
        if (!definitions.isEmpty())
            facts.englishMeanings = QStringLiteral("%1 (from %2) %3")
                                        .arg(wnPosLabel(WnPos::Adv), spaced(adjective),
                                             definitions.join(QStringLiteral("; ")));
        return facts;
    }
    senses = learnerOrder(std::move(senses), word.trimmed());
    // Forms that count as the word itself: as written and each base form found.
    QStringList forms = {word.trimmed().toLower()};
    for (const Sense &s : senses)
        if (!forms.contains(spaced(s.lemma)))
            forms << spaced(s.lemma);
    facts.englishMeanings = meaningsOf(senses, limits.definitionsPerPos, posOrderOf(localMeaning));
    facts.examples = examplesOf(senses, forms);
    facts.synonyms = synonymsOf(senses, forms, limits.synonyms);
    facts.antonyms = antonymsOf(wordnet, senses);
    return facts;
}

} // namespace lex::build
