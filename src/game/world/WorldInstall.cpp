#include "game/world/WorldInstall.h"

#include <map>
#include <string>

#include "game/world/DayNightManager.h"
#include "game/world/QalLampuJalan.h"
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
        o.addComponent<TombolWaktuDev>();
        o.setActive(aktif);
    });
    QalLampuJalan::LevelDunia = [] {
        const DayNightManager* d = DayNightManager::Instance.get();
        return !d ? 0 : d->isMalam() ? 2 : d->isSore() ? 1 : 0;
    };
}

}  // namespace zup::game
