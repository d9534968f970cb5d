// The engine parts and recipes shipped with the game.

#include <filesystem>
#include <map>

#include "EngineFixture.h"
#include "game/engine/EngineContent.h"
#include "platform/fs/Files.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Runs the tests on the real shipped content. The loaded content is shared static state, so it is
// reset before and after each test, and manualBikes says which bikes count as manual when slots
// are checked.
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
    // Fits a whole recipe at one quality by writing the ENGINE_ keys directly. It takes the first
    // good or bad part of each slot, so those lists must not be empty.
    static void fit(const EngineRecipeData& r, int which) {  // 0 best, 1 good, 2 bad, -1 empty
        for (const auto& s : r.recipe) {
            const std::string key = "ENGINE_" + r.motorID + "_" + engineSlotName(s.slot);
            if (which < 0)
                PreferenceStore::shared().deleteKey(key);
            else
                PreferenceStore::shared().setString(key, which == 0 ? s.bestPartID : which == 1 ? s.goodPartIDs[0] : s.badPartIDs[0]);
        }
        // The direct writes go past the manager, which has to be told that the fitted parts
        // changed before speeds are read again.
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
    // Looped over the slot numbers and not over the map, so a slot without a single part shows up
    // as 0 instead of being passed over.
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
            // Not every slot applies to every gearbox: a manual bike's recipe has 6 slots and the
            // others have 7, and a recipe must not name one its bike cannot use.
            EXPECT_TRUE(EngineTuningManager::SlotBerlaku(manual, s.slot)) << id;
            EXPECT_FALSE(s.bestPartID.empty() || s.goodPartIDs.empty() || s.badPartIDs.empty()) << id;
            ++slots;
        }
        EXPECT_EQ(slots, manual ? 6 : 7) << id;
    }
}

TEST_F(EngineContentTest, AllBestGivesTheTunedTopSpeedAndNothingFittedTheBase) {
    EngineTuningManager* m = manager({});
    // The manager starts with no recipes, so the shipped ones are filled in.
    ASSERT_TRUE(EngineContent::Isi(*m));
    EXPECT_FALSE(EngineContent::Isi(*m));  // a manager with data keeps it
    // With the dyno on, an untuned engine gets just 0.8 of its bonus, and all best parts would
    // fall short of maxTunedSpeed. Off, the speed depends on the parts alone.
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
        // The last argument returns the number of bad parts fitted, here one for each slot of the
        // recipe.
        EXPECT_EQ(bad, static_cast<int>(r.recipe.size())) << r.motorID;
    }
    DynoManager::FITUR_AKTIF = true;
}

