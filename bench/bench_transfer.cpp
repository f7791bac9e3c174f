// Lexmigrate on the shipped database: export of every word of one copy
// (each marked as shown, some with edited texts) and import of the file
// into another copy that lacks a thousand of them, with every field chosen.
// Budget: export and import together under 2 seconds.

#include "uSqlite.h"
#include "uTransferDM.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kBudgetMs = 2000.0;

QString g_old, g_new, g_out;
double g_worstMs = 0;
qsizetype g_words = 0;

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
        std::exit(1);
    }
};

void BM_ExportImport(benchmark::State &state)
{
    const lex::transfer::TImportOptions all{true, true, true, true, true};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SilentUi ui;
        lex::transfer::TDM dm(ui);
        dm.OpenOldDatabase(g_old);
        const QString file = dm.ExportUserData(g_out);
        dm.LoadUserData(file);
        const auto result = dm.ImportUserData(g_new, all);
        g_worstMs = std::max(g_worstMs, timer.nsecsElapsed() / 1e6);
        g_words = result ? result->records : 0;
    }
    state.counters["words"] = double(g_words);
}

BENCHMARK(BM_ExportImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Marks every word of the old copy as shown, with levels and edited texts
// on some, and takes a thousand words out of the new copy.
void prepare(const QString &oldDb, const QString &newDb)
{
    lex::SqliteDb old;
    old.open(oldDb, lex::SqliteDb::Mode::ReadWrite);
    old.exec("UPDATE Words SET ShowCount = 1 + rowid % 9, "
             "LearnLevel = substr('ABC', 1 + rowid % 3, 1), "
             "MemoryHelp = CASE WHEN rowid % 4 = 0 THEN 'tip: ' || Word END, "
             "EnglishMeanings = CASE WHEN rowid % 5 = 0 THEN EnglishMeanings || ' (edited)' "
             "ELSE EnglishMeanings END");
    lex::SqliteDb fresh;
    fresh.open(newDb, lex::SqliteDb::Mode::ReadWrite);
    fresh.exec("DELETE FROM Words WHERE rowid % 25 = 0");
}

} // namespace

int main(int argc, char **argv)
{
    const char *env = std::getenv("LEX_WORD_DATABASE");
    const QString shipped = env ? QString::fromLocal8Bit(env) : QStringLiteral(LEX_BENCH_DATABASE);
    QTemporaryDir dir;
    g_old = QDir(dir.path()).filePath("old");
    g_new = QDir(dir.path()).filePath("new");
    g_out = QDir(dir.path()).filePath("out");
    for (const QString &folder : {g_old, g_new, g_out})
        QDir().mkpath(folder);
    if (!QFile::copy(shipped, lex::transfer::databasePathIn(g_old)) ||
        !QFile::copy(shipped, lex::transfer::databasePathIn(g_new))) {
        std::fprintf(stderr, "The word database %s cannot be read.\n", qPrintable(shipped));
        return 1;
    }
    prepare(lex::transfer::databasePathIn(g_old), lex::transfer::databasePathIn(g_new));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const bool within = g_worstMs <= kBudgetMs;
    std::printf("export and import of %lld words: %.0f ms at worst (budget %.0f ms) %s\n",
                qlonglong(g_words), g_worstMs, kBudgetMs, within ? "ok" : "OVER");
    return within ? 0 : 2;
}
