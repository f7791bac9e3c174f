// A device's sync file: every entry reads back as written, whatever its
// text holds; a file that is cut, damaged, out of order, another device's
// or of a newer format is skipped whole with a reason naming it; writing
// keeps what the file held and adds after it.

#include "sync/uSyncFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex::sync;

namespace {

// Seconds and milliseconds are nonzero, so a round trip must keep milliseconds.
QDateTime at(int minute) { return QDateTime(QDate(2026, 12, 14), QTime(9, minute, 4, 123), Qt::UTC); }

TEntry entry(Kind kind, qint64 seq, const QString &word = {}, const QString &field = {}, const QString &value = {},
             qint64 ref = 0)
{
    // The time comes from seq modulo 60, so seq 65 gives minute 5. Equal arguments always give
    // equal entries, which lets a test rebuild an expected entry and compare it with ==.
    return {kind, seq, at(int(seq % 60)), word, field, value, ref};
}

void writeText(const QString &path, const QByteArray &text)
{
    // The file is closed when f goes out of scope, before the test reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(SyncFormat, EveryKindOfEntryReadsBackAsWritten)
{
    // Every kind appears. The MemoryHelp value holds a backslash, a tab, a newline and non-ASCII
    // text, the word "ice cream" holds a space, and one value is empty. Each must survive as a
    // single line, so the line format escapes these characters.
    const TEntry entries[] = {
        entry(Kind::Showing, 1, "abandon"),
        entry(Kind::History, 8, "abandon"),
        entry(Kind::Mark, 2, "abandon", "A", "4", 1),
        entry(Kind::Unmark, 3, {}, {}, {}, 2),
        entry(Kind::Field, 4, "abandon", "MemoryHelp", "a\\b\tc\nd 放弃"),
        entry(Kind::Field, 5, "ice cream", "IsInUserList2", "1"),
        entry(Kind::Field, 6, "abandon", "NativeMeanings", ""),
        entry(Kind::Baseline, 7, "abandon", {}, {}, 12),
    };
    for (const TEntry &e : entries) {
        const QString line = EntryLine(e);
        EXPECT_FALSE(line.contains('\n')) << line.toStdString();
        const auto back = ParseEntry(line);
        ASSERT_TRUE(back.has_value()) << line.toStdString();
        EXPECT_EQ(*back, e) << line.toStdString();
    }
    // The device name holds a tab. Only device and name are compared after the round trip.
    const THeader header{1, "d-7f3a", "Laptop\tat school"};
    const auto back = ParseHeader(HeaderLine(header));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->device, header.device);
    EXPECT_EQ(back->name, header.name);
}

TEST(SyncFormat, TimesAreWrittenAsQtWritesThemAndReadBack)
{
    // The times cover the epoch, a moment before it, a leap day, the largest date and a time with
    // a one-hour offset. For the offset time the text is the UTC form, and the parsed value still
    // compares equal, because QDateTime == compares the instant.
    const QDateTime times[] = {
        QDateTime(QDate(2026, 12, 14), QTime(9, 7, 4, 123), Qt::UTC),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), // before 1970
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 5), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::OffsetFromUTC, 3600), // not UTC: written in UTC
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
    };
    for (const QDateTime &t : times) {
        const QString text = TimeText(t);
        EXPECT_EQ(text, t.toUTC().toString(Qt::ISODateWithMs));
        EXPECT_EQ(ParseTimeText(text), t) << text.toStdString();
    }
    // An invalid time is written as empty text.
    EXPECT_EQ(TimeText(QDateTime()), QString());
}

