/*
 * Takes a race from spawning the bikes to paying the player and leaving the scene. start() runs
 * mulai(), which goes through SetupGameMode() to either the free-ride spawn or SpawnRacers() and
 * the wait for GO. From GO on, isRaceActive lets each physics step test for finish crossings and,
 * in the older flow, lets lateUpdate() rank the racers. Finishes arrive in OnRacerFinish(), where
 * finishedCount hands out places and sudahBayar keeps the prize to one payment per run. PakaiV2()
 * and AdaDirektur() are asked again at each decision, and every hook is tested before it is
 * called.
 */
#include "game/race/RaceManager.h"

#include <algorithm>
#include <cmath>

#include "game/account/CloudSaveManager.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/catalogue/ColliderPartAman.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/Iklan.h"
#include "game/economy/ZupWallet.h"
#include "game/race/FinishLineTrigger.h"
#include "game/ride/BikeAI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr const char* kSlotIklan = "rw_double_reward";

const char* namaMode(GameMode m) {
    switch (m) {
        case GameMode::Freeride: return "Freeride";
        case GameMode::Race1v1: return "Race1v1";
        case GameMode::Race1v4: return "Race1v4";
    }
    // Reached only by a value outside the three cases, so the setup log still gets a name.
    return "Race";
}

// An unset hook counts as riding offline. The answer is read afresh on each call, which lets
// DestroyAndLeave() wait for it to turn false.
bool diRoom() {
    const auto& f = GameplayManager::kait().diRoom;
    return f && f();
}

// Prefers the body the bike's own controller refers to and falls back to the first one found in
// the hierarchy. The result can be null, so users of RacerInfo::rb check it.
RideBody* badanDari(GameObject& go) {
    if (auto* c = go.getComponentInChildren<RodalajuBikeController>(true))
        if (RideBody* b = c->bikeReferences.BikeRb.get()) return b;
    return go.getComponentInChildren<RideBody>(true);
}

// An empty reference is skipped, so a scene without one of the texts still runs its race.
void tulis(const Ref<Text>& t, const std::string& isi) {
    if (Text* x = t.get()) x->setText(isi);
}

std::string teksHadiah(int amount) {
    return ZupBahasa::F("HADIAH: Rp {0}", TextFormat::format("{0:N0}", amount));
}

