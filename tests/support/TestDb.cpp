/*
 * Builds a small word database for tests in a temporary folder. The constructor creates the
 * database file and runs the real schema on it. addWord and addGroup insert rows through prepared
 * statements, value and count read rows back, and addStandardWords fills the fixture most tests
 * share. Every method works on the one connection, m_db, that the constructor opened.
 */
#include "TestDb.h"

#include "data/uSchema.h"
#include "data/uWordSql.h"

#include <QDir>

namespace lex::test {

TestDb::TestDb(const QString &programName)
{
    // The database path is built from the program file path. With the default name "Lexomancer"
    // the program file is "<tmp>/Lexomancer" and the database is "<tmp>/Lexomancer.dll". Tests
    // pass programFile() to TWord_DM.
    m_programFile = QDir(m_dir.path()).filePath(programName);
    m_dbPath = m_programFile + QStringLiteral(".dll");
    m_db.open(m_dbPath, SqliteDb::Mode::Create);
    m_db.exec(wordDatabaseSchema());
}

void TestDb::addWord(const QString &word, const QMap<QString, QVariant> &fields)
{
    // The caller's map is copied, so it stays unchanged. Because insert replaces a value, the word
    // argument always overrides a "Word" key in fields, while caller-given Length or ReverseWord
    // are kept.
    QMap<QString, QVariant> all = fields;
    all.insert(QStringLiteral("Word"), word);
    if (!all.contains(QStringLiteral("Length")))
        all.insert(QStringLiteral("Length"), word.size());
    if (!all.contains(QStringLiteral("ReverseWord")))
        all.insert(QStringLiteral("ReverseWord"), reversedWord(word));
    // Names, question marks and the bind loop below all walk the same QMap in sorted key order, so
    // placeholder i always matches column i. For example, {Word, Length, ReverseWord} becomes
    // "INSERT INTO Words (Length,ReverseWord,Word) VALUES (?,?,?)". Keys are pasted into the SQL
    // unquoted, so each key must be a column of Words.
    QStringList names, marks;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
    }
    Statement st = m_db.prepare(QStringLiteral("INSERT INTO Words (%1) VALUES (%2)")
                                    .arg(names.join(','), marks.join(',')));
    // Placeholders are numbered from 1.
    int i = 1;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        st.bind(i++, it.value());
    st.run();
}

// Writes one FactorGroup row, then one WordFactor row per factor, all under the same GroupID. An
// empty factors list adds the group alone.
void TestDb::addGroup(int id, const QString &factorString, const QString &cls,
                      const QStringList &factors, const QString &english, const QString &native)
{
    Statement g = m_db.prepare(QStringLiteral(
        "INSERT INTO FactorGroup (GroupID, FactorString, Class, EnglishMeanings, NativeMeanings) "
        "VALUES (?1, ?2, ?3, ?4, ?5)"));
    g.bind(1, id).bind(2, factorString).bind(3, cls);
    // A null QString is bound as a null QVariant, so the column holds NULL. An empty but non-null
    // string is stored as empty text.
    g.bind(4, english.isNull() ? QVariant() : QVariant(english));
    g.bind(5, native.isNull() ? QVariant() : QVariant(native));
    g.run();
    for (const QString &f : factors) {
        Statement w = m_db.prepare(QStringLiteral("INSERT INTO WordFactor (GroupID, Factor) VALUES (?1, ?2)"));
        w.bind(1, id).bind(2, f);
        w.run();
    }
}

QVariant TestDb::value(const QString &word, const QString &field)
{
    // The field name is pasted into the SQL, so it must name a column. If no row matches, the
    // result is an invalid QVariant; if several match, the first row stepped is used.
    Statement st = m_db.prepare(QStringLiteral("SELECT %1 FROM Words WHERE Word = ?1").arg(field));
    st.bind(1, word);
    return st.step() ? st.columnValue(0) : QVariant();
}

int TestDb::count(const QString &where)
{
    // The where text follows WHERE verbatim. The default "1=1" counts every row.
    Statement st = m_db.prepare(QStringLiteral("SELECT count(*) FROM Words WHERE ") + where);
    st.step();
    return int(st.columnInt64(0));
}

void TestDb::addStandardWords()
{
    using M = QMap<QString, QVariant>;
    // One true value, reused for every flag column below.
    const QVariant T = true;
    addWord("abandon", M{{"IsInCET_4", T}, {"IsInTOEFL", T}, {"LearnLevel", "A"}, {"Root", "band"},
                         {"Prefix", "a"}, {"EnglishMeanings", "v. give up"}, {"WordFrequencyLevel", 3},
                         {"RandomNo", 5}});
    addWord("abase", M{{"LearnLevel", "B"}, {"WordFrequencyLevel", 9}, {"RandomNo", 17}});
    addWord("abstract", M{{"IsInCET_4", T}, {"LearnLevel", "C"}, {"WordFrequencyLevel", 3},
                          {"EnglishMeanings", "adj. not concrete"}, {"RandomNo", 3}});
    addWord("bamboo", M{{"IsInCET_4", T}, {"LearnLevel", "B"}, {"NativeMeanings", "n. 竹子"},
                        {"RandomNo", 40}});
    addWord("book", M{{"IsInCET_4", T}, {"IsInTOEFL", T}, {"NativeMeanings", "n. 书；书籍"},
                      {"EnglishMeanings", "n. a written work"}, {"RandomNo", 2}, {"ShowCount", 4}});
    addWord("booking", M{{"IsInCET_6", T}, {"EnglishMeanings", "n. a reservation"}, {"RandomNo", 8}});
    addWord("inspection", M{{"IsInCET_4", T}, {"Prefix", "in"}, {"Root", "spect"}, {"Suffix", "ion"},
                            {"LearnLevel", "A"}, {"IsChanged", T}, {"RandomNo", 11}});
    addWord("o'clock", M{{"IsInCET_4", T}, {"RandomNo", 13}, {"IsInUserList2", T}});
    addWord("spectator", M{{"IsInTOEFL", T}, {"Root", "spect"}, {"Suffix", "or"}, {"RandomNo", 21},
                           {"IsInUserList2", T}});
    addWord("yacht", M{{"IsInCET_4", T}, {"RandomNo", 30}});
    // The null QVariant puts ShowCount in the column list with a null value, instead of leaving
    // the column to the schema.
    addWord("zoo", M{{"IsInCET_4", T}, {"RandomNo", 31}, {"ShowCount", QVariant()}});
    // Groups 1, 2 and 4 have factors ("in", "spect", "band") that match the Prefix and Root values
    // given to inspection, spectator and abandon. Groups 3 and 4 get no native meanings, so those
    // columns are NULL.
    addGroup(1, "in-", "P", {"in"}, "not; into", "不；向内");
    addGroup(2, "spec, spect", "R", {"spec", "spect"}, "to look", "看");
    addGroup(3, "-ion", "S", {"ion"}, "act of");
    addGroup(4, "band", "R", {"band"}, "to bind");
}

} // namespace lex::test
