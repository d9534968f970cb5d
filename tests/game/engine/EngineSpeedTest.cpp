// Fitted engine parts scored against recipes: top speed, recipe type,
// condition level and badness, the blown flag, and the push into a bike.

#include "EngineFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Fits sets of parts by writing them straight into the preference store, then asks
// EngineTuningManager for the resulting speed, recipe type and condition. The tests share one
// route: build a manager from recipes, store the parts, signal the change, query. The spawn tests
// carry the same numbers into a FakeBike through ApplySpeedToMotor, where the overheat flag and
// the dyno setting alter the outcome. Stored parts outlive a query, so a table of several sets has
// to clear the store between rows.
struct SpeedCase {
    const char* name;
    std::map<EngineSlotType, std::string> fitted;  // slot -> part kind ("best", "good", "bad", "other")
    float speed;
    // 0 with nothing fitted, 1 as soon as one part is bad, 3 when all slots hold best parts, 2 for
    // the remaining sets, even one with an unknown part.
    int type;
    EngineConditionLevel level;
    // Lies between 0 and 1. In this table each bad part adds a third, capped, so three and seven
    // bad parts both give 1.
    float badness;
};

// Relies on the slot enum running from 0 to kEngineSlotCount - 1 without gaps, because each index
// is cast to a slot.
std::map<EngineSlotType, std::string> every(const std::string& kind) {
    std::map<EngineSlotType, std::string> m;
    for (int i = 0; i < kEngineSlotCount; ++i) m[static_cast<EngineSlotType>(i)] = kind;
    return m;
}

}  // namespace

class EngineSpeed : public EngineTest {
protected:
    // Writes only the slots present in the map; slots fitted earlier keep their part. The key and
    // the part ID must match the format that GetPrefsKey and GetEquippedPartID work with.
    void fit(const std::string& bike, const std::map<EngineSlotType, std::string>& parts) {
        for (const auto& [slot, kind] : parts)
            PreferenceStore::shared().setString("ENGINE_" + bike + "_" + engineSlotName(slot),
                                                engineSlotName(slot) + "_" + kind);
        // The store was written directly, not through EquipEnginePart, so the change has to be
        // signalled by hand, and only after the last slot is in place.
        EngineTuningManager::TandaiRacikanBerubah();
    }
};

// Expected speeds from base 60, tuned 130, combo 0.15, seven slots of weight 8:
// share = (130 / 1.15 - 60) / 7 = 7.57764 (python3).
TEST_F(EngineSpeed, FittedPartSetsGiveTheRecipesSpeedTypeAndCondition) {
    // Six best parts add 6 x 7.57764 = 45.46584 and the bad one takes off 0.6 of a share, 4.54658,
    // giving 100.91925. The 1.15 combo factor is not applied, since it needs a full set of best
    // parts.
    auto six = every("best");
    six[EngineSlotType::Coil] = "bad";
    // A good part is worth half a share: 60 + 7 x 3.78882 = 86.52174. Seven bad parts would fall
    // to 60 - 7 x 4.54658 = 28.17, so the floor of 0.7 x 60 = 42 takes over.
    const std::vector<SpeedCase> cases = {
        {"all best", every("best"), 130.0f, 3, EngineConditionLevel::Sehat, 0.0f},
        {"all empty", {}, 60.0f, 0, EngineConditionLevel::Sehat, 0.0f},
        {"one bad, rest best", six, 100.91925f, 1, EngineConditionLevel::NgedenRingan, 1.0f / 3},
        {"all good", every("good"), 86.52174f, 2, EngineConditionLevel::Sehat, 0.0f},
        {"one good", {{EngineSlotType::Oli, "good"}}, 63.78882f, 2, EngineConditionLevel::Sehat, 0.0f},
        {"one bad alone", {{EngineSlotType::Busi, "bad"}}, 55.45342f, 1, EngineConditionLevel::NgedenRingan, 1.0f / 3},
        {"three bad", {{EngineSlotType::Coil, "bad"}, {EngineSlotType::ECU, "bad"}, {EngineSlotType::Oli, "bad"}},
         46.36025f, 1, EngineConditionLevel::NgedenParah, 1.0f},
        {"all bad stops at 0.7 of base", every("bad"), 42.0f, 1, EngineConditionLevel::NgedenParah, 1.0f},
        {"unknown part changes nothing", {{EngineSlotType::Coil, "other"}}, 60.0f, 2, EngineConditionLevel::Sehat, 0.0f},
    };
    auto* m = manager({recipe("Ninja")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the parts of the previous row would remain in the slots the next row does
        // not name. The empty row depends on it entirely.
        PreferenceStore::shared().deleteAll();
        fit("Ninja", c.fitted);
        EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), c.speed, 1e-3);
        EXPECT_EQ(m->HitungTipeRacikan("Ninja"), c.type);
        EXPECT_EQ(m->GetConditionLevel("Ninja"), c.level);
        EXPECT_NEAR(m->GetConditionBadness("Ninja"), c.badness, 1e-4);
        // HitungKondisi returns both values through its reference arguments and must agree with
        // the two separate getters.
        EngineConditionLevel level;
        float badness;
        m->HitungKondisi("Ninja", level, badness);
        EXPECT_EQ(level, c.level);
        EXPECT_NEAR(badness, c.badness, 1e-4);
    }
}

