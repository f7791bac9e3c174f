// The word database layer against raw sqlite3 on the shipped database:
// opening and stepping through the full word set, and writing one showing.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Only a path without extension is kept: the raw benchmarks open g_program + ".dll", while
// TWord_DM receives g_program itself.
QString g_program; // a copy of the shipped database lives beside this name

const QString &fullSetSql()
{
    // Built once on the first call and shared, so the raw and the data-set benchmarks run the
    // identical query text.
    static const QString sql = lex::wordSetSelectList(false) + " and  1=1  order by Word ";
    return sql;
}

sqlite3 *openRaw() { return lex::bench::openRaw(g_program + ".dll"); }

void BM_FullSet_Raw(benchmark::State &state)
{
    // The connection is opened once, outside the loop, so only stepping through the rows is timed.
    sqlite3 *db = openRaw();
    const QByteArray sql = fullSetSql().toUtf8();
    size_t bytes = 0;
    for (auto _ : state)
        lex::bench::stepEveryColumn(db, sql, bytes);
    // DoNotOptimize on the byte total keeps the column reads from being discarded.
    benchmark::DoNotOptimize(bytes);
    sqlite3_close(db);
}

void BM_FullSet_DataSet(benchmark::State &state)
{
    lex::TWord_DM dm(g_program);
    qint64 rows = 0;
    for (auto _ : state) {
        // The SQL is set and the query reopened in every iteration, so each pass reads the full
        // set from the start.
        dm.Word_Q->setSql(fullSetSql());
        dm.Word_Q->open();
        while (!dm.Word_Q->eof()) {
            ++rows;
            dm.Word_Q->next();
        }
    }
    // recordCount is taken from the last iteration's open query.
    state.counters["rows"] = double(dm.Word_Q->recordCount());
    benchmark::DoNotOptimize(rows);
}

void BM_ShowCount_Raw(benchmark::State &state)
{
    sqlite3 *db = openRaw();
    // The raw update uses WAL mode, and each iteration is one BEGIN IMMEDIATE / COMMIT transaction
    // holding a single update.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Words SET ShowCount=?1 WHERE Word=?2", -1, &st, nullptr);
    int count = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The count rises on every iteration, so each update writes a value different from the
        // stored one.
        sqlite3_bind_int(st, 1, ++count);
        sqlite3_bind_text(st, 2, "abandon", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_ShowCount_DataSet(benchmark::State &state)
{
    lex::TWord_DM dm(g_program);
    dm.Word_Q->setSql(fullSetSql());
    dm.Word_Q->open();
    // The query is opened and positioned once before timing. Every iteration then edits, posts and
    // batches that same row, adding one to its ShowCount.
    dm.Word_Q->locatePrefix("Word", "abandon");
    for (auto _ : state) {
        dm.Word_Q->edit();
        dm.Word_Q->setValue("ShowCount", dm.Word_Q->integer("ShowCount") + 1);
        dm.Word_Q->post();
        dm.UpdateWordBatch();
    }
}

// Minimum run times are in seconds. Full-set reads report milliseconds and single writes
// microseconds.
BENCHMARK(BM_FullSet_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullSet_DataSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShowCount_Raw)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_ShowCount_DataSet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_program = QDir(dir.path()).filePath("Lexomancer");
    if (!lex::bench::copyShippedDatabase(g_program + ".dll"))
        return lex::bench::kExitFailure;
    benchmark::Initialize(&argc, argv);
    // Each pair compares the data-set benchmark with its raw counterpart at a factor of 1.5;
    // printRatios supplies the exit code.
    lex::bench::RatioReporter reporter({{"BM_FullSet_DataSet", "BM_FullSet_Raw", 1.5},
                                        {"BM_ShowCount_DataSet", "BM_ShowCount_Raw", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.printRatios();
}
