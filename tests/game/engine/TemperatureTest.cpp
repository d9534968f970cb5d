// Engine temperature on the road and on the dyno, and its Celsius reading.

#include "EngineFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

using L = EngineConditionLevel;

/// Seconds of 10 ms steps until the temperature reaches `until` (or `limit` passes).
float secondsTo(float until, float r, float g, L level, float t = 0, float limit = 200) {
    float s = 0;
    while (t < until && s < limit) {
        t = MesinSuhu::Langkah(t, 0.01f, r, g, level);
        s += 0.01f;
    }
    return s;
}

}  // namespace

class Temperature : public EngineTest {};

TEST_F(Temperature, HeatingCurves) {
    struct Row {
        const char* name;
        float from, until, r, g;
        L level;
        float seconds;
    };
    const std::vector<Row> rows = {
        {"healthy at the redline to its ceiling", 0, 0.55f, 1, 1, L::Sehat, 22},
        {"healthy on the limiter on to boiling", 0.55f, 1, 1, 1, L::Sehat, 45},
        {"healthy at 97 % creeps slower", 0.55f, 1, 0.97f, 1, L::Sehat, 48.65f},  // 0.45 / 0.925 x 100
        {"light struggle at the redline", 0, 1, 1, 1, L::NgedenRingan, 22},
        {"severe at the redline", 0, 1, 1, 1, L::NgedenParah, 10},
        {"severe at 80 % heats at half speed", 0, 1, 0.8f, 1, L::NgedenParah, 20},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(secondsTo(r.until, r.r, r.g, r.level, r.from), r.seconds, 0.05f);
    }
}

TEST_F(Temperature, HoldsCoolsAndStops) {
    // Healthy below 97 % holds at its ceiling without cooling.
    EXPECT_FLOAT_EQ(MesinSuhu::Langkah(0.55f, 1, 0.9f, 1, L::Sehat), 0.55f);
    // During a road speed test a healthy engine never passes its ceiling.
    EngineBike::speedTestActive = [] { return true; };
    EXPECT_FALSE(MesinSuhu::SehatMentokBoleh());
    EXPECT_FLOAT_EQ(MesinSuhu::Langkah(0.55f, 1, 1, 1, L::Sehat), 0.55f);
    EngineBike::speedTestActive = {};
    // Half throttle is not load: it cools, 1/18 per second, 1/12 below half revs.
    EXPECT_NEAR(MesinSuhu::Langkah(0.5f, 1, 1, 0.5f, L::NgedenParah), 0.5f - 1 / 18.0f, 1e-6);
    EXPECT_NEAR(MesinSuhu::Langkah(0.5f, 1, 0.4f, 1, L::NgedenParah), 0.5f - 1 / 12.0f, 1e-6);
    EXPECT_FLOAT_EQ(MesinSuhu::Langkah(0.01f, 1, 0.4f, 0, L::Sehat), 0.0f);
    // 80 % of redline is already heating, at half speed.
    EXPECT_NEAR(MesinSuhu::Langkah(0, 1, 0.8f, 1, L::NgedenParah), 0.05f, 1e-6);
    EXPECT_FLOAT_EQ(MesinSuhu::Laju(0.79f), 0.0f);
    EXPECT_FLOAT_EQ(MesinSuhu::Laju(0.9f), 0.75f);
    // No time, no change; just short of boiling counts as boiling.
    EXPECT_FLOAT_EQ(MesinSuhu::Langkah(0.3f, 0, 1, 1, L::NgedenParah), 0.3f);
    EXPECT_FLOAT_EQ(MesinSuhu::Langkah(0.9999f, 0.0005f, 1, 1, L::NgedenParah), 1.0f);
}

TEST_F(Temperature, CelsiusReadingsAndSmoke) {
    const std::vector<std::pair<float, int>> shown = {
        {0, 70}, {0.5f, 100}, {1.2f, 130}, {-1, 70},
        // Halves go to the even degree.
        {0.125f, 78}, {0.375f, 92}, {0.625f, 108}, {0.875f, 122},
    };
    for (auto [t, c] : shown) EXPECT_EQ(MesinSuhu::KeCelsiusBulat(t), c) << t;
    EXPECT_FLOAT_EQ(MesinSuhu::KeCelsius(0.125f), 77.5f);
    EXPECT_FLOAT_EQ(MesinSuhu::Asap(0.59f), 0.0f);
    EXPECT_FLOAT_EQ(MesinSuhu::Asap(0.6f), 0.15f);
    EXPECT_NEAR(MesinSuhu::Asap(0.8f), 0.575f, 1e-6);
    EXPECT_FLOAT_EQ(MesinSuhu::Asap(1), 1.0f);
}

TEST_F(Temperature, DynoPulls) {
    EXPECT_NEAR(MesinSuhu::PanasTarikanDyno(L::NgedenParah, 3, true), 0.52f, 1e-6);  // lean counts up to 2
    EXPECT_NEAR(MesinSuhu::PanasTarikanDyno(L::Sehat, 0.5f, false), 0.12f, 1e-6);
    EXPECT_FLOAT_EQ(MesinSuhu::BatasDyno(L::Sehat, 0.3f, false), 0.55f);
    EXPECT_FLOAT_EQ(MesinSuhu::BatasDyno(L::Sehat, 0.31f, false), 0.97f);
    EXPECT_FLOAT_EQ(MesinSuhu::BatasDyno(L::NgedenRingan, 0, false), 0.97f);
    EXPECT_FLOAT_EQ(MesinSuhu::LangkahDyno(0.5f, 0.1f, 0.2f, true, 0.55f), 0.55f);
    EXPECT_FLOAT_EQ(MesinSuhu::LangkahDyno(0.6f, 0.1f, 0.2f, true, 0.55f), 0.6f);  // above the ceiling: stays
    EXPECT_FLOAT_EQ(MesinSuhu::LangkahDyno(0.9f, 0.1f, 0.5f, true, 1.5f), 0.97f);   // never boils by itself
    EXPECT_NEAR(MesinSuhu::LangkahDyno(0.5f, 3, 0.2f, false, 0.55f), 0.4f, 1e-6);
    EXPECT_FLOAT_EQ(MesinSuhu::LangkahDyno(0.5f, -1, 0.2f, true, 0.55f), 0.5f);
}
