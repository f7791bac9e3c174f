/*
 * Builds the options of multiple-choice questions: the right answer among up to kOptions - 1 wrong
 * ones, shuffled, with the index of the right one. Words come first from the open set, indexed by
 * lower-case key, and from the whole database only when the set gives too few; the database is
 * read on first need through m_load and then kept. Meaning questions score every word cheaply by
 * part of speech and frequency band, then test the best in order against synonyms, confused words
 * and shared senses, which each word parses from its texts only on first use. Look-alike questions
 * take words within a small spelling distance of the asked one, widening that distance a step at a
 * time while too few are found.
 */
#include "study/uQuestionPool.h"

#include "data/uDataSet.h"
#include "data/uSqlite.h"
#include "data/uWordFields.h"

#include <QRegularExpression>

#include <algorithm>

namespace lex {

namespace {

// The marks of the parts of speech, longest first so "adj." is not read
// as "a.", each with its bit.
struct PartMark {
    const char *mark;
    quint32 bit;
};
// Marks of one part share a bit: aux, vt, vi and v are all 1 << 1, adv and ad 1 << 3, adj and a 1
// << 2. PartsOfSpeech compares whole marks, so each mark matches only its own entry.
constexpr PartMark kParts[] = {
    {"conj", 1u << 5}, {"prep", 1u << 4}, {"pron", 1u << 6}, {"aux", 1u << 1}, {"adj", 1u << 2},
    {"adv", 1u << 3},  {"art", 1u << 7},  {"int", 1u << 8},  {"num", 1u << 9},  {"vt", 1u << 1},
    {"vi", 1u << 1},   {"ad", 1u << 3},   {"n", 1u << 0},    {"v", 1u << 1},    {"a", 1u << 2},
};

// Built once and shared: a listed mark with no ASCII letter before it and a full stop after it,
// followed by a blank, the end, or a character that is neither an ASCII letter nor a full stop.
// MeaningSenses turns each such mark into a separator.
const QRegularExpression &partMarks()
{
    static const QRegularExpression marks(
        QStringLiteral("(?<![A-Za-z])(conj|prep|pron|aux|adj|adv|art|int|num|vt|vi|ad|n|v|a)\\.(?=\\s|$|[^A-Za-z.])"));
    return marks;
}

// Example: bands 3 and 0 are |3 - 21| = 18 apart, and two unknown bands are 0 apart;
// chooseMeanings multiplies this by 10.
int bandDistance(int a, int b)
{
    // An unknown band counts as rarer than any known one.
    return std::abs((a > 0 ? a : 21) - (b > 0 ? b : 21));
}

// Walks the smaller sense set and looks each sense up in the larger; on equal sizes a's is walked.
// Calling senses() builds both words' related sets if they are not built yet.
bool sharesSense(const TPoolWord &a, const TPoolWord &b)
{
    const QSet<QString> &small = a.senses().size() <= b.senses().size() ? a.senses() : b.senses();
    const QSet<QString> &large = &small == &a.senses() ? b.senses() : a.senses();
    for (const QString &sense : small)
        if (large.contains(sense))
            return true;
    return false;
}

// A word offered as a wrong option with its rank, lower first. The pointer is into m_set or the
// database vector, so a candidate is only good while neither is replaced.
struct Candidate {
    const TPoolWord *word;
    int score;
};

// The `count` lowest scores, the lowest first.
std::vector<Candidate> lowest(std::vector<Candidate> candidates, int count)
{
    // A count beyond the size keeps them all; of 10 candidates and a count of 3, the three lowest
    // are sorted to the front and the other seven erased.
    const auto end = candidates.begin() + std::min<qsizetype>(count, qsizetype(candidates.size()));
    std::partial_sort(candidates.begin(), end, candidates.end(),
                      [](const Candidate &a, const Candidate &b) { return a.score < b.score; });
    candidates.erase(end, candidates.end());
    return candidates;
}

// The asked word goes in by address among the candidates and the whole lot is shuffled; right
// becomes the position it lands on, e.g. 1 when the order comes out as [w2, word, w1]. options
// holds what is shown and words the spelling of each, index for index.
TChoice shuffled(const TPoolWord &word, const QString &text, const std::vector<Candidate> &wrong,
                 const std::function<QString(const TPoolWord &)> &shown, std::mt19937 &random)
{
    std::vector<const TPoolWord *> order{&word};
    for (const Candidate &c : wrong)
        order.push_back(c.word);
    std::shuffle(order.begin(), order.end(), random);
    TChoice choice;
    for (const TPoolWord *w : order) {
        if (w == &word)
            choice.right = int(choice.options.size());
        // The asked word's text comes ready from the caller; every other option is rendered by
        // shown.
        choice.options << (w == &word ? text : shown(*w));
        choice.words << w->word;
    }
    return choice;
}

} // namespace

// Returns the OR of the bits of every recognized mark and puts the bit of the first one in *first,
// 0 when there is none. Example: "n. book; vt. reserve" gives 1 | 2 = 3, with first 1.
quint32 PartsOfSpeech(const QString &meanings, quint32 *first)
{
    if (first)
        *first = 0;
    // Read by hand: the database's every word is read so when a question
    // first needs them. A mark is a run of letters after no letter, then a
    // full stop that ends it (before a blank, the end, or no letter).
    quint32 parts = 0;
    const qsizetype n = meanings.size();
    for (qsizetype dot = meanings.indexOf(QLatin1Char('.')); dot > 0; dot = meanings.indexOf(QLatin1Char('.'), dot + 1)) {
        // A full stop with a letter or another full stop right after it ends no mark, as in "e.g"
        // or "...".
        if (dot + 1 < n && (meanings[dot + 1].isLetter() || meanings[dot + 1] == QLatin1Char('.')))
            continue;
        qsizetype start = dot;
        // Walks back over at most five ASCII letters, so "adverb." stops at "dverb" with a letter
        // still before it.
        while (start > 0 && dot - start < 5 && meanings[start - 1].isLetter() && meanings[start - 1].unicode() < 128)
            --start;
        // No letter before the dot, or a letter still before the run (a word too long, or a mark
        // glued to a non-ASCII letter, which is a letter but is not walked over): no mark.
        if (start == dot || (start > 0 && meanings[start - 1].isLetter()))
            continue;
        // Lower-cased, so "Adj." and "N." count; a run that is no listed mark adds nothing.
        const QString mark = meanings.mid(start, dot - start).toLower();
        for (const PartMark &p : kParts)
            if (mark == QLatin1String(p.mark)) {
                if (first && !parts)
                    *first = p.bit;
                parts |= p.bit;
                break;
            }
    }
    return parts;
}

// Example: "n. book (paper); v. reserve" becomes "; book ; ; reserve" once the marks turn into
// separators and the bracket note goes, then splits to {"book", "reserve"}. Separators are ASCII
// and full-width punctuation, a slash, a line break or a run of two or more blanks; empty pieces
// and a lone ellipsis are dropped.
QSet<QString> MeaningSenses(const QString &meanings)
{
    static const QRegularExpression split(QStringLiteral("[;；,，、/\\n]|\\s{2,}"));
    static const QRegularExpression brackets(QStringLiteral("[（(\\[【][^）)\\]】]*[）)\\]】]"));
    QString text = meanings;
    text.replace(partMarks(), QStringLiteral(";"));
    text.remove(brackets);
    QSet<QString> senses;
    for (const QString &piece : text.split(split, Qt::SkipEmptyParts)) {
        const QString sense = piece.trimmed().toLower();
        if (!sense.isEmpty() && sense != QLatin1String("…") && sense != QLatin1String("..."))
            senses.insert(sense);
    }
    return senses;
}

// Example: "Big, Large; large" gives {"big", "large"}: pieces are trimmed, lower-cased, and empty
// ones dropped.
QSet<QString> ListedWords(const QString &text)
{
    static const QRegularExpression split(QStringLiteral("[,;，；\\n]"));
    QSet<QString> words;
    for (const QString &piece : text.split(split, Qt::SkipEmptyParts))
        if (const QString w = piece.trimmed().toLower(); !w.isEmpty())
            words.insert(w);
    return words;
}

// Only lines that begin with kMark count; the rest of each such line is read as a list by
// ListedWords, and several such lines add up. Text with no such line gives an empty set.
QSet<QString> ConfusedWords(const QString &memoryHelp)
{
    static const QString kMark = QStringLiteral("易混词：");
    QSet<QString> words;
    for (const QString &line : memoryHelp.split(QLatin1Char('\n')))
        if (line.startsWith(kMark))
            words.unite(ListedWords(line.mid(kMark.size())));
    return words;
}

namespace {

// The distance of two words already in lower case, in the rows given.
int keyDistance(QStringView a, QStringView b, int limit, std::vector<int> &row, std::vector<int> &next)
{
    const qsizetype n = a.size(), m = b.size();
    // Each extra letter of the longer word needs an insertion, so a length gap past the limit
    // settles it at once.
    if (std::abs(n - m) > limit)
        return limit + 1;
    // One row of the table at a time; a row whose least cost is past the
    // limit ends the count.
    row.resize(size_t(m + 1));
    next.resize(size_t(m + 1));
    for (qsizetype j = 0; j <= m; ++j)
        row[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        next[0] = int(i);
        int least = next[0];
        const QChar ca = a[i - 1];
        for (qsizetype j = 1; j <= m; ++j) {
            const int same = ca == b[j - 1] ? 0 : 1;
            // Substitution (or match), deletion and insertion, in that order, each costing 1.
            next[size_t(j)] = std::min({row[size_t(j - 1)] + same, row[size_t(j)] + 1, next[size_t(j - 1)] + 1});
            least = std::min(least, next[size_t(j)]);
        }
        // No cell is lower than the least of the row above it, so once a row's least exceeds limit
        // the final cost must too.
        if (least > limit)
            return limit + 1;
        std::swap(row, next);
    }
    // Exact up to limit, limit + 1 beyond it. Example at limit 1: "cat" and "cut" give 1; "cat"
    // and "dog" give 2, the scan ending after the second row.
    return std::min(row[size_t(m)], limit + 1);
}

// At least this many changes turn one word into the other: each change
// takes at most one letter away and adds at most one.
int lettersApart(const std::array<quint8, 26> &a, const std::array<quint8, 26> &b)
{
    // Only the letters a to z are counted. Example: "cat" against "cart" has one r fewer, so at
    // least 1; "stop" against "spot" has equal counts and gives 0, so this bound only rules words
    // out, never in.
    int more = 0, fewer = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = int(a[i]) - int(b[i]);
        (d > 0 ? more : fewer) += std::abs(d);
    }
    return std::max(more, fewer);
}

} // namespace

