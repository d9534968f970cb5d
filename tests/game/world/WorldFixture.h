#pragma once
// A riding map's world objects for the tests: a sun, the time-of-day manager
// with three named skies, the log kept and the preferences emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/world/DayNightManager.h"
#include "game/world/WeatherManager.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-world-test-");
        PreferenceStore::shared().deleteAll();
        RenderSystem::environment() = RenderSettings{};
        logId_ = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
        playEmptyScene();
    }
    void TearDown() override {
        WeatherManager::TierPerangkat = nullptr;
        Log::removeSink(logId_);
        // The scene's lights go while the renderer that lists them still exists, not at exit.
        FrameLoop::reset();
    }

    static std::shared_ptr<Material> langit(const std::string& nama) {
        auto m = std::make_shared<Material>("Skybox");
        m->setName(nama);
        return m;
    }
    Light* matahari() {
        GameObject* go = GameObject::create("Matahari");
        auto* l = go->addComponent<Light>();
        l->type = LightType::Directional;
        l->intensity = 1.1f;
        return l;
    }
    /// A manager over a sun and the skies (an empty name leaves that sky empty), woken as a map would.
    DayNightManager* manajer(Light* sun, const std::string& siang = "Siang", const std::string& sore = "Sore",
                             const std::string& malam = "Malam") {
        GameObject* go = GameObject::create("DayNightManager");
        go->setActive(false);
        auto* d = go->addComponent<DayNightManager>();
        d->directionalLight = sun;
        if (!siang.empty()) d->skyboxSiang = langit(siang);
        if (!sore.empty()) d->skyboxSore = langit(sore);
        if (!malam.empty()) d->skyboxMalam = langit(malam);
        go->setActive(true);
        return d;
    }
    /// A manager over a scene rain effect, woken and past its first frame.
    WeatherManager* cuaca(bool otomatis = false, int seed = 7, bool hujanAwal = false, int tier = -1) {
        WeatherManager::TierPerangkat = [tier] { return tier; };
        GameObject* efek = GameObject::create("Hujan");
        auto* ps = efek->addComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->material = std::make_shared<Material>("Particles");
        GameObject* go = GameObject::create("WeatherManager");
        go->setActive(false);
        auto* w = go->addComponent<WeatherManager>();
        w->rainParticle = efek;
        w->modeOtomatis = otomatis;
        w->seedCuaca = seed;
        w->mulaiHujanSaatStart = hujanAwal;
        go->setActive(true);
        FrameLoop::runFrames(1, 0.02f);
        return w;
    }
    bool ada(const std::string& teks) const { return log.find(teks) != std::string::npos; }

    std::string log;

private:
    int logId_ = -1;
};

}  // namespace zup::game::test
