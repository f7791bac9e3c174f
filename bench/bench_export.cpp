// The Export tab on the shipped database: the full word set through a
// template in units of ten, saved to a file, against the floor of the same
// rows stepped through raw sqlite3 and the same bytes written to a file.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "tools/uExport.h"
#include "data/uSafeFile.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString g_program;  // a copy of the shipped database lives beside this name
QString g_saved;    // the file each run saves to
QByteArray g_bytes; // what an export of the set saves

const QString &fullSetSql()
{
    static const QString sql = lex::wordSetSelectList(false) + " and  1=1  order by Word ";
    return sql;
}

// Opens the full set and exports it: the bytes of the saved file.
QByteArray exportFullSet(lex::TWord_DM &dm)
{
    dm.Word_Q->setSql(fullSetSql());
    dm.Word_Q->open();
    lex::TExportSettings settings;
    settings.pattern = QStringLiteral("WordNo Word EnglishDefinition");
    settings.unitSize = 10;
    return lex::ExportFileText(lex::ExportResultText(lex::ExportWords(*dm.Word_Q, settings))).toUtf8();
}

void BM_Export_Floor(benchmark::State &state)
{
    sqlite3 *db = lex::bench::openRaw(g_program + ".dll");
    const QByteArray sql = fullSetSql().toUtf8();
    size_t bytes = 0;
    for (auto _ : state) {
        lex::bench::stepEveryColumn(db, sql, bytes);
        if (!lex::bench::writeSynced(g_saved, g_bytes)) {
            state.SkipWithError("the floor cannot write its file");
            break;
        }
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_close(db);
}

void BM_Export_FullSet(benchmark::State &state)
{
    lex::TWord_DM dm(g_program);
    for (auto _ : state) {
        if (!lex::WriteWholeFile(g_saved, exportFullSet(dm))) {
            state.SkipWithError("the export cannot be saved");
            break;
        }
    }
    state.counters["bytes"] = double(g_bytes.size());
}

// Five runs of five iterations each; the ratios take the medians.
void fiveByFive(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Export_Floor)->Apply(fiveByFive);
BENCHMARK(BM_Export_FullSet)->Apply(fiveByFive);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_program = QDir(dir.path()).filePath("Lexomancer");
    g_saved = QDir(dir.path()).filePath("export.txt");
    if (!lex::bench::copyShippedDatabase(g_program + ".dll"))
        return lex::bench::kExitFailure;
    {
        lex::TWord_DM dm(g_program);
        g_bytes = exportFullSet(dm);
    }
    benchmark::Initialize(&argc, argv);
    lex::bench::RatioReporter reporter({{"BM_Export_FullSet", "BM_Export_Floor", 3.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.printRatios();
}
