/*
 * Loads the WordNet index, data and exception files for each part of speech and answers lookups on
 * them. load builds the three file paths for each part of speech and passes their bytes to addPos.
 * addPos parses the index into lemma-to-offsets and tagged-count hashes, reads the exception lines
 * into inflected-to-base lists, and keeps the data file as raw bytes. synset parses a data line
 * only when it is first asked for, at the byte offset the index gave, and caches the result;
 * senses, baseForm and derivationallyRelated all read this per-part-of-speech state.
 */
#include "uWordNet.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace lex::build {

namespace {

// Splits only on the space character, so tabs stay inside tokens; runs of spaces and leading or
// trailing spaces produce no empty tokens, e.g. " a  b " gives ["a", "b"].
QList<QByteArrayView> splitBlanks(QByteArrayView text)
{
    QList<QByteArrayView> out;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            out << text.sliced(start, i - start);
    }
    return out;
}

// Returns nullopt on any parse failure; the data lines use base 16 for w_cnt and for the
// four-digit source/target field, and base 10 elsewhere.
std::optional<qulonglong> number(QByteArrayView token, int base)
{
    bool ok = false;
    const qulonglong value = token.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return value;
}

// Indexes m_pos and the name tables in this file, so the enum order Noun, Verb, Adj, Adv must
// match their order.
size_t slot(WnPos pos) { return size_t(pos); }

// Regular endings undone to find a base form, tried in order.
struct Ending {
    const char *suffix;
    const char *replacement;
};
// baseForm returns the first candidate found in the index, so order matters: for the verb "hoped",
// "ed"->"e" tries "hope" before "ed"->"" tries "hop". Adverbs get no endings and rely only on the
// exception list.
const std::vector<Ending> &endingsFor(WnPos pos)
{
    static const std::vector<Ending> noun = {{"s", ""},     {"ses", "s"}, {"xes", "x"},
                                             {"zes", "z"},  {"ches", "ch"}, {"shes", "sh"},
                                             {"men", "man"}, {"ies", "y"}};
    static const std::vector<Ending> verb = {{"s", ""},   {"ies", "y"}, {"es", "e"},
                                             {"es", ""},  {"ed", "e"},  {"ed", ""},
                                             {"ing", "e"}, {"ing", ""}};
    static const std::vector<Ending> adj = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
    static const std::vector<Ending> none;
    switch (pos) {
    case WnPos::Noun: return noun;
    case WnPos::Verb: return verb;
    case WnPos::Adj: return adj;
    case WnPos::Adv: return none;
    }
    return none;
}

} // namespace

QString wnFileSuffix(WnPos pos)
{
    static const char *const names[] = {"noun", "verb", "adj", "adv"};
    return QString::fromLatin1(names[slot(pos)]);
}

QString wnPosLabel(WnPos pos)
{
    static const char *const labels[] = {"n.", "v.", "adj.", "adv."};
    return QString::fromLatin1(labels[slot(pos)]);
}

std::optional<WnPos> wnPosFromChar(char c)
{
    switch (c) {
    case 'n': return WnPos::Noun;
    case 'v': return WnPos::Verb;
    // Adjective satellites ('s') are filed under Adj because they sit in the adjective files.
    case 'a':
    case 's': return WnPos::Adj;
    case 'r': return WnPos::Adv;
    default: return std::nullopt;
    }
}

QString stripAdjectiveMarker(const QString &word)
{
    // The '(' must come after the first character, so a word that is only "(a)" is returned
    // unchanged; "outback(a)" has '(' at 7 and keeps left(7).
    if (word.endsWith(QLatin1Char(')'))) {
        const qsizetype open = word.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            return word.left(open);
    }
    return word;
}

QString wnLemmaKey(const QString &word)
{
    QString key = wordKey(word);
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return key;
}

// lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
std::optional<WnIndexLine> parseIndexLine(QByteArrayView line)
{
    // Lines starting with a blank are the file's header lines.
    if (line.isEmpty() || line.startsWith(' '))
        return std::nullopt;
    const QList<QByteArrayView> t = splitBlanks(line.trimmed());
    if (t.size() < 6 || t[1].size() != 1)
        return std::nullopt;
    const auto pos = wnPosFromChar(t[1][0]);
    const auto synsetCount = number(t[2], 10);
    const auto pointerCount = number(t[3], 10);
    if (!pos || !synsetCount || !pointerCount)
        return std::nullopt;
    // The offsets start after lemma, pos, synset_cnt, p_cnt, the p_cnt pointer symbols, sense_cnt
    // and tagsense_cnt. With p_cnt 2, first is 8, tagsense_cnt is t[7], and the line must have
    // exactly 8 + synset_cnt tokens.
    const qsizetype first = 4 + qsizetype(*pointerCount) + 2;
    if (first + qsizetype(*synsetCount) != t.size())
        return std::nullopt;
    const auto tagged = number(t[first - 1], 10);
    // A tagged count larger than the number of senses marks the line as malformed.
    if (!tagged || *tagged > *synsetCount)
        return std::nullopt;
    WnIndexLine out;
    out.lemma = QString::fromUtf8(t[0]);
    out.pos = *pos;
    out.tagged = int(*tagged);
    for (qsizetype i = first; i < t.size(); ++i) {
        const auto offset = number(t[i], 10);
        if (!offset)
            return std::nullopt;
        out.offsets << quint32(*offset);
    }
    return out;
}

// offset lex_filenum ss_type w_cnt word lex_id [...] p_cnt [ptr...] [frames...] | gloss
std::optional<WnSynset> parseDataLine(QByteArrayView line)
{
    if (line.isEmpty() || line.startsWith(' '))
        return std::nullopt;
    // Only the text before " | " is tokenised; the gloss after it may contain any characters.
    const qsizetype bar = line.indexOf(QByteArrayView(" | "));
    const QList<QByteArrayView> t = splitBlanks(bar < 0 ? line : line.first(bar));
    if (t.size() < 5 || t[2].size() != 1)
        return std::nullopt;
    WnSynset out;
    const auto offset = number(t[0], 10);
    const auto wordCount = number(t[3], 16);
    if (!offset || !wordCount || !wnPosFromChar(t[2][0]))
        return std::nullopt;
    out.offset = quint32(*offset);
    out.type = t[2][0];
    qsizetype i = 4;
    // Each word is followed by its lex_id, so the index steps by two and both tokens must be
    // present.
    for (qulonglong w = 0; w < *wordCount; ++w, i += 2) {
        if (i + 1 >= t.size())
            return std::nullopt;
        out.words << stripAdjectiveMarker(QString::fromUtf8(t[i]));
    }
    const auto pointerCount = i < t.size() ? number(t[i], 10) : std::nullopt;
    if (!pointerCount)
        return std::nullopt;
    ++i;
    // Each pointer is four tokens: symbol, target offset, part-of-speech char and a four-hex-digit
    // source/target field, e.g. "0102" gives source 1 and target 2. Any verb frames after the
    // pointers are ignored.
    for (qulonglong p = 0; p < *pointerCount; ++p, i += 4) {
        if (i + 3 >= t.size())
            return std::nullopt;
        const auto target = number(t[i + 1], 10);
        const auto pos = t[i + 2].size() == 1 ? wnPosFromChar(t[i + 2][0]) : std::nullopt;
        const auto words = number(t[i + 3], 16);
        if (!target || !pos || !words || t[i + 3].size() != 4)
            return std::nullopt;
        out.pointers.push_back(WnPointer{t[i].toByteArray(), quint32(*target), *pos,
                                         int(*words >> 8), int(*words & 0xff)});
    }
    if (bar >= 0) {
        const WnGloss gloss = splitGloss(QString::fromUtf8(line.sliced(bar + 3)).trimmed());
        out.definition = gloss.definition;
        out.examples = gloss.examples;
    }
    return out;
}

