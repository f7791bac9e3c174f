// The database this build ships, made from the real sources: what a learner
// relies on it to hold. Skipped when it was built without the shared data.

#include "uBuildCommon.h"
#include "uMorphemeSample.h"
#include "uPhonetics.h"
#include "data/uSqlite.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

// Every test here is skipped when the database file was not built, or when no word has its CET-4
// flag set.
class ShippedDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = QStringLiteral(LEX_TEST_WORD_DATABASE);
        if (!QFileInfo::exists(path))
            GTEST_SKIP() << "no word database built";
        m_db.open(path, lex::SqliteDb::Mode::ReadOnly);
        if (scalar("SELECT count(*) FROM Words WHERE IsInCET_4") == 0)
            GTEST_SKIP() << "built without the exam word lists";
    }

    // The result is returned as a double, so that avg() gives a fraction. A query that yields no
    // row gives -1.
    double scalar(const QString &sql)
    {
        lex::Statement st = m_db.prepare(sql);
        return st.step() ? st.columnDouble(0) : -1;
    }

    lex::SqliteDb m_db;
};

TEST_F(ShippedDatabase, EveryExamListWordCanBeSaid)
{
    // The average of a boolean is the share of exam-list words that have a non-empty British
    // phonetic; at most one in a hundred may lack one.
    const double share = scalar(
        "SELECT avg(PhoneticSymbol IS NOT NULL AND PhoneticSymbol <> '') FROM Words WHERE "
        "IsInCET_4 OR IsInCET_6 OR IsInNETEM OR IsInTOEFL OR IsInSAT5000Words OR IsInGMAT OR "
        "IsInGREFrequency");
    EXPECT_GE(share, 0.99);
}

TEST_F(ShippedDatabase, BothPhoneticsColumnsAreInOneNotationWithTheirStress)
{
    for (const char *column : {"PhoneticSymbol", "PhoneticSymbolUS"}) {
        const QString c = QString::fromLatin1(column);
        // Banned in either column: a straight apostrophe as stress mark ('''' is a single quote in
        // SQL), an ASCII colon for length, 'ε', ASCII 'g' in place of 'ɡ', and a doubled r.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Words WHERE instr(%1, '''') OR "
                                        "instr(%1, ':') OR instr(%1, 'ε') OR instr(%1, 'g') OR "
                                        "instr(%1, 'rr')").arg(c)),
                  0)
            << column;
        EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM Words WHERE %1 IS NOT NULL").arg(c)), 18000)
            << column;
        // A column may hold several forms separated by ';', and each form may hold several words
        // separated by spaces. Each word of two syllables or more needs one ˈ (U+02C8), and no
        // word may have two.
        lex::Statement st = m_db.prepare(QStringLiteral("SELECT Word, %1 FROM Words WHERE %1 IS NOT NULL").arg(c));
        QStringList unstressed, twice;
        while (st.step())
            for (const QString &form : st.columnText(1).split(QLatin1Char(';')))
                for (const QString &word : form.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (syllableCount(word) >= 2 && !word.contains(QChar(0x02C8)))
                        unstressed << st.columnText(0);
                    if (word.count(QChar(0x02C8)) > 1)
                        twice << st.columnText(0);
                }
        EXPECT_TRUE(unstressed.isEmpty()) << column << ": " << unstressed.mid(0, 20).join(", ").toStdString();
        EXPECT_TRUE(twice.isEmpty()) << column << " has two primary stresses in: "
                                     << twice.mid(0, 20).join(", ").toStdString();
    }
    // The statement is prepared once, then reset and rebound for each word.
    lex::Statement st = m_db.prepare("SELECT PhoneticSymbol, PhoneticSymbolUS FROM Words WHERE Word = ?1");
    // The British column keeps the diphthong "eɪ", where the American style writes "e".
    const std::pair<const char *, const char *> expected[] = {{"age", "eɪdʒ"}, {"aim", "eɪm"}};
    for (const auto &[word, british] : expected) {
        st.reset();
        st.bind(1, QString::fromUtf8(word));
        ASSERT_TRUE(st.step()) << word;
        EXPECT_EQ(st.columnText(0), QString::fromUtf8(british)) << word;
        EXPECT_FALSE(st.columnText(1).isEmpty()) << word;
    }
}

TEST_F(ShippedDatabase, EveryCet4WordHasAnEnglishDefinitionOfItsOwnKind)
{
    EXPECT_EQ(scalar("SELECT count(*) FROM Words WHERE IsInCET_4 AND "
                     "(EnglishMeanings IS NULL OR EnglishMeanings = '')"),
              0);
    // The English meanings of "a" must begin with its part of speech, "art.".
    lex::Statement st = m_db.prepare("SELECT EnglishMeanings FROM Words WHERE Word = 'a'");
    ASSERT_TRUE(st.step());
    EXPECT_TRUE(st.columnText(0).startsWith("art.")) << st.columnText(0).toStdString();
}

