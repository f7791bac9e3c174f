/*
 * Reads the exam word lists (.wdl files) into one set keyed by wordKey. readWordLists reads each
 * list's file in wordListOrder, and parseWordList cuts each line into word and meaning.
 * WordListSet::add merges the lines, OR-ing in the bit that the list's position gives it.
 */
#include "uWordLists.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace lex::build {

quint32 listBitOf(const QString &name)
{
    const auto &order = wordListOrder();
    // Example: "CET6", at index 1, gives 2; a name not in the order gives 0.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].name == name)
            return quint32(1) << i;
    return 0;
}


const std::vector<WordListInfo> &wordListOrder()
{
    // The ten entries fit in a quint32. An entry's position is its bit in ListWord::lists, so
    // reordering changes what each stored bit means.
    static const std::vector<WordListInfo> order = {
        {QStringLiteral("CET4"), QStringLiteral("IsInCET_4")},
        {QStringLiteral("CET6"), QStringLiteral("IsInCET_6")},
        {QStringLiteral("JUNIOR"), QString()},
        {QStringLiteral("SENIOR"), QString()},
        {QStringLiteral("NETEM"), QStringLiteral("IsInNETEM")},
        {QStringLiteral("TOEFL"), QStringLiteral("IsInTOEFL")},
        {QStringLiteral("SAT"), QStringLiteral("IsInSAT5000Words")},
        {QStringLiteral("GMAT"), QStringLiteral("IsInGMAT")},
        {QStringLiteral("GRE"), QStringLiteral("IsInGREFrequency")},
        // The Academic Word List: its 570 headwords, not their families.
        {QStringLiteral("AWL"), QStringLiteral("IsInAWL570")},
    };
    return order;
}

bool isAcceptableListWord(const QString &word)
{
    static const QSet<QString> partsOfSpeech = {
        "n.", "v.", "vt.", "vi.", "adj.", "adv.", "a.", "prep.",
        "conj.", "pron.", "art.", "num.", "int.", "aux."};
    const QString w = word.trimmed();
    // The part-of-speech check is case-insensitive, so "Adj." is refused. A word also needs at
    // least one letter, so "1990" is refused.
    if (w.isEmpty() || containsCjk(w) || partsOfSpeech.contains(w.toLower()))
        return false;
    for (QChar c : w)
        if (c.isLetter())
            return true;
    return false;
}

std::vector<ListLine> parseWordList(const QByteArray &text)
{
    std::vector<ListLine> out;
    QString all = QString::fromUtf8(text);
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The line is cut at the first "|": "abandon|to give up" gives the word "abandon" and the
        // meaning "to give up". With no bar, the meaning is empty.
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        ListLine entry;
        entry.word = oneLine(bar < 0 ? line : line.left(bar));
        entry.meaning = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
        if (isAcceptableListWord(entry.word))
            out.push_back(std::move(entry));
    }
    return out;
}

void WordListSet::add(int listIndex, const std::vector<ListLine> &lines)
{
    for (const ListLine &line : lines) {
        const QString key = wordKey(line.word);
        auto it = m_index.constFind(key);
        // m_index holds each word's position in m_words, so a word met in several lists stays one
        // entry and keeps the spelling of its first line.
        if (it == m_index.constEnd()) {
            it = m_index.insert(key, qsizetype(m_words.size()));
            m_words.push_back(ListWord{line.word, QString(), 0});
        }
        ListWord &word = m_words[size_t(*it)];
        // listIndex must be below 32 for the shift. Example: "apple" in CET4 with a meaning, then
        // in CET6 without one, gives lists 3 and the CET4 meaning.
        word.lists |= quint32(1) << listIndex;
        if (word.nativeMeaning.isEmpty())
            word.nativeMeaning = line.meaning;
    }
}

const ListWord *WordListSet::find(const QString &word) const
{
    const auto it = m_index.constFind(wordKey(word));
    // The pointer points into m_words, so a later add that grows the vector can leave it dangling.
    return it == m_index.constEnd() ? nullptr : &m_words[size_t(*it)];
}

WordListSet readWordLists(const QString &dir, const NoteSink &note)
{
    WordListSet set;
    const auto &order = wordListOrder();
    QSet<QString> known;
    for (int i = 0; i < int(order.size()); ++i) {
        const QString file = order[size_t(i)].name + QStringLiteral(".wdl");
        known.insert(file.toLower());
        const QString path = QDir(dir).filePath(file);
        if (!QFileInfo::exists(path)) {
            note(QStringLiteral("%1 not found, skipped").arg(path));
            continue;
        }
        set.add(i, parseWordList(readFileBytes(path)));
    }
    // Any other .wdl file in the folder, matched by lower-cased name, is only reported.
    const QStringList present = QDir(dir).entryList({QStringLiteral("*.wdl")}, QDir::Files,
                                                    QDir::Name);
    for (const QString &file : present)
        if (!known.contains(file.toLower()))
            note(QStringLiteral("%1 is no known word list, not read")
                     .arg(QDir(dir).filePath(file)));
    return set;
}

} // namespace lex::build
