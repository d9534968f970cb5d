/*
 * Puts up a complete small race in an empty scene and lets tests drive it frame by frame at a
 * fixed 0.02 s step. SetUp clears the static state the game classes share, scene() wires a
 * RaceManager by hand and wakes it, and siap() also runs the frames its set-up needs. A test that
 * wants a director calls pasangDirektur() before those frames, because the manager asks its hooks
 * during set-up which flow to run. The hooks and the log sink write back into the fixture, so
 * TearDown removes both before the fixture goes away.
 */
#pragma once
// A riding scene for the race manager: flat ground, a square circuit, five
// grid points, the player's test bike through the gameplay manager, two AI
// templates ridden by the waypoint rider, and a recorded stand-in director.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/EkonomiInstall.h"
#include "game/fitment/FinishedTag.h"
#include "game/race/FinishLineTrigger.h"
#include "game/race/RaceManager.h"
#include "game/ride/BikeAI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

/// What the stand-in director was told.
struct DirekturCatat {
    // Counters rather than flags, so a test can tell a hook called once from one called twice.
    int pasang = 0, pemainSelesai = 0, lewatiIntro = 0;
    std::vector<std::string> lawanDuluan;
    std::vector<std::pair<int, int>> hasil;  // place, amount
    std::vector<int> digandakan;
    std::vector<std::string> dicatat;
};

class RaceTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        startGameTest("zup-race-test-");
        resetShell();
        RidePhysics::reset();
        RideHooks::reset();
        GameplayManager::resetKait();
        RaceManager::kait() = {};
        FinishLineTrigger::Semua().clear();
        PreferenceStore::shared().deleteAll();
        ZupWallet::ResetStatic();
        EconomyManager::Instance = nullptr;
        RaceSessionData::CurrentMode = GameMode::Race1v1;
        Time::setFixedDeltaTime(kDt);
        // The sink captures this, so its id is kept for TearDown; a sink left behind would write
        // into a dead fixture.
        sinkId = Log::addSink([this](const LogLine& l) { lines.push_back(l.text); });
        // SetUp runs for each test, and one test calls it again between its cases, so a template
        // is registered just when it is missing.
        if (!Resources::hasTemplate("MotorPrefabs/UjiMotor"))
            Resources::registerTemplate("MotorPrefabs/UjiMotor", [](GameObject& root) { RideTestContent::buildBikeInto(root); });
        if (!Resources::hasTemplate("Uji/Lawan"))
            Resources::registerTemplate("Uji/Lawan", [](GameObject& root) {
                RideTestContent::buildBikeInto(root);
                root.addComponent<BikeAI>()->showDebug = false;
            });
        playEmptyScene();
        RideTestContent::buildGround();
    }
    void TearDown() override {
        Log::removeSink(sinkId);
        FrameLoop::reset();
        RidePhysics::reset();
        RideHooks::reset();
        GameplayManager::resetKait();
        RaceManager::kait() = {};
        FinishLineTrigger::Semua().clear();
        RaceSessionData::CurrentMode = GameMode::Freeride;
        // Some tests stop time or tie the real clock to frames; both settings are global and would
        // carry into the next test.
        Time::setTimeScale(1);
        FrameLoop::setRealClockFollowsFrames(false);
    }

    static void frames(int n) { FrameLoop::runFrames(n, kDt); }
    // The added half rounds to the nearest frame: 0.3 / 0.02 may come out just under 15 in floats,
    // and plain truncation would then run 14 frames.
    static void seconds(float s) { frames(int(s / kDt + 0.5f)); }

    /// The scene's pieces; the manager wakes with `jumlahTitik` grid points (placed 3 m apart sideways).
    RaceManager* scene(int jumlahTitik = 5, bool denganLawan = true) {
        auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
        gm->motorPrefabNames = {"UjiMotor"};
        gm->spawnSaatMulai = false;
        GameObject* start = GameObject::create("TitikMulai");
        start->transform().setPosition({0, 0.5f, 0});
        gm->defaultStartPoint = &start->transform();
        GameObject* go = GameObject::create("RaceManager");
        // The object stays inactive while its fields are filled, so the manager does not wake
        // until setActive(true) below, with the grid, circuit and texts in place.
        go->setActive(false);
        rm = go->addComponent<RaceManager>();
        for (int i = 0; i < jumlahTitik; ++i) {
            GameObject* t = GameObject::create("SpawnBalap_" + std::to_string(i));
            t->transform().setPosition({3.0f * float(i), 0.5f, 0});
            rm->spawnPoints.push_back(&t->transform());
        }
        auto* c = GameObject::create("Circuit")->addComponent<WaypointCircuit>();
        // A closed square with 60 m sides: the last node repeats the first, and the first side
        // runs straight up +z from the player's grid point.
        c->nodes = {{0, 0, 0}, {0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}};
        rm->mainCircuit = c;
        // Two entries are enough for both race sizes; Race1v4 still lines up four riders from
        // them.
        if (denganLawan)
            for (int i = 0; i < 2; ++i) rm->enemyPrefabs.push_back(Resources::loadTemplate("Uji/Lawan"));
        GameObject* kanvas = GameObject::create("Kanvas");
        rm->countdownText = GameObject::create("Hitung", &kanvas->transform())->addComponent<Text>();
        rm->positionText = GameObject::create("Posisi", &kanvas->transform())->addComponent<Text>();
        GameObject* panel = GameObject::create("PanelFinishLama", &kanvas->transform());
        rm->finishPanel = panel;
        rm->finishRankText = GameObject::create("Judul", &panel->transform())->addComponent<Text>();
        rm->rewardText = GameObject::create("Hadiah", &panel->transform())->addComponent<Text>();
        rm->doubleRewardButton = GameObject::create("TombolGanda", &panel->transform());
        gas = GameObject::create("Gas");
        rm->gasBrakeButtons = {gas};
        go->setActive(true);
        // No frame has run yet, so a test can still change fields, such as clearing countdownText,
        // before the manager starts.
        return rm;
    }

    /// A director that records what it is told; `aiBaru` is its own AI switch.
    void pasangDirektur(bool aiBaru = true) {
        RaceManager::Kait& k = RaceManager::kait();
        k.fiturAktif = [] { return true; };
        k.pakaiAIBaru = [aiBaru] { return aiBaru; };
        k.pasang = [this](RaceManager&) {
            ++catat.pasang;
            // The director exists from this call on, so adaDirektur answers false until the
            // manager has really installed one.
            adaDirektur = true;
        };
        k.adaDirektur = [this] { return adaDirektur; };
        k.lewatiIntroBerikut = [this] { ++catat.lewatiIntro; };
        k.catatFinish = [this](RaceManager::RacerInfo& r) { catat.dicatat.push_back(r.name); };
        // Passes the base prize through unchanged; a test that checks the director's own amount
        // replaces this hook afterwards.
        k.hadiah = [](int base, int) { return base; };
        k.pemainSelesai = [this] { ++catat.pemainSelesai; };
        k.lawanFinishDuluan = [this](const std::string& n) { catat.lawanDuluan.push_back(n); };
        k.tampilHasil = [this](int place, int amount) { catat.hasil.push_back({place, amount}); };
        k.hadiahDigandakan = [this](int total) { catat.digandakan.push_back(total); };
    }

    /// The scene up to the end of the manager's set-up (0.2 s after start).
    RaceManager* siap(int jumlahTitik = 5) {
        scene(jumlahTitik);
        seconds(0.3f);
        return rm;
    }

    // Looks racers up by name because ranking reorders the list. The list holds pointers, so a
    // returned reference stays good across a reorder. An unknown name fails the test and falls
    // back to the first racer, which needs a list that is not empty.
    RaceManager::RacerInfo& entri(const std::string& nama) {
        for (auto& e : rm->racers)
            if (e->name == nama) return *e;
        ADD_FAILURE() << "no racer " << nama;
        return *rm->racers.front();
    }
    GameObject& objek(const std::string& nama) { return entri(nama).transform->gameObject(); }
    /// Coins in the wallet.
    static int64_t koin() { return ZupWallet::GetKoin(); }

    bool logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
    int sinkId = 0;
    RaceManager* rm = nullptr;
    GameObject* gas = nullptr;
    DirekturCatat catat;
    bool adaDirektur = false;
};

}  // namespace zup::game::test
