/*
 * Reads the confused-word file into groups and turns each group into tips for its words.
 * parseResemble walks the lines once, attaching every line that opens no group to the group opened
 * last. resembleTips then gives each word the other words of its group, plus its own line or the
 * group's introduction, merged by wordKey across groups.
 */
#include "uResemble.h"

#include "uBuildCommon.h"

namespace lex::build {

std::vector<ResembleGroup> parseResemble(const QByteArray &text)
{
    std::vector<ResembleGroup> groups;
    QString all = QString::fromUtf8(text);
    // A leading byte-order mark would otherwise stick to the first line and hide a "%" there.
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    for (const QString &raw : all.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('%'))) {
            ResembleGroup group;
            for (const QString &word : line.mid(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (!oneLine(word).isEmpty())
                    group.words << oneLine(word);
            // A group of fewer than two words still takes a place, so its "-" and introduction
            // lines land on an empty group. The check below skips them, and the group is erased at
            // the end.
            if (group.words.size() > 1)
                groups.push_back(std::move(group));
            else
                groups.push_back(ResembleGroup{}); // swallows its lines
            continue;
        }
        if (line.isEmpty() || groups.empty() || groups.back().words.isEmpty())
            continue;
        ResembleGroup &group = groups.back();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // colon > 1 needs at least one character between "-" and ":", so a "-" line without one
        // joins the introduction. A later line for the same word replaces the earlier one.
        if (line.startsWith(QLatin1Char('-')) && colon > 1) {
            const QString word = wordKey(line.mid(1, colon - 1));
            const QString says = oneLine(line.mid(colon + 1));
            if (!says.isEmpty())
                group.says.insert(word, says);
        } else {
            group.intro = oneLine(group.intro + QLatin1Char(' ') + line);
        }
    }
    std::erase_if(groups, [](const ResembleGroup &g) { return g.words.isEmpty(); });
    return groups;
}

QHash<QString, QString> resembleTips(const std::vector<ResembleGroup> &groups)
{
    QHash<QString, QString> tips;
    for (const ResembleGroup &group : groups) {
        for (const QString &word : group.words) {
            const QString key = wordKey(word);
            QStringList others;
            // Comparing by wordKey leaves out the word itself and any repeat of it in the group.
            // For "% affect, effect" the tip of affect starts "易混词：effect".
            for (const QString &other : group.words)
                if (wordKey(other) != key)
                    others << other;
            QString tip = QStringLiteral("易混词：") + others.join(QStringLiteral(", "));
            const QString own = group.says.value(key);
            if (!own.isEmpty())
                tip += QLatin1Char('\n') + word + QStringLiteral(": ") + own;
            else if (!group.intro.isEmpty())
                tip += QLatin1Char('\n') + group.intro;
            QString &kept = tips[key];
            // A tip already held whole, as when a group appears twice, is not added again;
            // different tips are joined by a blank line.
            if (!kept.contains(tip))
                kept += (kept.isEmpty() ? QString() : QStringLiteral("\n\n")) + tip;
        }
    }
    return tips;
}

} // namespace lex::build