TEST_F(ShippedDatabase, TheAcademicWordListAndTheMemoryTips)
{
    // The Academic Word List has 570 headwords, and at least 560 of them must be in the database.
    EXPECT_GE(scalar("SELECT count(*) FROM Words WHERE IsInAWL570"), 560);
    EXPECT_LE(scalar("SELECT count(*) FROM Words WHERE IsInAWL570"), 570);
    EXPECT_GT(scalar("SELECT count(*) FROM Words WHERE MemoryHelp IS NOT NULL"), 3000);
}

// The forms of the lemma list, of the database's own words only.
TEST_F(ShippedDatabase, InflectedFormsBelongToItsWords)
{
    EXPECT_GT(scalar("SELECT count(*) FROM WordForm"), 20000);
    EXPECT_EQ(scalar("SELECT count(*) FROM WordForm WHERE Word NOT IN (SELECT Word FROM Words)"), 0);
    // No form may repeat its word, and none may contain an apostrophe.
    EXPECT_EQ(scalar("SELECT count(*) FROM WordForm WHERE Form = Word OR instr(Form, '''')"), 0);
    // group_concat over an ordered subquery gives each word's forms sorted and joined by spaces.
    lex::Statement st = m_db.prepare("SELECT group_concat(Form, ' ') FROM "
                                     "(SELECT Form FROM WordForm WHERE Word = ?1 ORDER BY Form)");
    const std::pair<const char *, const char *> expected[] = {
        {"abandon", "abandoned abandoning abandons"}, {"go", "goes going gone went"}};
    for (const auto &[word, forms] : expected) {
        st.reset();
        st.bind(1, QString::fromLatin1(word));
        ASSERT_TRUE(st.step()) << word;
        EXPECT_EQ(st.columnText(0), QString::fromLatin1(forms)) << word;
    }
}

