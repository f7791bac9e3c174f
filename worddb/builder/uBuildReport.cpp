/*
 * Turns the finished WordDatabase into the lines of text a build prints. buildReport makes one
 * pass over every row, counting which fields are filled (over all words, exam-list words and CET-4
 * words) and where phonetics and morpheme cuts came from. It then adds rootLines' per-list root
 * coverage, the hand-checked sample score when there is one, and the counts of morpheme meanings
 * and inflected forms. examListMask and listBitOf translate list names into bits of
 * WordRow::lists, and every list test here goes through them.
 */
#include "uBuildReport.h"

#include "uWordLists.h"

#include <QSet>

#include <functional>
#include <map>

namespace lex::build {

namespace {

QString percent(int part, int whole)
{
    // A zero whole prints "-" instead of dividing by zero. Otherwise 3 of 8 gives "37.5%".
    return whole ? QString::number(100.0 * part / whole, 'f', 1) + QLatin1Char('%') : QStringLiteral("-");
}

// "a, b, c and 12 more"
QString someOf(const QStringList &words, int shown)
{
    // With 35 words and shown 30, the first 30 are kept and "and 5 more" is appended. With 30 or
    // fewer, all of them are listed with no tail.
    QStringList out = words.mid(0, shown);
    if (words.size() > shown)
        out << QStringLiteral("and %1 more").arg(words.size() - shown);
    return out.join(QStringLiteral(", "));
}

// Root coverage per list, and by which way each root came.
QStringList rootLines(const WordDatabase &db)
{
    // Each pair is the list's internal name, which listBitOf turns into a bit, followed by the
    // label printed in the report.
    const std::pair<const char *, const char *> lists[] = {
        {"CET4", "CET-4"}, {"CET6", "CET-6"}, {"TOEFL", "TOEFL"}, {"AWL", "Academic Word List"}};
    QStringList coverage;
    for (const auto &[name, label] : lists) {
        const quint32 bit = listBitOf(QLatin1String(name));
        int in = 0, rooted = 0;
        for (const WordRow &r : db.words)
            if (r.lists & bit) {
                ++in;
                // A word counts as rooted when its cut has a root; the bool adds 0 or 1.
                rooted += !r.cut.root.isEmpty();
            }
        coverage << QStringLiteral("%1 %2 (%3 of %4)").arg(QLatin1String(label), percent(rooted, in)).arg(rooted).arg(in);
    }
    int rooted = 0;
    // operator[] inserts a zero for any route no word took, so the message below prints 0 for it
    // instead of failing.
    std::map<CutRoute, int> byRoute;
    int cited = 0, citedUnconfirmed = 0;
    for (const WordRow &r : db.words) {
        rooted += !r.cut.root.isEmpty();
        if (!r.cut.root.isEmpty())
            ++byRoute[r.cutRoute];
        cited += r.etymologyCited;
        // A word counts here when its etymology was cited and it has a root, but the root did not
        // come by the Confirmed route.
        citedUnconfirmed += r.etymologyCited && r.cutRoute != CutRoute::Confirmed && !r.cut.root.isEmpty();
    }
    coverage << QStringLiteral("all words %1 (%2 of %3)").arg(percent(rooted, int(db.words.size()))).arg(rooted).arg(db.words.size());
    QStringList out = {QStringLiteral("words with a root: ") + coverage.join(QStringLiteral(", "))};
    // No cited etymology at all is read as the dictionary being absent, and the note says so.
    if (cited == 0)
        out << QStringLiteral("no etymologies were read (dict-gcide missing): no root is confirmed, roots are "
                              "placed by the groups' own word lists as before");
    // arg() fills the lowest-numbered placeholder first, so the nine values fill %1 to %9 in
    // order. The ninth, Relative, lands at %9 even though it appears earlier in the sentence.
    out << QStringLiteral("roots confirmed by etymology %1, listed by the groups %2, from lemmas %3, from "
                          "WordNet relatives %4, an affix taken off %5, a root between affixes %6, a "
                          "relative's confirmed root %9; words whose etymology cites Latin or Greek %7, "
                          "of them rooted without its confirmation %8")
               .arg(byRoute[CutRoute::Confirmed]).arg(byRoute[CutRoute::Listed])
               .arg(byRoute[CutRoute::Inflection]).arg(byRoute[CutRoute::Derivation])
               .arg(byRoute[CutRoute::Affix]).arg(byRoute[CutRoute::RootMatch])
               .arg(cited).arg(citedUnconfirmed).arg(byRoute[CutRoute::Relative]);
    return out;
}

} // namespace

// The bit for a list is 1 shifted by its index in wordListOrder(). A list is counted as an exam
// list when it has a flag field and is not AWL.
quint32 examListMask()
{
    quint32 mask = 0;
    const auto &order = wordListOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (!order[i].flagField.isEmpty() && order[i].name != QLatin1String("AWL"))
            mask |= quint32(1) << i;
    return mask;
}

QStringList buildReport(const WordDatabase &db, const std::optional<SampleScore> &sample)
{
    using Field = std::pair<const char *, std::function<bool(const WordRow &)>>;
    // Each field pairs a label with a test of whether a row fills it. filled[f] counts rows
    // passing test f among all words, exam-list words and CET-4 words, in that order.
    const std::vector<Field> fields = {
        {"phonetics", [](const WordRow &r) { return !r.phonetic.isEmpty(); }},
        {"local definition", [](const WordRow &r) { return !r.nativeMeanings.isEmpty(); }},
        {"English definition", [](const WordRow &r) { return !r.englishMeanings.isEmpty(); }},
        {"examples", [](const WordRow &r) { return !r.examples.isEmpty(); }},
        {"synonyms", [](const WordRow &r) { return !r.synonyms.isEmpty(); }},
        {"memory tip", [](const WordRow &r) { return !r.memoryHelp.isEmpty(); }},
        {"morpheme cut", [](const WordRow &r) { return !r.cut.isEmpty(); }},
    };
    const quint32 exam = examListMask(), cet4 = listBitOf(QStringLiteral("CET4")),
                  awl = listBitOf(QStringLiteral("AWL"));
    int examWords = 0, cet4Words = 0, awlWords = 0;
    std::vector<std::array<int, 3>> filled(fields.size(), {0, 0, 0});
    std::map<PhoneticFrom, int> phoneticFrom;
    std::map<BritishFrom, int> britishFrom;
    int stressAdded = 0;
    std::map<CutRoute, int> cutRoute;
    QStringList spoken, missing;
    for (const WordRow &r : db.words) {
        // A word is in an exam list when it carries any bit of the mask.
        const bool inExam = r.lists & exam, inCet4 = r.lists & cet4;
        examWords += inExam;
        cet4Words += inCet4;
        awlWords += bool(r.lists & awl);
        for (size_t f = 0; f < fields.size(); ++f)
            if (fields[f].second(r)) {
                ++filled[f][0];
                filled[f][1] += inExam;
                filled[f][2] += inCet4;
            }
        // Every row adds to these maps, including rows whose value is None; the lines below print
        // only the named sources, so None counts are left out.
        ++phoneticFrom[r.phoneticFrom];
        ++britishFrom[r.britishFrom];
        stressAdded += r.stressAdded;
        ++cutRoute[r.cutRoute];
        // Speech phonetics are collected by word so the report can name them for a check by ear.
        if (r.phoneticFrom == PhoneticFrom::Speech)
            spoken << r.word;
        if (inExam && r.phonetic.isEmpty())
            missing << r.word;
    }

    const int all = int(db.words.size());
    QStringList out;
    // The three list counts can overlap, since one word may be in several lists.
    out << QStringLiteral("%1 words, %2 in an exam list, %3 in CET-4, %4 in the Academic Word List")
               .arg(all).arg(examWords).arg(cet4Words).arg(awlWords);
    out << QStringLiteral("filled (all words / exam-list words / CET-4):");
    for (size_t f = 0; f < fields.size(); ++f)
        out << QStringLiteral("  %1: %2 / %3 / %4")
                   .arg(QLatin1String(fields[f].first), percent(filled[f][0], all),
                        percent(filled[f][1], examWords), percent(filled[f][2], cet4Words));
    // British and American sources are counted separately because a row's British form can come by
    // a different route from its American one.
    out << QStringLiteral("British phonetics from: entries %1, converted from the American %2, "
                          "espeak-ng %3")
               .arg(britishFrom[BritishFrom::Entries]).arg(britishFrom[BritishFrom::Converted])
               .arg(britishFrom[BritishFrom::Speech]);
    out << QStringLiteral("American phonetics from: entries %1, pronouncing dictionary %2, their parts %3, "
                          "espeak-ng %4")
               .arg(phoneticFrom[PhoneticFrom::Entries]).arg(phoneticFrom[PhoneticFrom::Dictionary])
               .arg(phoneticFrom[PhoneticFrom::Parts]).arg(phoneticFrom[PhoneticFrom::Speech]);
    // stressAdded is set when either form of the word received a primary stress it lacked.
    out << QStringLiteral("primary stress added (none in the source): %1 words").arg(stressAdded);
    if (!spoken.isEmpty())
        out << QStringLiteral("  from espeak-ng (worth a check by ear): %1").arg(someOf(spoken, 30));
    if (!missing.isEmpty())
        out << QStringLiteral("  exam-list words without phonetics: %1").arg(someOf(missing, 30));
    // The arguments fill %1 to %7 in order, so Confirmed goes last into %7. The Relative route is
    // printed by rootLines instead of here.
    out << QStringLiteral("morpheme cuts: confirmed by etymology %7, listed by the groups %1, from lemmas %2, from WordNet "
                          "relatives %3, an affix taken off %4, an affix on a word %5, a root "
                          "between affixes %6")
               .arg(cutRoute[CutRoute::Listed]).arg(cutRoute[CutRoute::Inflection])
               .arg(cutRoute[CutRoute::Derivation]).arg(cutRoute[CutRoute::Affix])
               .arg(cutRoute[CutRoute::AffixOnly]).arg(cutRoute[CutRoute::RootMatch])
               .arg(cutRoute[CutRoute::Confirmed]);
    out << rootLines(db);
    // The cut count fills both %3 and %4: the cuts judged, and the sample words that got a cut. %6
    // is empty when no cut was wrong.
    if (sample)
        out << QStringLiteral("morpheme sample: precision %1 (%2 of %3 cuts right), %4 of %5 "
                              "sample words cut%6")
                   .arg(QString::number(sample->precision(), 'f', 1) + QLatin1Char('%'))
                   .arg(sample->right).arg(sample->cut).arg(sample->cut).arg(sample->words)
                   .arg(sample->wrong.isEmpty() ? QString()
                                                : QStringLiteral("; wrong: ") + someOf(sample->wrong, 20));
    // Root precision gets its own line, with up to 20 wrong roots named.
    if (sample)
        out << QStringLiteral("morpheme sample: roots right %1 (%2 of %3)%4")
                   .arg(QString::number(sample->rootPrecision(), 'f', 1) + QLatin1Char('%'))
                   .arg(sample->rootsRight).arg(sample->roots)
                   .arg(sample->wrongRoots.isEmpty() ? QString()
                                                     : QStringLiteral("; wrong: ") + someOf(sample->wrongRoots, 20));
    int groupsWithMeaning = 0;
    for (const MorphemeGroup &g : db.groups)
        groupsWithMeaning += !g.nativeMeaning.isEmpty();
    out << QStringLiteral("morpheme groups with a Chinese meaning: %1 of %2")
               .arg(groupsWithMeaning).arg(db.groups.size());
    // db.forms holds one pair per inflected form, while the set counts each word once. For
    // example, "run" with "runs", "ran" and "running" adds 3 forms but 1 word.
    QSet<QString> inflected;
    for (const auto &[word, form] : db.forms)
        inflected.insert(word);
    if (db.forms.empty())
        out << QStringLiteral("inflected forms (WordForm): none; the lemma list was missing or names none of the words");
    else
        out << QStringLiteral("inflected forms (WordForm): %1 of %2 words").arg(db.forms.size()).arg(inflected.size());
    return out;
}

} // namespace lex::build
