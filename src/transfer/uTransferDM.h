#pragma once
// The work of Lexmigrate without any window: reading the learning
// information of an old installation's word database into the export set,
// writing it to a user data file, reading such a file into the loaded set,
// and merging the loaded set into a new installation's word database.
//
// Every operation reports through TTransferUi and returns whether it
// succeeded; no exception leaves it.

#include "language/uTexts.h"
#include "transfer/uUserDataFile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lex::transfer {

// The word database and the user data file inside an installation folder.
QString databasePathIn(const QString &folder);
QString userDataPathIn(const QString &folder);

// Which fields of the loaded set the import writes into existing words.
struct TImportOptions {
    bool learnLevel = true;
    bool showCount = true;
    bool englishMeanings = false;
    bool nativeMeanings = false;
    bool memoryHelp = false;
    bool operator==(const TImportOptions &) const = default;
};

struct TImportResult {
    int records = 0;  // records of the loaded set walked
    int added = 0;    // of these, words the new database lacked
    int reviews = 0;  // reviews put into table Review
    int showings = 0; // showings added to table ShowLog
    int listed = 0;   // words put into an own list they were not in
};

// What the operations tell the learner, and the busy state around long work.
class TTransferUi {
public:
    virtual ~TTransferUi() = default;
    virtual void ShowInfo(const QString &text) = 0;
    virtual void ShowWarning(const QString &text) = 0;
    // A database or file error, with its own message.
    virtual void ShowError(const QString &text) = 0;
    virtual void SetBusy(bool busy) = 0;
    // Called after each record of an import: its number from 1 and its word.
    virtual void ImportProgress(int recordNo, const QString &word) = 0;
};

class TDM {
public:
    explicit TDM(TTransferUi &ui) : m_ui(ui) {}

    // The language of the messages; the built-in English until set.
    void setTexts(const TTexts &texts) { m_texts = texts; }

    // Reads every word holding learner data from "<folder>/Lexomancer.dll"
    // (a level other than the untouched "C", a show count, an edit, a place
    // in an own list, a review or a showing) into the export set, with what the database's write-ahead log holds,
    // every row of its tables Review and ShowLog (none where it lacks
    // them), and the words of the learner's own lists.
    // The file is checked first without writing to it (uDatabaseCheck.h);
    // a word holding a value Lexomancer never writes (uUserDataCheck.h)
    // refuses the whole set. On any failure the earlier export set stays.
    bool OpenOldDatabase(const QString &folder);

    // Writes the export set to "<folder>/Lexomancer.udf"; returns that path,
    // or an empty text when nothing was written.
    QString ExportUserData(const QString &folder);

    // Reads a user data file into the loaded set. A file with a field of
    // the wrong type or a row holding a value Lexomancer never writes
    // (uUserDataCheck.h) is refused whole. On failure no set is loaded any
    // more.
    bool LoadUserData(const QString &file);

    // Merges the loaded set into "<folder>/Lexomancer.dll" in one
    // transaction: words that exist get the chosen fields, missing words are
    // added with the chosen fields and, whatever the options, the file's
    // definitions and tip. A definition or tip without text in the file
    // (null, empty or blank) keeps the database's text. Then, for words the
    // database has (with those just added), a review replaces the
    // database's one unless that one's last review is later, and showings
    // are added unless the database already held one of the word at the
    // same time; the tables are made when missing. Last, the words of the
    // set's own lists are put into the same lists (added when missing);
    // none is taken out of one. The file is checked first without writing
    // to it, so a file that is no word database, or a damaged one, is
    // refused untouched, and so is a folder whose lock another running
    // program holds (data/uFolderLock.h), which the import holds for its
    // length. On failure the database is left exactly as it was.
    std::optional<TImportResult> ImportUserData(const QString &folder,
                                                const TImportOptions &options);

    bool hasExportSet() const { return m_export.has_value(); }
    const TUserData &exportSet() const { return *m_export; }
    bool hasLoadedSet() const { return m_loaded.has_value(); }
    const TUserData &loadedSet() const { return *m_loaded; }

    // The fields of a user data file, in the order the export writes them.
    static const QStringList &userDataFields();

private:
    TTransferUi &m_ui;
    TTexts m_texts;
    std::optional<TUserData> m_export;
    std::optional<TUserData> m_loaded;
};

} // namespace lex::transfer
