#pragma once
// The frame-cost ratios the render benchmarks measure, kept so one table can
// show them side by side at the end of the run.

#include <map>
#include <string>

namespace zup::bench {

struct Ratio {
    double value = 0;
    double goal = 0;
};

// By name, filled by each benchmark as it finishes.
inline std::map<std::string, Ratio>& ratios() {
    static std::map<std::string, Ratio> table;
    return table;
}

}  // namespace zup::bench
