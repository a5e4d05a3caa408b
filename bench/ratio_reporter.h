// A console reporter that also keeps each benchmark's processor time per iteration, so that a
// benchmark can end by printing its figures as ratios of one another. Processor time, because on
// a machine shared with other work the wall-clock time mostly measures the others.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lithonote::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Keyed by the benchmark's name, with "/" and its arguments when it has any. With
    // --benchmark_repetitions the median is kept, otherwise the one run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += '/';
                name += run.run_name.args;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds[name] = run.GetAdjustedCPUTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && medians.count(name) == 0) {
                seconds[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::set<std::string> medians;
    std::map<std::string, double> seconds;
};

}  // namespace lithonote::bench
