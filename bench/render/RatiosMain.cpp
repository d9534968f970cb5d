// The render benchmarks' own entry point: runs them, then prints the riding (by CPU
// time and by the wall clock), the sun and lamp against the plain loop, skinning and
// shadow ratios (the camera moving, then still, then the riding frame's), the HD photo and
// the video recorder against plain rendering, and the studio room against the lobby,
// beside each other with their goals.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "render/BenchRatios.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& table = zup::bench::ratios();
    if (table.empty()) return 0;
    std::printf("\n%-15s %8s %8s\n", "ratio", "measured", "goal");
    for (const char* name :
         {"riding", "riding wall", "sun and lamp", "skinning", "shadows", "shadows still", "riding shadows", "HD photo 8/1",
                             "video record", "studio room hitam"}) {
        const auto it = table.find(name);
        if (it == table.end())
            std::printf("%-15s %8s\n", name, "-");
        else
            std::printf("%-15s %8.2f %8.2f %s\n", name, it->second.value, it->second.goal,
                        it->second.value <= it->second.goal ? "met" : "over");
    }
    return 0;
}