// Leaves height out: a point 3 across, 4 along and 20 above is still 5 away, so a waypoint set
// above or below the road can be reached.
float jarakDatar(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// Built on first use, so hooks can be set before any manager exists. The one set is shared by
// every manager and outlives scene loads.
RaceManager::Kait& RaceManager::kait() {
    static Kait k;
    return k;
}

// Asks whether a director exists now, while PakaiV2() asks whether one may be used; ShowFinishUI()
// needs both to be true.
bool RaceManager::AdaDirektur() { return kait().adaDirektur && kait().adaDirektur(); }

bool RaceManager::PakaiV2() const { return pakaiBalapV2 && kait().fiturAktif && kait().fiturAktif() && !diRoom(); }

// Includes PakaiV2(), so in an online room this is false and SpawnRacers() fills the grid with the
// older riders.
bool RaceManager::AIBaruAktif() const { return PakaiV2() && kait().pakaiAIBaru && kait().pakaiAIBaru(); }

void RaceManager::awake() { Instance = this; }

void RaceManager::start() { startRoutine(mulai()); }

void RaceManager::onDestroy() {
    // A newer manager may already have put itself here in awake(); the old one going away must not
    // clear that.
    if (Instance.get() == this) Instance = nullptr;
}

Routine RaceManager::mulai() {
    // Cleared before the wait below, so no finish panel, old count text or throttle shows while a
    // race is still being set up.
    hasDoubled = false;
    if (GameObject* p = finishPanel.get()) p->setActive(false);
    tulis(countdownText, "");
    SetObjectsActive(&gasBrakeButtons, false);
    // Free ride spawns at once, as the gameplay manager did before: its camera and HUD settle on
    // the bike from the first frame. A race waits for its grid and director pieces.
    if (RaceSessionData::CurrentMode != GameMode::Freeride) co_await waitSeconds(0.2f);
    SetupGameMode();
}

void RaceManager::SetupGameMode() {
    const GameMode mode = RaceSessionData::CurrentMode;
    Log::info(std::string("🏁 SETUP MODE: ") + namaMode(mode));
    if (mode != GameMode::Freeride) {
        if (kait().balapMulai) kait().balapMulai();
        SetObjectsActive(&panelsToHideInFreeride, true);
        SetObjectsActive(&panelsToHideInRace, false);
        SetObjectsActive(&gasBrakeButtons, false);
        SpawnRacers(mode);
        // Comes after SpawnRacers(), so the player's entry is already in racers when the director
        // is attached.
        if (PakaiV2() && kait().pasang) kait().pasang(*this);
        // The director's AI does not use enemyPrefabs, so the templates can go and the older
        // countdown is not started; GO then comes through MulaiBalapV2().
        if (AIBaruAktif() && buangAIDiFreeride)
            startRoutine(BuangTemplateAI());
        else
            startRoutine(StartCountdownRoutine());
        return;
    }
    SetObjectsActive(&panelsToHideInRace, true);
    SetObjectsActive(&panelsToHideInFreeride, false);
    SetObjectsActive(&gasBrakeButtons, true);
    spawnFreeride();
    if (buangAIDiFreeride && !diRoom()) startRoutine(BuangTemplateAI());
}

// Tries the start points in order: the speed test's, only in the Bandung scene, then the gameplay
// manager's default, then spawnPoints[0]. With none of them, or no gameplay manager, no bike is
// spawned.
void RaceManager::spawnFreeride() {
    GameplayManager* gm = GameplayManager::Instance.get();
    if (!gm) return;
    Transform* titik = nullptr;
    const Kait& k = kait();
    if (k.tesSpeedAktif && k.tesSpeedAktif() && k.tesSpeedStart && SceneManager::activeScene().name() == "SceneGameplayBandung")
        titik = k.tesSpeedStart();
    if (!titik) titik = gm->defaultStartPoint.get();
    if (!titik) {
        Log::error("🗿 DEFAULT START POINT KOSONG! Set di GameplayManager inspector!");
        if (spawnPoints.empty() || !spawnPoints[0]) return;
        titik = spawnPoints[0].get();
    }
    gm->SpawnPlayerMotor(titik);
}

// Adds the player first, then the rivals. Each entry's transform is the bike's root object, which
// OnRacerFinish() compares with the racer reported to it.
void RaceManager::SpawnRacers(GameMode mode) {
    if (GameplayManager* gm = GameplayManager::Instance.get()) {
        Transform* start = spawnPoints.empty() ? nullptr : spawnPoints[0].get();
        if (GameObject* motor = gm->SpawnPlayerMotor(start)) {
            // DestroyAndLeave() finds the bike again by this tag.
            motor->setTag("PlayerMotor");
            auto e = std::make_shared<RacerInfo>();
            e->transform = &motor->transform();
            e->rb = badanDari(*motor);
            // This name is a key, not just a label: CalculatePositions() and
            // KameraDiBelakangPemain() pick out the player by it.
            e->name = "Player";
            racers.push_back(std::move(e));
        }
    }
    if (AIBaruAktif()) return;
    const int jumlah = mode == GameMode::Race1v1 ? 1 : 4;
    for (int n = 1; n <= jumlah; ++n) {
        // n is also the grid index, since entry 0 is the player's. With three points in a 1v4
        // race, rivals 1 and 2 are placed while 3 and 4 are skipped.
        Transform* titik = size_t(n) < spawnPoints.size() ? spawnPoints[size_t(n)].get() : nullptr;
        if (!titik) continue;
        GameObject* templat = nullptr;
        // When the pick hook is set its answer is final: a null leaves that grid place empty and
        // does not fall back to the list.
        if (kait().pilihLawan) {
            templat = kait().pilihLawan(enemyPrefabs, n);
        } else if (!enemyPrefabs.empty()) {
            // Goes round the list: two templates give rivals 1 to 4 the entries 0, 1, 0, 1.
            templat = enemyPrefabs[size_t(n - 1) % enemyPrefabs.size()].get();
        }
        if (!templat) continue;
        GameObject* lawan = instantiate(*templat, titik->position(), titik->rotation());
        if (!lawan) continue;
        lawan->setActive(true);
        if (kait().rapikanLawan) kait().rapikanLawan(*lawan);
        BikeAI* ai = lawan->getComponentInChildren<BikeAI>(true);
        if (ai) {
            ai->InitializeRace(mainCircuit.get());
            // The grid stands across the road: each rider keeps its own lane off the start.
            ai->KeepLane();
            ai->setEnabled(false);  // until GO
        }
        auto e = std::make_shared<RacerInfo>();
        e->transform = &lawan->transform();
        e->aiScript = ai;
        e->rb = badanDari(*lawan);
        e->name = "Enemy " + std::to_string(n);
        racers.push_back(std::move(e));
    }
}

Routine RaceManager::BuangTemplateAI() {
    co_await nextFrame();
    std::vector<Ref<GameObject>> daftar;
    // Taken into a local list because the loop can pause between frames; changes to enemyPrefabs
    // in the meantime cannot upset it.
    daftar.swap(enemyPrefabs);
    bool ada = false;
    for (const Ref<GameObject>& r : daftar) {
        GameObject* go = r.get();
        if (!go) continue;
        ada = true;
        // An asset template is not ours to destroy; a copy placed in the scene is.
        if (go->isTemplate()) continue;
        destroy(go);
        if (BuangAIBertahap) co_await nextFrame();
    }
    // The pause gives the destroy() calls a frame to take effect before unused assets are looked
    // for; otherwise the copies could still be holding them.
    if (ada) {
        co_await nextFrame();
        Resources::unloadUnusedAssets();
        co_await nextFrame();
        Log::info("[RaceManager] ⚡ Free Ride: template AI dibuang + aset dilepas");
    }
    // Set even when there was nothing to drop, so a caller waiting for it does not wait for ever.
    templateDibuang_ = true;
}

Routine RaceManager::StartCountdownRoutine() {
    // From here until GO, fixedUpdate() freezes the grid again on each step; the direct call below
    // covers the time before the first of those steps.
    tahanGrid_ = true;
    TahanGrid();
    KameraDiBelakangPemain();
    if (kait().sebelumMulai) co_await kait().sebelumMulai();
    // Without a countdown text the three seconds and their beats are skipped, and the race starts
    // at once.
    if (countdownText) {
        auto hitung = [](int n) {
            if (kait().hitung) kait().hitung(n);
        };
        countdownText->gameObject().setActive(true);
        tulis(countdownText, "3");
        hitung(3);
        co_await waitSeconds(1);
        tulis(countdownText, "2");
        hitung(2);
        co_await waitSeconds(1);
        tulis(countdownText, "1");
        hitung(1);
        co_await waitSeconds(1);
        // Beat 0 stands for GO, after 3, 2 and 1.
        hitung(0);
        tulis(countdownText, ZupBahasa::T("GO!"));
    }
    // Must be off before the next physics step, or fixedUpdate() would freeze the bodies released
    // below.
    tahanGrid_ = false;
    for (const auto& e : racers) {
        if (RideBody* b = e->rb.get()) {
            // Runs while the body is still kinematic, ahead of the switch to dynamic on the next
            // line.
            ColliderPartAman::SebelumDinamis(b);
            b->setKinematic(false);
        }
        if (BikeAI* ai = e->aiScript.get()) ai->setEnabled(true);
    }
    SetObjectsActive(&gasBrakeButtons, true);
    isRaceActive = true;
    // The race is already running; this second only keeps "GO!" on screen.
    co_await waitSeconds(1);
    tulis(countdownText, "");
}

void RaceManager::MulaiBalapV2() {
    for (const auto& e : racers) {
        Transform* t = e->transform.get();
        if (!t) continue;
        auto* c = t->gameObject().getComponentInChildren<RodalajuBikeController>(true);
        // Takes the controller's current body if it has one, and the body noted at spawn
        // otherwise.
        RideBody* b = c && c->bikeReferences.BikeRb ? c->bikeReferences.BikeRb.get() : e->rb.get();
        ColliderPartAman::SebelumDinamis(b);
        // A bike with a controller is released through it; the bare kinematic switch is only for
        // one without.
        if (c)
            c->SetPhysicsFrozen(false);
        else if (b)
            b->setKinematic(false);
        if (BikeAI* ai = e->aiScript.get()) ai->setEnabled(true);
    }
    SetObjectsActive(&gasBrakeButtons, true);
    isRaceActive = true;
}

void RaceManager::TampilGasRemV2(bool tampil) { SetObjectsActive(&gasBrakeButtons, tampil); }

// Clears the results of a run but keeps the entries themselves, so references held to them stay
// valid. It does not move the bikes.
void RaceManager::ResetUlangV2() {
    finishedCount = 0;
    sudahBayar = hasDoubled = isRaceActive = false;
    lastEarnedReward = 0;
    for (const auto& e : racers) {
        // Dropping progressInit makes the next ranking look up the nearest waypoint again, and
        // dropping punyaPosLama keeps the move back to the grid from being tested as a finish
        // crossing.
        e->isFinished = e->progressInit = e->punyaPosLama = false;
        e->currentRank = 0;
    }
    if (GameObject* p = finishPanel.get()) p->setActive(false);
    if (GameObject* b = doubleRewardButton.get()) b->setActive(true);
    SetObjectsActive(&gasBrakeButtons, false);
}

void RaceManager::TenggangHabisV2() {
    if (sudahBayar) return;
    // Set before paying, so a later crossing by the player still gets a place but no second prize.
    sudahBayar = true;
    const bool direktur = AdaDirektur();
    const int amount = direktur && kait().hadiah ? kait().hadiah(prizeParticipation, 99) : prizeParticipation;
    lastEarnedReward = amount;
    TambahDuitKeDompet(amount);
    ShowFinishUI(99, amount);
    if (direktur && kait().pemainSelesai) kait().pemainSelesai();
}

RaceManager::RacerInfo* RaceManager::CariRacer(const Transform* t) {
    if (!t) return nullptr;
    for (const auto& e : racers)
        if (const Transform* et = e->transform.get(); et && t->isChildOf(*et)) return e.get();
    return nullptr;
}

void RaceManager::OnRacerFinish(GameObject& racer, bool isPlayer) {
    const Kait& k = kait();
    // Bikes moved by a playback can cross the line too; those crossings must not count or pay.
    if (k.sedangMain && k.sedangMain()) return;
    RacerInfo* entry = nullptr;
    for (const auto& e : racers)
        if (e->transform.get() == &racer.transform()) entry = e.get();
    // The finish line and the backup test can both report the same crossing. The second report
    // stops here, before finishedCount goes up.
    if (entry && entry->isFinished) return;
    const bool direktur = AdaDirektur();
    ++finishedCount;
    if (entry) {
        entry->isFinished = true;
        // Places follow the order of reports: the third racer reported gets 3.
        entry->currentRank = finishedCount;
        if (direktur && k.catatFinish) k.catatFinish(*entry);
    }
    Log::info(TextFormat::format("[RACE] {0} Finish di Posisi {1}", entry ? entry->name : racer.name(), finishedCount));
    if (isPlayer) {
        Log::info("PLAYER FINISH! Menampilkan UI...");
        if (k.balapSelesai) k.balapSelesai(finishedCount);
        if (!sudahBayar) {
            // Marks the run as paid before the wallet and the hooks are touched. lastEarnedReward
            // then keeps the amount for ApplyDoubleReward().
            sudahBayar = true;
            const int base = HitungHadiah(finishedCount);
            const int amount = direktur && k.hadiah ? k.hadiah(base, finishedCount) : base;
            lastEarnedReward = amount;
            TambahDuitKeDompet(amount);
            if (k.tanpaKartuFoto) k.tanpaKartuFoto(PakaiV2());
            if (k.pemainFinish) k.pemainFinish(racer, finishedCount);
            ShowFinishUI(finishedCount, amount);
        } else if (!direktur && k.pemainFinish) {
            // Beaten by a rival who already ended the race: the player's own crossing still
            // gets its fly-by and photo (the lost stake was settled then).
            if (k.tanpaKartuFoto) k.tanpaKartuFoto(false);
            k.pemainFinish(racer, finishedCount);
        }
        DisableMotorControl(racer);
        if (direktur && k.pemainSelesai) k.pemainSelesai();
        return;
    }
    // Only a rival in first place affects the player's result; later rivals are just stopped.
    if (finishedCount == 1) {
        if (direktur) {
            if (k.lawanFinishDuluan) k.lawanFinishDuluan(entry ? entry->name : std::string());
        } else if (!sudahBayar) {
            // Without a director the race is lost as soon as a rival wins: the participation prize
            // is paid now, and place 99 selects the losing text.
            Log::info("MUSUH JUARA 1! Player Kalah. Menampilkan UI Lose...");
            sudahBayar = true;
            lastEarnedReward = prizeParticipation;
            TambahDuitKeDompet(prizeParticipation);
            ShowFinishUI(99, prizeParticipation);
            if (k.pemainKalah) k.pemainKalah();
        }
    }
    StopAI(racer);
}

// Any place outside 1 to 3, including the 99 used for a loss, gives the participation prize.
int RaceManager::HitungHadiah(int place) const {
    switch (place) {
        case 1: return prizeJuara1;
        case 2: return prizeJuara2;
        case 3: return prizeJuara3;
        default: return prizeParticipation;
    }
}

// Pays through one wallet route only. The fallback asks for the cloud save itself, after the coins
// are added, so the save comes after the change.
void RaceManager::TambahDuitKeDompet(int amount) {
    if (EconomyManager* m = EconomyManager::Instance.get()) {
        m->AddMoney(int64_t(amount));
        Log::info("💰 [RACE] Duit ditambahkan lewat EconomyManager. Auto-Sync akan jalan!");
        return;
    }
    ZupWallet::TambahKoin(amount, true);
    simpanCloud();
}

void RaceManager::simpanCloud() {
    if (CloudSaveManager* c = CloudSaveManager::Instance.get()) c->SaveToCloud();
}

void RaceManager::ShowFinishUI(int place, int amount) {
    // Both are needed: without a live director there is nobody to show its result screen, so the
    // older panel is used.
    if (PakaiV2() && AdaDirektur()) {
        SetObjectsActive(&gasBrakeButtons, false);
        if (kait().tampilHasil) kait().tampilHasil(place, amount);
        simpanCloud();
        return;
    }
    if (GameObject* panel = finishPanel.get()) {
        panel->setActive(true);
        SetObjectsActive(&gasBrakeButtons, false);
        // The bike is out of the player's hands now: what it steered with would sit under the photo card.
        if (kait().kontrolBerkendara)
            for (GameObject* go : kait().kontrolBerkendara()) go->setActive(false);
        std::string judul, sub;
        // 99 is a marker, not a place. A real place 2 gives "FINISH" with "JUARA 2" under it, and
        // place 1 gives "MENANG!".
        if (place == 99) {
            judul = ZupBahasa::T("KALAH!");
            sub = ZupBahasa::T("LAWAN FINISH DULUAN");
        } else {
            judul = ZupBahasa::T(place == 1 ? "MENANG!" : "FINISH");
            sub = ZupBahasa::F("JUARA {0}", place);
        }
        tulis(finishRankText, judul + "\n<size=40>" + sub + "</size>");
        tulis(rewardText, teksHadiah(amount));
    }
    simpanCloud();
}

void RaceManager::Button_WatchAdDoubleReward() {
    Log::info("🔘 [SYSTEM] Mencoba memutar iklan Double Reward...");
    if (!AturIklan::Iklan::RewardedSiap()) {
        Log::warning("⚠️ [SYSTEM] Iklan belum siap (Buffering).");
        return;
    }
    // The ad can outlast the scene, so the callback holds a Ref and gives up if the manager is
    // gone. Closing the ad without a completed view pays nothing.
    Ref<RaceManager> self = this;
    AturIklan::Iklan::TampilRewarded(kSlotIklan, [self](bool ditonton) {
        RaceManager* m = self.get();
        if (!m || !ditonton) return;
        Log::info("✅ [SYSTEM] Iklan Selesai! Memberikan hadiah tambahan.");
        m->ApplyDoubleReward();
    });
}

// Pays the same amount once more: after a prize of 15000 it adds 15000 and shows 30000. hasDoubled
// stops a second callback from paying again.
void RaceManager::ApplyDoubleReward() {
    if (hasDoubled) return;
    TambahDuitKeDompet(lastEarnedReward);
    hasDoubled = true;
    const int total = 2 * lastEarnedReward;
    if (AdaDirektur() && kait().hadiahDigandakan) kait().hadiahDigandakan(total);
    if (GameObject* b = doubleRewardButton.get()) b->setActive(false);
    if (Text* t = rewardText.get()) {
        t->setColor({0, 1, 0, 1});
        t->setText(teksHadiah(total));
    }
}

void RaceManager::Button_Rematch() {
    // Time scale and the listener's pause are global and would carry over into the reloaded scene.
    Time::setTimeScale(1);
    AudioEngine::shared().listener().setPaused(false);
    // Has to be set before the load, since it applies to the run that follows.
    if (PakaiV2() && kait().lewatiIntroBerikut) kait().lewatiIntroBerikut();
    SceneManager::loadScene(SceneManager::activeScene().name());
}

void RaceManager::Button_BackToMenu() {
    Time::setTimeScale(1);
    startRoutine(DestroyAndLeave());
}

Routine RaceManager::DestroyAndLeave() {
    Log::info("💀 [DESTROY] Menghancurkan player sendiri...");
    const Kait& k = kait();
    for (const char* tag : {"Player", "PlayerMotor"}) {
        for (GameObject* go : GameObject::findGameObjectsWithTag(tag)) {
            // Copied first, because the object may no longer be usable once the hook has destroyed
            // it.
            const std::string nama = go->name();
            if (k.hancurkanJaringan && k.hancurkanJaringan(*go))
                Log::info(std::string(std::string_view(tag) == "Player" ? "🗑️ Player " : "🗑️ Motor ") + nama + " di-destroy");
        }
    }
    simpanCloud();
    // Counts real time, so the wait does not depend on the time scale.
    co_await waitRealtime(0.5f);
    if (diRoom()) {
        if (k.keluarRoom) k.keluarRoom();
        // The menu loads only after the room has really been left.
        co_await waitUntil([] { return !diRoom(); });
    }
    SceneManager::loadScene("SCENEBARU");
}

void RaceManager::SetObjectsActive(const std::vector<Ref<GameObject>>* objects, bool active) {
    if (!objects) return;
    for (const Ref<GameObject>& r : *objects)
        if (GameObject* go = r.get()) go->setActive(active);
}

void RaceManager::DisableMotorControl(GameObject& racer) {
    if (auto* c = racer.getComponentInChildren<RodalajuBikeController>(true)) c->provideInput(0, 1, 1, 0, 0, 0);
}

void RaceManager::StopAI(GameObject& racer) {
    // Switched off first, so the rider script does not go on steering against the stop that
    // follows.
    if (BikeAI* ai = racer.getComponentInChildren<BikeAI>(true)) ai->setEnabled(false);
    // A director rider that takes the message handles its own stop, so its controls are left
    // alone.
    if (kait().aiSelesai && kait().aiSelesai(racer)) return;
    DisableMotorControl(racer);
}

void RaceManager::lateUpdate() {
    // With the director in use it keeps the standings; the panel guard below runs in both flows.
    if (isRaceActive && !PakaiV2()) CalculatePositions();
    jagaPanel();
}

// Runs every frame, so a panel that other code switches on in the wrong mode is hidden again in
// the same late update. Objects already off are left untouched.
void RaceManager::jagaPanel() {
    auto sembunyikan = [](const std::vector<Ref<GameObject>>& daftar) {
        for (const Ref<GameObject>& r : daftar)
            if (GameObject* go = r.get(); go && go->activeSelf()) go->setActive(false);
    };
    if (RaceSessionData::CurrentMode != GameMode::Freeride) {
        sembunyikan(panelsToHideInRace);
        return;
    }
    if (GameObject* p = finishPanel.get(); p && p->activeSelf()) p->setActive(false);
    sembunyikan(panelsToHideInFreeride);
}

// Refreshes each unfinished racer's progress, then sorts: finished racers first by place, then the
// higher waypoint index, then the shorter distance to that waypoint. At waypoint 7 with 12 to go,
// a racer is ahead of one with 20 to go, and both are ahead of anyone at 6.
void RaceManager::CalculatePositions() {
    for (const auto& e : racers) {
        if (e->isFinished || !e->transform) continue;
        if (BikeAI* ai = e->aiScript.get()) {
            e->waypointIndex = ai->currentNode;
            e->distToNext = ai->GetDistanceToNextNode();
        } else if (e->name == "Player") {
            CalculatePlayerProgress(*e);
        }
    }
    // A stable sort keeps tied racers in their previous order, so the shown position does not
    // flicker.
    std::stable_sort(racers.begin(), racers.end(), [](const auto& a, const auto& b) {
        if (a->isFinished != b->isFinished) return a->isFinished;
        if (a->isFinished) return a->currentRank < b->currentRank;
        if (a->waypointIndex != b->waypointIndex) return a->waypointIndex > b->waypointIndex;
        return a->distToNext < b->distToNext;
    });
    for (size_t i = 0; i < racers.size(); ++i) {
        RacerInfo& e = *racers[i];
        // A finished racer keeps its finishing place; with one home at index 0, the next racer at
        // index 1 is shown as 2.
        if (!e.isFinished) e.currentRank = int(i) + 1;
        if (e.name == "Player")
            tulis(positionText, TeksPosisi(e.currentRank, int(racers.size())));
    }
}

// Gives the player the same two measures the AI reports: the waypoint it is heading for and the
// distance left to it. With fewer than two nodes the old values stay.
void RaceManager::CalculatePlayerProgress(RacerInfo& p) {
    WaypointCircuit* c = mainCircuit.get();
    Transform* t = p.transform.get();
    if (!c || !t || c->nodes.size() < 2) return;
    const std::vector<Vector3>& nodes = c->nodes;
    const int last = int(nodes.size()) - 1;
    const Vector3 pos = t->position();
    if (!p.progressInit) {
        int terdekat = 0;
        float best = (nodes[0] - pos).magnitude();
        for (int i = 1; i <= last; ++i)
            if (const float d = (nodes[size_t(i)] - pos).magnitude(); d < best) best = d, terdekat = i;
        // Aims for the node after the nearest one: nearest 4 gives 5, and the last node stays the
        // last.
        p.waypointIndex = std::min(terdekat + 1, last);
        p.progressInit = true;
    }
    p.waypointIndex = std::clamp(p.waypointIndex, 0, last);
    // One frame can pass several nodes, so this repeats until a node is still ahead. It stops at
    // the last node, and the node count limits the turns.
    for (int putaran = 0; p.waypointIndex < last && putaran < int(nodes.size()); ++putaran) {
        const Vector3& node = nodes[size_t(p.waypointIndex)];
        const bool sampai = jarakDatar(pos, node) < playerNodeReachRadius;
        bool lewat = false;
        // Node 0 has no node before it, so there only the radius test applies.
        const int iPrev = std::max(p.waypointIndex - 1, 0);
        if (iPrev != p.waypointIndex) {
            const Vector3& prev = nodes[size_t(iPrev)];
            const float sx = node.x - prev.x, sz = node.z - prev.z;
            const float len2 = sx * sx + sz * sz;
            // Nodes less than 0.1 apart give no usable direction, and the division below would be
            // by almost zero.
            if (len2 > 0.01f) {
                const float len = std::sqrt(len2);
                // Measures how far past the node the bike is along the road. From (0, 0) to a node
                // at (0, 20), a bike at (15, 21) is outside the radius of 10 but 1 past the node,
                // so a wide line still counts.
                lewat = ((pos.x - node.x) * sx + (pos.z - node.z) * sz) / len > 0;
            }
        }
        if (!sampai && !lewat) break;
        ++p.waypointIndex;
    }
    p.distToNext = (nodes[size_t(p.waypointIndex)] - pos).magnitude();
}

std::string RaceManager::TeksPosisi(int rank, int jumlah) {
    // The English ordinal reads wrong in the other languages: they take the director's "Posisi" line.
    if (ZupBahasa::Index() == 1) return std::to_string(rank) + GetRankSuffix(rank) + " / " + std::to_string(jumlah);
    return ZupBahasa::F("Posisi {0}/{1}", rank, jumlah);
}

void RaceManager::KameraDiBelakangPemain() {
    FreeOrbitCamera* f = FreeOrbitCamera::Instance.get();
    Transform* pemain = nullptr;
    for (const auto& e : racers)
        if (e->name == "Player") pemain = e->transform.get();
    if (!f || !pemain) return;
    const Vector3 maju = pemain->forward();
    // A bike pointing almost straight up or down has no usable heading on the ground; the camera
    // then stays where it is.
    if (maju.x * maju.x + maju.z * maju.z < 0.0001f) return;
    // The follow camera was made before the grid, facing the map's own way: seen from there the row
    // abreast reads as one file of bikes through each other.
    f->DiamDiBelakang(pemain->position(), maju);
    Log::info(TextFormat::format(Culture::invariant(), "[RaceManager] kamera di belakang grid: arah kamera {0:0} motor {1:0}",
                                 f->transform().eulerAngles().y, pemain->eulerAngles().y));
}

std::string RaceManager::GetRankSuffix(int rank) {
    switch (rank) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

// Bodies that are already kinematic are passed over, so repeating this on each physics step
// changes only those released since.
void RaceManager::TahanGrid() {
    for (const auto& e : racers)
        if (RideBody* b = e->rb.get(); b && !b->isKinematic()) b->setKinematic(true);
}

void RaceManager::fixedUpdate() {
    // The player's bike is mounted (and so unfrozen) a few frames after it spawns: held again
    // before every physics step of the count, it never rolls or is pushed off its grid point.
    if (tahanGrid_) TahanGrid();
    // With no finish line registered there is nothing to cross, so the test is skipped.
    if (isRaceActive && cekFinishCadangan && !FinishLineTrigger::Semua().empty()) CekFinishCadangan();
}

// Joins each racer's last two positions into a segment and checks it against the finish lines,
// which catches a bike fast enough to jump over a trigger between steps.
void RaceManager::CekFinishCadangan() {
    // Squared once to compare without square roots: a limit of 50 becomes 2500.
    const float batas2 = batasLompatTeleport * batasLompatTeleport;
    // By index: a finish report may stop racers but never adds or drops entries.
    for (size_t i = 0; i < racers.size(); ++i) {
        RacerInfo& e = *racers[i];
        Transform* t = e.transform.get();
        if (e.isFinished || !t) continue;
        const RideBody* b = e.rb.get();
        const Vector3 pos = b ? b->position() : t->position();
        // The first step has no earlier position, and a move longer than the limit is taken as a
        // teleport: a jump of 60 across the line is not a finish.
        if (e.punyaPosLama && (pos - e.posLama).sqrMagnitude() <= batas2) {
            const auto& semua = FinishLineTrigger::Semua();
            for (size_t j = 0; j < semua.size(); ++j) {
                if (!semua[j]->SegmenMemotong(e.posLama, pos)) continue;
                FinishLineTrigger::DaftarkanFinish(t, "cek cadangan");
                // One crossed line is enough; going on could report the same racer again.
                break;
            }
        }
        // Stored after a teleport as well, so the next segment starts from the new place.
        e.posLama = pos;
        e.punyaPosLama = true;
    }
}

}  // namespace zup::game
