#pragma once
// The import of a learner's word list into one of the four user lists,
// without any window: each line is read by the word list line grammar, the
// words are added or marked through the data module, and a report of new
// words and rejected lines is collected. The whole import is one
// transaction, so a database failure leaves the database as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace lex {

class TWord_DM;

struct TImportOptions {
    int listNo = 1;               // 1 to 4
    bool clearFirst = false;      // empty the list before importing
    bool overwrite = false;       // a given definition replaces an old one
    bool englishMeanings = false; // the line's meaning becomes the English definition
    bool nativeMeanings = false;  // ... or the local definition
};

struct TImportProgress {
    std::function<void(int cleared)> cleared; // after the list was emptied
    std::function<void(int counted)> counted; // after each imported line
};

struct TImportResult {
    enum class Status { Imported, NoText, Failed };
    Status status = Status::Imported;
    int cleared = -1;   // words taken out of the list first; -1 when not asked
    int counted = 0;    // lines imported (comments and rejected lines not counted)
    QStringList report; // new words and rejected lines, then the closing hint
    QString error;      // the database's message when the import failed
};

inline const QString kRejectedLinePrefix = QStringLiteral("Got Word Faild: ");
inline const QString kAddDefinitionsHint =
    QStringLiteral("You need add their definitions in 'Edit' page by yourself.");

// True when the text holds nothing but blanks and line breaks.
bool isBlankWordList(const QString &text);

// Empties the list first when asked (even when the text is blank, which
// then gives NoText), then imports every line of the text. On a database
// failure nothing of the import stays, the emptying included.
TImportResult ImportWordList(TWord_DM &dm, const QString &text, const TImportOptions &options,
                             const TImportProgress &progress = {});

} // namespace lex
