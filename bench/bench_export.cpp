// Exporting the whole shipped database through a template, in units of ten.

#include "BenchDatabase.h"
#include "uExport.h"
#include "uWordDM.h"
#include "uWordSql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

QString g_program;
double g_worstMs = 0;

void BM_ExportFullSet(benchmark::State &state)
{
    lex::TWord_DM dm(g_program);
    dm.Word_Q->setSql(lex::wordSetSelectList(false) + " and  1=1  order by Word ");
    dm.Word_Q->open();
    lex::TExportSettings settings;
    settings.pattern = QStringLiteral("WordNo Word EnglishDefinition");
    settings.unitSize = 10;
    qsizetype lines = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        lines = lex::ExportWords(*dm.Word_Q, settings).size();
        g_worstMs = std::max(g_worstMs, double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_ExportFullSet)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_program = QDir(dir.path()).filePath("Lexomancer");
    if (!lex::bench::copyShippedDatabase(g_program + ".dll"))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const bool ok = g_worstMs < 300.0;
    std::printf("export of the full set in units of 10: %.0f ms at worst (budget 300 ms) %s\n", g_worstMs,
                ok ? "ok" : "OVER");
    return ok ? 0 : 2;
}