// Badness is the larger of two measures: the bad-part count against badPartsForParah, and how far
// the speed has dropped from base towards the 0.7 floor. Here the ratio is 55.45342 / 60.
TEST_F(EngineSpeed, BadnessFollowsTheSpeedShortfallWhenItIsWorse) {
    // One bad part alone: ratio 0.92422, a = (0.92422 - 1) / (0.7 - 1) = 0.25259 (python3) < 1/3.
    // With badPartsForParah 10 the bad-part share is 0.1 and the shortfall wins.
    auto* m = manager({recipe("Ninja")});
    m->badPartsForParah = 10;
    fit("Ninja", {{EngineSlotType::Busi, "bad"}});
    EXPECT_NEAR(m->GetConditionBadness("Ninja"), 0.25259f, 1e-4);
}

TEST_F(EngineSpeed, WeightsOfZeroLeaveTheBaseUnlessEverySlotIsBest) {
    // With no weight to share out, the tuned speed of 130 plays no part. Best and good parts add
    // nothing, and only the combo factor can lift the base: 60 x 1.15 = 69.
    auto* m = manager({recipe("Ninja", 60, 130, 0)});
    fit("Ninja", {{EngineSlotType::Coil, "best"}, {EngineSlotType::Busi, "good"}});
    EXPECT_FLOAT_EQ(m->CalculateMaxSpeed("Ninja"), 60.0f);
    fit("Ninja", every("best"));
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 69.0f, 1e-4);  // base x 1.15
}

// The Roller is left out of the sum, the type and the bad-part count, and the gain is split over
// the six remaining slots.
TEST_F(EngineSpeed, ManualBikesSkipTheRollerSlot) {
    manualBikes.insert("Ninja");
    auto* m = manager({recipe("Ninja")});
    auto parts = every("best");
    parts[EngineSlotType::Roller] = "bad";
    fit("Ninja", parts);
    // Each share is now 53.0435 / 6 = 8.84058, so six best parts still reach 113.0435 x 1.15 =
    // 130. Dividing by seven would stop at about 121.3.
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 130.0f, 1e-3);
    EXPECT_EQ(m->HitungTipeRacikan("Ninja"), 3);
    EXPECT_EQ(m->GetBadPartCount("Ninja"), 0);
    EXPECT_FALSE(EngineTuningManager::SlotBerlaku("Ninja", EngineSlotType::Roller));
    EXPECT_TRUE(EngineTuningManager::SlotBerlaku("Ninja", EngineSlotType::Piston));
    EXPECT_TRUE(EngineTuningManager::SlotBerlaku("Beat", EngineSlotType::Roller));
}