// Case is ignored; fresh row buffers are made for each call, unlike the reused ones of
// chooseLookAlikes.
int SpellingDistance(const QString &a, const QString &b, int limit)
{
    std::vector<int> row, next;
    return keyDistance(a.toLower(), b.toLower(), limit, row, next);
}

QString ShortMeaning(const QString &meanings, int limit)
{
    // Blanks are collapsed first, then the text is cut at the last separator no later than index
    // limit - 1 and given an ellipsis, so the result has at most limit characters. Example with
    // limit 30: separators at 8, 25 and 40 cut at 25; a lone separator at 5 lies before 30 / 3 =
    // 10, so the cut falls at 29 instead, as it does when there is no separator at all (cut stays
    // -1).
    QString text = meanings.simplified();
    if (text.size() <= limit)
        return text;
    // Cut after the last whole sense that fits.
    static const QRegularExpression ends(QStringLiteral("[;；,，、]"));
    qsizetype cut = -1;
    for (auto it = ends.globalMatch(text); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        if (at > limit - 1)
            break;
        cut = at;
    }
    if (cut < limit / 3)
        cut = limit - 1;
    return text.left(cut).trimmed() + QStringLiteral("…");
}

const QString &TPoolWord::meaning(bool local) const
{
    // Local prefers the native meaning and falls back to the English one, otherwise the other way
    // round. It returns a reference to the member itself, which parts() and firstPart() compare by
    // address to know which text was chosen.
    return local ? (nativeText.isEmpty() ? englishText : nativeText)
                 : (englishText.isEmpty() ? nativeText : englishText);
}