TEST_F(ShippedDatabase, EveryMorphemeGroupHasAChineseMeaning)
{
    EXPECT_EQ(scalar("SELECT count(*) FROM FactorGroup WHERE NativeMeanings IS NULL OR NativeMeanings = ''"), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM FactorGroup"), 600);
}

TEST_F(ShippedDatabase, MorphemeCutsAreRightOnTheHandCheckedSample)
{
    const auto sample = parseMorphemeSample(readFileBytes(QStringLiteral(LEX_TEST_MORPHEME_SAMPLE)));
    ASSERT_GT(sample.size(), 300u);
    std::vector<MorphemeCut> cuts;
    cuts.reserve(sample.size());
    // The map holds each word's index into cuts, so a lookup stays valid however the vector grows.
    QHash<QString, size_t> at;
    lex::Statement st = m_db.prepare(
        "SELECT Prefix, Prefix_, Root, Root_, Suffix_, Suffix FROM Words WHERE Word = ?1");
    for (const SampleWord &w : sample) {
        st.reset();
        st.bind(1, w.word);
        // A sample word that is not in the database gets no entry in the map, so the lookup
        // returns null and the word is not counted in score.words.
        if (!st.step())
            continue;
        at.insert(w.word, cuts.size());
        cuts.push_back(MorphemeCut{st.columnText(0), st.columnText(1), st.columnText(2),
                                   st.columnText(3), st.columnText(4), st.columnText(5)});
    }
    const SampleScore score = scoreMorphemeSample(sample, [&](const QString &w) -> const MorphemeCut * {
        const auto it = at.constFind(w);
        return it == at.constEnd() ? nullptr : &cuts[*it];
    });
    EXPECT_GT(score.words, 350);
    // The check that follows is the integer form of cut / words ≥ 2/5, for example 140 cuts out of
    // 350 words.
    EXPECT_GE(score.precision(), 95.0) << score.wrong.join(", ").toStdString();
    // A cut for two words in five of the sample; CET-4 as a whole likewise.
    EXPECT_GE(score.cut * 5, score.words * 2);
    // coalesce is non-null when at least one of the six pieces is present, so this is the share of
    // CET-4 words with any cut.
    EXPECT_GE(scalar("SELECT avg(coalesce(Prefix, Prefix_, Root, Root_, Suffix_, Suffix) IS NOT NULL) "
                     "FROM Words WHERE IsInCET_4"),
              0.40);
}

// Each root of the sample's words is one of its true pieces and is shown
// with its true sense: the meaning of the group the word data names, or of
// every root group of its spelling where it names none, as the word view
// shows it.
TEST_F(ShippedDatabase, RootsAreRightWithTheirSensesAndCoverAThirdOfCetFour)
{
    const auto sample = parseMorphemeSample(readFileBytes(QStringLiteral(LEX_TEST_MORPHEME_SAMPLE)));
    struct Row {
        MorphemeCut cut;
        qint64 rootGroup = 0, root2Group = 0;
    };
    QHash<QString, Row> rows;
    lex::Statement st = m_db.prepare("SELECT Prefix, Prefix_, Root, Root_, Suffix_, Suffix, RootGroupID, "
                                     "Root_GroupID FROM Words WHERE Word = ?1");
    for (const SampleWord &w : sample) {
        st.reset();
        st.bind(1, w.word);
        if (st.step())
            rows.insert(w.word, Row{MorphemeCut{st.columnText(0), st.columnText(1), st.columnText(2),
                                                st.columnText(3), st.columnText(4), st.columnText(5)},
                                    st.columnInt64(6), st.columnInt64(7)});
    }
    QHash<qint64, QString> meaningOf;
    QHash<QString, QStringList> spellingMeanings;
    // Only root groups ('R') are read. Each group id maps to its meaning, and each lower-cased
    // spelling maps to the meanings of every root group that has it.
    lex::Statement groups = m_db.prepare("SELECT G.GroupID, F.Factor, G.EnglishMeanings FROM FactorGroup G "
                                         "JOIN WordFactor F ON F.GroupID = G.GroupID WHERE G.Class = 'R'");
    while (groups.step()) {
        meaningOf.insert(groups.columnInt64(0), groups.columnText(2));
        spellingMeanings[groups.columnText(1).toLower()] << groups.columnText(2);
    }
    const SampleScore score = scoreMorphemeSample(
        sample,
        [&rows](const QString &w) -> const MorphemeCut * {
            const auto it = rows.constFind(w);
            return it == rows.constEnd() ? nullptr : &it->cut;
        },
        [&](const QString &w, const QString &root) {
            const Row row = rows.value(w);
            // A root equal to the cut's first root uses RootGroupID; any other root uses
            // Root_GroupID. If that id is not a root group, the senses of every root group with
            // the same spelling are used.
            const qint64 group = root == row.cut.root ? row.rootGroup : row.root2Group;
            return meaningOf.contains(group) ? QStringList{meaningOf.value(group)}
                                             : spellingMeanings.value(root.toLower());
        });
    EXPECT_GT(score.roots, 200);
    EXPECT_GE(score.rootPrecision(), 95.0) << score.wrongRoots.join(", ").toStdString();
    // Confirmed roots name their groups; without the etymologies not even a
    // third of CET-4 would have a root.
    EXPECT_GE(scalar("SELECT avg(Root IS NOT NULL) FROM Words WHERE IsInCET_4"), 0.38);
    // At least four in five rooted words must name their root's group.
    EXPECT_GE(scalar("SELECT avg(RootGroupID IS NOT NULL) FROM Words WHERE Root IS NOT NULL"), 0.8);
}

// Words a learner meets early, with the root they show and a word of the
// meaning shown under it: confirmed by etymology, told apart from groups
// of the same spelling, taken from a relative in another spelling, or left
// without the root a spelling alone would suggest.
TEST_F(ShippedDatabase, CommonWordsShowTheRootTheirHistoryBearsOut)
{
    struct Case {
        const char *word, *root, *sense; // sense: a word of the meaning; root "": none
    };
    const Case cases[] = {
        {"depress", "press", "press"},       {"accident", "cid", "fall"},
        {"accurate", "cur", "care"},         {"current", "curr", "run"},
        {"comparable", "par", "equal"},      {"apparent", "par", "appear"},
        {"precaution", "caut", "beware"},    {"description", "script", "write"},
        {"opinion", "opin", "think"},        {"expression", "press", "press"},
        {"absolute", "solut", "loose"},      {"caution", "caut", "beware"},
        {"fortune", "fort", "luck"},         {"option", "opt", "choose"},
        {"consumption", "sump", "take"},     {"inclination", "clin", "lean"},
        {"persuasive", "suas", "persuade"},  {"management", "man", "hand"},
        {"expect", "pect", "look"},          {"employ", "ploy", "fold"},
        {"eject", "ject", "throw"},          {"mercy", "merc", "pay"},
        {"tradition", "dit", "give"},        {"script", "script", "write"},
        {"absence", "", ""},                 {"addition", "", ""},
    };
    // The LEFT JOIN still returns a row for a word with no group. Through coalesce, a missing root
    // or meaning becomes ''.
    lex::Statement st = m_db.prepare("SELECT coalesce(W.Root, ''), coalesce(G.EnglishMeanings, '') FROM Words W "
                                     "LEFT JOIN FactorGroup G ON G.GroupID = W.RootGroupID WHERE W.Word = ?1");
    for (const Case &c : cases) {
        st.reset();
        st.bind(1, QString::fromLatin1(c.word));
        ASSERT_TRUE(st.step()) << c.word;
        EXPECT_EQ(st.columnText(0), QString::fromLatin1(c.root)) << c.word;
        // For the rootless cases the sense is "", which every string contains, so only the empty
        // root is tested.
        EXPECT_TRUE(st.columnText(1).contains(QLatin1String(c.sense))) << c.word << ": " << st.columnText(1).toStdString();
    }
}

} // namespace
