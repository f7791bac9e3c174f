/*
 * Turns an assembled WordDatabase into a fresh SQLite file. Old files at the path are removed and
 * the schema is created; then every word, every morpheme group with its spellings, and every
 * inflected form is inserted inside one transaction, after which the file is analysed and
 * vacuumed. WordsInsert prepares a single INSERT over all Words columns once and reuses it for
 * each row. Counts of words, groups and factor spellings go back to the caller; forms are written
 * but not counted.
 */
#include "uDbWriter.h"

#include "data/uSchema.h"
#include "data/uSqlite.h"
#include "uMorphemes.h"
#include "uWordLists.h"

#include <QFile>
#include <QHash>
#include <QVariant>

#include <vector>

namespace lex::build {

namespace {

// Empty text is stored as SQL NULL rather than as an empty string, so a column whose source gave
// nothing reads as absent.
QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Owns one prepared INSERT into Words, so it must be built after the schema exists and used only
// while its database stays open.
class WordsInsert {
public:
    explicit WordsInsert(SqliteDb &db)
    {
        // PhoneticSymbolUS and the root groups are written, not required:
        // older databases lack them.
        QStringList fields = wordsFields();
        fields.insert(fields.indexOf(QStringLiteral("PhoneticSymbol")) + 1, QStringLiteral("PhoneticSymbolUS"));
        // Both names are inserted at Suffix+1: Root_GroupID goes in first and RootGroupID then
        // pushes it one place on, giving the order Suffix, RootGroupID, Root_GroupID.
        fields.insert(fields.indexOf(QStringLiteral("Suffix")) + 1, QStringLiteral("Root_GroupID"));
        fields.insert(fields.indexOf(QStringLiteral("Suffix")) + 1, QStringLiteral("RootGroupID"));
        QStringList marks;
        // Each field gets a numbered placeholder ?1, ?2, … matching its list position, and
        // m_column maps the field name to that zero-based position.
        for (int i = 0; i < fields.size(); ++i) {
            m_column.insert(fields[i], i);
            marks << QStringLiteral("?%1").arg(i + 1);
        }
        m_statement = db.prepare(QStringLiteral("INSERT INTO Words (%1) VALUES (%2)")
                                     .arg(fields.join(QLatin1Char(',')),
                                          marks.join(QLatin1Char(','))));
        // One value slot per column; insert() fills the slots and binds slot i to placeholder i+1.
        m_values.resize(size_t(fields.size()));
    }

    void insert(const WordRow &row)
    {
        // Every slot starts as NULL and every flag field as 0, so columns not set below stay NULL
        // and no value carries over from the previous row.
        std::fill(m_values.begin(), m_values.end(), QVariant());
        for (const QString &flag : wordsFlagFields())
            set(flag, 0);
        // Bit i of row.lists marks membership in wordListOrder()[i]. For example, lists = 5 (bits
        // 0 and 2) sets the flag columns of the first and third lists to 1; lists with no flag
        // field are passed over.
        const auto &lists = wordListOrder();
        for (size_t i = 0; i < lists.size(); ++i)
            if (!lists[i].flagField.isEmpty() && (row.lists & (quint32(1) << i)))
                set(lists[i].flagField, 1);
        set("Word", row.word);
        set("PhoneticSymbol", textOrNull(row.phonetic));
        set("PhoneticSymbolUS", textOrNull(row.phoneticUS));
        set("NativeMeanings", textOrNull(row.nativeMeanings));
        set("EnglishMeanings", textOrNull(row.englishMeanings));
        set("GREFrequency", 0);
        set("WordFrequencyLevel", row.frequencyLevel > 0 ? QVariant(row.frequencyLevel) : QVariant());
        set("Prefix", textOrNull(row.cut.prefix));
        set("Prefix_", textOrNull(row.cut.prefix2));
        set("Root", textOrNull(row.cut.root));
        set("Root_", textOrNull(row.cut.root2));
        set("Suffix_", textOrNull(row.cut.suffix2));
        set("Suffix", textOrNull(row.cut.suffix));
        set("RootGroupID", row.rootGroup > 0 && !row.cut.root.isEmpty() ? QVariant(row.rootGroup) : QVariant());
        set("Root_GroupID", row.root2Group > 0 && !row.cut.root2.isEmpty() ? QVariant(row.root2Group) : QVariant());
        set("ExampleItems", textOrNull(row.examples));
        set("SynonymWords", textOrNull(row.synonyms));
        set("TestItems", textOrNull(row.testItems));
        set("MemoryHelp", textOrNull(row.memoryHelp));
        set("Length", int(row.word.size()));
        set("ReverseWord", reversedWord(row.word));
        set("RandomNo", row.randomNo);
        set("LearnLevel", QStringLiteral("C"));
        set("ShowCount", 0);
        set("IsChanged", 0);
        // All slots are bound, NULLs included; then the statement runs and is reset so it can take
        // the next row.
        for (size_t i = 0; i < m_values.size(); ++i)
            m_statement.bind(int(i) + 1, m_values[i]);
        m_statement.run();
        m_statement.reset();
    }

private:
    // Throws DbError for any name outside the column list, so every field named in insert() must
    // come from wordsFields() or be one of the three added in the constructor.
    void set(const QString &field, const QVariant &value)
    {
        const auto it = m_column.constFind(field);
        if (it == m_column.constEnd())
            throw DbError(QStringLiteral("Table Words has no field %1.").arg(field));
        m_values[size_t(*it)] = value;
    }

