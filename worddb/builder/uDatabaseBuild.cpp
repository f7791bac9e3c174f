/*
 * Builds the word database in stages. readInputs loads each optional source and skips a missing
 * one with a note, leaving its Inputs member empty. collectWordDatabase chooses the word base,
 * fills one WordRow per word from entries, the pronouncing dictionary, WordNet, the morpheme
 * groups and the etymologies, and then runs passes over all rows. These passes spread cuts, check
 * roots, add speech and converted British phonetics, sort, and collect inflected forms. Each pass
 * reads the routes and phonetics the earlier ones set, so the order matters. buildWordDatabase
 * writes the rows to a temporary file, renames it over the output, then scores the morpheme sample
 * and builds the report.
 */
#include "uDatabaseBuild.h"

#include "uBuildReport.h"
#include "uDbWriter.h"
#include "uEntries.h"
#include "uEtymology.h"
#include "uLemmas.h"
#include "uMorphemeConfirm.h"
#include "uRootCheck.h"
#include "uMorphemeSpread.h"
#include "uMorphemeSample.h"
#include "uMorphemes.h"
#include "uOwnDefinitions.h"
#include "uPhonetics.h"
#include "uPronouncing.h"
#include "uResemble.h"
#include "uSpeechPhonetics.h"
#include "data/uSqlite.h"
#include "uWordBase.h"
#include "uWordLists.h"
#include "uWordNet.h"
#include "uWordNetText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <tuple>

