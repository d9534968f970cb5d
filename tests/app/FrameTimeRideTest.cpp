// The same ride at any frame time: a slow machine draws fewer pictures, not a slower bike.
#include <cmath>
#include <cstdio>
#include <future>
#include <optional>
#include <vector>

#include "GameRun.h"

using namespace zup::test;

namespace {

struct Ride {
    float metres = 0, x = 0, z = 0;
};

// The ride reporter's last word: the distance over the ground and where the bike stopped.
std::optional<Ride> rideOf(const std::string& log) {
    const size_t at = log.rfind("[Ride] ridden ");
    Ride r;
    if (at == std::string::npos ||
        std::sscanf(log.c_str() + at, "[Ride] ridden %f m, bike at (%f, %f)", &r.metres, &r.x, &r.z) != 3)
        return std::nullopt;
    return r;
}

}  // namespace

TEST(FrameTimeRide, TheSameScriptRidesTheSameDistanceToTheSameSpotAtAnyFrameTime) {
    // The finest frame time is the reference: the nearest to a continuous ride.
    const std::vector<std::string> steps = {"0.01", "0.02", "0.05", "0.1", "0.2"};
    std::vector<std::future<std::string>> runs;
    for (const std::string& dt : steps) {
        runs.push_back(std::async(std::launch::async, [dt] {
            const auto dir = freshDir("zup-frametime-" + dt + "-");
            const std::string log = (dir / "log.txt").string();
            runGame({"--headless", "--fixed-dt", dt, "--script", dataFile("ride-frame-time.txt"), "--log", log,
                     "--data-dir", dir.string()});
            std::string text = readText(log);
            std::filesystem::remove_all(dir);
            return text;
        }));
    }
    std::vector<std::optional<Ride>> rides;
    for (auto& r : runs) rides.push_back(rideOf(r.get()));
    ASSERT_TRUE(rides[0]) << "no ride at frame time " << steps[0];
    const Ride ref = *rides[0];
    ASSERT_GT(ref.metres, 30.0f);
    for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(rides[i]) << "no ride at frame time " << steps[i];
        const Ride& r = *rides[i];
        EXPECT_NEAR(r.metres, ref.metres, 0.05f * ref.metres) << "frame time " << steps[i];
        // The same line: the same stopping point, within the same share of the ride.
        EXPECT_LT(std::hypot(r.x - ref.x, r.z - ref.z), 0.05f * ref.metres)
            << "frame time " << steps[i] << " stops at (" << r.x << ", " << r.z << "), the reference at (" << ref.x
            << ", " << ref.z << ")";
    }
}