    Statement m_statement;
    QHash<QString, int> m_column;
    std::vector<QVariant> m_values;
};

} // namespace

WriteCounts writeWordDatabase(const QString &path, const WordDatabase &data)
{
    // The journal, WAL and shared-memory files beside an old database are removed too, so SQLite
    // cannot pair them with the new file.
    for (const char *extra : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(extra));

    WriteCounts counts;
    SqliteDb db;
    db.open(path, SqliteDb::Mode::Create);
    // The shipped file is read in place, often from a read-only folder: a
    // rollback journal keeps it one self-contained file.
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF;"));
    // The schema must exist before WordsInsert prepares its statement against the Words table.
    db.exec(wordDatabaseSchema());
    {
        // Every insert shares this one transaction, and the commit is reached only after every row
        // has gone in.
        Transaction transaction(db);
        WordsInsert words(db);
        for (const WordRow &row : data.words) {
            words.insert(row);
            ++counts.words;
        }
        Statement group = db.prepare(QStringLiteral(
            "INSERT INTO FactorGroup (GroupID, FactorString, Class, EnglishMeanings, "
            "NativeMeanings) VALUES (?1, ?2, ?3, ?4, ?5)"));
        Statement factor =
            db.prepare(QStringLiteral("INSERT INTO WordFactor (GroupID, Factor) VALUES (?1, ?2)"));
        // Each group's row is written before its spellings, with one WordFactor row per spelling
        // under the same GroupID.
        for (const MorphemeGroup &g : data.groups) {
            group.bind(1, g.id).bind(2, morphemeGroupCaption(g.key)).bind(3, QString(morphemeClassLetter(g.cls)));
            group.bind(4, textOrNull(g.meaning));
            group.bind(5, textOrNull(g.nativeMeaning));
            group.run();
            group.reset();
            ++counts.groups;
            for (const QString &spelling : g.spellings) {
                factor.bind(1, g.id).bind(2, spelling);
                factor.run();
                factor.reset();
                ++counts.factors;
            }
        }
        Statement form = db.prepare(QStringLiteral("INSERT INTO WordForm (Word, Form) VALUES (?1, ?2)"));
        for (const auto &[word, inflected] : data.forms) {
            form.bind(1, word).bind(2, inflected);
            form.run();
            form.reset();
        }
        transaction.commit();
    }
    // Statistics for the query planner, then pages in order and none spare.
    db.exec(QStringLiteral("ANALYZE"));
    // VACUUM runs after the transaction has committed, because SQLite will not vacuum inside an
    // open transaction.
    db.exec(QStringLiteral("VACUUM"));
    db.close();
    return counts;
}

} // namespace lex::build
