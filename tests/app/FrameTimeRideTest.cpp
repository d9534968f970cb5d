// The same ride at any frame time: a slow machine draws fewer pictures, not a slower bike.
#include <cmath>
#include <cstdio>
#include <future>
#include <vector>

#include "GameRun.h"

using namespace zup::test;

namespace {

struct Point {
    float x = 0, z = 0;
};

// The bike's positions the ride reporter logs once a second while it moves.
std::vector<Point> ridden(const std::string& log) {
    std::vector<Point> out;
    size_t at = 0;
    while ((at = log.find("[Ride] speed ", at)) != std::string::npos) {
        const size_t open = log.find(" at (", at);
        Point p;
        if (open != std::string::npos && std::sscanf(log.c_str() + open, " at (%f, %f)", &p.x, &p.z) == 2) out.push_back(p);
        ++at;
    }
    return out;
}

float pathLength(const std::vector<Point>& ps) {
    float d = 0;
    for (size_t i = 1; i < ps.size(); ++i) d += std::hypot(ps[i].x - ps[i - 1].x, ps[i].z - ps[i - 1].z);
    return d;
}

}  // namespace

TEST(FrameTimeRide, TheSameScriptRidesTheSameDistanceToTheSameSpotAtAnyFrameTime) {
    const std::vector<std::string> steps = {"0.02", "0.01", "0.05", "0.1", "0.2"};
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
    std::vector<std::vector<Point>> paths;
    for (auto& r : runs) paths.push_back(ridden(r.get()));
    ASSERT_GE(paths[0].size(), 5u) << "the reference ride hardly moved";
    const float reference = pathLength(paths[0]);
    ASSERT_GT(reference, 30.0f);
    const Point end = paths[0].back();
    for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_FALSE(paths[i].empty()) << "frame time " << steps[i];
        const float d = pathLength(paths[i]);
        EXPECT_NEAR(d, reference, 0.05f * reference) << "frame time " << steps[i];
        const Point e = paths[i].back();
        EXPECT_LT(std::hypot(e.x - end.x, e.z - end.z), 0.05f * reference)
            << "frame time " << steps[i] << " ends at (" << e.x << ", " << e.z << "), the reference at (" << end.x
            << ", " << end.z << ")";
    }
}
