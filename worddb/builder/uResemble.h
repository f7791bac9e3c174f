#pragma once
// Memory tips from groups of easily confused words (resemble.txt): a line
// "% word, word, ..." opens a group; lines "- word: text" say how each word
// differs from the others; any other line introduces the group.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace lex::build {

struct ResembleGroup {
    QStringList words;            // as the group's first line writes them
    QString intro;                // the lines before the words' own, joined
    QHash<QString, QString> says; // wordKey -> how that word differs
};

std::vector<ResembleGroup> parseResemble(const QByteArray &text);

// The tip of every word of a group, by wordKey: the words it is confused
// with, then its own line (or the group's introduction when it has none).
// A word in several groups gets each, one after the other.
QHash<QString, QString> resembleTips(const std::vector<ResembleGroup> &groups);

} // namespace lex::build
