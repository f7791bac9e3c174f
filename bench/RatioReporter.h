#pragma once
// Console output of Google Benchmark followed by the ratio of each measured
// case to its baseline, so a run shows at once whether a budget holds.
//
// Every bench program ends with one of these exit codes:
//   0                 every budget holds;
//   kExitOverBudget   every measurement was made, and a ratio (or another
//                     budget of the program) is over its limit;
//   kExitFailure      anything else: a measurement a budget compares is
//                     missing from the run (renamed, filtered out, or it
//                     failed), or the setup failed (no database to copy).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lex::bench {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitOverBudget = 3;

struct Budget {
    std::string measured; // benchmark name
    std::string baseline; // benchmark name
    double limit;         // highest ratio allowed
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Budget> budgets) : m_budgets(std::move(budgets)) {}

    // Keeps the real time of each case in seconds, so cases of different
    // units compare; the median when the case is repeated. A case that
    // failed leaves no time.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                m_seconds[r.run_name.function_name] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }

    // Prints one line a budget and returns the program's exit code: 0,
    // kExitOverBudget, or kExitFailure when a case a budget names has no time.
    int printRatios() const
    {
        bool missing = false, over = false;
        for (const Budget &b : m_budgets) {
            const double m = seconds(b.measured), base = seconds(b.baseline);
            if (m <= 0 || base <= 0) {
                missing = true;
                continue;
            }
            const double ratio = m / base;
            over = over || ratio > b.limit;
            std::printf("ratio %-34s / %-30s = %.2f (budget %.2f) %s\n", b.measured.c_str(),
                        b.baseline.c_str(), ratio, b.limit, ratio <= b.limit ? "ok" : "OVER");
        }
        return missing ? kExitFailure : over ? kExitOverBudget : 0;
    }

    // The time of a case in milliseconds, for budgets in time; none when
    // the case did not run or failed.
    std::optional<double> milliseconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        return it != m_seconds.end() ? std::optional<double>(it->second * 1000.0) : std::nullopt;
    }

private:
    // The time of a case, or 0 after saying on stderr that it has none.
    double seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        if (it != m_seconds.end() && it->second > 0)
            return it->second;
        std::fprintf(stderr, "missing measurement: %s did not run or failed (renamed or filtered out?)\n",
                     name.c_str());
        return 0;
    }

    std::vector<Budget> m_budgets;
    std::map<std::string, double> m_seconds;
};

} // namespace lex::bench
