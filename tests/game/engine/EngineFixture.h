/*
 * Gives the engine tests a common bike, recipes and a fresh start. EngineTest points the
 * EngineBike hooks at lambdas that look for a FakeBike on the object they are asked about, so the
 * engine code works on the plain fields of that component. SetUp and TearDown both reset the
 * shared statics, because those outlive a case. A test then builds a manager with recipes, runs
 * frames so that its start happens, and fits parts by ids made from the slot names.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/engine/DynoManager.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/GearRatioManager.h"
#include "game/engine/MesinSuhu.h"
#include "game/engine/MotorEngineCondition.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderResources.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

/// The shipped content for the span of a case (the smokes' and flames' materials), the test
/// content root back after it.
struct IsiBawaan {
    // Initialised before the constructor body changes the root, so it holds the earlier root for
    // the destructor to put back.
    std::string lama = Resources::contentRoot();
    IsiBawaan() {
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        RenderResources::install();
    }
    ~IsiBawaan() { Resources::setContentRoot(lama); }
};

/// Stands in for the bike's part manager and controller.
class FakeBike : public Behaviour {
public:
    std::string motorID = "Ninja";
    bool hasManager = true;
    bool hasController = true;
    float maxSpeed = 80;
    float acceleration = 10;
    float maxSpeedAcuanBelok = 0;
    std::vector<int32_t> gearSpeeds{40, 70, 100, 130};
    // Without a value at first. Code that got controls() holds pointers to both tables and can
    // fill or clear them in place.
    std::optional<std::vector<float>> gearRatioTopSpeeds;
    std::optional<std::vector<float>> gearRatioAccelMul;
    bool manualTransmission = false;
    int32_t currentGear = 1;
    bool neutral = false;
    bool burnout = false;
    float accelerate = 0;
    float speed = 0;
    bool kinematic = false;

    // Passes pointers to the tunable fields and copies of the riding state. The pointers aim into
    // this component, so the result must not outlive it. The copies are a snapshot: after a change
    // to currentGear or speed, a new call is needed to see it.
    BikeControls controls() {
        BikeControls c;
        c.maxSpeed = &maxSpeed;
        c.acceleration = &acceleration;
        c.maxSpeedAcuanBelok = &maxSpeedAcuanBelok;
        c.gearSpeeds = &gearSpeeds;
        c.gearRatioTopSpeeds = &gearRatioTopSpeeds;
        c.gearRatioAccelMul = &gearRatioAccelMul;
        c.manualTransmission = manualTransmission;
        c.currentGear = currentGear;
        c.neutral = neutral;
        c.doingBurnout = burnout;
        c.accelerate = accelerate;
        // Speed runs along the local z axis, so a speed of 20 becomes the velocity (0, 0, 20).
        c.localVelocity = Vector3(0, 0, speed);
        c.hasBody = true;
        c.bodyKinematic = kinematic;
        return c;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-engine-test-");
        resetEngine();
        PreferenceStore::shared().deleteAll();
        // The hooks are set after resetEngine, which resets EngineBike. This one and isManual
        // capture the fixture, so they must not be called once it is gone; TearDown resets
        // EngineBike again.
        EngineBike::requestSave = [this] { ++saves; };
        EngineBike::motorId = [](GameObject& go) -> std::optional<std::string> {
            auto* b = go.getComponent<FakeBike>();
            // Leaving FakeBike off and clearing hasManager give the same answer: an object without
            // a bike id.
            if (!b || !b->hasManager) return std::nullopt;
            return b->motorID;
        };
        EngineBike::controls = [](GameObject& go) -> std::optional<BikeControls> {
            auto* b = go.getComponent<FakeBike>();
            if (!b || !b->hasController) return std::nullopt;
            return b->controls();
        };
        EngineBike::isManual = [this](const std::string& id) { return manualBikes.count(id) > 0; };
    }
    void TearDown() override {
        FrameLoop::reset();
        resetEngine();
    }
    static void resetEngine() {
        EngineBike::reset();
        EngineTuningManager::resetStatics();
        EngineTuningManager::Instance = nullptr;
        GearRatioManager::Instance = nullptr;
        DynoManager::reset();
        MotorEngineCondition::JEBOL_PARAH = true;
        MotorEngineCondition::peringatan = nullptr;
        MesinSuhu::FITUR_AKTIF = true;
    }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }

    /// A recipe of every slot weighted 8, best "<slot>_best", good "<slot>_good", bad "<slot>_bad".
    static EngineRecipeData recipe(const std::string& id, float base = 60, float tuned = 130, float weight = 8) {
        EngineRecipeData r;
        r.motorID = id;
        r.baseMaxSpeed = base;
        r.maxTunedSpeed = tuned;
        for (int i = 0; i < kEngineSlotCount; ++i) {
            EngineRecipeSlot s;
            s.slot = static_cast<EngineSlotType>(i);
            // A slot named Coil gets Coil_best, Coil_good and Coil_bad. fitAll builds the same
            // ids, so the two must change together.
            std::string n = engineSlotName(s.slot);
            s.bestPartID = n + "_best";
            s.goodPartIDs = {n + "_good"};
            s.badPartIDs = {n + "_bad"};
            s.speedBonus = weight;
            r.recipe.push_back(s);
        }
        return r;
    }

    /// A scene manager with the recipes (its start has not run yet).
    EngineTuningManager* manager(std::vector<EngineRecipeData> recipes, bool fetch = false) {
        GameObject* go = GameObject::create("Engine");
        auto* m = go->addComponent<EngineTuningManager>();
        m->allRecipes = std::move(recipes);
        m->useBackendRacikan = fetch;
        return m;
    }

    /// Fits "<slot>_<kind>" in every slot (kind "" leaves it empty).
    static void fitAll(const std::string& bike, const std::string& kind) {
        for (int i = 0; i < kEngineSlotCount; ++i) {
            std::string n = engineSlotName(static_cast<EngineSlotType>(i));
            // With an empty kind nothing is written and each slot keeps what the store holds,
            // which after the deleteAll in SetUp is nothing.
            if (!kind.empty()) PreferenceStore::shared().setString("ENGINE_" + bike + "_" + n, n + "_" + kind);
        }
        // The ids went straight into the store and not through the manager, so the change has to
        // be announced here.
        EngineTuningManager::TandaiRacikanBerubah();
    }

    int saves = 0;
    std::set<std::string> manualBikes;
};

}  // namespace zup::game::test
