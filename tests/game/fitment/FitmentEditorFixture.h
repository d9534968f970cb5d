/*
 * Builds a fresh scene for each test, with one bike whose only slot carries an item made of two
 * box pieces, and lets the editor run on it. Tests either call the editor directly or send it
 * touches and screen points, then run frames with a fixed time step so that held buttons and
 * camera movement advance predictably. The editor's hooks are static and one of them refers to the
 * running test, so the teardown has to clear them before the next test starts.
 */
#pragma once
// A small riding set for the placement editor: a camera, a local bike with a
// slot whose part holds two movable pieces (boxes with tap colliders), and the
// editor itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentInstall.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/FitmentUnderBoneTap.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

// Compares by distance, strictly below eps, so the default accepts less than 0.1 mm when the
// points are in metres.
inline bool dekat(const Vector3& a, const Vector3& b, float eps = 1e-4f) { return (a - b).magnitude() < eps; }

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-fitment-editor-test-");
        Physics::reset();
        installPenempatan();
        // The scene has to be loaded before the objects below are made, so that they belong to it.
        playEmptyScene("UjiEditor");
        Time::setTimeScale(1);
        // The static hook captures this test object and reads its flag on each call. TearDown must
        // clear it, or it would point to a destroyed test.
        FitmentManager::diAtasUi = [this](int, Vector2) { return diAtasUi; };
        FitmentManager::GerakIkutLayar = true;
        // Opening the editor loads the saved placement, so a file left by an earlier test would
        // move the pieces.
        Files::remove(*FitmentData::Jalur("UJI"));
        GameObject* k = GameObject::create("Main Camera");
        k->setTag("MainCamera");
        kamera = k->addComponent<Camera>();
        // The camera gets a parent so that tests can see it detached while the editor is open and
        // handed back on closing.
        induk = GameObject::create("RigKamera");
        k->transform().setParent(&induk->transform(), false);
        k->transform().setPosition({3, 1, 0});
        k->transform().lookAt({0, 0.5f, 0});
        motor = GameObject::create("MotorUji");
        mm = motor->addComponent<MotorModManager>();
        mm->motorIDString = "UJI";
        GameObject* mount = GameObject::create("Mount", &motor->transform());
        item = GameObject::create("SPION_ITEM", &mount->transform());
        ModSlot s;
        s.partType = MotorPartType::SpionKiri;
        s.mountPoint = &mount->transform();
        s.currentObject = item;
        s.currentPartID = "SPION_ITEM";
        // The slot is copied into the list, so its fields have to be filled in before this line.
        mm->modSlots.push_back(s);
        // The pieces sit 0.3 either side of the bike's middle at height 1, which puts their common
        // centre at (0, 1, 0).
        kiri = kotak("SPIONKIRI", {0, 1, 0.3f});
        kanan = kotak("SPIONKANAN", {0, 1, -0.3f});
        fm = GameObject::create("FitmentManager")->addComponent<FitmentManager>();
        fm->cam = kamera;
        // Lets the new components start before a test acts on them.
        frames(2);
    }
    void TearDown() override {
        FitmentManager::diAtasUi = nullptr;
        FitmentSorot::gambarkan = nullptr;
        FitmentSorot::jam = nullptr;
        FitmentManager::GerakIkutLayar = true;
        FitmentManager::tetangga = {};
        FitmentUnderBoneTap::Lepas();
        // The scene's colliders go before the physics world does.
        FrameLoop::reset();
        Physics::reset();
    }
    static void frames(int n = 1, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }

    /// A 10 cm box piece under the item, with a mesh and a tap collider.
    FitmentPart* kotak(const std::string& nama, Vector3 pos, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(nama, &(parent ? parent : item)->transform());
        g->transform().setLocalPosition(pos);
        g->transform().setLocalScale({0.1f, 0.1f, 0.1f});
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        g->addComponent<MeshRenderer>();
        // A trigger can be hit by a tap ray but pushes nothing, so the pieces stay where a test
        // puts them.
        g->addComponent<BoxCollider>()->setTrigger(true);
        return g->addComponent<FitmentPart>();
    }
    /// The screen point of a world point.
    Vector2 layar(const Vector3& w) const {
        // The camera may have been moved since the last frame, and the projection would otherwise
        // use its old pose.
        kamera->syncFromScene();
        const Vector3 s = kamera->worldToScreenPoint(w);
        return {s.x, s.y};
    }

    // Set by a test to pretend that the finger is over a panel control.
    bool diAtasUi = false;
    Camera* kamera = nullptr;
    GameObject *induk = nullptr, *motor = nullptr, *item = nullptr;
    MotorModManager* mm = nullptr;
    FitmentPart *kiri = nullptr, *kanan = nullptr;
    FitmentManager* fm = nullptr;
};

}  // namespace zup::game::test
