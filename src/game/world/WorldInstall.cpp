#include "game/world/WorldInstall.h"

#include <filesystem>
#include <map>
#include <string>

#include "game/world/AgustusanInstall.h"
#include "game/world/DayNightManager.h"
#include "game/world/DeliveryInstall.h"
#include "game/world/GalonInstall.h"
#include "game/world/CoverBlokSembunyi.h"
#include "game/world/LiteTrafficContent.h"
#include "game/world/PejalanContent.h"
#include "game/world/WaterScroller.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldCupBall.h"
#include "game/world/WorldCupBallManager.h"
#include "platform/core/SceneManager.h"
#include "game/world/ZupTetesLayar.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/TextureAsset.h"
#include "platform/render/scene/Light.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

// The riding scene's developer key T steps the time of day, as I and O do the poses.
class TombolWaktuDev : public Behaviour {
public:
    void update() override {
        if (!Input::shared().getKeyDown(KeyCode::T)) return;
        if (DayNightManager* d = DayNightManager::Instance.get()) d->ToggleDayNight();
    }
};

bool terpasang = false;

std::shared_ptr<AudioClip> klipHujan() {
    static std::shared_ptr<AudioClip> klip;
    static bool dicari = false;
    if (!dicari) {
        dicari = true;
        const auto file = std::filesystem::path(Resources::contentRoot()) / "Audio/Cuaca/Hujan.wav";
        klip = AudioClip::loadFile(file.string());
        if (!klip) Log::warning("[Weather] suara hujan ga ada: Audio/Cuaca/Hujan");
    }
    return klip;
}

// Streaks falling from a sheet over the rider: 13 m down in about 0.75 s.
void bangunHujan(GameObject& root) {
    auto* ps = root.addComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.playOnAwake = false;
    ps->main.maxParticles = 1400;
    ps->main.startLifetime = MinMaxCurve(0.7f, 0.9f);
    ps->main.startSpeed = MinMaxCurve(16.0f, 19.0f);
    ps->main.startSize = MinMaxCurve(0.025f, 0.04f);
    ps->main.startColor = MinMaxGradient(Color{0.78f, 0.84f, 0.92f, 0.55f});
    ps->main.gravityModifier = 0.4f;
    ps->emission.rateOverTime = MinMaxCurve(1400.0f);
    ps->shape.shapeType = ParticleShapeType::Box;
    ps->shape.boxSize = Vector3{34, 34, 0.5f};
    ps->shape.rotation = Vector3{90, 0, 0};  // the sheet lies flat and emits downwards
    ps->renderer.renderMode = ParticleRenderMode::Stretch;
    ps->renderer.velocityScale = 0.045f;
    ps->renderer.lengthScale = 1;
    auto m = std::make_shared<Material>("Particles");
    m->setName("Hujan");
    ps->material = m;
}

}  // namespace

SetelanCuaca& setelanCuaca() {
    static SetelanCuaca s;
    return s;
}

namespace {

}  // namespace

std::shared_ptr<Material> langitWaktu(const char* nama) {
    static std::map<std::string, std::shared_ptr<Material>> langit;
    auto& m = langit[nama];
    if (!m) {
        const std::string n = nama;
        const char* tekstur = n == "Sore" ? "Textures/LangitSore" : n == "Malam" ? "Textures/LangitMalam" : "Textures/Langit";
        m = std::make_shared<Material>("Skybox");
        m->setName("Langit/" + n);
        m->setTexture("_Tex", TextureAsset::load(tekstur));
    }
    return m;
}

void installWorld() {
    if (terpasang) return;
    terpasang = true;
    // The argument names the scene's sun; the skies are the game's own three.
    SceneUi::registerComponent("DayNightManager", [](GameObject& o, const std::string& matahari) {
        const bool aktif = o.activeSelf();
        // Filled before it wakes: waking applies the stored time to this sun and these skies.
        o.setActive(false);
        auto* d = o.addComponent<DayNightManager>();
        // The scene is still being built, so its sun is looked up among its own roots.
        for (GameObject* root : o.scene().getRootGameObjects())
            if (!matahari.empty() && root->name() == matahari)
                if (Light* l = root->getComponentInChildren<Light>(true)) d->directionalLight = l;
        d->skyboxSiang = langitWaktu("Siang");
        d->skyboxSore = langitWaktu("Sore");
        d->skyboxMalam = langitWaktu("Malam");
        // The night sun is the moon, high enough to light the streets from above; below the
        // horizon it would leave the roads black and light only the walls facing it.
        d->rotasiMalam = Vector3{28, -30, 0};
        o.addComponent<TombolWaktuDev>();
        o.setActive(aktif);
    });
    if (!Resources::hasTemplate(TEMPLATE_HUJAN)) Resources::registerTemplate(TEMPLATE_HUJAN, bangunHujan);
    // The argument names the rain effect's template; the riding maps run their schedule.
    SceneUi::registerComponent("WeatherManager", [](GameObject& o, const std::string& efek) {
        const bool aktif = o.activeSelf();
        o.setActive(false);
        auto* w = o.addComponent<WeatherManager>();
        w->rainParticle = Resources::loadTemplate(efek.empty() ? std::string(TEMPLATE_HUJAN) : efek);
        w->clipHujan = klipHujan();
        w->modeOtomatis = true;
        w->seedCuaca = setelanCuaca().seed;
        w->mulaiHujanSaatStart = setelanCuaca().hujan;
        o.setActive(aktif);
    });
    WaterScroller::DaftarJenis();
    ZupTetesLayar::Boot();
    installDelivery();
    installAgustusan();
    installGalon();
    CoverBlokSembunyi::DaftarKunci();
    installLiteTraffic();
    installPejalan();
    // The football event's manager lives from the first scene on, for the whole run.
    WorldCupBall::DaftarkanTemplat();
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { WorldCupBallManager::Bootstrap(); });
}

}  // namespace zup::game
