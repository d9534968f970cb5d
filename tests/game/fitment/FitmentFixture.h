/*
 * Sets up shipped game content for the fitment tests and gives them small builders for bikes,
 * pieces and placement files. A test writes a file with tulis and entri, then lets a loader read
 * it, either on a spawned shipped bike over some frames or by a direct call on a MotorKecil. It
 * judges the result by the pieces' transforms, by baca and by terkirim, which collects the text
 * the loader hands to the room. The room hook and the view lookup are static, so TearDown must
 * clear them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentInstall.h"
#include "game/fitment/FitmentLoader.h"
#include "game/fitment/KnalpotJalur.h"
#include "game/fitment/KnalpotLintas.h"
#include "game/fitment/PasPartData.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

// A view whose owner the test decides: another player's copy of the bike in a room, or ours.
struct UjiView : BikeNetView {
    // Both isMine and controllerActor read this, so a test can flip ownership between two loader
    // calls and the actor number follows.
    bool milik = true;
    int viewId() const override { return 7; }
    bool isMine() const override { return milik; }
    int controllerActor() const override { return milik ? 1 : 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class FitmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-fitment-test-");
        openShippedContent();
        KnalpotLintas::Reset();
        KnalpotJalur::Reset();
        PasPartData::Daftarkan(nullptr);
        installPenempatan();
        // The hook captures the fixture, so it must be unset in TearDown before the fixture is
        // destroyed.
        FitmentLoader::keRoom = [this](GameObject&, const std::string& teks) { terkirim.push_back(teks); };
        // Leftover placement files go, so a bike has one only if the test wrote it.
        for (const auto& f : Files::listFiles(AppFolders::shared().folderPath(AppFolder::Data), "fitment_*.json"))
            Files::remove(f);
    }
    void TearDown() override {
        FitmentLoader::keRoom = nullptr;
        BikeNetView::setLookup(nullptr);
        KnalpotLintas::Reset();
        closeShippedContent();
    }
    // Each frame is 0.02 s, so 50 frames make one second of game time.
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }

    /// A live scene, the catalogue and one shipped bike after its start (its loader not yet run).
    MotorModManager* spawn(const std::string& id = "BEAT") {
        playEmptyScene();
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        GameObject* bike = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        if (!bike) return nullptr;
        frames();
        return bike->getComponent<MotorModManager>();
    }

    // The path is dereferenced unchecked: pass only ids that Jalur accepts, never an empty one or
    // one with a path in it.
    static std::filesystem::path berkas(const std::string& id) { return *FitmentData::Jalur(id); }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    static void tulis(const std::string& id, const std::string& teks) { ASSERT_TRUE(Files::writeAll(berkas(id), teks)); }
    // The marker keeps a missing file apart from an empty one.
    static std::string baca(const std::string& id) { return Files::readAll(berkas(id)).value_or("<none>"); }

    /// One entry in the file's form.
    static std::string entri(const std::string& id, Vector3 pos, Vector3 rot, Vector3 skala,
                             const std::string& sumber = "") {
        auto v = [](const Vector3& a) {
            // std::to_string gives six decimals, so 0.05 becomes 0.050000 and anything below half
            // a millionth becomes zero.
            return "{\"x\":" + std::to_string(a.x) + ",\"y\":" + std::to_string(a.y) + ",\"z\":" + std::to_string(a.z) +
                   "}";
        };
        // Neither id nor sumber is escaped, so quotes and backslashes must not be passed in.
        return "{\"id\":\"" + id + "\",\"pos\":" + v(pos) + ",\"rot\":" + v(rot) + ",\"scale\":" + v(skala) +
               ",\"sumber\":\"" + sumber + "\"}";
    }

    // One string per hand-over, in order, so the size counts the sends.
    std::vector<std::string> terkirim;
};

/// A bare bike: a part manager with slots holding hand-made part objects, and a loader.
struct MotorKecil {
    GameObject* root;
    MotorModManager* mm;
    FitmentLoader* loader;

    explicit MotorKecil(const std::string& id) {
        root = GameObject::create("Kecil");
        mm = root->addComponent<MotorModManager>();
        mm->motorIDString = id;
        loader = root->addComponent<FitmentLoader>();
        // The loader gets the id directly, so ApplyFitment can be called without running frames.
        loader->motorID = id;
    }
    /// A slot of the type whose installed object is a new object under the root.
    GameObject* slot(MotorPartType tipe, const std::string& partId) {
        GameObject* mount = GameObject::create("Mount_" + std::string(NamaTipe(tipe)), &root->transform());
        GameObject* obj = GameObject::create(partId, &mount->transform());
        ModSlot s;
        s.partType = tipe;
        s.mountPoint = &mount->transform();
        s.currentObject = obj;
        s.currentPartID = partId;
        mm->modSlots.push_back(s);
        return obj;
    }
    static FitmentPart* piece(GameObject& parent, const std::string& name, Vector3 pos = {}) {
        GameObject* g = GameObject::create(name, &parent.transform());
        // Placed before the component is added, so this position is the piece's default, the one
        // ResetToDefault returns to.
        g->transform().setLocalPosition(pos);
        return g->addComponent<FitmentPart>();
    }
};

}  // namespace zup::game::test
