#include "game/engine/EngineInstall.h"

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineData.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/GearRatioManager.h"
#include "game/engine/MotorEngineCondition.h"
#include "game/ride/RideHooks.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/core/Singleton.h"

namespace zup::game {

namespace {

constexpr const char* kAsapMesin = "Efek/AsapMesin";

// The exhaust smoke of a struggling or blown engine, grey and rising.
void buildEngineSmoke(GameObject& root) {
    auto* ps = root.addComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.playOnAwake = false;
    ps->main.maxParticles = 80;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = MinMaxCurve(1.0f, 2.0f);
    ps->main.startSize = MinMaxCurve(0.3f, 0.7f);
    ps->main.startSpeed = MinMaxCurve(0.4f, 1.0f);
    ps->main.gravityModifier = -0.1f;
    ps->main.startColor = MinMaxGradient(Color{0.35f, 0.35f, 0.37f, 0.7f});
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.1f;
    auto material = std::make_shared<Material>("Particles");
    material->setName("AsapMesin");
    ps->material = material;
}

bool carriesEngine(const std::string& scene) { return ShellScenes::IsGameplay(scene) || scene == ShellScenes::LOBI; }

void afterSpawn(GameObject& motor, const std::string& motorId) {
    // Without a part manager on the bike, the spawn's id names it for the engine.
    bool hasId = EngineBike::idOf(motor).has_value();
    auto* audio = motor.getComponentInChildren<AdvancedEngineAudio>(true);
    if (!audio) {
        audio = motor.addComponent<AdvancedEngineAudio>();
        if (auto c = EngineBike::controlsOf(motor)) audio->isMatic = !c->manualTransmission;
    }
    if (!hasId && audio->cachedMotorID.empty()) audio->cachedMotorID = motorId;
    auto* condition = motor.getComponent<MotorEngineCondition>();
    if (!condition) condition = motor.addComponent<MotorEngineCondition>();
    if (!hasId) condition->setSpawnId(motorId);
    if (!condition->smokePrefab && !condition->smoke) {
        if (!Resources::hasTemplate(kAsapMesin)) Resources::registerTemplate(kAsapMesin, buildEngineSmoke);
        condition->smokePrefab = Resources::loadTemplate(kAsapMesin);
    }
    if (EngineTuningManager* engine = EngineTuningManager::Instance.get()) engine->ApplySpeedToMotor(&motor, motorId);
    if (GearRatioManager* gears = GearRatioManager::Instance.get()) gears->ApplyToMotor(&motor, -1, motorId);
}

}  // namespace

void installEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!Resources::hasTemplate(kAsapMesin)) Resources::registerTemplate(kAsapMesin, buildEngineSmoke);
    // The scene's engine manager holds the shipped parts and recipes.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (!carriesEngine(scene.name()) || findObjectOfType<EngineTuningManager>(true)) return;
        GameObject* go = GameObject::create("EngineTuningManager (otomatis)");
        go->setActive(false);  // its lists in place before it wakes
        EngineData::MuatBawaan(*go->addComponent<EngineTuningManager>());
        go->setActive(true);
    });
    installOnSceneLoad<GearRatioManager>("GearRatioManager", carriesEngine);
    GameplayManager::kait().setelahSpawn.push_back(afterSpawn);
    GameplayManager::kait().aturVolumeMesin = [](GameObject& motor, float volume) {
        if (auto* audio = motor.getComponentInChildren<AdvancedEngineAudio>(true)) audio->MasterVolume = volume;
    };
    VolumeSettingsManager::AturSemuaMesin = [](float volume) {
        for (AdvancedEngineAudio* audio : findObjectsOfType<AdvancedEngineAudio>(true)) audio->MasterVolume = volume;
    };
    RideHooks::shared().engineShouldShiftUp = [](const Component& bike) {
        const auto* audio = bike.gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
        return audio && audio->ShouldShiftUp();
    };
}

}  // namespace zup::game
