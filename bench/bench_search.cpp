// The Search tab, the words due for review and the word list import on the
// shipped database: a pattern search and the due set (20,000 reviewed
// words) through the data module against the same queries stepped through
// raw sqlite3, and the import of a 10,000-line list into list 1.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"
#include "tools/uWordImportRun.h"
#include "data/uWordSql.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kSearchBudgetMs = 20.0;
constexpr double kImportBudgetMs = 1000.0;
constexpr int kImportLines = 10000;
constexpr int kNewWords = 1000;

QString g_folder;
QString g_searchProgram; // a copy of the shipped database lives beside this name
QString g_reviewProgram; // another, with 20,000 words reviewed
constexpr int kReviewedWords = 20000;
// The same pattern feeds searchCondition for the floor and SearchWords for the data module, so
// both sides measure one search.
const QString kPattern = QStringLiteral("*ing*");

QString searchSql()
{
    return lex::wordSetSelectList(false) + QStringLiteral(" and ") + lex::searchCondition(kPattern);
}

// The floor: a query stepped through raw sqlite3, every column read.
void rawFloor(benchmark::State &state, const QString &program, const QString &sql)
{
    sqlite3 *db = lex::bench::openRaw(program + ".dll");
    const QByteArray text = sql.toUtf8();
    size_t bytes = 0;
    int rows = 0;
    // Only the last iteration's row count is kept; bytes adds up over every iteration and goes to
    // DoNotOptimize so the column reads are not dropped.
    for (auto _ : state)
        rows = lex::bench::stepEveryColumn(db, text, bytes);
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(bytes);
    sqlite3_close(db);
}

void BM_Search_Raw(benchmark::State &state) { rawFloor(state, g_searchProgram, searchSql()); }

void BM_Search_DataModule(benchmark::State &state)
{
    lex::TWord_DM dm(g_searchProgram);
    for (auto _ : state)
        dm.SearchWords(kPattern, false);
    state.counters["rows"] = dm.Query_Q->recordCount();
}

QString dueSetSql()
{
    return lex::wordSetSelectList(false) + lex::TStudyLog::dueClause() + QStringLiteral(" order by Word");
}

// 20,000 words reviewed, due from two months ago to two months ahead.
bool addReviews(const QString &program)
{
    {
        lex::TWord_DM dm(program);
        dm.connectDatabase(); // makes the review tables
    }
    sqlite3 *db = lex::bench::openRaw(program + ".dll");
    const QByteArray sql = QStringLiteral(
        "insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview) "
        "select Word, date('now', printf('%+d days', abs(random()) % 121 - 60)), 10, 5, 3, 0, "
        "date('now', '-10 days') from Words order by RandomNo limit %1").arg(kReviewedWords).toUtf8();
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_changes(db) == kReviewedWords;
    sqlite3_close(db);
    if (!ok)
        std::fprintf(stderr, "The %d reviews could not be added.\n", kReviewedWords);
    return ok;
}

void BM_DueSet_Raw(benchmark::State &state) { rawFloor(state, g_reviewProgram, dueSetSql()); }

void BM_DueSet_DataModule(benchmark::State &state)
{
    lex::TWord_DM dm(g_reviewProgram);
    dm.Word_Q->setSql(dueSetSql());
    for (auto _ : state) {
        // Closing before opening makes each iteration a full reopen of the query.
        dm.Word_Q->close();
        dm.Word_Q->open();
    }
    state.counters["rows"] = dm.Word_Q->recordCount();
}

// 10,000 lines: words of the database with a short definition, then new
// words, as a learner's list would mix them.
QString importText()
{
    sqlite3 *db = lex::bench::openRaw(g_searchProgram + ".dll", SQLITE_OPEN_READONLY);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Word FROM Words ORDER BY RandomNo, Word LIMIT ?1", -1, &st, nullptr);
    // 10,000 - 1,000 = 9,000 database words are asked for; the loop below pads with new words up
    // to 10,000 lines, so a database with fewer words gets more new ones.
    sqlite3_bind_int(st, 1, kImportLines - kNewWords);
    QStringList lines;
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) +
                     QStringLiteral("|a short definition");
    sqlite3_finalize(st);
    sqlite3_close(db);
    for (int i = 0; lines.size() < kImportLines; ++i)
        lines << QStringLiteral("zqxnew%1 - a word the database lacks").arg(i);
    return lines.join(QLatin1Char('\n'));
}

