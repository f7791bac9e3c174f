/*
 * Reads the hand-checked sample and measures stored cuts against it. parseMorphemeSample() turns
 * each data line into a word with its allowed pieces and root senses. scoreMorphemeSample() looks
 * up each word's cut through the given callback and checks every piece against the allowed set.
 * For roots it also checks the shown meanings against the sample's sense, and it gathers counts
 * and the failing words.
 */
#include "uMorphemeSample.h"

#include "uBuildCommon.h"
#include "uMorphemeConfirm.h"

#include <QRegularExpression>

#include <array>

namespace lex::build {

std::vector<SampleWord> parseMorphemeSample(const QByteArray &text)
{
    std::vector<SampleWord> out;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // A line needs a tab after at least one character of the untrimmed line; a line without
        // one is skipped and counts nowhere.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        SampleWord w{wordKey(fields[0]), {}, {}};
        // A "-" piece means none and is dropped, which leaves the set empty. Pieces are
        // lower-cased so that comparison ignores case.
        for (const QString &p : fields.value(1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                       Qt::SkipEmptyParts))
            if (p != QLatin1String("-"))
                w.pieces.insert(p.toLower());
        for (const QString &sense : fields.value(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = sense.indexOf(QLatin1Char('='));
            // A sense without "=", or with nothing before it, is ignored. Keys are lower-cased
            // like pieces, while the gloss keeps its case.
            if (eq > 0)
                w.rootGloss.insert(sense.left(eq).trimmed().toLower(), sense.mid(eq + 1).trimmed());
        }
        out.push_back(std::move(w));
    }
    return out;
}

namespace {

// The word's piece a stored root stands for: the same text, or the same
// start with at most two letters more or fewer at the end ("pati" for
// "pat", "flic" for "flict"); empty when there is none.
QString labelledRoot(const SampleWord &w, const QString &root)
{
    if (w.pieces.contains(root))
        return root;
    // A near match counts only for a piece the sample glosses, and the shorter of the two needs
    // three letters or more. When several pieces qualify, the one returned depends on the set's
    // iteration order.
    for (const QString &p : w.pieces) {
        const QString &shorter = p.size() < root.size() ? p : root;
        const QString &longer = p.size() < root.size() ? root : p;
        if (shorter.size() >= 3 && longer.size() - shorter.size() <= 2 && longer.startsWith(shorter) &&
            w.rootGloss.contains(p))
            return p;
    }
    return {};
}

} // namespace

SampleScore scoreMorphemeSample(const std::vector<SampleWord> &sample,
                                const std::function<const MorphemeCut *(const QString &)> &cutOf,
                                const RootMeanings &meaningsOf)
{
    SampleScore score;
    for (const SampleWord &w : sample) {
        const MorphemeCut *cut = cutOf(w.word);
        if (!cut)
            continue;
        // A word without a cut still counts toward words but not toward cut, so precision is
        // measured over cut words only.
        ++score.words;
        if (cut->isEmpty())
            continue;
        ++score.cut;
        bool right = true;
        QStringList pieces;
        const std::array<const QString *, 6> places = {&cut->prefix, &cut->prefix2, &cut->root,
                                                      &cut->root2,  &cut->suffix2, &cut->suffix};
        for (const QString *p : places) {
            if (p->isEmpty())
                continue;
            pieces << *p;
            const bool isRoot = p == &cut->root || p == &cut->root2;
            // Once a piece fails, right stays false, but the loop still gathers every piece for
            // the report.
            right = right && (isRoot ? !labelledRoot(w, p->toLower()).isEmpty() : w.pieces.contains(p->toLower()));
        }
        for (const QString &root : {cut->root, cut->root2}) {
            if (root.isEmpty())
                continue;
            ++score.roots;
            const QString label = labelledRoot(w, root.toLower());
            bool rootRight = !label.isEmpty();
            const QStringList shown = meaningsOf ? meaningsOf(w.word, root) : QStringList();
            // With no sample sense, or no meanings shown, a root that is right by its label stays
            // right. Otherwise every shown meaning must share a sense with the sample's gloss,
            // split at spaces.
            if (rootRight && w.rootGloss.contains(label))
                for (const QString &m : shown)
                    rootRight = rootRight && glossesShareSense(w.rootGloss.value(label).split(QLatin1Char(' ')), m);
            if (rootRight)
                ++score.rootsRight;
            else
                score.wrongRoots << QStringLiteral("%1: %2 (%3)").arg(w.word, root, shown.join(QStringLiteral("; ")));
        }
        if (right)
            ++score.right;
        else
            score.wrong << QStringLiteral("%1: %2").arg(w.word, pieces.join(QLatin1Char('|')));
    }
    return score;
}

} // namespace lex::build
