#include "data/uSchema.h"

namespace lex {

namespace {

// Text columns compare without regard to letter case, as the queries of the
// program expect. Yes/no columns hold 1 and 0, which SQLite also spells True
// and False.
const char *const kSchema = R"SQL(
CREATE TABLE Words (
  Word               TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  WaveFileName       TEXT COLLATE NOCASE,
  PhoneticSymbol     TEXT COLLATE NOCASE,
  PhoneticSymbolUS   TEXT COLLATE NOCASE,
  NativeMeanings     TEXT COLLATE NOCASE,
  EnglishMeanings    TEXT COLLATE NOCASE,
  GREFrequency       INTEGER DEFAULT 0,
  WordFrequencyLevel INTEGER,
  IsInCET_4          BOOLEAN NOT NULL DEFAULT 0,
  IsInCET_6          BOOLEAN NOT NULL DEFAULT 0,
  IsInTOEFL          BOOLEAN NOT NULL DEFAULT 0,
  IsInSAT5000Words   BOOLEAN NOT NULL DEFAULT 0,
  IsInGMAT           BOOLEAN NOT NULL DEFAULT 0,
  IsInNETEM          BOOLEAN NOT NULL DEFAULT 0,
  IsInAWL570         BOOLEAN NOT NULL DEFAULT 0,
  IsInNCE_1          BOOLEAN NOT NULL DEFAULT 0,
  IsInNCE_2          BOOLEAN NOT NULL DEFAULT 0,
  IsInNCE_3          BOOLEAN NOT NULL DEFAULT 0,
  IsInNCE_4          BOOLEAN NOT NULL DEFAULT 0,
  IsInBarronEnglish  BOOLEAN NOT NULL DEFAULT 0,
  IsInTaiSha         BOOLEAN NOT NULL DEFAULT 0,
  IsInRainbowBible   BOOLEAN NOT NULL DEFAULT 0,
  IsInRedBook        BOOLEAN NOT NULL DEFAULT 0,
  IsInGREFrequency   BOOLEAN NOT NULL DEFAULT 0,
  IsInUserList1      BOOLEAN NOT NULL DEFAULT 0,
  IsInUserList2      BOOLEAN NOT NULL DEFAULT 0,
  IsInUserList3      BOOLEAN NOT NULL DEFAULT 0,
  IsInUserList4      BOOLEAN NOT NULL DEFAULT 0,
  Prefix             TEXT COLLATE NOCASE,
  Prefix_            TEXT COLLATE NOCASE,
  Root               TEXT COLLATE NOCASE,
  Root_              TEXT COLLATE NOCASE,
  Suffix_            TEXT COLLATE NOCASE,
  Suffix             TEXT COLLATE NOCASE,
  RootGroupID        INTEGER,
  Root_GroupID       INTEGER,
  MemoryHelp         TEXT COLLATE NOCASE,
  ExampleItems       TEXT COLLATE NOCASE,
  SynonymWords       TEXT COLLATE NOCASE,
  TestItems          TEXT COLLATE NOCASE,
  Length             INTEGER,
  ReverseWord        TEXT COLLATE NOCASE,
  RandomNo           INTEGER,
  LearnLevel         TEXT COLLATE NOCASE DEFAULT 'C',
  ShowCount          INTEGER DEFAULT 0,
  IsChanged          BOOLEAN NOT NULL DEFAULT 0,
  LostChar           TEXT COLLATE NOCASE,
  WordSex            TEXT COLLATE NOCASE
);
CREATE INDEX Words_Root ON Words(Root);
CREATE INDEX Words_Prefix ON Words(Prefix);
CREATE INDEX Words_Suffix ON Words(Suffix);
CREATE INDEX Words_ReverseWord ON Words(ReverseWord);

CREATE TABLE FactorGroup (
  GroupID         INTEGER NOT NULL PRIMARY KEY,
  FactorString    TEXT COLLATE NOCASE,
  Class           TEXT COLLATE NOCASE,
  EnglishMeanings TEXT COLLATE NOCASE,
  NativeMeanings  TEXT COLLATE NOCASE
);
CREATE INDEX FactorGroup_FactorString ON FactorGroup(FactorString);

CREATE TABLE WordFactor (
  GroupID INTEGER NOT NULL,
  Factor  TEXT COLLATE NOCASE NOT NULL
);
CREATE INDEX WordFactor_Factor ON WordFactor(Factor);
CREATE INDEX WordFactor_GroupID ON WordFactor(GroupID);

CREATE TABLE M_W (
  Word TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- The inflected forms of a word of Words ("abandoned" of "abandon"). Older
-- databases lack the table; the forms are then made by rule.
CREATE TABLE WordForm (
  Word TEXT COLLATE NOCASE NOT NULL,
  Form TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (Word, Form)
) WITHOUT ROWID;
)SQL";

} // namespace

QString wordDatabaseSchema()
{
    return QString::fromUtf8(kSchema) +
           QStringLiteral("PRAGMA user_version = %1;\n").arg(kWordDatabaseVersion);
}

const QStringList &wordsFields()
{
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe; the reference returned stays valid for the rest of the program.
    static const QStringList fields = [] {
        // The names keep the column order of the CREATE TABLE above; a column added there appears
        // here only when its name is added to this list as well.
        static const char *const names[] = {
            "Word", "WaveFileName", "PhoneticSymbol", "NativeMeanings", "EnglishMeanings",
            "GREFrequency", "WordFrequencyLevel", "IsInCET_4", "IsInCET_6", "IsInTOEFL",
            "IsInSAT5000Words", "IsInGMAT", "IsInNETEM", "IsInAWL570", "IsInNCE_1",
            "IsInNCE_2", "IsInNCE_3", "IsInNCE_4", "IsInBarronEnglish", "IsInTaiSha",
            "IsInRainbowBible", "IsInRedBook", "IsInGREFrequency", "IsInUserList1",
            "IsInUserList2", "IsInUserList3", "IsInUserList4", "Prefix", "Prefix_", "Root",
            "Root_", "Suffix_", "Suffix", "MemoryHelp", "ExampleItems", "SynonymWords",
            "TestItems", "Length", "ReverseWord", "RandomNo", "LearnLevel", "ShowCount",
            "IsChanged", "LostChar", "WordSex"};
        QStringList out;
        for (const char *name : names)
            out << QLatin1String(name);
        return out;
    }();
    return fields;
}

const QStringList &wordsFlagFields()
{
    // Built on its first call from wordsFields, which is built first if it has not been yet.
    static const QStringList flags = [] {
        QStringList out;
        // Example: IsInCET_4 and IsChanged are taken, ShowCount is not. The result is the columns
        // declared BOOLEAN NOT NULL DEFAULT 0, in the order of wordsFields, which puts IsChanged
        // last.
        for (const QString &f : wordsFields())
            if (f.startsWith(QLatin1String("IsIn")) || f == QLatin1String("IsChanged"))
                out << f;
        return out;
    }();
    return flags;
}

} // namespace lex
