/*
 * Connects the engine to the rest of the game at start-up: it registers the smoke template and
 * bike parts, fills the hooks that shell and ride code call, and subscribes to scene loading. The
 * real work happens later, when those callbacks fire. A loaded scene gets its managers, the
 * shipped catalogue and its screens, while afterSpawn equips a spawned bike with audio and
 * condition and then applies tuning and gear ratios.
 */
#include "game/engine/EngineInstall.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/ui/Canvas.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/Bike2TakSmoke.h"
#include "game/engine/CustomSoundManager.h"
#include "game/engine/PengaturSuaraMesin.h"
#include "game/engine/SoundUploadPopupUI.h"
#include "game/engine/EngineServisUI.h"
#include "game/engine/EngineTuningUI.h"
#include "game/engine/ZupMesinJebolLobi.h"
#include "game/engine/ZupPeringatanMesin.h"
#include "game/engine/ZupRotorMagnet.h"
#include "game/engine/EngineAudioTemplate.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineContent.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/GearRatioManager.h"
#include "game/engine/MotorEngineCondition.h"
#include "game/ride/RideEffectTemplates.h"
#include "game/ride/RideHooks.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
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
    // The system stays silent when the template is instantiated; whoever owns the smoke has to
    // start it.
    ps->main.playOnAwake = false;
    ps->main.maxParticles = 80;
    // In world space, puffs already emitted stay where they are while the bike rides on, so they
    // form a trail instead of moving along with it.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = MinMaxCurve(1.0f, 2.0f);
    ps->main.startSize = MinMaxCurve(0.3f, 0.7f);
    ps->main.startSpeed = MinMaxCurve(0.4f, 1.0f);
    // Negative gravity is what makes the smoke rise.
    ps->main.gravityModifier = -0.1f;
    ps->main.startColor = MinMaxGradient(Color{0.35f, 0.35f, 0.37f, 0.7f});
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.1f;
    // The soft puff the tyre smoke draws with, grown and thinned as it rises like theirs.
    ps->main.startRotation = MinMaxCurve(0.0f, 360.0f);
    ps->sizeOverLifetime.enabled = true;
    // The curve multiplies the start size: a puff that starts at 0.5 is drawn at 0.3 when born
    // (0.5 x 0.6) and at 1.0 when it fades out (0.5 x 2.0).
    ps->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::easeInOut(0, 0.6f, 1, 2.0f));
    ps->material = RideEffectTemplates::smokeMaterial("AsapMesin");
}

// One test shared by the manager installers and the catalogue filler, so that the scenes given an
// engine manager are the same ones whose managers get filled.
bool carriesEngine(const std::string& scene) { return ShellScenes::IsGameplay(scene) || scene == ShellScenes::LOBI; }

// Adds only what the bike lacks, so a bike that brings its own audio or condition keeps it, and a
// second run on the same bike adds no duplicates.
void afterSpawn(GameObject& motor, const std::string& motorId) {
    // Without a part manager on the bike, the spawn's id names it for the engine.
    bool hasId = EngineBike::idOf(motor).has_value();
    auto* audio = motor.getComponentInChildren<AdvancedEngineAudio>(true);
    if (!audio) {
        audio = motor.addComponent<AdvancedEngineAudio>();
        // The gearbox kind is taken from the controller only for audio created here. A component
        // that came with the bike keeps its own isMatic, and without a controller the component's
        // default stands.
        if (auto c = EngineBike::controlsOf(motor)) audio->isMatic = !c->manualTransmission;
    }
    // The spawn id is a last resort: it is used only when idOf found none and the audio has no id
    // cached yet.
    if (!hasId && audio->cachedMotorID.empty()) audio->cachedMotorID = motorId;
    auto* condition = motor.getComponent<MotorEngineCondition>();
    if (!condition) condition = motor.addComponent<MotorEngineCondition>();
    if (!hasId) condition->setSpawnId(motorId);
    // A bike that already has a smoke prefab or a smoke instance keeps it.
    if (!condition->smokePrefab && !condition->smoke) {
        if (!Resources::hasTemplate(kAsapMesin)) Resources::registerTemplate(kAsapMesin, buildEngineSmoke);
        condition->smokePrefab = Resources::loadTemplate(kAsapMesin);
    }
    // Either manager may be absent, in which case its step is skipped. The speeds are applied
    // before the gear ratios, and that order is to be kept.
    if (EngineTuningManager* engine = EngineTuningManager::Instance.get()) engine->ApplySpeedToMotor(&motor, motorId);
    if (GearRatioManager* gears = GearRatioManager::Instance.get()) gears->ApplyToMotor(&motor, -1, motorId);
}