WnGloss splitGloss(const QString &gloss)
{
    // Examples start at the first quotation opened after "; " or ": " (a few
    // glosses quote a phrase inside the definition itself).
    qsizetype start = gloss.startsWith(QLatin1Char('"')) ? 0 : -1;
    for (const QLatin1String mark : {QLatin1String("; \""), QLatin1String(": \"")}) {
        const qsizetype at = gloss.indexOf(mark);
        if (at >= 0 && (start < 0 || at + 2 < start))
            start = at + 2;
    }
    WnGloss out;
    QString definition = start < 0 ? gloss : gloss.left(start);
    definition = definition.trimmed();
    // Removes every trailing ';' or ':' together with the blanks before it, so "x ; :" becomes
    // "x".
    while (definition.endsWith(QLatin1Char(';')) || definition.endsWith(QLatin1Char(':')))
        definition = definition.chopped(1).trimmed();
    out.definition = definition;
    if (start < 0)
        return out;
    qsizetype at = start;
    // Collects each pair of quotes from start on, skipping text between pairs; an unmatched
    // opening quote ends the scan.
    while (true) {
        const qsizetype open = gloss.indexOf(QLatin1Char('"'), at);
        if (open < 0)
            break;
        const qsizetype close = gloss.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            break;
        const QString example = oneLine(gloss.mid(open + 1, close - open - 1));
        if (!example.isEmpty())
            out.examples << example;
        at = close + 1;
    }
    return out;
}

WordNet WordNet::load(const QString &dir)
{
    WordNet wn;
    const QDir folder(dir);
    for (WnPos pos : kWnPosOrder) {
        const QString suffix = wnFileSuffix(pos);
        const QString indexPath = folder.filePath(QStringLiteral("index.") + suffix);
        const QString dataPath = folder.filePath(QStringLiteral("data.") + suffix);
        const QString excPath = folder.filePath(suffix + QStringLiteral(".exc"));
        // A missing exception file leaves the exceptions empty; the index and data files are read
        // without that check.
        const QByteArray exceptions =
            QFileInfo::exists(excPath) ? readFileBytes(excPath) : QByteArray();
        // The cleaned directory with a trailing '/' is passed as the error-message prefix.
        wn.addPos(pos, readFileBytes(indexPath), readFileBytes(dataPath), exceptions,
                  QDir::cleanPath(dir) + QLatin1Char('/'));
    }
    return wn;
}

void WordNet::addPos(WnPos pos, const QByteArray &index, const QByteArray &data,
                     const QByteArray &exceptions, const QString &name)
{
    // Merges into the part of speech's existing hashes, so a lemma or inflected form seen again
    // replaces the earlier entry.
    PosData &d = m_pos[slot(pos)];
    const QString suffix = wnFileSuffix(pos);
    const QList<QByteArray> lines = index.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        // Blank and header lines are skipped first, so any other line that does not parse, or
        // names another part of speech, is an error reported with its 1-based line number.
        if (line.trimmed().isEmpty() || line.startsWith(' '))
            continue;
        auto entry = parseIndexLine(line);
        if (!entry || entry->pos != pos)
            throw BuildError(QStringLiteral("%1index.%2:%3: malformed index line")
                                 .arg(name, suffix)
                                 .arg(i + 1));
        d.index.insert(entry->lemma, entry->offsets);
        // Only lemmas with a positive tagged count are stored; taggedSenses gets 0 for the rest
        // through QHash::value's default.
        if (entry->tagged > 0)
            d.tagged.insert(entry->lemma, entry->tagged);
    }
    for (const QByteArray &line : exceptions.split('\n')) {
        const QList<QByteArrayView> t = splitBlanks(line.trimmed());
        // An exception line is an inflected form followed by one or more bases; shorter lines are
        // skipped.
        if (t.size() < 2)
            continue;
        QStringList bases;
        for (qsizetype i = 1; i < t.size(); ++i)
            bases << QString::fromUtf8(t[i]);
        d.exceptions.insert(QString::fromUtf8(t[0]), bases);
    }
    d.data = data;
    d.dataName = name + QStringLiteral("data.") + suffix;
    // Cached synsets refer to the old data bytes, so the cache must be dropped when data is
    // replaced.
    d.parsed.clear();
}

const QList<quint32> *WordNet::senses(WnPos pos, const QString &lemmaKey) const
{
    const auto &index = m_pos[slot(pos)].index;
    const auto it = index.constFind(lemmaKey);
    // Points into the hash, so it is valid only until addPos changes that index.
    return it == index.constEnd() ? nullptr : &*it;
}

int WordNet::taggedSenses(WnPos pos, const QString &lemmaKey) const
{
    return m_pos[slot(pos)].tagged.value(lemmaKey);
}

