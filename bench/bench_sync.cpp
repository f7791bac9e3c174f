// A merge round on the shipped database: a year of another computer's
// study (100,000 showings over 365 days, a quarter of them marked, spread
// over 5,000 words) taken in at once, and a round with nothing new, which
// the file watcher runs whenever the folder changes.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "data/uSqlite.h"
#include "sync/uSyncBook.h"
#include "sync/uSyncFile.h"
#include "sync/uSyncRound.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Budgets for the two rounds in milliseconds; main compares each measured time with its budget and
// returns kExitOverBudget if either is exceeded.
constexpr double kYearBudgetMs = 1000.0;
constexpr double kNothingNewBudgetMs = 20.0;
// Every fourth showing gets a Mark, so writeYear appends 100,000 + 25,000 = 125,000 entries.
constexpr int kShowings = 100000;
// someWords reads at most this many words, and BM_RoundOfAYear expects exactly this many back from
// the round, so the shipped database must hold at least 5,000 words.
constexpr int kWords = 5000;

// Set by main before any benchmark runs; g_year lies inside g_shared, and each round copies it
// into a folder of its own.
QString g_folder, g_shared, g_year; // a copy of the shipped database; the sync folder; the laptop's file

QStringList someWords(const QString &database)
{
    lex::SqliteDb db;
    db.open(database, lex::SqliteDb::Mode::ReadOnly);
    // Ordering by Word gives the same first kWords words on every run.
    lex::Statement st = db.prepare(QStringLiteral("select Word from Words order by Word limit %1").arg(kWords));
    QStringList words;
    while (st.step())
        words << st.columnText(0);
    return words;
}

// The laptop's year, written once.
bool writeYear(const QStringList &words)
{
    using namespace lex::sync;
    QList<TEntry> entries;
    // Starting a year back keeps every showing in the past: 100,000 × 315 s = 31,500,000 s, which
    // is under 365 days (31,536,000 s).
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
    qint64 seq = 0;
    for (int i = 0; i < kShowings; ++i) {
        // Since 5,000 is a multiple of 4, i % 4 equals the word's index % 4. Only words at indexes
        // 0, 4, 8 and so on get marks, which makes 1,250 words with 20 marks each.
        const QString &word = words[i % words.size()];
        const QDateTime at = start.addSecs(qint64(i) * 315);
        // Sequence numbers rise by one across showings and marks. In the mark's braced list, ++seq
        // runs before seq - 1, so the last field is the sequence number of the showing just
        // appended.
        entries.append({Kind::Showing, ++seq, at, word, {}, {}, 0});
        if (i % 4 == 0)
            entries.append({Kind::Mark, ++seq, at.addSecs(4), word, QStringLiteral("B"), QStringLiteral("3"), seq - 1});
    }
    QString error;
    // On failure the error is printed and main exits with kExitFailure before any benchmark runs.
    if (!AppendToDeviceFile(g_shared, {1, QStringLiteral("laptop"), QStringLiteral("laptop")}, entries, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

// A fresh installation that joins, then takes in the year.
void BM_RoundOfAYear(benchmark::State &state)
{
    // Each iteration pauses timing to build a fresh database copy, a shared folder holding only
    // the year's file, and a book that has joined; only RunRound is timed.
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString database = QDir(dir.path()).filePath(QStringLiteral("Lexomancer.dll"));
        lex::bench::copyDatabase(g_folder + QStringLiteral("/Lexomancer.dll"), database);
        QTemporaryDir shared;
        QFile::copy(g_year, QDir(shared.path()).filePath(QStringLiteral("laptop.lexsync")));
        lex::SqliteDb db;
        db.open(database, lex::SqliteDb::Mode::ReadWrite);
        lex::sync::TSyncBook book(db);
        // The book joins under "desk", a name other than the file's "laptop", before the round
        // reads the folder.
        book.join(QStringLiteral("desk"), QDateTime::currentDateTime());
        state.ResumeTiming();
        const lex::sync::TRoundResult r = lex::sync::RunRound(db, book, shared.path());
        // Every one of the kWords words appears in the year, so a complete round reports all of
        // them.
        if (r.words != kWords)
            state.SkipWithError("the year did not come in");
    }
}
// Only three iterations are run, since each one copies the whole database. Times are wall-clock
// rather than CPU time.
BENCHMARK(BM_RoundOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// After the year came in: the folder changed, nothing new in it.
void BM_RoundWithNothingNew(benchmark::State &state)
{
    // The setup runs once, on the copy in g_folder itself rather than on a per-iteration copy.
    QTemporaryDir shared;
    QFile::copy(g_year, QDir(shared.path()).filePath(QStringLiteral("laptop.lexsync")));
    lex::SqliteDb db;
    db.open(g_folder + QStringLiteral("/Lexomancer.dll"), lex::SqliteDb::Mode::ReadWrite);
    lex::sync::TSyncBook book(db);
    book.join(QStringLiteral("desk"), QDateTime::currentDateTime());
    // This untimed first round takes in the year, so every timed round after it finds the file
    // already read.
    lex::sync::RunRound(db, book, shared.path());
    for (auto _ : state) {
        const lex::sync::TRoundResult r = lex::sync::RunRound(db, book, shared.path());
        // Any changed word means the round did work the unchanged folder did not call for.
        if (r.words != 0)
            state.SkipWithError("a round with nothing new changed words");
    }
}
BENCHMARK(BM_RoundWithNothingNew)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir, shared;
    g_folder = dir.path();
    g_shared = shared.path();
    // Both temporary folders last until main returns, which is after every benchmark has run.
    g_year = QDir(g_shared).filePath(QStringLiteral("laptop.lexsync"));
    // The || short-circuits, so words are read and the year written only when the copy succeeded.
    if (!lex::bench::copyShippedDatabase(QDir(g_folder).filePath(QStringLiteral("Lexomancer.dll"))) ||
        !writeYear(someWords(QDir(g_folder).filePath(QStringLiteral("Lexomancer.dll")))))
        return lex::bench::kExitFailure;
    benchmark::Initialize(&argc, argv);
    // No ratio budgets are given; main checks the absolute times against the two constants itself.
    lex::bench::RatioReporter reporter(std::vector<lex::bench::Budget>{}); // budgets in milliseconds
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::optional<double> year = reporter.milliseconds("BM_RoundOfAYear");
    const std::optional<double> idle = reporter.milliseconds("BM_RoundWithNothingNew");
    // An empty optional means the reporter holds no time under that name.
    if (!year || !idle) {
        std::fprintf(stderr, "missing measurement: a round did not run or failed (filtered out?)\n");
        return lex::bench::kExitFailure;
    }
    // For example, 850.0 ms for the year and 25.00 ms for the idle round gives "ok" and "OVER",
    // and an exit of kExitOverBudget.
    const bool yearOk = *year <= kYearBudgetMs, idleOk = *idle <= kNothingNewBudgetMs;
    std::printf("a year from another computer: %.1f ms (budget %.0f ms) %s\n", *year, kYearBudgetMs,
                yearOk ? "ok" : "OVER");
    std::printf("a round with nothing new: %.2f ms (budget %.0f ms) %s\n", *idle, kNothingNewBudgetMs,
                idleOk ? "ok" : "OVER");
    return yearOk && idleOk ? 0 : lex::bench::kExitOverBudget;
}
