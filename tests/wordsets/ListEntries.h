#pragma once
// Words with their meanings as the entries a word list gives, for tests
// of the lists other trainers save.

#include "wordsets/uWordListFile.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace lex::test {

using Pairs = std::vector<std::pair<QString, QString>>;

inline QStringList entriesOf(const Pairs &pairs)
{
    QStringList entries;
    for (const auto &[word, meaning] : pairs)
        entries << MakeFileEntry(word, meaning);
    return entries;
}

} // namespace lex::test