// The lobby's "MESIN" button opens the recipe screen for the bike on show until the garage's engine button exists.
void tombolMesinLobi() {
    // The click handler captures this handle and tests it before use, since the screen may be gone
    // by the time the button is pressed.
    Ref<EngineTuningUI> layar = GameObject::create("EngineTuningUI (otomatis)")->addComponent<EngineTuningUI>();
    Canvas* c = ui::kanvas("MesinLobiUI", 15);
    ui::tombol(c->transform(), "Tombol MESIN", Vector2(0.02f, 0.33f), Vector2(0.17f, 0.42f), ZupBahasa::T("MESIN"),
               ZupTemaUI::Aksen(Color{0.2f, 0.45f, 0.8f, 1}), [layar] {
                   // The bike is looked up at each click, not captured, so the button follows
                   // whichever one is on show. With no such object, or none that carries a
                   // MotorModManager, the click does nothing.
                   GameObject* motor = GameObject::find("MotorLobi");
                   const MotorModManager* mm = motor ? motor->getComponent<MotorModManager>() : nullptr;
                   if (layar && mm) layar->Open(mm->motorIDString);
               });
    ZupBahasa::Daftar(&c->transform());
}

}  // namespace

void installEngine() {
    static bool done = false;
    // The handlers below are appended to lists, so a second pass would run afterSpawn and the
    // scene callbacks twice per event.
    if (done) return;
    done = true;
    if (!Resources::hasTemplate(kAsapMesin)) Resources::registerTemplate(kAsapMesin, buildEngineSmoke);
    BikeTemplates::TambahBagian(EngineAudioTemplate::KUNCI, EngineAudioTemplate::Baca);
    Bike2TakSmoke::DaftarTemplateAsap();
    BikeTemplates::TambahBagian(Bike2TakSmoke::KUNCI, Bike2TakSmoke::BacaBagian);
    MotorEngineCondition::peringatan = &ZupPeringatanMesin::Sink();
    MotorModHooks::SaatDibuat().Pasang("ZupRotorMagnet.Siapkan", [](const KaitPasang& k) { ZupRotorMagnet::Siapkan(k.motor); });
    installOnSceneLoad<EngineTuningManager>("EngineTuningManager", carriesEngine);
    installOnSceneLoad<GearRatioManager>("GearRatioManager", carriesEngine);
    installOnSceneLoad<CustomSoundManager>("CustomSoundManager", carriesEngine);
    // Every engine manager of a scene gets the shipped parts and recipes unless it carries its own.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (!carriesEngine(scene.name())) return;
        // Isi leaves a filled manager alone, so one that lives through several scene loads is not
        // filled again.
        for (EngineTuningManager* m : findObjectsOfType<EngineTuningManager>(true)) EngineContent::Isi(*m);
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        // Each object is created only when a search finds none, so one placed in the scene takes
        // precedence and no second copy appears beside it.
        if (ShellScenes::IsGameplay(scene.name()) && !findObjectOfType<PengaturSuaraMesin>(true))
            PengaturSuaraMesin::buatDiScene();
        // The lobby opens the upload popup for the bike on show until the garage builds its menu.
        if (scene.name() == ShellScenes::LOBI && !findObjectOfType<SoundUploadPopupUI>(true)) SoundUploadPopupUI::buatDiLobi();
        // The repair's rewarded adverts come from the platform's mediation until the advert manager exists.
        if (scene.name() == ShellScenes::LOBI) SimulatedAdMediation::shared().initialize();
        if (scene.name() == ShellScenes::LOBI && !findObjectOfType<ZupLobiMesinSegar>(true))
            GameObject::create("ZupLobiMesinSegar (otomatis)")->addComponent<ZupLobiMesinSegar>();
        if (scene.name() == ShellScenes::LOBI && !findObjectOfType<EngineTuningUI>(true)) tombolMesinLobi();
        if (scene.name() == ShellScenes::LOBI && !findObjectOfType<EngineServisUI>(true)) EngineServisUI::buatDiLobi();
    });
    // The spawn hook joins a list next to others, whereas the three assignments below replace
    // whatever function was installed before.
    GameplayManager::kait().setelahSpawn.push_back(afterSpawn);
    GameplayManager::kait().aturVolumeMesin = [](GameObject& motor, float volume) {
        if (auto* audio = motor.getComponentInChildren<AdvancedEngineAudio>(true)) audio->MasterVolume = volume;
    };
    // Reaches the engine audio of all bikes at once, while the hook above sets the first one found
    // on a single bike.
    VolumeSettingsManager::AturSemuaMesin = [](float volume) {
        for (AdvancedEngineAudio* audio : findObjectsOfType<AdvancedEngineAudio>(true)) audio->MasterVolume = volume;
    };
    RideHooks::shared().engineShouldShiftUp = [](const Component& bike) {
        const auto* audio = bike.gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
        // A bike without engine audio answers false, so this hook never asks it to shift up.
        return audio && audio->ShouldShiftUp();
    };
}

}  // namespace zup::game
