#pragma once
// A riding scene with an idle race manager (free ride, no gameplay manager, so it spawns
// nothing) whose racer list the case fills, and the director installed on it. Racers are
// floating bodies without gravity, so a case sets their speed and nothing else moves them.
#include <gtest/gtest.h>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapIntroKamera.h"
#include "game/race/BalapLintasan.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceLightSignal.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Core.h"
#include "platform/core/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

class BalapTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-race-test-");
        FrameLoop::setRealClockFollowsFrames(true);
        RaceManager::kait() = {};
        installBalapDirektur();
        simpanSaklar();
        // The intro has its own cases; the others start at the start screen at once.
        BalapDirektur::pakaiIntro = false;
        RaceSessionData::CurrentMode = GameMode::Freeride;
        RaceSessionData::Kesulitan = 1;
        playEmptyScene("SCENEGAMEPLAY");
        PreferenceStore::shared().deleteAll();
        logId = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(logId);
        Time::setTimeScale(1);
        AudioEngine::shared().listener().setPaused(false);
        FrameLoop::reset();
        RaceManager::kait() = {};
        BalapKait::kait() = {};
        BalapDirektur::OnTahapBerubah().bersihkan();
        BalapDirektur::buatIntro = {};
        BalapReplay::UjiSedangMain(false);
        RaceLightSignal::OnStep().clear();
        RaceLightSignal::OnReset().clear();
        pulihkanSaklar();
    }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    static void detik(float s) { frames(int(s / 0.02f + 0.5f)); }

    /// A floating racer body at the pose, entered in the manager's list.
    GameObject* racer(const std::string& nama, const Vector3& pos, bool ai) {
        GameObject* go = GameObject::create(nama == "Player" ? "Motor" : nama);
        go->transform().setPosition(pos);
        auto* rb = go->addComponent<RideBody>();
        rb->settings.useGravity = false;
        rb->addCollider(ColliderShape::sphere(0.3f));
        rb->setUseGravity(false);
        RaceManager::RacerInfo r;
        r.transform = &go->transform();
        r.rb = rb;
        r.name = nama;
        r.isAI = ai;
        rm->racers.push_back(std::make_shared<RaceManager::RacerInfo>(r));
        return go;
    }
    /// The manager (left 0.3 s to set itself up), `lawan` opponents on a straight along +z and
    /// the director; runs until the start screen unless told otherwise.
    void siapkan(int lawan = 1, bool sampaiLayarStart = true) {
        rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
        frames(15);
        rm->racers.clear();
        racer("Player", {0, 0, 0}, false);
        for (int i = 0; i < lawan; ++i) racer("Lawan " + std::to_string(i + 1), {2.0f * float(i + 1), 0, 0}, true);
        GameObject* pt = GameObject::create("PosisiTeks");
        rm->positionText = pt->addComponent<Text>();
        d = BalapDirektur::Pasang(*rm);
        ASSERT_TRUE(d);
        if (sampaiLayarStart) sampai(TahapBalap::LayarStart);
    }
    /// Runs frames until the phase (at most 10 s).
    void sampai(TahapBalap t) {
        for (int i = 0; i < 500 && d && d->Tahap() != t; ++i) frames(1);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->Tahap(), t) << log;
    }
    /// From the start screen through a tap to the race.
    void keBalap() {
        detik(0.35f);
        d->Ketuk();
        sampai(TahapBalap::Balap);
    }
    /// A straight track of 400 m along +z from z = -10.
    void lintasanLurus() {
        d->Lintasan = BalapLintasan::DariTitik({{0, 0, -10}, {0, 0, 100}, {0, 0, 200}, {0, 0, 390}});
        d->JarakFinish = 400;
    }
    GameObject* objekUI(const std::string& nama) const { return d->UIBalap() ? d->UIBalap()->objek(nama) : nullptr; }
    PreferenceStore& prefs() { return PreferenceStore::shared(); }

    RaceManager* rm = nullptr;
    BalapDirektur* d = nullptr;
    std::string log;
    int logId = 0;

private:
    struct Saklar {
        bool intro, layar, sempurna, aba, lewati;
    } saklar_{};
    void simpanSaklar() {
        saklar_ = {BalapDirektur::pakaiIntro, BalapDirektur::pakaiLayarStart, BalapDirektur::pakaiStartSempurna,
                   BalapDirektur::pakaiAbaAba, BalapDirektur::LewatiIntroBerikut};
    }
    void pulihkanSaklar() {
        BalapDirektur::pakaiIntro = saklar_.intro;
        BalapDirektur::pakaiLayarStart = saklar_.layar;
        BalapDirektur::pakaiStartSempurna = saklar_.sempurna;
        BalapDirektur::pakaiAbaAba = saklar_.aba;
        BalapDirektur::LewatiIntroBerikut = saklar_.lewati;
    }
};

}  // namespace zup::game::test