TEST(SyncFormat, LinesThatAreNotWholeEntriesAreRefused)
{
    // Refused lines include an empty line, too few or too many fields, a sequence number that is
    // zero, negative or not a number, a time lacking its T or its Z, an unknown or two-letter
    // kind, a Field with no name or an unknown escape, and a Baseline with a negative number.
    for (const char *line : {"", "S\t1\t2026-12-14T09:07:04.123Z", "S\t0\t2026-12-14T09:07:04.123Z\tword",
                             "S\t-1\t2026-12-14T09:07:04.123Z\tword", "S\t1\t2026-12-14 09:07:04\tword",
                             "S\t1\t2026-12-14T09:07:04.123\tword", "S\tone\t2026-12-14T09:07:04.123Z\tword",
                             "S\t1\t2026-12-14T09:07:04.123Z\tword\textra", "Q\t1\t2026-12-14T09:07:04.123Z\tword",
                             "M\t2\t2026-12-14T09:07:04.123Z\tword\tA\t1", "M\t2\t2026-12-14T09:07:04.123Z\tword\tA\t1\t5", "X\t3\t2026-12-14T09:07:04.123Z\t0",
                             "F\t4\t2026-12-14T09:07:04.123Z\tword\t\tvalue",
                             "F\t4\t2026-12-14T09:07:04.123Z\tword\tField\tbad\\escape",
                             "B\t5\t2026-12-14T09:07:04.123Z\tword\t-3", "SS\t1\t2026-12-14T09:07:04.123Z\tword"})
        EXPECT_FALSE(ParseEntry(QString::fromUtf8(line)).has_value()) << line;
}

TEST(SyncFormat, AFileIsWrittenWholeAndGrowsByItsNewEntries)
{
    QTemporaryDir dir;
    const THeader header{1, "home", "Desktop at home"};
    QString error;
    // The first append creates the file with its header and seq 1. The second adds seq 2 and 3.
    ASSERT_TRUE(AppendToDeviceFile(dir.path(), header, {entry(Kind::Showing, 1, "abandon")}, &error))
        << error.toStdString();
    ASSERT_TRUE(AppendToDeviceFile(dir.path(), header,
                                   {entry(Kind::Showing, 2, "ability"), entry(Kind::Mark, 3, "ability", "A", "3", 2)},
                                   &error))
        << error.toStdString();
    // What is there already is never written again.
    EXPECT_FALSE(AppendToDeviceFile(dir.path(), header, {entry(Kind::Showing, 3, "able")}, &error));
    // Seq 3 is not past the file's last entry, so the append fails with an error naming 3, and the
    // file still holds three entries.
    EXPECT_TRUE(error.contains("3")) << error.toStdString();
    // The file is named after the header's device, "home", plus ".lexsync".
    const TReadResult r = ReadDeviceFile(dir.filePath("home.lexsync"));
    ASSERT_TRUE(r.ok) << r.problem.toStdString();
    EXPECT_EQ(r.log.header.name, "Desktop at home");
    ASSERT_EQ(r.log.entries.size(), 3);
    EXPECT_EQ(r.log.entries[2], entry(Kind::Mark, 3, "ability", "A", "3", 2));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"home.lexsync"});
}

// Each case gives the file name to write under, the file's bytes, a phrase the problem text must
// contain, and whether newerFormat is expected.
struct BadFile {
    const char *name;
    QByteArray text;
    const char *reason;
    bool newer = false;
};

class SyncFileSkipped : public testing::TestWithParam<BadFile> {};

TEST_P(SyncFileSkipped, WholeWithAReasonNamingIt)
{
    const BadFile &c = GetParam();
    QTemporaryDir dir;
    writeText(dir.filePath(c.name), c.text);
    const TReadResult r = ReadDeviceFile(dir.filePath(c.name));
    // A skipped file yields no entries at all, even if some of its lines before the fault were
    // whole.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.log.entries.isEmpty());
    EXPECT_EQ(r.newerFormat, c.newer);
    EXPECT_TRUE(r.problem.startsWith(QString::fromLatin1(c.name) + ": ")) << r.problem.toStdString();
    EXPECT_TRUE(r.problem.contains(QString::fromLatin1(c.reason))) << r.problem.toStdString();
}

const QByteArray kHead = "lexsync 1\tpc\tPC\n";
const QByteArray kShow = "S\t1\t2026-12-14T09:07:04.123Z\tabandon\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SyncFileSkipped,
    testing::Values(BadFile{"pc.lexsync", kHead + kShow.left(20), "cut off"},
                    BadFile{"pc.lexsync", kHead + kShow + "S\t2\tgarbage\n", "line 3"},
                    BadFile{"pc.lexsync", kHead + kShow + kShow, "line 3 is out of order"},
                    BadFile{"laptop.lexsync", kHead + kShow, "another device"},
                    BadFile{"pc.lexsync", "PK\x03\x04 a zip file\n", "not a sync file"},
                    BadFile{"pc.lexsync", "", "not a sync file"},
                    BadFile{"pc.lexsync", "lexsync 2\tpc\tPC\n" + kShow, "newer", true}));