// The fallback must hold for each query, not just the speed: performance 0, type 0 and a healthy
// condition.
TEST_F(EngineSpeed, ABikeWithoutRecipeRunsAtEightyAndWarnsOnce) {
    LogCapture log;
    auto* m = manager({recipe("Ninja")});
    EXPECT_FLOAT_EQ(m->CalculateMaxSpeed("Vespa"), 80.0f);
    EXPECT_FLOAT_EQ(m->GetBaseSpeed("Vespa"), 80.0f);
    EXPECT_FLOAT_EQ(m->GetPerformanceLevel("Vespa"), 0.0f);
    EXPECT_EQ(m->HitungTipeRacikan("Vespa"), 0);
    EXPECT_EQ(m->GetConditionLevel("Vespa"), EngineConditionLevel::Sehat);
    m->CalculateMaxSpeed("Vespa");
    // Counts the warnings of all the calls above, including the repeated speed query, so the
    // missing recipe may be reported once and not per call.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("[ENGINE] Resep untuk motor Vespa TIDAK DITEMUKAN!"));
}

TEST_F(EngineSpeed, PartKeysOwnershipAndFitting) {
    auto* m = manager({recipe("Ninja")});
    EXPECT_EQ(m->GetPrefsKey("Ninja", EngineSlotType::Karburator), "ENGINE_Ninja_Karburator");
    // A value outside the seven slots has no name, so its number goes into the key.
    EXPECT_EQ(m->GetPrefsKey("Ninja", static_cast<EngineSlotType>(9)), "ENGINE_Ninja_9");
    EXPECT_FALSE(m->IsEnginePartOwned("Coil_best", "Ninja"));
    m->PurchaseEnginePart("Coil_best", "Ninja");
    EXPECT_EQ(PreferenceStore::shared().getInt("OWNED_Ninja_Coil_best"), 1);
    EXPECT_TRUE(m->IsEnginePartOwned("Coil_best", "Ninja"));
    EXPECT_FALSE(m->IsEnginePartOwned("Coil_best", "Beat"));  // ownership is per bike

    // Read before equipping, because the test needs only that the version grows, not by how much.
    int version = EngineTuningManager::VersiRacikan();
    m->EquipEnginePart("Ninja", EngineSlotType::Coil, "Coil_best");
    EXPECT_EQ(m->GetEquippedPartID("Ninja", EngineSlotType::Coil), "Coil_best");
    EXPECT_GT(EngineTuningManager::VersiRacikan(), version);
    // The first change left a stock record of the stock recipe.
    EXPECT_EQ(PreferenceStore::shared().getString("DYNO_Ninja"), "2|standar|0|0|0|1|0");
    m->UnequipEnginePart("Ninja", EngineSlotType::Coil);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("ENGINE_Ninja_Coil"));
    EXPECT_EQ(PreferenceStore::shared().getString("DYNO_Ninja"), "2|standar|0|0|0|1|0");  // never touched again
    // Purchase, equip and unequip are three changes, each expected to reach a save.
    EXPECT_GE(saves, 3);
}

TEST_F(EngineSpeed, OverheatFlagIsStoredPerBike) {
    auto* m = manager({recipe("Ninja")});
    EXPECT_EQ(m->OverheatKey("Ninja"), "ENGINE_OVERHEAT_Ninja");
    EXPECT_EQ(m->OverheatKey(""), "ENGINE_OVERHEAT_");
    m->SetOverheated("Ninja", true);
    EXPECT_TRUE(m->IsOverheated("Ninja"));
    EXPECT_FALSE(m->IsOverheated("Beat"));
    // An empty bike name still yields a key, but storing the flag under it is refused.
    m->SetOverheated("", true);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("ENGINE_OVERHEAT_"));
    m->SetOverheated("Ninja", false);
    EXPECT_FALSE(m->IsOverheated("Ninja"));
}

// ---------------------------------------------------------------- the push into a spawned bike

struct SpawnCase {
    const char* name;
    bool blown;
    // Only matters for a blown engine; the healthy row has it on and still gets the full speed.
    bool severe;
    float maxSpeed;
    float acceleration;
};