bool WordNet::hasLemma(const QString &lemmaKey) const
{
    for (WnPos pos : kWnPosOrder)
        if (senses(pos, lemmaKey))
            return true;
    return false;
}

// The offset is a byte position in data.POS; the line runs to the next newline or the end of the
// data. Requiring the parsed offset to equal the requested one rejects offsets that land inside a
// line.
const WnSynset &WordNet::synset(WnPos pos, quint32 offset) const
{
    const PosData &d = m_pos[slot(pos)];
    const auto cached = d.parsed.find(offset);
    if (cached != d.parsed.end())
        return cached->second;
    std::optional<WnSynset> parsed;
    if (qsizetype(offset) < d.data.size()) {
        qsizetype end = d.data.indexOf('\n', offset);
        if (end < 0)
            end = d.data.size();
        parsed = parseDataLine(QByteArrayView(d.data).sliced(offset, end - offset).trimmed());
    }
    if (!parsed || parsed->offset != offset)
        throw BuildError(QStringLiteral("%1: no synset at offset %2").arg(d.dataName).arg(offset));
    // The map is node-based, so the returned reference stays valid after later emplaces, though
    // addPos clears the map.
    return d.parsed.emplace(offset, std::move(*parsed)).first->second;
}

QString WordNet::baseForm(WnPos pos, const QString &lemmaKey) const
{
    const PosData &d = m_pos[slot(pos)];
    // Exception bases come first, and only a base present in this part of speech's index is
    // returned.
    for (const QString &base : d.exceptions.value(lemmaKey))
        if (d.index.contains(base))
            return base;
    for (const Ending &e : endingsFor(pos)) {
        const QLatin1String suffix(e.suffix);
        // The word must be strictly longer than the suffix, so "s" is never reduced to "" or its
        // replacement alone.
        if (lemmaKey.size() <= suffix.size() || !lemmaKey.endsWith(suffix))
            continue;
        const QString base = lemmaKey.chopped(suffix.size()) + QLatin1String(e.replacement);
        if (d.index.contains(base))
            return base;
    }
    return QString();
}

QStringList WordNet::lemmas() const
{
    QSet<QString> seen;
    for (const PosData &d : m_pos)
        for (auto it = d.index.constBegin(); it != d.index.constEnd(); ++it)
            seen.insert(it.key());
    // The set removes repeats across parts of speech; sorting compares QStrings by UTF-16 code
    // units.
    QStringList out(seen.begin(), seen.end());
    std::sort(out.begin(), out.end());
    return out;
}

QStringList WordNet::derivationallyRelated(const QString &lemmaKey) const
{
    QStringList out;
    for (WnPos pos : kWnPosOrder) {
        const QList<quint32> *offsets = senses(pos, lemmaKey);
        if (!offsets)
            continue;
        for (quint32 offset : *offsets) {
            const WnSynset &s = synset(pos, offset);
            int number = 0;
            // Finds the lemma's 1-based word number in the synset, using the first match; pointers
            // are then kept only when their source is that word, which excludes whole-synset
            // pointers (source 0).
            for (qsizetype i = 0; i < s.words.size() && !number; ++i)
                if (wnLemmaKey(s.words[i]) == lemmaKey)
                    number = int(i) + 1;
            if (!number)
                continue;
            for (const WnPointer &p : s.pointers) {
                // "+" derivationally related form; "\\" an adjective's or
                // adverb's word it pertains to or is derived from.
                if ((p.symbol != "+" && p.symbol != "\\") || p.source != number)
                    continue;
                const WnSynset &t = synset(p.pos, p.offset);
                // A target of 0 or beyond the target synset's words cannot name a word and is
                // skipped.
                if (p.target < 1 || p.target > t.words.size())
                    continue;
                const QString related = wnLemmaKey(t.words[p.target - 1]);
                // Multi-word lemmas, the lemma itself and repeats are dropped; results follow
                // part-of-speech order, then sense order, then pointer order.
                if (!related.contains(QLatin1Char('_')) && related != lemmaKey && !out.contains(related))
                    out << related;
            }
        }
    }
    return out;
}

} // namespace lex::build
