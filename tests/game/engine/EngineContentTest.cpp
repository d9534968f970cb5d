// The engine parts and recipes shipped with the game.

#include <filesystem>
#include <map>

#include "EngineFixture.h"
#include "game/engine/EngineContent.h"
#include "platform/fs/Files.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

class EngineContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineContent::reset();
        manualBikes = {"JUPITERZ", "CBR250RR"};
    }
    void TearDown() override {
        EngineContent::reset();
        EngineTest::TearDown();
    }
    static void fit(const EngineRecipeData& r, int which) {  // 0 best, 1 good, 2 bad, -1 empty
        for (const auto& s : r.recipe) {
            const std::string key = "ENGINE_" + r.motorID + "_" + engineSlotName(s.slot);
            if (which < 0)
                PreferenceStore::shared().deleteKey(key);
            else
                PreferenceStore::shared().setString(key, which == 0 ? s.bestPartID : which == 1 ? s.goodPartIDs[0] : s.badPartIDs[0]);
        }
        EngineTuningManager::TandaiRacikanBerubah();
    }
};

TEST_F(EngineContentTest, EverySlotHasItsFourPartsAndEveryBikeItsRecipe) {
    const EngineContentData* d = EngineContent::Bawaan();
    ASSERT_TRUE(d);
    std::map<EngineSlotType, int> perSlot;
    for (const auto& p : d->parts) {
        ++perSlot[p.engineSlot];
        EXPECT_FALSE(p.partName.empty()) << p.id;
        EXPECT_FALSE(p.description.empty()) << p.id;
        EXPECT_FALSE(p.icon.empty()) << p.id;
    }
    for (int i = 0; i < kEngineSlotCount; ++i) EXPECT_EQ(perSlot[EngineSlotType(i)], 4) << i;
    for (const char* id : {"BEAT", "JUPITERZ", "CBR250RR"}) {
        const EngineRecipeData* r = nullptr;
        for (const auto& rec : d->recipes)
            if (rec.motorID == id) r = &rec;
        ASSERT_TRUE(r) << id;
        EXPECT_LT(r->baseMaxSpeed, r->maxTunedSpeed) << id;
        const bool manual = manualBikes.count(id) > 0;
        int slots = 0;
        for (const auto& s : r->recipe) {
            EXPECT_TRUE(EngineTuningManager::SlotBerlaku(manual, s.slot)) << id;
            EXPECT_FALSE(s.bestPartID.empty() || s.goodPartIDs.empty() || s.badPartIDs.empty()) << id;
            ++slots;
        }
        EXPECT_EQ(slots, manual ? 6 : 7) << id;
    }
}

TEST_F(EngineContentTest, AllBestGivesTheTunedTopSpeedAndNothingFittedTheBase) {
    EngineTuningManager* m = manager({});
    ASSERT_TRUE(EngineContent::Isi(*m));
    EXPECT_FALSE(EngineContent::Isi(*m));  // a manager with data keeps it
    DynoManager::FITUR_AKTIF = false;
    for (const auto& r : m->allRecipes) {
        int bad = 0;
        fit(r, 0);
        EXPECT_NEAR(m->HitungSpeedInti(r.motorID, &r, bad), r.maxTunedSpeed, 1e-3) << r.motorID;
        EXPECT_NEAR(m->CalculateMaxSpeed(r.motorID), r.maxTunedSpeed, 1e-3) << r.motorID;
        EXPECT_NEAR(m->GetPerformanceLevel(r.motorID), 1, 1e-3) << r.motorID;
        fit(r, -1);
        EXPECT_NEAR(m->HitungSpeedInti(r.motorID, &r, bad), r.baseMaxSpeed, 1e-3) << r.motorID;
        fit(r, 2);
        m->HitungSpeedInti(r.motorID, &r, bad);
        EXPECT_EQ(bad, static_cast<int>(r.recipe.size())) << r.motorID;
    }
    DynoManager::FITUR_AKTIF = true;
}

TEST_F(EngineContentTest, ABadFileIsRefusedWhole) {
    const char* bad[] = {
        "[]",
        R"({"parts": [], "recipes": {}})",
        R"({"parts": [{"id": "A", "partName": "a", "engineSlot": "Turbo"}], "recipes": []})",
        R"({"parts": [{"id": "A", "partName": "a", "engineSlot": "Coil"}, {"id": "A", "partName": "b", "engineSlot": "Oli"}], "recipes": []})",
        R"({"parts": [{"id": "A", "partName": "a", "engineSlot": "Coil", "price": -5}], "recipes": []})",
        R"({"parts": [], "recipes": [{"motorID": "X", "baseMaxSpeed": 90, "maxTunedSpeed": 80, "recipe": []}]})",
        R"({"parts": [], "recipes": [{"motorID": "X", "recipe": [{"slot": "Coil", "bestPartID": "A"}, {"slot": "Coil", "bestPartID": "B"}]}]})",
        R"({"parts": [], "recipes": [{"motorID": "X", "recipe": [{"slot": "Coil"}]}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(EngineContent::Baca(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    auto ok = EngineContent::Baca(R"({"parts": [], "recipes": [{"motorID": "X", "recipe": []}]})", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_FLOAT_EQ(ok->recipes[0].baseMaxSpeed, 60);  // the record's defaults
    EXPECT_FLOAT_EQ(ok->recipes[0].maxTunedSpeed, 130);
}
