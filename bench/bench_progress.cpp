// The Progress tab on the shipped database after ten years of daily study:
// 3650 days of 120 showings (438,000 log rows, a quarter of them marked),
// 20,000 reviewed words and the levels spread over the words. Measures the
// reading of the progress data, on the open connection and on a fresh one,
// and the page built and refreshed offscreen.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "app/uProgressPage.h"
#include "data/uStudyLog.h"
#include "data/uWordDM.h"
#include "study/uProgress.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr double kLoadBudgetMs = 250.0;
constexpr int kDays = 3650;
constexpr int kShowingsADay = 120;
constexpr int kReviewedWords = 20000;

QString g_program; // a copy of the shipped database lives beside this name
const QDate g_today = QDate::currentDate();

// Runs one statement, with today as its first parameter when it has one.
bool run(sqlite3 *db, const QByteArray &sql, const QByteArray &today)
{
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
              (sqlite3_bind_parameter_count(st) == 0 ||
               sqlite3_bind_text(st, 1, today.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK) &&
              sqlite3_step(st) == SQLITE_DONE;
    if (!ok)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return ok;
}

// Ten years of study up to today, written in the order a learner would
// have written it (the words in turn, a quarter of the showings marked);
// then the reviews, due from two months ago to two months ahead, and the
// levels.
bool addTenYears(const QString &program)
{
    {
        lex::TWord_DM dm(program);
        dm.connectDatabase(); // makes the study tables
    }
    sqlite3 *db = lex::bench::openRaw(program + QStringLiteral(".dll"));
    const QByteArray today = lex::dayText(g_today).toUtf8();
    const QList<QByteArray> script = {
        "create temp table Turn (i integer primary key, Word text)",
        "insert into Turn select row_number() over (order by RandomNo, Word) - 1, Word from Words",
        QStringLiteral(
            "with recursive Day(n) as (select %1 union all select n - 1 from Day where n > 0), "
            "Showing(k) as (select 0 union all select k + 1 from Showing where k < %2 - 1) "
            "insert into ShowLog (Word, Time, LevelAfter, Marked) "
            "select (select Word from Turn where i = (n * %2 + k) % (select count(*) from Turn)), "
            "datetime(?1, printf('-%d days', n), printf('+%d seconds', 28800 + k * 37)), 'B', k % 4 = 0 "
            "from Day, Showing order by n desc, k")
            .arg(kDays - 1)
            .arg(kShowingsADay)
            .toUtf8(),
        QStringLiteral("insert into Review (Word, Due, Stability, Difficulty, Repetitions, Lapses, LastReview) "
                       "select Word, date(?1, printf('%+d days', abs(random()) % 121 - 60)), 10, 5, 3, 0, "
                       "date(?1, '-10 days') from Words order by RandomNo limit %1")
            .arg(kReviewedWords)
            .toUtf8(),
        "update Words set LearnLevel = case abs(random()) % 3 when 0 then 'A' when 1 then 'B' else 'C' end",
    };
    bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QByteArray &sql : script)
        ok = ok && run(db, sql, today);
    ok = ok && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        std::fprintf(stderr, "Ten years of study could not be added.\n");
    return ok;
}

void BM_LoadProgress(benchmark::State &state)
{
    lex::TWord_DM dm(g_program);
    lex::SqliteDb &db = dm.connection().open();
    lex::TProgress p;
    for (auto _ : state)
        p = lex::loadProgress(db, g_today);
    state.counters["studied"] = double(p.studied.size());
    state.counters["due"] = double(p.due.value(0));
}

// As the first refresh after the program started: the connection opened anew.
void BM_LoadProgress_FreshConnection(benchmark::State &state)
{
    for (auto _ : state) {
        lex::TWord_DM dm(g_program);
        benchmark::DoNotOptimize(lex::loadProgress(dm.connection().open(), g_today));
    }
}

// The tab built, refreshed and drawn once at the window's tab size.
void BM_ProgressPage(benchmark::State &state)
{
    lex::TWord_DM dm(g_program);
    dm.connectDatabase();
    for (auto _ : state) {
        QWidget tab;
        tab.resize(700, 350);
        lex::TProgressPage page({&dm, [] { return g_today; }, nullptr, {}}, &tab);
        page.refresh();
        benchmark::DoNotOptimize(tab.grab());
    }
}

BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadProgress_FreshConnection)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ProgressPage)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps the time of each case, for the budget in milliseconds.

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_program = QDir(dir.path()).filePath(QStringLiteral("Progress"));
    if (!lex::bench::copyShippedDatabase(g_program + QStringLiteral(".dll")) || !addTenYears(g_program))
        return lex::bench::kExitFailure;
    benchmark::Initialize(&argc, argv);
    lex::bench::RatioReporter reporter(std::vector<lex::bench::Budget>{}); // no ratios: a budget in milliseconds
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::optional<double> load = reporter.milliseconds("BM_LoadProgress");
    if (!load) {
        std::fprintf(stderr, "missing measurement: BM_LoadProgress did not run or failed (filtered out?)\n");
        return lex::bench::kExitFailure;
    }
    const double ms = *load;
    const bool within = ms <= kLoadBudgetMs;
    std::printf("progress of ten years: %.1f ms (budget %.0f ms) %s\n", ms, kLoadBudgetMs, within ? "ok" : "OVER");
    if (const auto fresh = reporter.milliseconds("BM_LoadProgress_FreshConnection"))
        std::printf("progress of ten years on a fresh connection: %.1f ms\n", *fresh);
    if (const auto page = reporter.milliseconds("BM_ProgressPage"))
        std::printf("progress page built and refreshed: %.1f ms\n", *page);
    return within ? 0 : lex::bench::kExitOverBudget;
}
