/*
 * Prepares a playable world for tests on the shipped catalogue and puts it back afterwards. SetUp
 * opens the content, fixes the clock, replaces the gallon manager's hooks and starts recording the
 * log before it loads an empty scene and registers the bikes. A test then places its bike, depot
 * and destinations through the helpers, lets time pass in frames, and reads the results from the
 * recorded payments, the log and the bike's slot. The hooks, the clock and the view lookup are
 * shared by the whole process, so TearDown has to reset them.
 */
#pragma once
// The gallon job over the shipped catalogue: a fixed clock, a spawned BEAT
// as the local bike, zones made in code and the payments recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/ride/BikeNetView.h"
#include "game/world/GalonDepot.h"
#include "game/world/GalonTujuan.h"
#include "game/world/KerjaanGalonManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/DateTime.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

/// Another player's bike: a view with an id, owned by that player.
class ViewLain : public BikeNetView {
public:
    explicit ViewLain(int pemilik, int id = 3001) : pemilik_(pemilik), id_(id) {}
    int viewId() const override { return id_; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return pemilik_; }
    int ownerActor() const override { return pemilik_; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
    // Changes owner and controller together, while isMine stays false whatever number is given.
    void setPemilik(int pemilik) { pemilik_ = pemilik; }

private:
    int pemilik_, id_;
};

class GalonTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-galon-test-");
        openShippedContent();
        FrameLoop::setRealClockFollowsFrames(true);
        // With the offset of seven hours, 10:00 UTC is 17:00 local time, so both fall on the same
        // calendar day.
        jam = std::make_shared<TestClock>(*DateTime::fromParts(2026, 3, 9, 10, 0, 0, 0, DateKind::Utc), TimeSpan::fromHours(7));
        Clock::setCurrent(jam);
        auto& k = KerjaanGalonManager::kait();
        // Clearing the hooks first drops whatever was set before, so just the two set below are in
        // place.
        k = {};
        k.tambahKoin = [this](int64_t koin) {
            bayar.push_back(koin);
            return true;
        };
        k.rebaseAktif = [] { return true; };
        // The sink is added before the scene and the catalogue load, so their messages are
        // recorded too.
        logId_ = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
        playEmptyScene("Uji");
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
    }
    void TearDown() override {
        KerjaanGalonManager::kait() = {};
        BikeNetView::setLookup(nullptr);
        Log::removeSink(logId_);
        closeShippedContent();
        Clock::setCurrent(nullptr);
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    static void frames(int n = 1, float dt = 0.05f) { FrameLoop::runFrames(n, dt); }
    // Adding a half before the cut to int rounds to the nearest frame: 1.5 s gives 30 frames even
    // if the division lands just under 30.
    static void lewat(float detik) { frames(int(detik / 0.05f + 0.5f)); }

    /// The local player's bike (a BEAT tagged as his) after its start.
    MotorModManager* motor(const Vector3& pos = {}) {
        GameObject* go = BikeTemplates::Spawn("BEAT", pos, Quaternion::identity());
        if (!go) return nullptr;
        // The tag is set before the first frame, so code that runs in that frame already sees the
        // local player's bike.
        go->setTag("PlayerMotor");
        frames(1);
        return go->getComponent<MotorModManager>();
    }
    GalonDepot* depot(const Vector3& pos = {0, 0, 50}) {
        GameObject* go = GameObject::create("Depot");
        go->transform().setPosition(pos);
        return go->addComponent<GalonDepot>();
    }
    GalonTujuan* tujuan(const std::string& nama, const Vector3& pos = {0, 0, 100}) {
        GameObject* go = GameObject::create(nama);
        go->transform().setPosition(pos);
        return go->addComponent<GalonTujuan>();
    }
    static KerjaanGalonManager* m() { return KerjaanGalonManager::Instance.get(); }
    // Gives the carried gallon, or null when there is no bike, no such slot, nothing in the slot,
    // or a different part in it.
    static GameObject* galon(const MotorModManager* mm) {
        const ModSlot* s = mm ? mm->SlotDari(MotorPartType::BoncengAngin) : nullptr;
        GameObject* o = s ? s->currentObject.get() : nullptr;
        return o && o->name() == "GALON" ? o : nullptr;
    }
    static std::string hariIni() { return KerjaanGalonManager::Today(); }

    std::shared_ptr<TestClock> jam;
    std::vector<int64_t> bayar;
    std::string log;

private:
    int logId_ = -1;
};

}  // namespace zup::game::test