quint32 TPoolWord::parts(bool local) const
{
    return &meaning(local) == &nativeText ? nativeParts : englishParts;
}

quint32 TPoolWord::firstPart(bool local) const
{
    return &meaning(local) == &nativeText ? nativeFirst : englishFirst;
}

TPoolWord MakePoolWord(const QString &word, const QString &native, const QString &english, int band,
                       const QString &synonyms, const QString &memoryHelp)
{
    // The key, the trimmed word in lower case, is what every lookup and comparison uses; parts of
    // speech are read from the untrimmed meanings. letters counts each of a to z in the key, held
    // at 255 so a quint8 cannot wrap.
    TPoolWord w;
    w.word = word.trimmed();
    w.key = w.word.toLower();
    w.native = native;
    w.english = english;
    w.nativeText = native.trimmed();
    w.englishText = english.trimmed();
    w.band = band;
    w.nativeParts = PartsOfSpeech(native, &w.nativeFirst);
    w.englishParts = PartsOfSpeech(english, &w.englishFirst);
    for (const QChar c : w.key)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            w.letters[size_t(c.unicode() - 'a')] = quint8(std::min(255, w.letters[size_t(c.unicode() - 'a')] + 1));
    w.synonymsText = synonyms;
    w.memoryHelp = memoryHelp;
    return w;
}

