/*
 * Builds a bike out of plain scene objects and gives each test clean global state to run it in.
 * SetUp empties the preferences, resets the frame loop and installs a view lookup backed by a map
 * in the fixture; TearDown undoes the lookup and the save switch. A test calls motor() for a bike,
 * may enter a view for it in the map, and then drives everything through frames(). Lamps are
 * reached by object name, so the name table and the lookups in Motor have to agree.
 */
#pragma once
// A small bike for the lamp tests: a root with a (still) controller, a model
// object carrying the lamp manager and the strip, and its "LIGHTS" container
// with the eight lamps (a light and a mesh each) and the strip segments.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/lights/KolongAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "support/GameTestRoot.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

inline const char* const kNamaLampu[] = {"Lampu_Utama_Depan",      "Lampu_Utama_Glow",        "Lampu_Sein_KiriDepan",
                                         "Lampu_Sein_KananDepan",  "Lampu_Sein_KiriBelakang", "Lampu_Sein_KananBelakang",
                                         "Lampu_Rem_Belakang",     "Lampu_Kolong"};

/// A view whose owner the test chooses.
struct PilihView : BikeNetView {
    // By default the view is the player's own and in a room; a test changes these fields to play a
    // remote copy or an offline bike.
    int id = 9;
    bool milik = true;
    bool diRoom = true;
    int viewId() const override { return id; }
    bool isMine() const override { return milik; }
    int controllerActor() const override { return 1; }
    bool connectedInRoom() const override { return diRoom; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class LampTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        // A data folder of this process: test processes run side by side and each saves.
        bindDataRoot("zup-lamp-test-");
        FrameLoop::reset();
        PreferenceStore::shared().deleteAll();
        // This switch is static and outlives the test, so TearDown turns it on again.
        ZupSimpanPrefs::GABUNG_AKTIF = false;
        // Walks from the object up to the scene root and returns the nearest registered view, so a
        // view entered for the bike's root is also found from its model. The lambda holds this
        // fixture, so it must be removed before the fixture goes away.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            for (const Transform* t = &go.transform(); t; t = t->parent()) {
                auto it = views.find(&t->gameObject());
                if (it != views.end()) return it->second;
            }
            return nullptr;
        });
    }
    void TearDown() override {
        BikeNetView::setLookup({});
        ZupSimpanPrefs::GABUNG_AKTIF = true;
        FrameLoop::reset();
        PreferenceStore::shared().deleteAll();
    }

    // Plain pointers into the scene: copying a Motor copies no objects, and the pointers are
    // useless once the root is destroyed.
    struct Motor {
        GameObject* root = nullptr;
        GameObject* model = nullptr;
        RodalajuBikeController* ctl = nullptr;
        MotorLightManager* lampu = nullptr;
        KolongAnimator* strip = nullptr;
        GameObject* wadah = nullptr;
        // The name must exist under the container, since the found transform is used directly. A
        // null result therefore means that the object is there but its light is gone.
        Light* light(const char* n) const { return wadah->transform().find(n)->gameObject().getComponent<Light>(); }
        MeshRenderer* mesh(const char* n) const {
            return wadah->transform().find(n)->gameObject().getComponent<MeshRenderer>();
        }
        // Reads the renderer's own property block, not its material, so it shows what was written
        // for this one lamp.
        Color emisi(const char* n) const {
            MaterialPropertyBlock b;
            mesh(n)->getPropertyBlock(b);
            return b.getColor(MotorLightManager::EmissionColor);
        }
    };

    static MeshRenderer* pasangMesh(GameObject& o) {
        o.addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        auto* r = o.addComponent<MeshRenderer>();
        // Each mesh gets a material of its own, so a change to one lamp's material cannot show on
        // another.
        r->setSharedMaterial(std::make_shared<Material>());
        return r;
    }

    /// A bike with every lamp and `segmen` strip segments (a light and a "Glow" mesh each).
    Motor motor(const std::string& nama = "Motor", int segmen = 9, bool denganStrip = true) {
        Motor m;
        m.root = GameObject::create(nama);
        m.ctl = m.root->addComponent<RodalajuBikeController>();
        m.ctl->setEnabled(false);  // the test writes the input
        m.model = GameObject::create("BikeModel", &m.root->transform());
        m.wadah = GameObject::create("LIGHTS", &m.model->transform());
        for (const char* n : kNamaLampu) {
            GameObject* l = GameObject::create(n, &m.wadah->transform());
            auto* light = l->addComponent<Light>();
            light->type = std::string(n) == "Lampu_Utama_Depan" ? LightType::Spot : LightType::Point;
            pasangMesh(*l);
        }
        // Segments count from 1, so nine of them run from Kolong_S1 to Kolong_S9. Unlike the
        // lamps, the mesh sits on a child object and not beside the light.
        for (int i = 1; i <= segmen; ++i) {
            GameObject* s = GameObject::create("Kolong_S" + std::to_string(i), &m.wadah->transform());
            s->addComponent<Light>();
            pasangMesh(*GameObject::create("Glow", &s->transform()));
        }
        // Both components are added last, when all lamps and segments already exist below the
        // model. Without the strip, m.strip stays null.
        m.lampu = m.model->addComponent<MotorLightManager>();
        if (denganStrip) m.strip = m.model->addComponent<KolongAnimator>();
        return m;
    }

    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }

    // Keyed by object, with views the test owns and must keep alive while frames run. A bike with
    // no entry on it or its parents has no view.
    std::map<const GameObject*, BikeNetView*> views;
};

}  // namespace zup::game::test
