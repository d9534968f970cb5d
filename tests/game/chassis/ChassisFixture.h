#pragma once
// A hand-made bike for the chassis tests: front wheel and mudguard, a swing
// arm whose pivot lies `lengan` ahead of the rear wheel, and a mounting plate
// on the frame, with the ride-height component bound to them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MountingPasData.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

struct MotorUji {
    GameObject* root = nullptr;
    MotorModManager* mm = nullptr;
    MotorHeightAdjuster* adj = nullptr;
    Transform *rodaDepan = nullptr, *spakbor = nullptr, *lengan = nullptr, *rodaBelakang = nullptr, *plat = nullptr;
};

class ChassisTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-chassis-test-");
        PreferenceStore::shared().deleteAll();
        MountingPasData::reset();
        MountingPasData::Daftarkan(std::nullopt);
        MotorHeightNet::kait() = {};
        playEmptyScene();
    }
    void TearDown() override {
        FrameLoop::reset();
        MountingPasData::reset();
        MotorHeightNet::kait() = {};
    }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }

    /// The bike; `mulai` runs its two first frames so it is ready.
    static MotorUji motor(float lengan = 0.5f, bool mulai = true, const std::string& id = "UJI") {
        MotorUji m;
        m.root = GameObject::create("Motor_" + id);
        m.mm = m.root->addComponent<MotorModManager>();
        m.mm->motorIDString = id;
        auto anak = [&](const char* nama, Vector3 p) {
            GameObject* g = GameObject::create(nama);
            g->transform().setParent(&m.root->transform(), false);
            g->transform().setLocalPosition(p);
            return &g->transform();
        };
        m.rodaDepan = anak("FrontWheelParent", {0, 0.3f, 0.6f});
        m.spakbor = anak("Mount_SpakborDepan", {0, 0.5f, 0.6f});
        m.lengan = anak("SwingArm", {0, 0.3f, -0.6f + lengan});
        m.rodaBelakang = anak("RearWheelParent", {0, 0.3f, -0.6f});
        m.plat = anak("Mount_Mounting", {0, 0.55f, 0});
        ModSlot slot;
        slot.partType = MotorPartType::Mounting;
        slot.mountPoint = m.plat;
        slot.currentPartID = "PLAT_A";
        m.mm->modSlots.push_back(slot);
        m.adj = m.root->addComponent<MotorHeightAdjuster>();
        m.adj->frontWheelObject = m.rodaDepan;
        m.adj->frontDirtGuard = m.spakbor;
        m.adj->rearWheelObject = m.rodaBelakang;
        m.adj->swingArmObject = m.lengan;
        m.adj->awake();
        if (mulai) frames(2);
        return m;
    }

    /// A fit table with a row for "UJI": its engine point and plate "PLAT_A".
    static void tabelPas(Vector3 titikMesin = {0, 0.1f, 0.05f}, Vector3 ujung = {0, -0.16f, -0.1f}) {
        MountingPasData t;
        MountingPasData::Motor row;
        row.motorID = "UJI";
        row.titikMesin = titikMesin;
        row.plat.push_back({"PLAT_A", ujung, 0});
        t.daftar.emplace_back(row);
        MountingPasData::Daftarkan(t);
    }

    static float sudut(const Quaternion& q) { return Quaternion::angle(Quaternion::identity(), q); }
};

}  // namespace zup::game::test
