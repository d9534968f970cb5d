#pragma once
// The frame benchmarks' measures: this process's CPU time, and the median of a
// run's frame times (robust to the odd frame a loaded machine stalls).
#include <algorithm>
#include <cstddef>
#include <vector>

#include <time.h>

namespace zup::bench {

/// CPU milliseconds this process has used.
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The middle value (the upper one of an even count); 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace zup::bench
