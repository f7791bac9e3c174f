// Every row of the settings table: its key is the file's, its value comes
// back as written, a missing key gives the default, and a number out of its
// range is kept to it.

#include "settings/uHandleIni.h"
#include "settings/uIniFile.h"
#include "settings/uSettingsTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace lex;

namespace {

// Three sites in "name url" form; they give the Sites row a list that differs from its default and
// give a site index a target, so Sites.size() - 1 = 2 is the highest index.
const QStringList Sites = {"a http://a/?q=", "b http://b/?q=", "c http://c/?q="};

// A value of the row's field other than its default.
void setOther(const TSettingEntry &e, TSettings &s)
{
    using Kind = TSettingEntry::Kind;
    // Each kind gets a value that should read back unchanged; only
    // AValueOtherThanTheDefaultComesBack checks that it differs from the default.
    switch (e.kind) {
    case Kind::Flag:
        s.*e.flag = !(s.*e.flag);
        break;
    case Kind::Number: {
        // The number flips between top and min: a field already at top goes to min, and any other
        // value goes to top. For a site index top is 2, not e.max; for a row with min 0 and max
        // 40, a value of 5 becomes 40 and a value of 40 becomes 0.
        const int top = e.siteIndex ? int(Sites.size()) - 1 : e.max;
        s.*e.number = s.*e.number == top ? e.min : top;
        break;
    }
    case Kind::Text:
        // The row's key goes into the text, so each text row gets its own value.
        s.*e.text = QStringLiteral("set %1 of this run").arg(QLatin1String(e.key));
        break;
    case Kind::ListSet:
        s.*e.text = QStringLiteral(",4,15,");
        break;
    case Kind::Colour:
        s.*e.colour = 1 + 256 * 2 + 65536 * 3;
        break;
    case Kind::Font:
        // The row's key is placed in the parameter string, so each font row parses to a different
        // font.
        s.*e.font = ParseFontParam(QStringLiteral("(0,%1,33,1,2,3,BI)").arg(QLatin1String(e.key)));
        break;
    case Kind::ListName:
        // Only the name at the row's listIndex changes; the other list names keep their defaults.
        s.UserListNames[e.listIndex] = QStringLiteral("Renamed %1").arg(e.listIndex);
        break;
    case Kind::Sites:
        s.SearchSites = Sites;
        break;
    }
}

// The record as the program puts it into the file: the keys kept at exit,
// and the list names, sites and hand-written keys as they get there.
void writeAll(const QString &path, const TSettings &s)
{
    // An ASSERT in this helper returns only from writeAll, so the calling test goes on and its
    // read-back check fails as well. List names and sites are saved through their own functions,
    // numbered from 1.
    ASSERT_TRUE(WriteSettings(path, s));
    for (int n = 1; n <= s.UserListNames.size(); ++n)
        ASSERT_TRUE(SaveUserListName(path, n, s.UserListNames[n - 1]));
    for (int i = 0; i < s.SearchSites.size(); ++i)
        ASSERT_TRUE(AddSearchURLToIni(path, s.SearchSites[i], i + 1));
    TIniFile ini;
    ASSERT_TRUE(ini.load(path));
    // Text and ListSet rows that WriteSettings skips are written here through TIniFile, using
    // textOf, so the read-back covers them too.
    for (const TSettingEntry &e : SettingsTable())
        if (!e.writtenAtExit && (e.kind == TSettingEntry::Kind::Text || e.kind == TSettingEntry::Kind::ListSet))
            ini.writeString(QLatin1String(e.section), QLatin1String(e.key), e.textOf(s));
    ASSERT_TRUE(ini.save(path));
}

TSettings readBack(const QString &path)
{
    // Any field the file lacks keeps the value of a fresh TSettings. EXPECT rather than ASSERT
    // lets a failed read still return s for comparison.
    TSettings s;
    EXPECT_TRUE(ReadSettings(path, s, QLocale("en_US")));
    return s;
}

class SettingRow : public testing::TestWithParam<int> {
protected:
    // GetParam is an index into SettingsTable, taken from the Range in the instantiation below.
    const TSettingEntry &entry() const { return SettingsTable()[GetParam()]; }
    // Each test gets its own QTemporaryDir, which is removed when the fixture is destroyed.
    QString path() const { return dir.filePath("Lexomancer.Ini"); }
    QTemporaryDir dir;
};

std::string rowName(const testing::TestParamInfo<int> &info)
{
    // Parameter names may hold only letters and digits, so every other character of the key is
    // removed; for example "A_b<n>" becomes "Abn".
    return QString::fromLatin1(SettingsTable()[info.param].key).remove(QRegularExpression("[^A-Za-z0-9]")).toStdString();
}

TEST_P(SettingRow, ItsKeyIsTheOneTheShippedFileHolds)
{
    TIniFile shipped;
    ASSERT_TRUE(shipped.load(QStringLiteral(LEX_DIST_DIR "/Lexomancer.Ini")));
    const QString section = QLatin1String(entry().section);
    if (entry().kind == TSettingEntry::Kind::Sites) {
        // The sites' keys are numbered; the row gives their form.
        const QString first = QString::fromLatin1(entry().key).replace("<n>", "1");
        EXPECT_TRUE(shipped.hasKey(section, first)) << first.toStdString();
        return;
    }
    EXPECT_TRUE(shipped.hasKey(section, QLatin1String(entry().key))) << entry().section << "/" << entry().key;
}

TEST_P(SettingRow, AValueOtherThanTheDefaultComesBack)
{
    TSettings s;
    setOther(entry(), s);
    if (entry().siteIndex)
        s.SearchSites = Sites; // something to point at
    // If setOther left the default in place, the round trip would prove nothing.
    ASSERT_NE(s, TSettings()) << "the test's value is the default";
    writeAll(path(), s);
    EXPECT_EQ(readBack(path()), s);
}

TEST_P(SettingRow, AMissingKeyGivesTheDefaultAndLeavesTheOthers)
{
    TSettings all;
    // Every row holds a non-default value, so only the removed key should fall back to its
    // default.
    for (const TSettingEntry &e : SettingsTable())
        setOther(e, all);
    writeAll(path(), all);

    // The file without this row's key (for the sites, without any site).
    TIniFile ini;
    ASSERT_TRUE(ini.load(path()));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    // The pattern matches the key at the start of a line, ignoring case and spaces around the key;
    // for the Sites row it matches every numbered site line.
    const QRegularExpression ours(entry().kind == TSettingEntry::Kind::Sites
                                      ? QStringLiteral("^\\s*RequestURL_\\d+\\s*=")
                                      : QStringLiteral("^\\s*%1\\s*=").arg(QLatin1String(entry().key)),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList kept;
    for (const QString &line : lines)
        if (!ours.match(line).hasMatch())
            kept << line;
    // Exactly one line must go, or three for the sites, so a key written twice or never written
    // stops the test here.
    ASSERT_EQ(kept.size(), lines.size() - (entry().kind == TSettingEntry::Kind::Sites ? Sites.size() : 1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept.join('\n').toUtf8());
    file.close();

    TSettings expected = all;
    entry().setDefault(expected);
    if (entry().kind == TSettingEntry::Kind::Sites)
        expected.CurrentRequestURLIndex = 0; // no site to point at
    EXPECT_EQ(readBack(path()), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, SettingRow, testing::Range(0, int(SettingsTable().size())), rowName);

// ---- Numbers out of their range ----

struct OutOfRange {
    const char *key;
    long long stored;
    int expected;
};

// gtest prints a case as key=stored in its failure output.
void PrintTo(const OutOfRange &c, std::ostream *os)
{
    *os << c.key << "=" << c.stored;
}

class NumberOutOfRange : public testing::TestWithParam<OutOfRange> {};

TEST_P(NumberOutOfRange, IsClampedOrReplaced)
{
    // The row is found by its key; with no match the ASSERT stops the test, and if several rows
    // share a key the last one is used.
    const TSettingEntry *row = nullptr;
    for (const TSettingEntry &e : SettingsTable())
        if (QLatin1String(e.key) == QLatin1String(GetParam().key))
            row = &e;
    ASSERT_NE(row, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexomancer.Ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The two sites A and B make index 1 valid and index 2 too high, matching the
        // CurrentRequestURLIndex cases below.
        file.write(QStringLiteral("[%1]\n%2=%3\n[SearchWordOnWeb]\nA=a\nB=b\n")
                       .arg(QLatin1String(row->section), QLatin1String(row->key))
                       .arg(GetParam().stored)
                       .toUtf8());
    }
    const TSettings s = readBack(path);
    EXPECT_EQ(s.*row->number, GetParam().expected);
}

constexpr long long IntMin = std::numeric_limits<int>::min();
constexpr long long IntMax = std::numeric_limits<int>::max();

// Some keys are clamped to the nearer end, e.g. SpeedSecondsPerWord gives 40 for 41 and 1 for -3.
// Others are replaced, e.g. DefinitionShowDealyIndex gives -1 for both 9 and -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberOutOfRange,
    testing::Values(OutOfRange{"SpeedSecondsPerWord", -3, 1}, OutOfRange{"SpeedSecondsPerWord", IntMin, 1},
                    OutOfRange{"SpeedSecondsPerWord", 41, 40}, OutOfRange{"SoundTimesPerWord", IntMin, 0},
                    OutOfRange{"SoundTimesPerWord", 11, 10}, OutOfRange{"RunTimes", IntMax, IntMax - 1},
                    OutOfRange{"RunTimes", IntMin, 0}, OutOfRange{"DefinitionShowDealyIndex", 9, -1},
                    OutOfRange{"DefinitionShowDealyIndex", -2, -1}, OutOfRange{"WordListIndex", 256, -1},
                    OutOfRange{"WordListIndex", IntMin, -1}, OutOfRange{"SelectType", 3, 0},
                    OutOfRange{"SelectType", 256 + 1, 1}, OutOfRange{"CurrentRequestURLIndex", 2, 0},
                    OutOfRange{"CurrentRequestURLIndex", 1, 1}, OutOfRange{"Width", 16385, 16384},
                    OutOfRange{"Height", IntMin, 0}, OutOfRange{"EnglishMeaningsMemoHeight", IntMax, 16384},
                    OutOfRange{"ExampleItemsMemoTop", -1, 0}));

TEST(SettingsTable, EveryNumberOfTheTableIsKeptWithinItsRange)
{
    for (const TSettingEntry &e : SettingsTable()) {
        if (e.kind != TSettingEntry::Kind::Number)
            continue;
        // The four values are int's two ends and one past each end of the row's range. They are
        // computed in long long, so a row whose min is IntMin gets IntMin - 1, which the check
        // below skips.
        for (const long long stored : {IntMin, e.min - 1LL, e.max + 1LL, IntMax}) {
            if (stored < IntMin || stored > IntMax)
                continue;
            QTemporaryDir dir;
            const QString path = dir.filePath("Lexomancer.Ini");
            TIniFile ini;
            ini.writeString(QLatin1String(e.section), QLatin1String(e.key), QString::number(stored));
            // A single site makes 0 the only valid site index, which is the upper bound used
            // below.
            ini.writeString("SearchWordOnWeb", "A", "a");
            ASSERT_TRUE(ini.save(path));
            const int read = readBack(path).*e.number;
            // Rows with Outside::None are allowed down to -1; every other row must stay at or
            // above its min.
            EXPECT_GE(read, e.outside == TSettingEntry::Outside::None ? -1 : e.min) << e.key << "=" << stored;
            EXPECT_LE(read, e.siteIndex ? 0 : e.max) << e.key << "=" << stored;
        }
    }
}

} // namespace
