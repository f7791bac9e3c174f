// Lexmigrate on the shipped database, each step against its floor on raw
// sqlite3: the export of every word of one copy (each marked as shown,
// some with edited texts) to a user data file, against the same rows
// stepped through and the same bytes written; and the import of that file
// into a fresh copy that lacks one word in 25, with every field chosen,
// against the file's bytes read and the same rows looked up, added and
// updated in one transaction.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "data/uSqlite.h"
#include "transfer/uTransferDM.h"
#include "data/uWordSql.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The installation folders of the old and the new copy, and the folder of
// the user data file.
QString g_old, g_new, g_out;
QString g_newStart; // the new copy as every import finds it
QByteArray g_fileBytes;

// What the export reads.
const QByteArray kExportSql = "SELECT Word, LearnLevel, ShowCount, EnglishMeanings, NativeMeanings, "
                              "MemoryHelp FROM Words WHERE ShowCount > 0";

// A row of the user data file as the floor of the import binds it.
struct Row {
    std::array<sqlite3_value *, 6> values; // in the order of kExportSql, kept to the end
    std::string reversed;                  // the word spelt backwards
    sqlite3_int64 length;                  // its letters
};
std::vector<Row> g_rows;

class SilentUi final : public lex::transfer::TTransferUi {
public:
    void ShowInfo(const QString &) override {}
    void ShowWarning(const QString &text) override { problem(text); }
    void ShowError(const QString &text) override { problem(text); }
    void SetBusy(bool) override {}
    void ImportProgress(int, const QString &) override {}

private:
    static void problem(const QString &text)
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(lex::bench::kExitFailure);
    }
};

QString newDatabase() { return lex::transfer::databasePathIn(g_new); }

void BM_Export_Floor(benchmark::State &state)
{
    const QString file = QDir(g_out).filePath(QStringLiteral("floor.udf"));
    size_t bytes = 0;
    for (auto _ : state) {
        sqlite3 *db = lex::bench::openRaw(lex::transfer::databasePathIn(g_old), SQLITE_OPEN_READONLY);
        lex::bench::stepEveryColumn(db, kExportSql, bytes);
        sqlite3_close(db);
        if (!lex::bench::writeSynced(file, g_fileBytes)) {
            state.SkipWithError("the floor cannot write its file");
            break;
        }
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_Export(benchmark::State &state)
{
    SilentUi ui;
    for (auto _ : state) {
        lex::transfer::TDM dm(ui);
        dm.OpenOldDatabase(g_old);
        dm.ExportUserData(g_out);
    }
    state.counters["words"] = double(g_rows.size());
}

void BM_Import_Floor(benchmark::State &state)
{
    const QString file = lex::transfer::userDataPathIn(g_out);
    for (auto _ : state) {
        state.PauseTiming();
        lex::bench::copyDatabase(g_newStart, newDatabase());
        state.ResumeTiming();
        QFile read(file);
        read.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(read.readAll());
        sqlite3 *db = lex::bench::openRaw(newDatabase());
        sqlite3_stmt *find = nullptr, *insert = nullptr, *update = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM Words WHERE Word = ?1", -1, &find, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO Words (Word, Length, ReverseWord) VALUES (?1, ?2, ?3)", -1,
                           &insert, nullptr);
        sqlite3_prepare_v2(db,
                           "UPDATE Words SET LearnLevel = ?2, ShowCount = ?3, EnglishMeanings = ?4, "
                           "NativeMeanings = ?5, MemoryHelp = ?6 WHERE Word = ?1",
                           -1, &update, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row &row : g_rows) {
            sqlite3_bind_value(find, 1, row.values[0]);
            if (sqlite3_step(find) != SQLITE_ROW) {
                sqlite3_bind_value(insert, 1, row.values[0]);
                sqlite3_bind_int64(insert, 2, row.length);
                sqlite3_bind_text(insert, 3, row.reversed.c_str(), -1, SQLITE_STATIC);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_reset(find);
            for (int i = 0; i < 6; ++i)
                sqlite3_bind_value(update, i + 1, row.values[i]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        for (sqlite3_stmt *st : {find, insert, update})
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

void BM_Import(benchmark::State &state)
{
    SilentUi ui;
    const lex::transfer::TImportOptions all{true, true, true, true, true};
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lex::bench::copyDatabase(g_newStart, newDatabase());
        state.ResumeTiming();
        lex::transfer::TDM dm(ui);
        dm.LoadUserData(lex::transfer::userDataPathIn(g_out));
        const auto result = dm.ImportUserData(g_new, all);
        added = result ? result->added : 0;
    }
    state.counters["added"] = added;
}

// Five runs of five iterations each; the ratios take the medians.
void fiveByFive(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Export_Floor)->Apply(fiveByFive);
BENCHMARK(BM_Export)->Apply(fiveByFive);
BENCHMARK(BM_Import_Floor)->Apply(fiveByFive);
BENCHMARK(BM_Import)->Apply(fiveByFive);

// Marks every word of the old copy as shown, with levels and edited texts
// on some, and takes one word in 25 out of the new copy.
void prepare()
{
    lex::SqliteDb old;
    old.open(lex::transfer::databasePathIn(g_old), lex::SqliteDb::Mode::ReadWrite);
    old.exec("UPDATE Words SET ShowCount = 1 + rowid % 9, "
             "LearnLevel = substr('ABC', 1 + rowid % 3, 1), "
             "MemoryHelp = CASE WHEN rowid % 4 = 0 THEN 'tip: ' || Word END, "
             "EnglishMeanings = CASE WHEN rowid % 5 = 0 THEN EnglishMeanings || ' (edited)' "
             "ELSE EnglishMeanings END");
    lex::SqliteDb fresh;
    fresh.open(g_newStart, lex::SqliteDb::Mode::ReadWrite);
    fresh.exec("DELETE FROM Words WHERE rowid % 25 = 0");
}

// The rows the export reads, kept for the floor of the import, and the
// bytes of the file the export writes, for the floor of the export.
void keepForTheFloors()
{
    sqlite3 *db = lex::bench::openRaw(lex::transfer::databasePathIn(g_old), SQLITE_OPEN_READONLY);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, kExportSql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Row row{};
        for (int i = 0; i < 6; ++i)
            row.values[i] = sqlite3_value_dup(sqlite3_column_value(st, i));
        const QString word = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        row.reversed = lex::reversedWord(word).toStdString();
        row.length = word.toUcs4().size();
        g_rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);

    SilentUi ui;
    lex::transfer::TDM dm(ui);
    dm.OpenOldDatabase(g_old);
    QFile file(dm.ExportUserData(g_out));
    file.open(QIODevice::ReadOnly);
    g_fileBytes = file.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_old = QDir(dir.path()).filePath("old");
    g_new = QDir(dir.path()).filePath("new");
    g_out = QDir(dir.path()).filePath("out");
    g_newStart = QDir(dir.path()).filePath("new-start.dll");
    for (const QString &folder : {g_old, g_new, g_out})
        QDir().mkpath(folder);
    if (!lex::bench::copyShippedDatabase(lex::transfer::databasePathIn(g_old)) ||
        !lex::bench::copyShippedDatabase(g_newStart))
        return lex::bench::kExitFailure;
    prepare();
    keepForTheFloors();

    benchmark::Initialize(&argc, argv);
    // The export also checks the whole old file (PRAGMA quick_check, about as
    // long as its floor) and carries every row through QVariant and JSON.
    lex::bench::RatioReporter reporter({{"BM_Export", "BM_Export_Floor", 11.0},
                                        {"BM_Import", "BM_Import_Floor", 2.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.printRatios();
}
