#include "uMorphemeSample.h"

#include "uBuildCommon.h"

#include <QRegularExpression>

namespace lex::build {

std::vector<SampleWord> parseMorphemeSample(const QByteArray &text)
{
    std::vector<SampleWord> out;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        SampleWord w{wordKey(line.left(tab)), {}};
        for (const QString &p : line.mid(tab + 1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                         Qt::SkipEmptyParts))
            if (p != QLatin1String("-"))
                w.pieces.insert(p.toLower());
        out.push_back(std::move(w));
    }
    return out;
}

SampleScore scoreMorphemeSample(const std::vector<SampleWord> &sample,
                                const std::function<const MorphemeCut *(const QString &)> &cutOf)
{
    SampleScore score;
    for (const SampleWord &w : sample) {
        const MorphemeCut *cut = cutOf(w.word);
        if (!cut)
            continue;
        ++score.words;
        if (cut->isEmpty())
            continue;
        ++score.cut;
        bool right = true;
        QStringList pieces;
        for (const QString &p : {cut->prefix, cut->prefix2, cut->root, cut->root2, cut->suffix2, cut->suffix}) {
            if (p.isEmpty())
                continue;
            pieces << p;
            right = right && w.pieces.contains(p.toLower());
        }
        if (right)
            ++score.right;
        else
            score.wrong << QStringLiteral("%1: %2").arg(w.word, pieces.join(QLatin1Char('|')));
    }
    return score;
}

} // namespace lex::build