TEST_F(EngineContentTest, ABadFileIsRefusedWhole) {
    // In order: a root that is no object, recipes that are no list, an unknown slot name, a part
    // id used twice, a negative price, a tuned speed below the base, a slot named twice, and a
    // slot without a best part. One such entry refuses the whole text, and a reason must come with
    // it.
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
    // An empty recipe list for a bike is allowed, and so are missing speeds.
    auto ok = EngineContent::Baca(R"({"parts": [], "recipes": [{"motorID": "X", "recipe": []}]})", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_FLOAT_EQ(ok->recipes[0].baseMaxSpeed, 60);  // the record's defaults
    EXPECT_FLOAT_EQ(ok->recipes[0].maxTunedSpeed, 130);
}

#include "platform/json/JsonValue.h"

namespace {
// Reads a file relative to the content root. A file that cannot be read and one that does not
// parse both give nullopt.
std::optional<JsonValue> contentJson(const std::string& path) {
    auto text = Files::readAll(std::filesystem::path(Resources::contentRoot()) / path);
    return text ? JsonValue::parse(*text) : std::nullopt;
}
// Looks at direct children only and returns null when there are none or none has the name. The
// pointer leads into the parsed tree, so the JsonValue it came from has to stay alive while it is
// used.
const JsonValue* child(const JsonValue& node, std::string_view name) {
    const JsonValue* kids = node.find("children");
    for (size_t i = 0; kids && i < kids->size(); ++i)
        if (kids->at(i).find("name") && kids->at(i).find("name")->asString() == name) return &kids->at(i);
    return nullptr;
}
}  // namespace

TEST_F(EngineContentTest, TheTwoStrokeBikeAndItsPartsCarryWhatTheEffectsNeed) {
    // Magnet parts: an empty pivot with a flat disc and a cover.
    for (const char* id : {"MAGNET_STD", "MAGNET_RACING", "MAGNET_CUSTOM"}) {
        auto j = contentJson(std::string("Parts/Magnet/") + id + ".json");
        ASSERT_TRUE(j) << id;
        const JsonValue* pivot = child(*j->find("template"), "Poros");
        ASSERT_TRUE(pivot) << id;
        EXPECT_FALSE(pivot->find("primitive")) << id;
        EXPECT_TRUE(child(*pivot, "Cover")) << id;
        const JsonValue* disc = child(*pivot, "Piringan");
        ASSERT_TRUE(disc) << id;
        const JsonValue& s = *disc->find("scale");
        // Flat means that the height (y) is under 0.6 of the width (x): a disc 1.0 wide must be
        // less than 0.6 high.
        EXPECT_LT(*s.at(1).asFloat(), 0.6f * *s.at(0).asFloat()) << id;  // flat
    }
    for (const char* id : {"SILENCER_STD", "SILENCER_RACING", "SILENCER_CUSTOM"}) {
        auto j = contentJson(std::string("Parts/Silencer/") + id + ".json");
        ASSERT_TRUE(j) << id;
        EXPECT_TRUE(child(*j->find("template"), "PosAsapK")) << id;
    }
    auto rx = contentJson("MotorPrefabs/RxKing.json");
    ASSERT_TRUE(rx);
    EXPECT_EQ(rx->find("motorIDString")->asString(), "RXKING");
    // The presence of this node is what marks a two-stroke here; the other bikes are checked for
    // its absence below.
    ASSERT_TRUE(rx->find("asap2Tak"));
    EXPECT_EQ(rx->find("engineAudio")->find("preset")->asString(), "Manual_2Tak");
    auto db = contentJson("MotorIDDatabase.json");
    ASSERT_TRUE(db);
    bool listed = false;
    for (size_t i = 0; i < db->find("entries")->size(); ++i)
        listed = listed || db->find("entries")->at(i).find("motorID")->asString() == "RXKING";
    EXPECT_TRUE(listed);
    // None of the other bikes is a two-stroke.
    for (const char* f : {"Beat", "JupiterZ", "Cbr250rr"}) EXPECT_FALSE(contentJson(std::string("MotorPrefabs/") + f + ".json")->find("asap2Tak")) << f;
}

TEST_F(EngineContentTest, TheRemoteFileChangesOnlyTheSlotItNames) {
    EngineTuningManager* m = manager({});
    ASSERT_TRUE(EngineContent::Isi(*m));
    // Lists each slot as "best|first good|first bad", as resolved by effectiveSlot, so that a
    // remote change shows up while the stored recipe stays as shipped. An empty list leaves its
    // place blank.
    auto lists = [&](const std::string& bike) {
        std::vector<std::string> out;
        for (const auto& s : m->GetRecipeForMotor(bike)->recipe) {
            EffectiveSlot e = m->effectiveSlot(bike, s);
            out.push_back(*e.best + "|" + (e.good->empty() ? "" : e.good->front()) + "|" + (e.bad->empty() ? "" : e.bad->front()));
        }
        return out;
    };
    // Both lists are taken before the remote file is applied; they are what the later ones are
    // compared with.
    const auto beat = lists("BEAT"), cbr = lists("CBR250RR");
    ASSERT_TRUE(m->ApplyRacikanJson(R"({"version": 7, "recipes": [{"motorID": "BEAT", "slots": [{"slot": "Coil", "best": "COIL_DUAL", "good": ["COIL_RACING"], "bad": ["COIL_KW"]}]}]})"));
    const auto after = lists("BEAT");
    // The loop below uses one index for both lists and for the recipe, so a different length has
    // to stop the test here.
    ASSERT_EQ(after.size(), beat.size());
    for (size_t i = 0; i < after.size(); ++i) {
        if (m->GetRecipeForMotor("BEAT")->recipe[i].slot == EngineSlotType::Coil)
            EXPECT_EQ(after[i], "COIL_DUAL|COIL_RACING|COIL_KW");
        else
            EXPECT_EQ(after[i], beat[i]) << i;
    }
    // The file names one bike, so the recipe of another must come out unchanged.
    EXPECT_EQ(lists("CBR250RR"), cbr);
}