const TPoolWord::Related &TPoolWord::related() const
{
    // Built on first use and kept, so the texts of words never asked about are never parsed; being
    // const behind the pointer, the sets do not change once built. Senses come from the native and
    // the English meanings together.
    if (!m_related)
        m_related = std::make_shared<const Related>(
            Related{MeaningSenses(native).unite(MeaningSenses(english)), ListedWords(synonymsText),
                    ConfusedWords(memoryHelp)});
    return *m_related;
}

const QSet<QString> &TPoolWord::senses() const { return related().senses; }
const QSet<QString> &TPoolWord::synonyms() const { return related().synonyms; }
const QSet<QString> &TPoolWord::confusables() const { return related().confusables; }

namespace {

QHash<QString, qsizetype> indexOf(const std::vector<TPoolWord> &words)
{
    QHash<QString, qsizetype> index;
    index.reserve(qsizetype(words.size()));
    for (size_t i = 0; i < words.size(); ++i)
        index.insert(words[i].key, qsizetype(i)); // the last of a word twice
    return index;
}

} // namespace

void TQuestionPool::setSetWords(std::vector<TPoolWord> words)
{
    m_set = std::move(words);
    // The index is rebuilt from the moved-in words so each key maps to its position in m_set.
    m_setIndex = indexOf(m_set);
}

void TQuestionPool::readSet(const TDataSet &set)
{
    std::vector<TPoolWord> words;
    // A closed set, or one without a Word column, leaves the pool's set empty; other missing
    // columns read as empty text, and a missing frequency column as band 0.
    if (!set.isOpen()) {
        setSetWords({});
        return;
    }
    const auto column = [&set](QLatin1String field) { return set.fieldIndex(QString(field)); };
    const int word = column(WordField::Word), native = column(WordField::NativeMeanings),
              english = column(WordField::EnglishMeanings), band = column(WordField::WordFrequencyLevel),
              synonyms = column(WordField::SynonymWords), help = column(WordField::MemoryHelp);
    const auto at = [&set](int row, int col) { return col < 0 ? QString() : set.valueAt(row, col).toString(); };
    if (word < 0) {
        setSetWords({});
        return;
    }
    words.reserve(size_t(set.recordCount()));
    for (int row = 0; row < set.recordCount(); ++row)
        words.push_back(MakePoolWord(at(row, word), at(row, native), at(row, english),
                                     band < 0 ? 0 : set.valueAt(row, band).toInt(), at(row, synonyms),
                                     at(row, help)));
    setSetWords(std::move(words));
}

