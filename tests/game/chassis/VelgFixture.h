/*
 * Each test starts from wiped preferences, cleared caches and an empty scene, with four parts
 * registered in the catalogue. motor() then builds a bike whose slots name those parts, adds the
 * scale component and normally runs a few frames; calling it again puts another bike in the same
 * scene. The wheel line-up runs through a static hook that the fixture wraps to count calls, so a
 * test can tell whether a change led to a new line-up. The wrapper points back into the fixture,
 * so TearDown takes it off.
 */
#pragma once
// A hand-made bike for the rim and tyre tests: front and rear wheel objects
// (their right axis the axle) each holding a rim and a tyre mount, a rim and a
// tyre fitted in each, measured catalogue parts, and the rim and tyre scale
// component. The tyre meshes are rings at the bead and tread radii.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/BanIkutVelg.h"
#include "game/chassis/RodaRapi.h"
#include "game/chassis/VelgInstall.h"
#include "game/chassis/VelgOrientasi.h"
#include "game/chassis/VelgWidthAdjuster.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

/// A ring mesh about x: `n` vertices at each radius.
inline std::shared_ptr<Mesh> cincin(std::initializer_list<float> jari, int n = 8) {
    auto m = std::make_shared<Mesh>("Tapak");
    std::vector<Vector3> v;
    for (float r : jari)
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            // Odd vertices sit 0.01 along x, so the ring has some width instead of being flat.
            v.push_back({0.01f * static_cast<float>(i % 2), r * std::cos(a), r * std::sin(a)});
        }
    m->setVertices(v);
    std::vector<uint32_t> t;
    // A plain fan from vertex 0: three radii of 8 give 24 vertices and 22 triangles. Writing i + 2
    // < size rather than i < size - 2 avoids unsigned wrap-around when there are fewer than three
    // vertices.
    for (uint32_t i = 0; i + 2 < v.size(); ++i) t.insert(t.end(), {0, i + 1, i + 2});
    m->setTriangles(t);
    return m;
}

// Plain pointers into the scene that own nothing; a test that destroys one of these objects must
// not use its pointer afterwards.
struct RodaUji {
    Transform *roda = nullptr, *mountVelg = nullptr, *mountBan = nullptr;
    GameObject *velg = nullptr, *ban = nullptr;
};

struct MotorVelg {
    GameObject* root = nullptr;
    MotorModManager* mm = nullptr;
    VelgWidthAdjuster* adj = nullptr;
    RodaUji depan, belakang;
};

class VelgTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-velg-test-");
        PreferenceStore::shared().deleteAll();
        BanIkutVelg::BersihkanCache();
        BanIkutVelg::LupakanWarning();
        VelgOrientasi::HapusPratinjau();
        BikeNetView::setLookup(nullptr);
        playEmptyScene();
        // Has to come before the part() calls, which register through
        // GameDatabaseManager::Instance.
        GameDatabaseManager::Pastikan();
        velg = part("VELG_UJI", MotorPartType::VelgDepan, 0.2f, 0, 0.1f);
        velgB = part("VELG_UJI_B", MotorPartType::VelgBelakang, 0.2f, 0, 0.1f);
        // The tyre's inner radius 0.18 is less than the rim's outer 0.2, so the two overlap by
        // 0.02 before any fitting.
        ban = part("BAN_UJI", MotorPartType::BanDepan, 0.28f, 0.18f, 0.1f);
        banB = part("BAN_UJI_B", MotorPartType::BanBelakang, 0.28f, 0.18f, 0.1f);
        // The first and last radius match the tyre parts' jariDalam and jariLuar; 0.23 lies
        // halfway between them.
        mesh = cincin({0.18f, 0.23f, 0.28f});
        hitungRapi = 0;
        // Emptied before installing, so that no wrapper from an earlier fixture can end up inside
        // the new one.
        MotorModManager::rodaRapiSisi = nullptr;
        installVelgHooks();
    }
    void TearDown() override {
        VelgOrientasi::HapusPratinjau();
        BikeNetView::setLookup(nullptr);
        // The wrapper captures this; left in place it would be called on a destroyed fixture.
        MotorModManager::rodaRapiSisi = nullptr;
        MotorModManager::jariLuarAktifBan = nullptr;
        FrameLoop::reset();
        BanIkutVelg::BersihkanCache();
    }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }

    /// The line-up hook as the game wires it, counting its calls.
    void installVelgHooks() {
        installVelgKaitRoda();
        // Copied after the install, so the wrapper calls the game's hook and not itself.
        auto asli = MotorModManager::rodaRapiSisi;
        MotorModManager::rodaRapiSisi = [this, asli](MotorModManager& m, bool depan, Transform* roda, GameObject* v,
                                                     GameObject* b, const ModPartData* pv, const ModPartData* pb,
                                                     float tumpang, float profil, float flens) {
            // The hook gets one side at a time. Counting the front only makes a line-up of both
            // wheels add one, not two.
            if (depan) ++hitungRapi;
            asli(m, depan, roda, v, b, pv, pb, tumpang, profil, flens);
        };
    }

    // Puts the part in a database of its own, named after its id. The returned pointer is the
    // registered object itself, so changing it changes the catalogue entry.
    std::shared_ptr<ModPartData> part(const std::string& id, MotorPartType tipe, float luar, float dalam, float lebar) {
        auto p = std::make_shared<ModPartData>();
        p->id = id;
        p->partType = tipe;
        p->rodaTerukur = true;
        p->jariLuar = luar;
        p->jariDalam = dalam;
        p->lebarRoda = lebar;
        auto db = std::make_shared<PartDatabase>();
        db->name = id;
        db->category = tipe;
        db->items.push_back(p);
        GameDatabaseManager::Instance->Daftarkan(db);
        return p;
    }

    // All `komponen` children share the one fixture mesh; 0 gives a tyre object without any mesh.
    GameObject* banObjek(const std::string& nama, Transform* induk, int komponen = 1) {
        GameObject* b = GameObject::create(nama, induk);
        for (int i = 0; i < komponen; ++i)
            GameObject::create("Tapak" + std::to_string(i), &b->transform())->addComponent<MeshFilter>()->sharedMesh = mesh;
        return b;
    }

    RodaUji roda(GameObject* root, const char* nama, Vector3 pos, bool depan) {
        RodaUji r;
        r.roda = &GameObject::create(nama, &root->transform())->transform();
        r.roda->setLocalPosition(pos);
        // The mount names matter: when a mount is lost, the scale component looks for a new one by
        // name.
        r.mountVelg = &GameObject::create(depan ? "Mount_VelgDepan" : "Mount_VelgBelakang", r.roda)->transform();
        r.mountBan = &GameObject::create(depan ? "Mount_BanDepan" : "Mount_BanBelakang", r.roda)->transform();
        r.velg = GameObject::create(depan ? "VELG_UJI" : "VELG_UJI_B", r.mountVelg);
        r.ban = banObjek(depan ? "BAN_UJI" : "BAN_UJI_B", r.mountBan);
        return r;
    }

    /// The bike; `mulai` runs its first frames so the scale component is ready.
    MotorVelg motor(bool rodaRapi = true, bool mulai = true, const std::string& id = "UJI") {
        MotorVelg m;
        m.root = GameObject::create("Motor_" + id);
        m.mm = m.root->addComponent<MotorModManager>();
        // Saved settings are keyed by this id, so two bikes built with the same id read the same
        // keys. It is set before any frame runs.
        m.mm->motorIDString = id;
        m.mm->rodaRapi = rodaRapi;
        m.depan = roda(m.root, "RodaDepan", {0, 0.3f, 0.6f}, true);
        m.belakang = roda(m.root, "RodaBelakang", {0, 0.3f, -0.6f}, false);
        auto slot = [&](MotorPartType t, Transform* mount, GameObject* obj, const std::string& id2) {
            ModSlot s;
            s.partType = t;
            s.mountPoint = mount;
            s.currentObject = obj;
            s.currentPartID = id2;
            s.defaultPartID = id2;
            m.mm->modSlots.push_back(s);
        };
        slot(MotorPartType::VelgDepan, m.depan.mountVelg, m.depan.velg, "VELG_UJI");
        slot(MotorPartType::BanDepan, m.depan.mountBan, m.depan.ban, "BAN_UJI");
        slot(MotorPartType::VelgBelakang, m.belakang.mountVelg, m.belakang.velg, "VELG_UJI_B");
        slot(MotorPartType::BanBelakang, m.belakang.mountBan, m.belakang.ban, "BAN_UJI_B");
        m.adj = m.root->addComponent<VelgWidthAdjuster>();
        // Pass `mulai` false when something must be in place before start-up, such as a network
        // view lookup or a mount's own base scale.
        if (mulai) frames(3);
        return m;
    }

    std::shared_ptr<ModPartData> velg, velgB, ban, banB;
    std::shared_ptr<Mesh> mesh;
    // Start-up line-ups count too, so compare with a value read earlier in the test, not with a
    // fixed number.
    int hitungRapi = 0;
};

/// Another player's view.
class ViewLain : public BikeNetView {
public:
    int viewId() const override { return 7; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

}  // namespace zup::game::test
