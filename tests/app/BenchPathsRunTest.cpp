#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameRun.h"

// Each benchmark's scripted path (bench/scripts/) ridden as the benchmark rides it, untimed:
// the taps find their buttons and the scene and features the benchmark measures come up, so
// a moved button or a renamed mode breaks this test rather than a benchmark nobody runs.
namespace {

struct BenchPath {
    const char* script;
    std::vector<std::string> settings;  // what the benchmark's run sets beyond the defaults
    std::vector<const char*> lines;     // patterns the run's log must hold
};

const std::vector<BenchPath> kPaths = {
    // bench_bengkel (workshops, and MOTOR KU on a strong phone) and bench_render's riding frame.
    {"free-ride.txt",
     {"perangkat.gpu=Adreno (TM) 740", "perangkat.memori_mb=12288"},
     {R"(\[Scene\] loaded SCENEGAMEPLAY)", R"(\[Motorku\] siap · daftar dimiliki \d+ · batas map 5 · boleh True)"}},
    // bench_world's rain.
    {"free-ride-gas.txt", {"perangkat.memori_mb=8192"}, {R"(\[Scene\] loaded SCENEGAMEPLAY)"}},
    // bench_world's train and traffic.
    {"bandung.txt",
     {"perangkat.memori_mb=8192"},
     {R"(\[Scene\] loaded SceneGameplayBandung)", R"(\[Kereta\] jalur \d+ m)", R"(\[PantaiGerak\] air True)"}},
    // bench_world's night lamps.
    {"bandung-gas.txt", {"perangkat.memori_mb=8192"}, {R"(\[Scene\] loaded SceneGameplayBandung)"}},
    // bench_world's beach, ridden out of town.
    {"bandung-pantai.txt", {"perangkat.memori_mb=8192"}, {R"(\[Scene\] loaded SceneGameplayBandung)", R"(\[PantaiGerak\] air True)"}},
};

}  // namespace

TEST(BenchPathsRun, EveryBenchmarkScriptReachesWhatItTimes) {
    for (const BenchPath& p : kPaths) {
        SCOPED_TRACE(p.script);
        const auto dir = zup::test::freshDir("zup-benchpath-");
        const std::string log = (dir / "log.txt").string();
        std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--script",
                                         std::string(ZUP_BENCH_SCRIPTS) + "/" + p.script, "--log", log,
                                         "--data-dir", (dir / "data").string()};
        for (const std::string& s : p.settings) args.insert(args.end(), {"--setting", s});
        ASSERT_EQ(zup::test::runGame(args), 0);
        const std::string text = zup::test::readText(log);
        EXPECT_EQ(text.find("no UI object"), std::string::npos) << text;
        for (const char* line : p.lines) EXPECT_TRUE(std::regex_search(text, std::regex(line))) << line;
        if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
    }
}