std::vector<TPoolWord> TQuestionPool::ReadDatabase(SqliteDb &db)
{
    std::vector<TPoolWord> words;
    // Every row of Words, read through a statement prepared for this call alone.
    Statement all = db.prepare(QStringLiteral(
        "select Word, NativeMeanings, EnglishMeanings, WordFrequencyLevel, SynonymWords, MemoryHelp from Words"));
    while (all.step())
        words.push_back(MakePoolWord(all.columnText(0), all.columnText(1), all.columnText(2),
                                     int(all.columnInt64(3)), all.columnText(4), all.columnText(5)));
    return words;
}

const std::vector<TPoolWord> &TQuestionPool::database()
{
    // The flag is set before loading, so the database is read at most once and an empty result is
    // kept too; with no loader set, nothing is flagged and it stays empty.
    if (!m_databaseRead && m_load) {
        m_databaseRead = true;
        m_database = m_load();
        m_databaseIndex = indexOf(m_database);
    }
    return m_database;
}

TPoolWord TQuestionPool::find(const QString &word)
{
    // The set first, then the database (read now if not yet); a word in neither comes back bare,
    // without meanings and with band 0, so chooseMeanings gives no options for it.
    const QString key = word.trimmed().toLower();
    if (const auto at = m_setIndex.constFind(key); at != m_setIndex.cend())
        return m_set[size_t(*at)];
    const std::vector<TPoolWord> &all = database();
    if (const auto at = m_databaseIndex.constFind(key); at != m_databaseIndex.cend())
        return all[size_t(*at)];
    return MakePoolWord(word, {}, {}, 0, {}, {});
}

TChoice TQuestionPool::chooseMeanings(const TPoolWord &word, bool local, std::mt19937 &random)
{
    // No options when the word has a meaning in neither language. Example score: the word is a
    // noun first, band 5; a set word that is a noun first, band 8, scores 0 + 30 + jitter; a noun
    // only in a later use scores 500 + band + jitter; no part in common, 1000 + band + jitter;
    // database words add 300. A word whose meaning shows no mark treats every other word as the
    // same use.
    const QString &right = word.meaning(local);
    if (right.isEmpty())
        return {};
    std::uniform_int_distribution<int> jitter(0, 29);
    // Every word gets a score of what is cheap to tell (its part of speech
    // and frequency); the best are then taken in order, each only when it
    // is no synonym, no confused word and shares no sense, until three are.
    std::vector<Candidate> candidates;
    const quint32 wordParts = word.parts(local), wordFirst = word.firstPart(local);
    const auto score = [&](const std::vector<TPoolWord> &words, int penalty) {
        for (const TPoolWord &w : words) {
            if (w.key.isEmpty() || w.meaning(local).isEmpty())
                continue;
            // The same main use first, then any use in common.
            const int apart = !wordParts || (wordFirst & w.firstPart(local)) ? 0
                              : (wordParts & w.parts(local))                 ? 500
                                                                             : 1000;
            candidates.push_back({&w, penalty + apart + bandDistance(word.band, w.band) * 10 + jitter(random)});
        }
    };
    // Costly checks, run only on candidates the pick reaches: not the word itself, no synonym or
    // confused word listed by either side, and no sense in common.
    const auto fits = [&](const TPoolWord &w) {
        return w.key != word.key && !word.synonyms().contains(w.key) && !w.synonyms().contains(word.key) &&
               !word.confusables().contains(w.key) && !w.confusables().contains(word.key) && !sharesSense(word, w);
    };
    const auto pick = [&] {
        // Works on a copy of all candidates so far, arranged as a heap whose front is the lowest
        // score; meanings already offered, starting with the right one, are not offered twice, so
        // two words with one meaning count once.
        std::vector<Candidate> heap = candidates;
        const auto later = [](const Candidate &a, const Candidate &b) { return a.score > b.score; };
        std::make_heap(heap.begin(), heap.end(), later);
        std::vector<Candidate> chosen;
        QSet<QString> offered{right};
        while (!heap.empty() && chosen.size() < size_t(kOptions - 1)) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const Candidate c = heap.back();
            heap.pop_back();
            const QString &text = c.word->meaning(local);
            if (offered.contains(text) || !fits(*c.word))
                continue;
            offered.insert(text);
            chosen.push_back(c);
        }
        return chosen;
    };
    score(m_set, 0);
    std::vector<Candidate> wrong = pick();
    // Too few in the set, or of another main use: the database's too.
    if (wrong.size() < size_t(kOptions - 1) || wrong.back().score >= 500) {
        // wrong.back() is the highest score taken, so 500 or more there means it shares at best a
        // later use (or lies far off in band). Database words join the set's candidates with 300
        // added, and the pick starts over over both.
        score(database(), 300);
        wrong = pick();
    }
    // The right meaning is shortened the same way as the wrong ones; with too few candidates,
    // fewer than kOptions options come back.
    return shuffled(word, ShortMeaning(right), wrong,
                    [local](const TPoolWord &w) { return ShortMeaning(w.meaning(local)); }, random);
}

