#include "uWordNetText.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <vector>

namespace lex::build {

namespace {

struct Sense {
    WnPos pos;
    QString lemma; // key form found in the index
    const WnSynset *synset;
};

std::vector<Sense> sensesOf(const WordNet &wordnet, const QString &key)
{
    const bool listed = wordnet.hasLemma(key);
    std::vector<Sense> out;
    for (WnPos pos : kWnPosOrder) {
        const QString lemma = listed ? key : wordnet.baseForm(pos, key);
        const QList<quint32> *offsets = lemma.isEmpty() ? nullptr : wordnet.senses(pos, lemma);
        if (!offsets)
            continue;
        for (quint32 offset : *offsets)
            out.push_back({pos, lemma, &wordnet.synset(pos, offset)});
    }
    return out;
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

QString meaningsOf(const std::vector<Sense> &senses, int perPos, const std::array<WnPos, 4> &order)
{
    QStringList groups;
    for (WnPos pos : order) {
        QStringList definitions;
        for (const Sense &s : senses) {
            if (s.pos != pos || definitions.size() >= perPos)
                continue;
            const QString &d = s.synset->definition;
            if (!d.isEmpty() && !definitions.contains(d))
                definitions << d;
        }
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
    const QString key = wnLemmaKey(word);
    std::vector<Sense> senses = sensesOf(wordnet, key);
    if (senses.empty() && withoutAccents(key) != key)
        senses = sensesOf(wordnet, withoutAccents(key));
    WordNetFacts facts;
    if (senses.empty())
        return facts;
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
