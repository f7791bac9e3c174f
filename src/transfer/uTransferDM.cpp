#include "transfer/uTransferDM.h"

#include "data/uDatabaseCheck.h"
#include "data/uSqlite.h"
#include "transfer/uUserDataCheck.h"
#include "data/uWordSql.h"

#include <QDir>
#include <QFileInfo>

namespace lex::transfer {

namespace {

const QString kNotInstallationFolder =
    QStringLiteral("Can not find lexomancer.dll in this directory.\n"
                   "This is not a valid lexomancer dirctory!");

// The busy state for a scope, taken back however the scope ends.
class BusyScope {
public:
    explicit BusyScope(TTransferUi &ui) : m_ui(ui) { m_ui.SetBusy(true); }
    ~BusyScope() { m_ui.SetBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    TTransferUi &m_ui;
};

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// An installation's word database opened for reading or writing, once the
// file has been checked without writing to it: a file that is no word
// database, or a damaged one, is refused exactly as it was. Opened for
// reading, the database is read with what its write-ahead log holds, so
// the progress of a Lexomancer that ended by a crash is there too.
void openWordDatabase(SqliteDb &db, const QString &path, SqliteDb::Mode mode)
{
    QString problem;
    if (!CheckWordDatabase(path, &problem))
        throw DbError(problem);
    try {
        db.open(path, mode);
    } catch (const DbError &e) {
        db.close();
        throw DbError(QStringLiteral("The word database \"%1\" cannot be opened: %2")
                          .arg(shown(path), e.message()));
    }
}

TUserData readExportSet(SqliteDb &db)
{
    TUserData data;
    data.fields = learningFields();
    Statement st = db.prepare(QStringLiteral(
        "Select Word, LearnLevel,ShowCount,EnglishMeanings,NativeMeanings,MemoryHelp "
        "from Words where ShowCount>0"));
    while (st.step()) {
        QVariantList row;
        row.reserve(data.fields.size());
        for (int i = 0; i < data.fields.size(); ++i)
            row.append(userDataValue(st.columnValue(i), data.fields[i]));
        data.rows.append(row);
    }
    return data;
}

// A definition or memory tip of the file that has no text (null, empty or
// only blanks) is bound as null, so that the database keeps its own text.
QVariant textOrNull(const QVariant &value)
{
    return value.toString().trimmed().isEmpty() ? QVariant() : value;
}

// "Field = ?n" for each chosen field; the definitions and the memory tip
// keep the database's text where the file has none (see textOrNull).
QString updateSql(const TImportOptions &o)
{
    QStringList sets;
    if (o.learnLevel)
        sets << QStringLiteral("LearnLevel = ?2");
    if (o.showCount)
        sets << QStringLiteral("ShowCount = ?3");
    if (o.englishMeanings)
        sets << QStringLiteral("EnglishMeanings = coalesce(?4, EnglishMeanings)");
    if (o.nativeMeanings)
        sets << QStringLiteral("NativeMeanings = coalesce(?5, NativeMeanings)");
    if (o.memoryHelp)
        sets << QStringLiteral("MemoryHelp = coalesce(?6, MemoryHelp)");
    if (sets.isEmpty())
        return QString();
    return QStringLiteral("UPDATE Words SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE Word = ?1");
}

} // namespace

QString databasePathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Lexomancer.dll"));
}

QString userDataPathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Lexomancer.udf"));
}

const QStringList &TDM::userDataFields()
{
    static const QStringList fields = {QStringLiteral("Word"),           QStringLiteral("LearnLevel"),
                                       QStringLiteral("ShowCount"),      QStringLiteral("EnglishMeanings"),
                                       QStringLiteral("NativeMeanings"), QStringLiteral("MemoryHelp")};
    return fields;
}

bool TDM::OpenOldDatabase(const QString &folder)
{
    const QString path = databasePathIn(folder);
    if (folder.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        m_ui.ShowWarning(kNotInstallationFolder);
        return false;
    }
    BusyScope busy(m_ui);
    try {
        // Read only: the old installation is never changed.
        SqliteDb db;
        openWordDatabase(db, path, SqliteDb::Mode::ReadOnly);
        TUserData data = readExportSet(db);
        const QString problem = userDataProblem(data);
        if (!problem.isEmpty()) {
            m_ui.ShowError(QStringLiteral("The word database \"%1\" holds learning information "
                                          "that cannot be carried: %2. Nothing was read.")
                               .arg(shown(path), problem));
            return false;
        }
        m_export = std::move(data);
        return true;
    } catch (const DbError &e) {
        m_ui.ShowError(e.message());
    } catch (const UserDataError &e) {
        m_ui.ShowError(QStringLiteral("The word database \"%1\" cannot be read: %2")
                           .arg(shown(path), e.message()));
    }
    return false;
}