TChoice TQuestionPool::chooseLookAlikes(const TPoolWord &word, std::mt19937 &random)
{
    // An empty key gives no options. Limits by length: "cat" (3 letters) 1, "house" (5) 2,
    // "elephant" (8) 3.
    if (word.key.isEmpty())
        return {};
    std::uniform_int_distribution<int> jitter(0, 9);
    // Farther than this a word no longer looks like it; when too few are
    // nearer, the nearest there are make up the options.
    const qsizetype length = word.key.size();
    const int looksAlike = length <= 4 ? 1 : length <= 7 ? 2 : 3;
    std::vector<Candidate> candidates;
    QSet<QString> offered{word.key};
    std::vector<int> row, next;
    const QSet<QString> &confusedWith = word.confusables();
    // Length gap and letter counts rule most words out cheaply before keyDistance runs; offered
    // keeps a key from being taken twice across the set, the database and the wider rounds. It
    // returns how many it took at distance 2 or less or confused with the word.
    const auto take = [&](const std::vector<TPoolWord> &words, int penalty, int limit) {
        int near = 0;
        for (const TPoolWord &w : words) {
            if (w.key.isEmpty() || std::abs(w.key.size() - word.key.size()) > limit ||
                lettersApart(word.letters, w.letters) > limit)
                continue;
            const int distance = keyDistance(word.key, w.key, limit, row, next);
            if (distance > limit || offered.contains(w.key))
                continue;
            // The groups of confused words name each other: the asked word's is enough.
            const bool confused = confusedWith.contains(w.key);
            offered.insert(w.key);
            near += distance <= 2 || confused ? 1 : 0;
            // Confused words score 100 lower, ahead of any plain one; jitter below 10 only
            // reorders words of one distance and source, e.g. a set word at distance 1 scores 10
            // to 19, a database one 15 to 24.
            candidates.push_back({&w, (confused ? -100 : 0) + penalty + distance * 10 + jitter(random)});
        }
        return near;
    };
    // The database is searched when the set gives fewer than kOptions - 1 near words, even if it
    // gave enough far ones.
    if (take(m_set, 0, looksAlike) < kOptions - 1)
        take(database(), 5, looksAlike);
    // Widening a letter at a time keeps the far words' full count rare.
    for (int limit = looksAlike + 1; candidates.size() < size_t(kOptions - 1) && limit <= looksAlike + 3; ++limit) {
        take(m_set, 0, limit);
        take(database(), 5, limit);
    }
    // Last, any word of the set at a limit of 1000, whatever it looks like.
    if (candidates.size() < size_t(kOptions - 1))
        take(m_set, 0, 1000);
    // The lowest scores win, so confused and nearer words go first.
    const auto wrong = lowest(std::move(candidates), kOptions - 1);
    return shuffled(word, word.word, wrong, [](const TPoolWord &w) { return w.word; }, random);
}

} // namespace lex