double g_importMs = 0;

void BM_Import_10000Lines(benchmark::State &state)
{
    const QString text = importText();
    const QString program = QDir(g_folder).filePath(QStringLiteral("Import"));
    lex::TImportOptions options;
    options.listNo = 1;
    options.englishMeanings = true;
    double totalMs = 0;
    int runs = 0, counted = 0, added = 0;
    for (auto _ : state) {
        // While timing is paused, a fresh copy goes in before each import, so no run finds the
        // words an earlier run added.
        state.PauseTiming();
        lex::bench::copyShippedDatabase(program + ".dll");
        {
            lex::TWord_DM dm(program);
            dm.connectDatabase();
            // Timing resumes only after connectDatabase, and the steady clock brackets
            // ImportWordList alone; destroying the data module happens after timing is paused
            // again.
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const lex::TImportResult result = lex::ImportWordList(dm, text, options);
            totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            if (result.status != lex::TImportResult::Status::Imported)
                state.SkipWithError(result.error.toUtf8().constData());
            // These counters hold only the last run's figures.
            counted = result.counted;
            added = int(result.report.size());
        }
        ++runs;
        state.ResumeTiming();
    }
    // The mean import time over the runs. It stays 0 when nothing ran, and main then skips the
    // import budget.
    g_importMs = runs ? totalMs / runs : 0;
    state.counters["lines"] = counted;
    state.counters["added"] = added;
}

BENCHMARK(BM_Search_Raw)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Search_DataModule)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DueSet_Raw)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DueSet_DataModule)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Import_10000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);


} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_folder = dir.path();
    g_searchProgram = QDir(g_folder).filePath(QStringLiteral("Search"));
    g_reviewProgram = QDir(g_folder).filePath(QStringLiteral("Review"));
    if (!lex::bench::copyShippedDatabase(g_searchProgram + ".dll") ||
        !lex::bench::copyShippedDatabase(g_reviewProgram + ".dll") || !addReviews(g_reviewProgram))
        return lex::bench::kExitFailure;
    benchmark::Initialize(&argc, argv);
    // Each ratio uses the median-free single run times, since these cases are not repeated; a
    // missing case makes printRatios return kExitFailure.
    lex::bench::RatioReporter reporter({{"BM_Search_DataModule", "BM_Search_Raw", 1.5}, {"BM_DueSet_DataModule", "BM_DueSet_Raw", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int code = reporter.printRatios();
    bool ok = true;
    // When the search did not run, this budget is skipped; printRatios has already returned
    // kExitFailure for it.
    if (const auto ms = reporter.milliseconds("BM_Search_DataModule")) {
        const bool within = *ms < kSearchBudgetMs;
        ok = ok && within;
        // A missing raw time prints as 0 here instead of failing.
        std::printf("search \"*ing*\": data module %.2f ms, raw sqlite3 %.2f ms (budget %.0f ms) %s\n", *ms,
                    reporter.milliseconds("BM_Search_Raw").value_or(0), kSearchBudgetMs, within ? "ok" : "OVER");
    }
    if (g_importMs > 0) {
        const bool within = g_importMs < kImportBudgetMs;
        ok = ok && within;
        std::printf("import of %d lines into list 1: %.1f ms (budget %.0f ms) %s\n", kImportLines,
                    g_importMs, kImportBudgetMs, within ? "ok" : "OVER");
    }
    // An exit code from the ratios wins over the millisecond budgets, so a missing measurement is
    // reported even when those budgets hold.
    return code != 0 ? code : ok ? 0 : lex::bench::kExitOverBudget;
}