QString TDM::ExportUserData(const QString &folder)
{
    if (!m_export) {
        m_ui.ShowWarning(QStringLiteral("Please select Lexomancer old version directory first !"));
        return QString();
    }
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
        m_ui.ShowWarning(QStringLiteral("User data file output directory does not exist!"));
        return QString();
    }
    const QString path = QFileInfo(userDataPathIn(folder)).absoluteFilePath();
    {
        BusyScope busy(m_ui);
        try {
            writeUserDataFile(path, *m_export);
        } catch (const UserDataError &e) {
            m_ui.ShowError(e.message());
            return QString();
        }
    }
    m_ui.ShowInfo(QStringLiteral("User Data File has been saved to ") + shown(path));
    return path;
}

bool TDM::LoadUserData(const QString &file)
{
    BusyScope busy(m_ui);
    m_loaded.reset();
    try {
        TUserData data = readUserDataFile(file);
        // One bad row refuses the whole file, so nothing of it is imported.
        const QString problem = userDataProblem(data);
        if (!problem.isEmpty())
            throw UserDataError(QStringLiteral("The user data file \"%1\" cannot be used: %2. "
                                               "Nothing was loaded.")
                                    .arg(shown(file), problem));
        m_loaded = std::move(data);
        return true;
    } catch (const UserDataError &e) {
        m_ui.ShowError(e.message());
    }
    return false;
}

std::optional<TImportResult> TDM::ImportUserData(const QString &folder,
                                                 const TImportOptions &options)
{
    if (!m_loaded) {
        m_ui.ShowWarning(QStringLiteral("Please load user data file first!"));
        return std::nullopt;
    }
    const QString path = databasePathIn(folder);
    if (folder.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        m_ui.ShowWarning(kNotInstallationFolder);
        return std::nullopt;
    }
    const TUserData &data = *m_loaded;
    int col[6];
    for (int i = 0; i < 6; ++i)
        col[i] = data.fieldIndex(userDataFields()[i]);

    TImportResult result;
    {
        BusyScope busy(m_ui);
        SqliteDb db;
        try {
            openWordDatabase(db, path, SqliteDb::Mode::ReadWrite);
        } catch (const DbError &e) {
            m_ui.ShowError(e.message());
            return std::nullopt;
        }
        QString word, at; // the record being imported, for the message of a failure
        try {
            Transaction transaction(db);
            Statement find = db.prepare(QStringLiteral("SELECT 1 FROM Words WHERE Word = ?1"));
            Statement insert = db.prepare(
                QStringLiteral("INSERT INTO Words (Word, Length, ReverseWord) VALUES (?1, ?2, ?3)"));
            const QString setSql = updateSql(options);
            Statement update;
            if (!setSql.isEmpty())
                update = db.prepare(setSql);
            for (const QVariantList &row : data.rows) {
                const QVariant wordValue = row[col[0]];
                word = wordValue.toString();
                at = QStringLiteral(" at record %1 (%2)").arg(result.records + 1).arg(word);
                find.reset();
                find.bind(1, wordValue);
                if (!find.step()) {
                    insert.reset();
                    insert.bind(1, wordValue)
                        .bind(2, qint64(word.toUcs4().size()))
                        .bind(3, reversedWord(word));
                    insert.run();
                    ++result.added;
                }
                if (update.handle()) {
                    update.reset();
                    update.bind(1, wordValue);
                    if (options.learnLevel)
                        update.bind(2, row[col[1]].toString()); // the level as text
                    if (options.showCount)
                        update.bind(3, row[col[2]].toLongLong()); // the count as a number
                    if (options.englishMeanings)
                        update.bind(4, textOrNull(row[col[3]]));
                    if (options.nativeMeanings)
                        update.bind(5, textOrNull(row[col[4]]));
                    if (options.memoryHelp)
                        update.bind(6, textOrNull(row[col[5]]));
                    update.run();
                }
                ++result.records;
                m_ui.ImportProgress(result.records, word);
            }
            transaction.commit();
        } catch (const DbError &e) {
            m_ui.ShowError(QStringLiteral("The import into \"%1\" stopped%2: %3\n"
                                          "Nothing was imported; the database is as it was.")
                               .arg(shown(path), at, e.message()));
            return std::nullopt;
        }
    }
    m_ui.ShowInfo(QStringLiteral("User data has been imported to lexomancer new version in \n") +
                  folder);
    return result;
}

} // namespace lex::transfer
