// The questions of the practice modes on the shipped database: a question
// of Choose the meaning and one of Listen and choose, each with its three
// wrong answers, for the words of the whole CET-4 set in turn; and, once
// each, reading the set's words and the database's words into the pool.

#include "BenchDatabase.h"
#include "RatioReporter.h"
#include "data/uDataSet.h"
#include "data/uWordDM.h"
#include "data/uWordSql.h"
#include "study/uQuestionPool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kQuestionBudgetMs = 5.0;

QString g_program;

struct Pool {
    lex::TWord_DM dm{g_program};
    lex::TQuestionPool pool;
    std::vector<QString> words;
    Pool()
    {
        dm.Word_Q->setSql(lex::wordSetSelectList(false) + QStringLiteral(" and IsInCET_4 = True order by Word"));
        dm.Word_Q->open();
        pool.readSet(*dm.Word_Q);
        lex::SqliteDb *db = &dm.connection().db();
        pool.setDatabase([db] { return lex::TQuestionPool::ReadDatabase(*db); });
        for (int row = 0; row < dm.Word_Q->recordCount(); ++row)
            words.push_back(dm.Word_Q->valueAt(row, dm.Word_Q->fieldIndex(QStringLiteral("Word"))).toString());
        pool.find(QStringLiteral("zzzz-not-a-word")); // the database's words are read now, not in a question
    }
};

// A question for each word of the set in turn; `ask` makes it.
template <typename Ask> void askEachWord(benchmark::State &state, Ask ask)
{
    Pool p;
    std::mt19937 random(1);
    size_t next = 0;
    int offered = 0;
    for (auto _ : state)
        offered += int(ask(p.pool, p.pool.find(p.words[next++ % p.words.size()]), random).options.size());
    state.counters["set"] = double(p.words.size());
    state.counters["options"] = double(offered) / double(state.iterations());
}

void BM_ChooseMeaning_CET4(benchmark::State &state)
{
    askEachWord(state, [](lex::TQuestionPool &pool, const lex::TPoolWord &word, std::mt19937 &random) {
        return pool.chooseMeanings(word, true, random);
    });
}

void BM_ListenChoose_CET4(benchmark::State &state)
{
    askEachWord(state, [](lex::TQuestionPool &pool, const lex::TPoolWord &word, std::mt19937 &random) {
        return pool.chooseLookAlikes(word, random);
    });
}

BENCHMARK(BM_ChooseMeaning_CET4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ListenChoose_CET4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_program = QDir(dir.path()).filePath(QStringLiteral("Practice"));
    if (!lex::bench::copyShippedDatabase(g_program + ".dll"))
        return lex::bench::kExitFailure;
    {
        // Once a set opens, and once a session: not part of a question.
        QElapsedTimer clock;
        clock.start();
        Pool p;
        std::printf("the CET-4 set (%zu words) and the database's words read into the pool: %lld ms\n",
                    p.words.size(), static_cast<long long>(clock.elapsed()));
    }
    benchmark::Initialize(&argc, argv);
    lex::bench::RatioReporter reporter({});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool ok = true, missing = false;
    for (const char *name : {"BM_ChooseMeaning_CET4", "BM_ListenChoose_CET4"}) {
        const auto ms = reporter.milliseconds(name);
        if (!ms) {
            missing = true;
            continue;
        }
        const bool within = *ms < kQuestionBudgetMs;
        ok = ok && within;
        std::printf("%s: a question with its wrong answers in %.3f ms (budget %.0f ms) %s\n", name, *ms,
                    kQuestionBudgetMs, within ? "ok" : "OVER");
    }
    return missing ? lex::bench::kExitFailure : ok ? 0 : lex::bench::kExitOverBudget;
}