namespace lex::build {

namespace {

// Everything read from the sources. A missing source leaves its member empty or nullopt, and every
// later step works with that.
struct Inputs {
    WordListSet lists;
    QHash<QString, Entry> entries;
    std::vector<MorphemeGroup> groups;
    std::optional<WordNet> wordnet;
    FrequencyList frequency;
    QHash<QString, QString> tips; // wordKey -> memory tip
    QHash<QString, QString> ownDefinitions; // wordKey -> our learner definition
    QHash<QString, QString> pronunciations; // wordKey -> ARPAbet
    QHash<QString, QString> lemmaOf; // inflected form -> lemma
    QHash<QString, QStringList> formsOf; // lemma -> all its inflected forms
    // Left empty when no gcide folder is given.
    std::optional<EtymologyDictionary> etymology;
};

// True when `path` is given and exists; otherwise says so through `note`.
bool present(const QString &path, const QString &what, const NoteSink &note)
{
    // An empty path means the option was not given; a path that does not exist gets its own note
    // naming it. In both cases the caller leaves its member empty.
    if (path.isEmpty()) {
        note(QStringLiteral("no %1 given, skipped").arg(what));
        return false;
    }
    if (!QFileInfo::exists(path)) {
        note(QStringLiteral("%1 %2 not found, skipped").arg(what, path));
        return false;
    }
    return true;
}

Inputs readInputs(const BuildOptions &options, const NoteSink &note)
{
    Inputs in;
    // Without the shared folder, the word lists, entries, morphemes, confusable-word tips and
    // lemma list are all skipped.
    if (present(options.sharedDir, QStringLiteral("shared data folder"), note)) {
        const QDir shared(options.sharedDir);
        const QString lists = shared.filePath(QStringLiteral("wordlists"));
        const QString entries = shared.filePath(QStringLiteral("entries.jsonl"));
        const QString morphemes = shared.filePath(QStringLiteral("morphemes.json"));
        if (present(lists, QStringLiteral("word list folder"), note))
            in.lists = readWordLists(lists, note);
        if (present(entries, QStringLiteral("phonetics and examples file"), note))
            in.entries = readEntries(entries);
        if (present(morphemes, QStringLiteral("morpheme file"), note))
            in.groups = readMorphemes(morphemes, note);
        const QString resemble = shared.filePath(QStringLiteral("resemble.txt"));
        if (present(resemble, QStringLiteral("file of easily confused words"), note))
            in.tips = resembleTips(parseResemble(readFileBytes(resemble)));
        const QString lemmas = shared.filePath(QStringLiteral("lemma.en.txt"));
        if (present(lemmas, QStringLiteral("lemma list"), note)) {
            // The lemma file is read once and parsed two ways: form to lemma, and lemma to all its
            // forms.
            const QByteArray text = readFileBytes(lemmas);
            in.lemmaOf = parseLemmaForms(text);
            in.formsOf = parseFormsOfLemmas(text);
        }
    }
    if (present(options.wordnetDir, QStringLiteral("WordNet folder"), note))
        in.wordnet = WordNet::load(options.wordnetDir);
    if (present(options.frequencyFile, QStringLiteral("frequency list"), note))
        in.frequency = FrequencyList::read(options.frequencyFile);
    if (present(options.pronunciationsFile, QStringLiteral("pronouncing dictionary"), note))
        in.pronunciations = parseCmuDictionary(readFileBytes(options.pronunciationsFile));
    if (present(options.definitionsFile, QStringLiteral("file of our own definitions"), note))
        in.ownDefinitions = parseOwnDefinitions(readFileBytes(options.definitionsFile));
    if (present(options.morphemeMeaningsFile, QStringLiteral("table of morpheme meanings"), note)) {
        // The meanings are applied to the groups read above, so this must come after
        // readMorphemes. Table rows that match no group are reported together in one note.
        const QStringList unmatched =
            applyMorphemeMeanings(in.groups, parseMorphemeMeanings(readFileBytes(options.morphemeMeaningsFile)));
        if (!unmatched.isEmpty())
            note(QStringLiteral("morpheme meanings: no match between the table and the groups for %1")
                     .arg(unmatched.join(QStringLiteral("; "))));
    }
    if (present(options.ownMorphemesFile, QStringLiteral("inventory of our own morpheme groups"), note))
        applyOwnMorphemes(in.groups, readFileBytes(options.ownMorphemesFile), options.ownMorphemesFile);
    // No existence check is made here; opening the dictionary gets the note sink for its own
    // remarks.
    if (!options.etymologyDir.isEmpty())
        in.etymology = EtymologyDictionary::open(options.etymologyDir, note);
    else
        note(QStringLiteral("no etymologies (dict-gcide) given: roots are placed by the groups' own word lists only"));
    return in;
}

// Whether a word of one of the lemma's synsets, in the given parts of
// speech, passes the test.
template <typename Test>
bool anySynsetWord(const WordNet &wordnet, const QString &lemma, std::span<const WnPos> positions, Test test)
{
    // The search stops at the first synset word the test accepts, across parts of speech in the
    // given order.
    for (WnPos pos : positions)
        if (const QList<quint32> *offsets = wordnet.senses(pos, lemma))
            for (quint32 offset : *offsets)
                for (const QString &w : wordnet.synset(pos, offset).words)
                    if (test(w))
                        return true;
    return false;
}

constexpr std::array<WnPos, 3> kContentPos = {WnPos::Noun, WnPos::Verb, WnPos::Adj};

// A lemma that WordNet only ever writes with a capital ("paris", "john") is a
// name, not vocabulary.
bool isCommonWord(const WordNet &wordnet, const QString &lemma)
{
    // This passes only when some synset writes the word exactly as `lemma`. A lemma found only in
    // capitalised spellings fails.
    return anySynsetWord(wordnet, lemma, kWnPosOrder, [&](const QString &w) { return w == lemma; });
}

// A lemma WordNet writes in lower case as a noun, verb or adjective.
bool isLowerCaseContentWord(const WordNet &wordnet, const QString &lemma)
{
    // Adverbs are left out. Compounds use this test, so only a noun, verb or adjective counts as a
    // part.
    return anySynsetWord(wordnet, lemma, kContentPos, [&](const QString &w) { return w == lemma; });
}

// A lemma WordNet also writes with a capital: a name ("Degas").
bool isAlsoAName(const WordNet &wordnet, const QString &lemma)
{
    return anySynsetWord(wordnet, lemma, kWnPosOrder, [&](const QString &w) {
        // The test accepts a spelling that differs from the lemma only in case, such as "Degas"
        // for "degas".
        return w != lemma && w.compare(lemma, Qt::CaseInsensitive) == 0;
    });
}

// The pronouncing dictionary's phonetics of a word, when its rule for names
// lets it be taken.
QString dictionaryPhonetic(const QString &word, const Inputs &in)
{
    // A word missing from the pronouncing dictionary gives an empty string straight away, before
    // any WordNet lookup.
    const auto arpa = in.pronunciations.constFind(wordKey(word));
    if (arpa == in.pronunciations.constEnd())
        return QString();
    const QString lemma = wnLemmaKey(word);
    const bool lowerCaseLemma = in.wordnet && isCommonWord(*in.wordnet, lemma);
    const bool name = in.wordnet && isAlsoAName(*in.wordnet, lemma);
    const ListWord *listed = in.lists.find(word);
    const bool exam = listed && (listed->lists & examListMask());
    // takeFromPronouncingDictionary decides from whether WordNet has the word in lower case,
    // whether it is also a name, and whether it is in an exam list. When it refuses, the result is
    // empty, as if the word were absent.
    if (!takeFromPronouncingDictionary(word, lowerCaseLemma, exam, name))
        return QString();
    return arpabetToIpa(*arpa);
}

// A word without American phonetics in the entries: the pronouncing
// dictionary's, else a phrase's, a suffixed word's or a compound's from its
// parts.
std::pair<QString, PhoneticFrom> lookUpPhonetic(const QString &word, const Inputs &in)
{
    // A part's phonetics come from the entries first, using only the form before the first ';'.
    // Otherwise the pronouncing dictionary is used, with its rule for names.
    const auto single = [&in](const QString &w) {
        const auto entry = in.entries.constFind(wordKey(w));
        if (entry != in.entries.constEnd()) {
            // The first form only: "fɚ; strong form fɔr" gives "fɚ".
            const QString p = phoneticOf(*entry).section(QLatin1Char(';'), 0, 0).trimmed();
            if (!p.isEmpty())
                return p;
        }
        return dictionaryPhonetic(w, in);
    };
    // The whole word in the pronouncing dictionary wins. Only when that fails are the parts tried.
    if (const QString p = dictionaryPhonetic(word, in); !p.isEmpty())
        return {p, PhoneticFrom::Dictionary};
    // Without WordNet the compound test stays empty, and compounds get no help deciding where to
    // split.
    std::function<bool(const QString &, qsizetype)> isCompound;
    if (in.wordnet)
        isCompound = [&wn = *in.wordnet](const QString &w, qsizetype cut) {
            return plausibleCompound(
                w, cut, [&wn](const QString &part) { return isLowerCaseContentWord(wn, part); },
                [&wn](const QString &whole) { return wn.derivationallyRelated(whole); });
        };
    // All three guesses are computed before the loop starts. The first non-empty one wins, in this
    // order: phrase parts, suffixed base, compound.
    for (const QString &p : {phoneticFromParts(word, single), phoneticFromBase(word, single),
                             phoneticOfCompound(word, single, isCompound)})
        if (!p.isEmpty())
            return {p, PhoneticFrom::Parts};
    return {QString(), PhoneticFrom::None};
}

// Both forms in the one notation, each word of two syllables or more with
// a primary stress.
void finishPhonetics(WordRow &row)
{
    // The same flag is passed to both calls, so stressAdded is true when either form had a stress
    // added.
    bool added = false;
    if (!row.phoneticUS.isEmpty())
        row.phoneticUS = withPrimaryStress(normalizePhonetic(row.phoneticUS), &added);
    if (!row.phonetic.isEmpty())
        row.phonetic = withPrimaryStress(normalizePhonetic(row.phonetic), &added);
    row.stressAdded = added;
}

// Words the groups do not list, or list only for an affix ("comparable" by
// "-able"), take cuts from related words that have a root; the others keep
// what the groups give them.
void spreadMorphemeCuts(WordDatabase &db, const Inputs &in)
{
    // keys holds every word; listed holds only rows whose cut has a root or a second root. Rows
    // with only an affix are left for spreadCuts to fill.
    QStringList keys;
    QHash<QString, MorphemeCut> listed;
    for (const WordRow &row : db.words) {
        keys << wordKey(row.word);
        if (!row.cut.root.isEmpty() || !row.cut.root2.isEmpty())
            listed.insert(keys.back(), row.cut);
    }
    SpreadInputs inputs;
    inputs.lemmaOf = in.lemmaOf;
    if (in.wordnet)
    {
        inputs.derivations = [&wn = *in.wordnet](const QString &w) { return wn.derivationallyRelated(w); };
        inputs.partsOfSpeech = [&wn = *in.wordnet](const QString &w) {
            // Letter i stands for the i-th part of speech in kWnPosOrder. The string lists the
            // parts in which WordNet has senses for the word.
            static constexpr std::array<char, 4> letters = {'n', 'v', 'a', 'r'};
            QString out;
            for (size_t i = 0; i < kWnPosOrder.size(); ++i)
                if (wn.senses(kWnPosOrder[i], w))
                    out += QLatin1Char(letters[i]);
            return out;
        };
        inputs.definedWith = [&wn = *in.wordnet](const QString &w, const QString &base) {
            // The base must appear as a whole word, optionally followed by "s" or "es", in any
            // case, and escaped so its letters match literally. For example, base "tax" matches
            // "taxes" in a definition, but not "taxing".
            const QRegularExpression mention(QStringLiteral("\\b%1(?:s|es)?\\b").arg(QRegularExpression::escape(base)),
                                             QRegularExpression::CaseInsensitiveOption);
            for (WnPos pos : kWnPosOrder)
                if (const QList<quint32> *offsets = wn.senses(pos, w))
                    for (quint32 offset : *offsets)
                        if (wn.synset(pos, offset).definition.contains(mention))
                            return true;
            return false;
        };
    }
    const QHash<QString, SpreadCut> cuts = spreadCuts(keys, listed, affixSpellingsOf(db.groups), inputs);
    for (WordRow &row : db.words) {
        const auto it = cuts.constFind(wordKey(row.word));
        // A cut confirmed by etymology is never replaced by a spread one.
        if (row.cutRoute == CutRoute::Confirmed)
            continue;
        // Without a spread result, a word that keeps its groups' cut is marked Listed.
        if (it == cuts.constEnd()) {
            if (!row.cut.isEmpty())
                row.cutRoute = CutRoute::Listed;
            continue;
        }
        row.cutRoute = it->route;
        row.cutSource = it->source;
        // For a Listed result, the row's own cut stays and only the route and source are updated.
        if (it->route != CutRoute::Listed)
            row.cut = it->cut;
    }
}

} // namespace

WordDatabase collectWordDatabase(const BuildOptions &options, const NoteSink &note)
{
    Inputs in = readInputs(options, note);
    QStringList lemmas;
    std::function<bool(const QString &)> accept;
    if (in.wordnet) {
        lemmas = in.wordnet->lemmas();
        // Without WordNet, accept stays empty and the lemma list is empty, so the base comes from
        // the word lists alone.
        accept = [&wn = *in.wordnet](const QString &lemma) { return isCommonWord(wn, lemma); };
    }
    const QStringList base = selectWordBase(in.lists, lemmas, in.frequency, options.targetSize, accept);
    if (base.isEmpty())
        throw BuildError(QStringLiteral("no words to write: WordNet words are chosen by the "
                                        "frequency list, and there are no word lists either"));
    // bands[i] belongs to base[i], which the loop below relies on.
    const std::vector<int> bands = frequencyBands(base, in.frequency, options.bandSize);

    WordDatabase db;
    db.groups = std::move(in.groups);
    const MorphemeIndex morphemes(db.groups);
    // Gloss words agree with a group's meaning through WordNet's synonyms
    // too: "limit" for "boundary".
    const RootConfirmer confirmer(db.groups, in.wordnet ? wordnetSynonyms(*in.wordnet) : SynonymTest());
    // Suffix spellings of at least two letters, without repeats, sorted longest first so that a
    // longer ending is tried before a shorter one inside it.
    QStringList suffixes;
    for (const MorphemeGroup &g : db.groups)
        if (g.cls == MorphemeClass::Suffix)
            for (const QString &s : g.spellings)
                if (s.size() >= 2 && !suffixes.contains(s))
                    suffixes << s;
    std::sort(suffixes.begin(), suffixes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QHash<QString, QList<EtymonCitation>> citationsOf; // wordKey -> its citations, where it has some
    const QSet<QString> baseWords(base.begin(), base.end());
    // English words of a gloss, inflected ones ("named") too.
    const EnglishWordTest isEnglish = [&in, &baseWords](const QString &w) {
        // Both the word and its lemma are tried, so "named" counts through "name". An empty lemma,
        // meaning the word has none, is skipped.
        for (const QString &form : {w, in.lemmaOf.value(w)}) {
            if (form.isEmpty())
                continue;
            if (in.wordnet)
                for (WnPos pos : kWnPosOrder)
                    if (in.wordnet->senses(pos, form))
                        return true;
            if (baseWords.contains(form))
                return true;
        }
        return false;
    };
    db.words.reserve(size_t(base.size()));
    for (qsizetype i = 0; i < base.size(); ++i) {
        WordRow row;
        row.word = base[i];
        row.frequencyLevel = bands[size_t(i)];
        row.randomNo = randomNumberFor(row.word);
        if (const ListWord *listed = in.lists.find(row.word)) {
            row.lists = listed->lists;
            row.nativeMeanings = listed->nativeMeaning;
        }
        const auto entry = in.entries.constFind(wordKey(row.word));
        QStringList examples;
        if (entry != in.entries.constEnd()) {
            row.phoneticUS = entry->us;
            row.phonetic = entry->uk;
            examples = entry->examples;
        }
        // The sources are set from the entries first; lookUpPhonetic below replaces the American
        // pair only when the entries gave nothing.
        row.phoneticFrom = row.phoneticUS.isEmpty() ? PhoneticFrom::None : PhoneticFrom::Entries;
        row.britishFrom = row.phonetic.isEmpty() ? BritishFrom::None : BritishFrom::Entries;
        if (row.phoneticUS.isEmpty())
            std::tie(row.phoneticUS, row.phoneticFrom) = lookUpPhonetic(row.word, in);
        if (in.wordnet) {
            const WordNetFacts facts = describeWord(*in.wordnet, row.word, row.nativeMeanings);
            row.englishMeanings = facts.englishMeanings;
            // WordNet examples are merged after the entry's own examples, up to kMaxExamples.
            examples = mergeExamples(examples, facts.examples, kMaxExamples);
            row.synonyms = facts.synonyms.join(QStringLiteral(", "));
            row.testItems = facts.antonyms.join(QLatin1Char('\n'));
        }
        row.englishMeanings = chooseEnglishDefinition(row.englishMeanings, in.ownDefinitions.value(wordKey(row.word)),
                                                      row.nativeMeanings);
        // Merging again with an empty list applies the same cap to entry examples when WordNet was
        // not loaded.
        row.examples = mergeExamples(examples, {}, kMaxExamples).join(QLatin1Char('\n'));
        const std::vector<const MorphemeGroup *> listing = morphemes.groupsFor(row.word);
        // The groups' cut is a first guess; an etymology confirmation below, and later passes, may
        // replace it.
        row.cut = cutWord(row.word, listing);
        for (const MorphemeGroup *g : listing)
            if (g->cls == MorphemeClass::Root)
                row.listingGroups << g->id;
        if (in.etymology) {
            // A root the etymology confirms comes first; the word's lemma
            // speaks for an inflected form the dictionary lacks.
            const QList<EtymonCitation> citations = in.etymology->citationsFor(row.word, in.lemmaOf, suffixes, isEnglish);
            row.etymologyCited = !citations.isEmpty();
            if (!citations.isEmpty())
                citationsOf.insert(wordKey(row.word), citations);
            // A confirmed cut replaces the groups' cut and records its root groups; a missing
            // second root is stored as 0.
            if (const auto confirmed = confirmer.cut(row.word, citations)) {
                row.cut = confirmed->cut;
                row.cutRoute = CutRoute::Confirmed;
                row.rootGroup = confirmed->root->id;
                row.root2Group = confirmed->root2 ? confirmed->root2->id : 0;
            }
        }
        row.memoryHelp = in.tips.value(wordKey(row.word));
        db.words.push_back(std::move(row));
    }
    // Spreading skips Confirmed rows, and the checks after it read the citations collected in this
    // loop.
    spreadMorphemeCuts(db, in);
    checkRootsByEtymology(db, confirmer, citationsOf);
    rootsOfRelatives(db, confirmer, citationsOf, [&in, &suffixes](const QString &key) {
        // Its lemma, its WordNet derivational relatives, the words it is
        // made from by a suffix.
        QStringList relatives;
        if (const QString lemma = in.lemmaOf.value(key); !lemma.isEmpty())
            relatives << lemma;
        if (in.wordnet)
            relatives << in.wordnet->derivationallyRelated(key);
        // The remainder must keep at least three letters. With a suffix spelled "ing", "hoping"
        // leaves "hop", whose base spellings add "hope" and "hop".
        for (const QString &suffix : suffixes)
            if (key.endsWith(suffix) && key.size() - suffix.size() >= 3)
                relatives << baseSpellings(key.left(key.size() - suffix.size()));
        return relatives;
    });
    // Speech runs only for words still without American phonetics after every other source, and
    // only when a program is given.
    if (!options.speechProgram.isEmpty()) {
        // The last resort: the American voice for the American form, the
        // British voice for a British form nothing else gives.
        QStringList unsaid, unsaidBritish;
        for (const WordRow &row : db.words)
            if (row.phoneticUS.isEmpty()) {
                unsaid << row.word;
                if (row.phonetic.isEmpty())
                    unsaidBritish << row.word;
            }
        const QHash<QString, QString> american = phoneticsBySpeech(options.speechProgram, unsaid);
        // British voice (the last argument) is asked only for words that also lack a British form.
        const QHash<QString, QString> british = phoneticsBySpeech(options.speechProgram, unsaidBritish, true);
        for (WordRow &row : db.words)
            if (row.phoneticUS.isEmpty())
                if (const auto it = american.constFind(wordKey(row.word)); it != american.constEnd()) {
                    row.phoneticUS = *it;
                    row.phoneticFrom = PhoneticFrom::Speech;
                    // A British speech result is used only together with an American speech result
                    // for the same word.
                    if (row.phonetic.isEmpty())
                        if (const auto gb = british.constFind(wordKey(row.word)); gb != british.constEnd()) {
                            row.phonetic = *gb;
                            row.britishFrom = BritishFrom::Speech;
                        }
                }
    }
    for (WordRow &row : db.words) {
        // Conversion runs after speech, so a British form from espeak-ng is kept and only the
        // remaining gaps are filled from the American form.
        if (row.phonetic.isEmpty() && !row.phoneticUS.isEmpty()) {
            row.phonetic = britishFromAmerican(row.phoneticUS, row.word);
            row.britishFrom = BritishFrom::Converted;
        }
        finishPhonetics(row);
    }
    // Written in dictionary order, whatever order the inputs gave.
    std::sort(db.words.begin(), db.words.end(), [](const WordRow &a, const WordRow &b) {
        const QString ka = wordKey(a.word), kb = wordKey(b.word);
        // Spellings with the same key are ordered by their raw UTF-16 text, so "Polish" comes
        // before "polish".
        return ka != kb ? ka < kb : a.word < b.word;
    });
    // The lemma list also gives pronouns their cases ("it": "they") and
    // clipped forms ("will": "ll"); a gap in a sentence wants neither.
    static const QSet<QString> pronouns{QStringLiteral("i"),  QStringLiteral("it"),  QStringLiteral("he"),
                                        QStringLiteral("she"), QStringLiteral("we"), QStringLiteral("you"),
                                        QStringLiteral("they")};
    for (const WordRow &row : db.words) {
        if (pronouns.contains(wordKey(row.word)))
            continue;
        // Forms of two characters or fewer are dropped, along with every form of the listed
        // pronouns.
        for (const QString &form : in.formsOf.value(wordKey(row.word)))
            if (form.size() > 2)
                db.forms.emplace_back(row.word, form);
    }
    return db;
}

BuildSummary buildWordDatabase(const BuildOptions &options, const NoteSink &note)
{
    QElapsedTimer timer;
    timer.start();
    // Checked before any input is read, so a missing output fails at once.
    if (options.output.isEmpty())
        throw BuildError(QStringLiteral("no output file given"));
    const WordDatabase data = collectWordDatabase(options, note);

    // Writing to "<output>.tmp" and then renaming means the output is replaced only by a complete
    // database. On any failure the temporary file is removed and the old output is left alone.
    const QString temporary = options.output + QStringLiteral(".tmp");
    WriteCounts counts;
    try {
        counts = writeWordDatabase(temporary, data);
        std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                                std::filesystem::path(options.output.toStdU16String()));
    } catch (const DbError &e) {
        QFile::remove(temporary);
        throw BuildError(QStringLiteral("%1: %2").arg(temporary, e.message()));
    } catch (const std::filesystem::filesystem_error &e) {
        QFile::remove(temporary);
        throw BuildError(QStringLiteral("%1: cannot move into place (%2)")
                             .arg(options.output, QString::fromLocal8Bit(e.what())));
    }
    std::optional<SampleScore> sample;
    // The sample is scored only after the rename, so a failure while reading it leaves the new
    // database already in place.
    if (present(options.morphemeSampleFile, QStringLiteral("sample of morpheme cuts"), note)) {
        QHash<QString, const WordRow *> rowOf;
        // The pointers point into data.words, which is const and unchanged from here on.
        for (const WordRow &row : data.words)
            rowOf.insert(wordKey(row.word), &row);
        const auto cutOf = [&rowOf](const QString &w) -> const MorphemeCut * {
            const WordRow *row = rowOf.value(w);
            return row ? &row->cut : nullptr;
        };
        QHash<int, const MorphemeGroup *> groupOf;
        QHash<QString, QStringList> rootMeanings; // spelling -> meanings of its root groups
        for (const MorphemeGroup &g : data.groups) {
            groupOf.insert(g.id, &g);
            if (g.cls == MorphemeClass::Root)
                for (const QString &s : g.spellings)
                    rootMeanings[s] << g.meaning;
        }
        const RootMeanings meaningsOf = [&](const QString &w, const QString &root) {
            const WordRow *row = rowOf.value(w);
            // The root's own group is used when it matches the row's first or second root.
            // Otherwise the meanings of every root group with that spelling are used.
            const int id = !row ? 0 : root == row->cut.root ? row->rootGroup : root == row->cut.root2 ? row->root2Group : 0;
            if (const MorphemeGroup *g = groupOf.value(id))
                return QStringList{g->meaning};
            return rootMeanings.value(root.toLower());
        };
        sample = scoreMorphemeSample(parseMorphemeSample(readFileBytes(options.morphemeSampleFile)), cutOf,
                                     meaningsOf);
    }
    // The elapsed milliseconds are divided into seconds, so 12345 ms becomes 12.345.
    return BuildSummary{counts.words, counts.groups, counts.factors, timer.elapsed() / 1000.0,
                        buildReport(data, sample)};
}

} // namespace lex::build
