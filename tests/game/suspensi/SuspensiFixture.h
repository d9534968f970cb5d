#pragma once
// Hand-made pieces for the suspension tests: a bike frame with a swing arm
// and the ride-height component bound to it, a coil spring with closed end
// coils and open middle ones (its rest mesh built by the spring's own tool
// entries), and small helpers to step frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MountingPasData.h"
#include "game/chassis/PerShock.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

struct Rangka {
    GameObject* root = nullptr;
    MotorModManager* mm = nullptr;
    MotorHeightAdjuster* adj = nullptr;
    Transform *lengan = nullptr, *rodaBelakang = nullptr, *rodaDepan = nullptr, *plat = nullptr;
};

class SuspensiTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-suspensi-test-");
        PreferenceStore::shared().deleteAll();
        MountingPasData::reset();
        MountingPasData::Daftarkan(std::nullopt);
        MotorHeightNet::kait() = {};
        PerShock::GameBerjalan = true;
        playEmptyScene();
    }
    void TearDown() override {
        FrameLoop::reset();
        MountingPasData::reset();
        MotorHeightNet::kait() = {};
        PerShock::GameBerjalan = true;
    }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }

    static Transform* anak(Transform& induk, const std::string& nama, Vector3 p) {
        GameObject* g = GameObject::create(nama);
        g->transform().setParent(&induk, false);
        g->transform().setLocalPosition(p);
        return &g->transform();
    }

    /// A bike whose swing arm pivots 0.45 ahead of the rear axle, ready after two frames.
    static Rangka rangka(const std::string& id = "UJI") {
        Rangka r;
        r.root = GameObject::create("Motor_" + id);
        r.mm = r.root->addComponent<MotorModManager>();
        r.mm->motorIDString = id;
        Transform& t = r.root->transform();
        r.rodaDepan = anak(t, "FrontWheelParent", {0, 0.3f, 0.6f});
        r.lengan = anak(t, "SwingArm", {0, 0.3f, -0.15f});
        r.rodaBelakang = anak(t, "RearWheelParent", {0, 0.3f, -0.6f});
        r.plat = anak(t, "Mount_Mounting", {0, 0.55f, 0});
        ModSlot slot;
        slot.partType = MotorPartType::Mounting;
        slot.mountPoint = r.plat;
        slot.currentPartID = "PLAT_A";
        r.mm->modSlots.push_back(slot);
        r.adj = r.root->addComponent<MotorHeightAdjuster>();
        r.adj->frontWheelObject = r.rodaDepan;
        r.adj->rearWheelObject = r.rodaBelakang;
        r.adj->swingArmObject = r.lengan;
        r.adj->awake();
        frames(2);
        return r;
    }

    /// Sample tables of a spring: `tutup` closed coils at each end and `buka` open coils of
    /// axial length `lilit` each between them, n samples per coil.
    static void tabelPer(PerShock& p, int buka, float lilit, int n = 14, int tutup = 1, float kawat = 0.004f) {
        p.titikPerLilit = n;
        p.kawat = kawat;
        const float rapat = 2 * kawat / static_cast<float>(n);
        p.zT = {0};
        auto langkah = [&](int jum, float s) {
            for (int i = 0; i < jum; ++i) p.zT.push_back(p.zT.back() + s);
        };
        langkah(n * tutup, rapat);
        langkah(n * buka, lilit / static_cast<float>(n));
        langkah(n * tutup, rapat);
        p.rT.assign(p.zT.size(), 0.025f);
    }

    /// A spring object with its rest mesh built from its own tables.
    static PerShock* per(Transform& induk, int buka = 6, float lilit = 0.02f, int n = 14) {
        GameObject* g = GameObject::create("Per");
        g->transform().setParent(&induk, false);
        auto* f = g->addComponent<MeshFilter>();
        auto* p = g->addComponent<PerShock>();
        tabelPer(*p, buka, lilit, n);
        std::vector<Vector3> v, nor;
        p->Hitung(1, v, nor);
        auto mesh = std::make_shared<Mesh>("PerUji");
        mesh->setVertices(v);
        mesh->setNormals(nor);
        mesh->setTriangles(p->Segitiga(v, nor));
        p->meshDiam = mesh;
        f->sharedMesh = mesh;
        p->_mf = f;
        return p;
    }

    static void dekat(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

}  // namespace zup::game::test
