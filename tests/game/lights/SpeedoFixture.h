#pragma once
// A small bike for the dash tests: a root with a (still) controller and part
// manager, a glass under "Front_Steering" of a chosen size, and the dash at
// the root. Nothing in the scene says whose bike it is, so the dash mounts.
#include <gtest/gtest.h>

#include <string>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/SpeedoLCDBar.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game {

/// Reads what the designs keep to themselves.
struct SpeedoUji {
    static std::vector<SpeedoLCDBar::Seg7>& jam(SpeedoLCDBar& s) { return s._wJam; }
    static std::vector<SpeedoLCDBar::Seg7>& odo(SpeedoLCDBar& s) { return s._wOdo; }
    static std::vector<SpeedoLCDBar::Seg7>& besar(SpeedoLCDBar& s) { return s._wBesar; }
    static std::vector<Ref<Image>>& bensinLcd(SpeedoLCDBar& s) { return s._wBensin; }
    static std::vector<Ref<Image>>& barLcd(SpeedoLCDBar& s) { return s._wBar; }
    static std::vector<Ref<Image>>& segmen(SpeedoLCDBar& s) { return s.segmen; }
    static std::vector<Ref<Image>>& bensin(SpeedoLCDBar& s) { return s.bensin; }
    static Text* odoTeks(SpeedoLCDBar& s) { return s.txtOdo.get(); }
    static float kmL(const SpeedoLCDBar& s) { return s._kmL; }
};

namespace test {

class SpeedoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        bindDataRoot("zup-speedo-test-");
        FrameLoop::reset();
        PreferenceStore::shared().deleteAll();
        ZupSimpanPrefs::GABUNG_AKTIF = false;
        SpeedoLCDBar::ResetStatis();
    }
    void TearDown() override {
        SpeedoLCDBar::ResetStatis();
        ZupSimpanPrefs::GABUNG_AKTIF = true;
        FrameLoop::reset();
        PreferenceStore::shared().deleteAll();
    }

    struct Motor {
        GameObject* root = nullptr;
        GameObject* kaca = nullptr;
        SpeedoLCDBar* dash = nullptr;
        RideBody* body = nullptr;
        RectTransform* kanvas() const { return dash->Kanvas(); }
        /// The first object of that name below the canvas, or null.
        GameObject* cari(const std::string& nama) const {
            Transform* t = kanvas() ? SpeedoLCDBar::CariAnak(&kanvas()->transform(), nama) : nullptr;
            return t ? &t->gameObject() : nullptr;
        }
    };

    /// A box mesh of the size, centred, at unit scale.
    static std::shared_ptr<Mesh> kotak(const Vector3& ukuran) {
        auto m = MeshPrimitives::create(PrimitiveType::Cube);
        std::vector<Vector3> v = m->vertices();
        for (Vector3& p : v) p = {p.x * ukuran.x, p.y * ukuran.y, p.z * ukuran.z};
        m->setVertices(std::move(v));
        m->recalculateBounds();
        return m;
    }

    /// The settings a test wants are set in `atur` before the dash starts.
    template <class F>
    Motor motor(const std::string& id, F atur, Vector3 ukuranKaca = {0.16f, 0.08f, 0.004f}, bool denganBody = false) {
        Motor m;
        m.root = GameObject::create("RxKing");
        m.root->addComponent<RodalajuBikeController>()->setEnabled(false);
        if (denganBody) {
            m.body = m.root->addComponent<RideBody>();
            m.body->setUseGravity(false);
        }
        m.root->addComponent<MotorModManager>()->motorIDString = id;
        GameObject* stang = GameObject::create("Front_Steering", &m.root->transform());
        stang->transform().setLocalPosition({0, 1, 0.5f});
        m.kaca = GameObject::create("kacaspeedometer", &stang->transform());
        m.kaca->addComponent<MeshFilter>()->sharedMesh = kotak(ukuranKaca);
        m.kaca->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>());
        m.dash = m.root->addComponent<SpeedoLCDBar>();
        atur(*m.dash);
        frames(1);
        return m;
    }
    Motor motor(const std::string& id = "RXKING") {
        return motor(id, [](SpeedoLCDBar&) {});
    }

    /// A window picture for the designs that draw in one.
    static std::shared_ptr<Sprite> jendela() {
        return Sprite::fromTexture(UiTexture::create(4, 4, std::vector<uint8_t>(64, 255)), 100);
    }

    /// The stock look with both needles and the digits: its readout runs every frame.
    static void asli(SpeedoLCDBar& s) {
        s.asliAda = true;
        s.gayaBawaan = 9;
        s.jarumAda = true;
        s.jarumPoros = {0.3f, 0.6f};
        s.jarumNol = {0.1f, 0.8f};
        s.jarumMaks = {0.5f, 0.8f};
        s.jarumRpmAda = true;
        s.rpmPoros = {0.75f, 0.6f};
        s.rpmNol = {0.6f, 0.8f};
        s.rpmMaks = {0.9f, 0.8f};
        s.angkaAda = true;
        s.angkaKotak = {0.4f, 0.7f, 0.6f, 0.9f};
    }

    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
};

}  // namespace test
}  // namespace zup::game