TEST_F(EngineSpeed, SpawnWritesTopSpeedAccelerationAndSteeringReference) {
    // Template 80 m/s, accel 10. All best: top 130, k = 1.625, accel x 1.1875.
    // Blown: base 60 x 0.25 (severe) or x 0.4: k = 0.1875 / 0.3, accel x 0.75625 / 0.79; no dyno share.
    const std::vector<SpawnCase> cases = {
        {"healthy", false, true, 130.0f, 11.875f},
        {"blown, severe switch on", true, true, 15.0f, 7.5625f},
        {"blown, severe switch off", true, false, 24.0f, 7.9f},
    };
    auto* m = manager({recipe("Ninja")});
    fitAll("Ninja", "best");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // JEBOL_PARAH is a static switch shared by all bikes, so each row sets it before the push.
        MotorEngineCondition::JEBOL_PARAH = c.severe;
        m->SetOverheated("Ninja", c.blown);
        // A fresh bike per row starts from the template's 80 and 10; reusing one would scale
        // values already changed. The "(Clone)" suffix must not keep the recipe for Ninja from
        // being found.
        GameObject* go = GameObject::create("Ninja(Clone)");
        auto* bike = go->addComponent<FakeBike>();
        m->ApplySpeedToMotor(go);
        EXPECT_NEAR(bike->maxSpeed, c.maxSpeed, 1e-3);
        EXPECT_NEAR(bike->acceleration, c.acceleration, 1e-3);
        // The steering reference stays at the recipe's base speed in all three rows, whether the
        // engine is tuned or blown.
        EXPECT_FLOAT_EQ(bike->maxSpeedAcuanBelok, 60.0f);
    }
}

TEST_F(EngineSpeed, SpawnAppliesTheDynoAccelerationOfATunedEngine) {
    auto* m = manager({recipe("Ninja")});
    fitAll("Ninja", "good");
    // Taken after the parts are fitted, since the ideal setting is worked out for this very set.
    // Saving that ideal unchanged scores the full 100.
    std::string fp = DynoManager::SidikKini("Ninja");
    DynoManager::Setelan ideal = DynoManager::Ideal("Ninja", fp);
    EXPECT_EQ(DynoManager::SimpanSetelan("Ninja", ideal.main, ideal.pilot, ideal.timing, ideal.needle), 100);
    GameObject* go = GameObject::create("Ninja");
    auto* bike = go->addComponent<FakeBike>();
    m->ApplySpeedToMotor(go);
    // Spot-on tune: share 1.35 of the gain 26.52174 above 60; accel x (1 + (k-1) 0.3) x 1.05.
    float top = 60 + 26.521739f * 1.35f;
    // In numbers: top is 95.80435, k is 95.80435 / 80 = 1.19755, and the acceleration comes to 10
    // x 1.05927 x 1.05 = 11.1223.
    EXPECT_NEAR(bike->maxSpeed, top, 1e-3);
    EXPECT_NEAR(bike->acceleration, 10 * (1 + (top / 80 - 1) * 0.3f) * 1.05f, 1e-3);
}

TEST_F(EngineSpeed, SpawnWithoutManagerOrControllerWritesNothing) {
    LogCapture log;
    auto* m = manager({recipe("Ninja")});
    GameObject* go = GameObject::create("Ninja");
    auto* bike = go->addComponent<FakeBike>();
    bike->hasManager = false;
    m->ApplySpeedToMotor(go);
    EXPECT_TRUE(log.contains("[ENGINE] MotorModManager ga ketemu di motor!"));
    // The manager is back, so the second push gets past the first check and reaches the one for
    // the controller.
    bike->hasManager = true;
    bike->hasController = false;
    m->ApplySpeedToMotor(go);
    EXPECT_TRUE(log.contains("[ENGINE] RodalajuBikeController ga ketemu di motor!"));
    EXPECT_FLOAT_EQ(bike->maxSpeed, 80.0f);
    EXPECT_FLOAT_EQ(bike->acceleration, 10.0f);
    // A null object has nothing to compare; the call passes by returning normally.
    m->ApplySpeedToMotor(nullptr);
}
