/*
 * Sets up and clears the process-wide state around each account test. SetUp first binds the data
 * root, then writes the bike list under it, points resource loading there and resets the statics
 * that earlier tests may have filled. A test works on that state through prefs() and data_, builds
 * its catalogue with part(), db() and katalog(), and takes the object under test from manager().
 * TearDown drops the test clock, the hooks and the frame loop's routines, so no test may count on
 * what another left.
 */
#pragma once
// A phone with two bikes ("BEAT", "VARIO"), an empty preference store and
// data folder, a catalogue of the test's own and no neighbours' hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/account/AkunKait.h"
#include "game/account/CloudSaveManager.h"
#include "game/account/CloudSaveModif.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-account-test-");
        Resources::reset();
        content_ = bindDataRoot("") / "content";
        std::filesystem::create_directories(content_);
        // The entry with an empty motorID is there on purpose: code that walks the bike list meets
        // a blank id between BEAT and VARIO.
        Files::writeAll(content_ / "MotorIDDatabase.json",
                        R"({"entries":[{"motorID":"BEAT","prefabName":"Beat"},{"motorID":""},)"
                        R"({"motorID":"VARIO","prefabName":"Vario"}]})");
        Resources::setContentRoot(content_.string());
        // Reset after the content root is set, so that the next read takes the file written above.
        MotorIDDatabase::Reset();
        GameDatabaseManager::ResetPendaftar();
        AkunKait::Reset();
        CloudSaveModif::Aktif = true;
        CloudSaveModif::LupakanMemo();
        CloudSaveManager::pauseAutoSyncUntilRealtime = 0;
        prefs().deleteAll();
        data_ = AppFolders::shared().folderPath(AppFolder::Data);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        FrameLoop::setRealClockFollowsFrames(true);
        playEmptyScene("UjiAkun");
    }
    void TearDown() override {
        Clock::setCurrent(nullptr);
        AkunKait::Reset();
        // Nothing of the scene, and no routine it started, may outlive the test.
        FrameLoop::reset();
    }

    static PreferenceStore& prefs() { return PreferenceStore::shared(); }

    static std::shared_ptr<ModPartData> part(std::string id, CaraBayar cara = CaraBayar::Koin, int64_t price = 100,
                                             std::vector<std::string> lama = {}) {
        auto p = std::make_shared<ModPartData>();
        p->id = std::move(id);
        p->caraBayar = cara;
        p->price = price;
        p->idLama = std::move(lama);
        return p;
    }
    static std::shared_ptr<PartDatabase> db(MotorPartType tipe, std::vector<std::shared_ptr<ModPartData>> items) {
        auto d = std::make_shared<PartDatabase>();
        d->category = tipe;
        // A null part stays in the list, so that tests can show the walks pass over it. The others
        // take the database's type, which is why part() asks for none.
        for (auto& i : items)
            if (i) i->partType = tipe;
        d->items = std::move(items);
        return d;
    }
    /// A catalogue in the scene holding these databases only.
    GameDatabaseManager& katalog(std::vector<std::shared_ptr<PartDatabase>> dbs) {
        GameObject* go = GameObject::create("Katalog");
        auto* g = go->addComponent<GameDatabaseManager>();
        g->allDatabases.clear();
        for (auto& d : dbs) g->Daftarkan(d);
        return *g;
    }
    /// The value of a pair in a list; "<none>" when absent.
    static std::string nilai(const std::vector<EquippedPair>& daftar, const std::string& key) {
        for (const auto& p : daftar)
            if (p.key == key) return p.value;
        return "<none>";
    }
    static bool ada(const std::vector<std::string>& daftar, const std::string& nama) {
        return std::find(daftar.begin(), daftar.end(), nama) != daftar.end();
    }
    CloudSaveManager& manager() {
        GameObject* go = GameObject::create("CloudSaveManager");
        // Made inactive before the component is added, so the manager starts no routine by itself.
        // A test that wants one activates the object.
        go->setActive(false);
        return *go->addComponent<CloudSaveManager>();
    }

    std::filesystem::path content_, data_;
};

}  // namespace zup::game::test
