#pragma once
// Console output of Google Benchmark followed by the ratio of each measured
// case to its baseline, so a run shows at once whether a budget holds.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace lex::bench {

struct Budget {
    std::string measured; // benchmark name
    std::string baseline; // benchmark name
    double limit;         // highest ratio allowed
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Budget> budgets) : m_budgets(std::move(budgets)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                m_times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }

    // Prints one line a budget; returns false when a ratio is over its limit.
    bool printRatios() const
    {
        bool ok = true;
        for (const Budget &b : m_budgets) {
            const auto m = m_times.find(b.measured), base = m_times.find(b.baseline);
            if (m == m_times.end() || base == m_times.end() || base->second <= 0)
                continue;
            const double ratio = m->second / base->second;
            const bool within = ratio <= b.limit;
            ok = ok && within;
            printf("ratio %-34s / %-30s = %.2f (budget %.2f) %s\n", b.measured.c_str(),
                   b.baseline.c_str(), ratio, b.limit, within ? "ok" : "OVER");
        }
        return ok;
    }

private:
    std::vector<Budget> m_budgets;
    std::map<std::string, double> m_times;
};

} // namespace lex::bench
