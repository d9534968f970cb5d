// Cost of saving and loading a store the size of a long-played game
// (thousands of owned-item and per-bike keys).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PreferenceStore.h"

using namespace zup;
namespace fsys = std::filesystem;

namespace {

// Times saving and loading a preference file kept in a temporary directory named after the process
// id, so concurrent runs don't share it. Both benchmarks fill a store before the timed loop and
// delete the directory after it, so the next run begins without the old file.
fsys::path benchFile() {
    fsys::path dir = fsys::temp_directory_path() / ("zup-prefs-bench-" + std::to_string(::getpid()));
    fsys::create_directories(dir);
    return dir / "preferences.dat";
}

// Three keys per index, one of each value type: an argument of 1000 gives 3000 keys.
void fill(PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        std::string id = std::to_string(i);
        store.setInt("OWNED_MOTOR_" + id, 1);
        store.setFloat("HEIGHT_F_MOTOR_" + id, 0.5f + i);
        store.setString("ENGINE_MOTOR_" + id + "_Coil", "coil_racing_" + id);
    }
}

void saveStore(benchmark::State& state) {
    fsys::path file = benchFile();
    PreferenceStore store(file);
    fill(store, static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        store.setInt("TICK", ++n);  // a save only writes when something changed
        benchmark::DoNotOptimize(store.save());
    }
    // Measured after the loop, so the size includes TICK.
    state.SetLabel(std::to_string(fsys::file_size(file)) + " bytes");
    fsys::remove_all(file.parent_path());
}

void loadStore(benchmark::State& state) {
    fsys::path file = benchFile();
    {
        // The block destroys this store before timing starts.
        PreferenceStore store(file);
        fill(store, static_cast<int>(state.range(0)));
        store.save();
    }
    for (auto _ : state) {
        PreferenceStore store(file);
        // fill() never sets TICK, so this looks up an absent key.
        benchmark::DoNotOptimize(store.hasKey("TICK"));
    }
    fsys::remove_all(file.parent_path());
}

}  // namespace

BENCHMARK(saveStore)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(loadStore)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
