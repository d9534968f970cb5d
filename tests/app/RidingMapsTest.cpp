// Every riding map from the splash: the bike stands on the map's ground for 20 s,
// then the held throttle rides it past its circuit's first waypoints; the
// autopilot laps the circuit map and the city. The runs go side by side to keep the test short.

#include <gtest/gtest.h>

#include "GameRun.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace zup::test;

namespace {

struct MapRun {
    const char* script;
    const char* scene;
    const char* map;
    const char* lastNode;  // "/N" of the circuit's waypoint lines
    std::string log;
    int status = -1;
};

// The number after a prefix in the first line holding it, or -1.
float numberAfter(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    float v = -1;
    if (at == std::string::npos || std::sscanf(text.c_str() + at + prefix.size(), "%f", &v) != 1) return -1;
    return v;
}

}  // namespace

TEST(RidingMaps, EveryMapHoldsTheBikeAndRidesItsCircuitAndTheAutopilotLapsTheCircuit) {
    const auto dir = freshDir("zup-maps-");
    std::vector<MapRun> runs = {{"map-bebas.txt", "SCENEGAMEPLAY", "AreaBebas", "/16", {}, -1},
                                {"map-bandung.txt", "SceneGameplayBandung", "Bandung", "/13", {}, -1},
                                {"map-sirkuit.txt", "SceneGameplaySirkuit", "Sirkuit", "/", {}, -1},
                                {"map-sirkuit-ai.txt", "SceneGameplaySirkuit", "Sirkuit", "/", {}, -1},
                                {"map-bandung-ai.txt", "SceneGameplayBandung", "Bandung", "/13", {}, -1}};
    std::vector<std::thread> threads;
    for (MapRun& run : runs)
        threads.emplace_back([&run, &dir] {
            const auto data = dir / run.script;
            std::filesystem::create_directories(data);
            run.log = runScript(run.script, data, {}, &run.status);
        });
    for (auto& t : threads) t.join();

    for (const MapRun& run : runs) {
        SCOPED_TRACE(run.script);
        const std::string& text = run.log;
        EXPECT_EQ(run.status, 0);
        expectInOrder(text, {"[Scene] loaded SCENEBARU", (std::string("[Scene] loaded ") + run.scene).c_str(),
                             (std::string("[Ride] map ") + run.map + " built").c_str(), "[Ride] bike on its wheels"});
        const float loadMs = numberAfter(text, std::string("[Ride] map ") + run.map + " built in ");
        EXPECT_GE(loadMs, 0) << text;
        EXPECT_LT(loadMs, 2000) << "loading the map took " << loadMs << " ms";
        const float rest = numberAfter(text, "[Ride] bike on its wheels at height ");
        EXPECT_GT(rest, -0.2f) << "resting on the map's ground, not under it";
        EXPECT_LT(rest, 1.0f);
        EXPECT_EQ(text.find("fell through the map"), std::string::npos) << text;
    }
    // The throttle alone rides up each start straight past three waypoints, after the 20 s stand.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(runs[i].script);
        const std::string& text = runs[i].log;
        const std::string n = runs[i].lastNode;
        expectInOrder(text, {"[Ride] bike on its wheels", ("[Ride] waypoint 1" + n).c_str(),
                             ("[Ride] waypoint 2" + n).c_str(), ("[Ride] waypoint 3" + n).c_str()});
        EXPECT_EQ(text.find("[RagdollActivator] crash"), std::string::npos) << "nothing in the way";
    }
    // The autopilot rides the circuit map's whole lap, and round the city's blocks without a crash.
    expectInOrder(runs[3].log, {"[Ride] autopilot on", "[Ride] waypoint 10/", "[Ride] waypoint 20/", "[Ride] lap 1 complete"});
    expectInOrder(runs[4].log, {"[Ride] autopilot on", "[Ride] waypoint 6/13", "[Ride] waypoint 13/13", "[Ride] lap 1 complete"});
    for (size_t i = 3; i < 5; ++i) EXPECT_EQ(runs[i].log.find("[RagdollActivator] crash"), std::string::npos) << runs[i].script;
    std::filesystem::remove_all(dir);
}
