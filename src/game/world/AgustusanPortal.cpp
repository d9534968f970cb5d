/*
 * Turns physics trigger events into event actions: both trigger callbacks drop entries that
 * lolos() refuses and hand the rest to the zone's own Masuk. Each Masuk applies its own cooldown,
 * then asks the manager whether the object belongs to the local player. The portal starts a named
 * game, and the finish and reset zones ask whether the game of their own namaGame is running, so
 * the three must carry the same name. The figure with the one-time coins needs no game and keeps
 * its claim in the preference store.
 */
#include "game/world/AgustusanPortal.h"

#include <cmath>

#include "game/shell/ZupSimpanPrefs.h"
#include "game/world/AgustusanManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void AgustusanZona::awake() { AgustusanManager::EnsureExists(); }

// Null means the entry is to be ignored, so callers get the gate check and the manager pointer in
// one call. The teleport guard counts only for zones whose ikutGuard() is true.
AgustusanManager* AgustusanZona::lolos() const {
    AgustusanManager* m = AgustusanManager::Instance.get();
    if (!m || !m->IsActive()) return nullptr;
    if (ikutGuard() && m->DalamGuardTeleport()) return nullptr;
    return m;
}

void AgustusanZona::onTriggerEnter(ColliderComponent& other) {
    if (other.isTrigger() || !lolos()) return;
    Masuk(other.gameObject());
}

void AgustusanZona::onTriggerEnterBody(Component& owner) {
    if (!lolos()) return;
    Masuk(owner.gameObject());
}

// The order of the checks decides which message the player sees: the lifetime cap first, then
// today's claim, then whether he is on or off the bike.
void AgustusanPortal::Masuk(GameObject& masuk) {
    AgustusanManager* m = lolos();
    if (!m || Time::time() - _lastAction < COOLDOWN) return;
    GameObject* body = nullptr;
    bool motor = false;
    if (!m->TryGetLocalBody(masuk, body, motor)) return;
    const bool naik = m->IsLocalRiding();
    // The player's own bike pushed in while he walks, or his body while he rides, is not him arriving.
    if (motor != naik) return;
    // Stamped before the outcomes below, so refusals wait out the cooldown too and standing at the
    // edge does not repeat the message.
    _lastAction = Time::time();
    // A cap below 1 counts as unset: 0 or -3 both become 5000.
    const int maks = maxTotalDiamond < 1 ? 5000 : maxTotalDiamond;
    std::string tanggal;
    int total = 0;
    AgustusanManager::BacaKlaim(namaGame, tanggal, total);
    const std::string kecil = AgustusanManager::Lower(namaGame.empty() ? std::string("MOTOR") : namaGame);
    if (total >= maks) {
        m->ShowNotif("Event " + kecil + " udah TAMAT buat kamu!\nTotal " + std::to_string(maks) + " diamond udah kekumpul.");
        return;
    }
    if (tanggal == AgustusanManager::HariIni()) {
        m->ShowNotif("Kamu udah ambil diamond " + kecil + " hari ini!\nBalik lagi besok ya.");
        return;
    }
    // A portal with butuhMotor takes riders, one without it takes players on foot; a mismatch
    // falls through to the hint at the end.
    if (naik == butuhMotor) {
        Transform* spawn = titikSpawn.get();
        if (!spawn) {
            Log::warning("🇮🇩 [AgustusanPortal] titikSpawn belum di-assign di '" + gameObject().name() + "'.");
            return;
        }
        m->TeleportBody(body, spawn->position(), spawn->rotation());
        m->MulaiGame(namaGame);
        m->ShowNotif(butuhMotor ? "GAS! Lewati semua rintangannya!" : "Ayo panjat sampai puncak!");
        return;
    }
    if (!pesanSalah.empty()) m->ShowNotif(pesanSalah);
    else m->ShowNotif(butuhMotor ? "WAJIB NAIK MOTOR dulu buat masuk sini!" : "TURUN DARI MOTOR dulu buat ikut panjat!");
}

// Pays only when the body fits butuhMotor and this game is running, so touching the finish outside
// a game gives nothing.
void AgustusanFinish::Masuk(GameObject& masuk) {
    AgustusanManager* m = lolos();
    if (!m || Time::time() - _lastFire < COOLDOWN) return;
    GameObject* body = nullptr;
    bool motor = false;
    if (!m->TryGetLocalBody(masuk, body, motor) || motor != butuhMotor || !m->GameLagiMain(namaGame)) return;
    _lastFire = Time::time();
    m->SelesaiGame();
    m->TryAward(namaGame, jumlahDiamond, maxTotalDiamond);
    if (Transform* balik = titikBalik.get()) m->TeleportBody(body, balik->position(), balik->rotation());
}

void AgustusanResetZone::Masuk(GameObject& masuk) {
    AgustusanManager* m = lolos();
    if (!m || Time::time() - _lastReset < COOLDOWN) return;
    GameObject* body = nullptr;
    bool motor = false;
    if (!m->TryGetLocalBody(masuk, body, motor)) return;
    const bool main = m->GameLagiMain(namaGame);
    // Outside a game the zone still rescues the player if jaringPengaman is set, with a different
    // message.
    if (!main && !jaringPengaman) return;
    Transform* awal = titikAwal.get();
    if (!awal) {
        Log::warning("🇮🇩 [AgustusanResetZone] titikAwal belum di-assign di '" + gameObject().name() + "'.");
        return;
    }
    _lastReset = Time::time();
    m->TeleportBody(body, awal->position(), awal->rotation());
    if (main) m->ShowNotif(pesanJatuh.empty() ? std::string("Yah, jatuh! Ulang dari awal.") : pesanJatuh);
    else m->ShowNotif(pesanSelamat.empty() ? std::string("Yah, jatuh! Masuk lewat portal ya biar dapet diamond.") : pesanSelamat);
}

void AgustusanAnomali::awake() {
    AgustusanZona::awake();
    const auto& k = AgustusanManager::kait();
    // Both conditions guard an optional hook; when it answers true, the bonus becomes 25 million
    // whatever value the component held before.
    if (k.rebaseAktif && k.rebaseAktif()) bonusCoin = 25'000'000;
}

void AgustusanAnomali::start() {
    if (hilangSetelahDapat && SudahDapat()) sembunyikan();
}

bool AgustusanAnomali::SudahDapat() { return PreferenceStore::shared().getString(KEY_CLAIMED, "") == "1"; }

// 5,000,000,000 gives "5 MILYAR" and 2,500,000,000 one decimal; 25,000,000 is below the limit and
// goes to the singkat hook, or to grouped digits without it.
std::string AgustusanAnomali::Milyar(int64_t amount) {
    if (amount < 1'000'000'000) {
        const auto& k = AgustusanManager::kait();
        return k.singkat ? k.singkat(amount) : TextFormat::format("{0:N0}", amount);
    }
    const float milyar = float(amount) / 1e9f;
    return TextFormat::format("{0:0.#} MILYAR", milyar);
}

void AgustusanAnomali::Masuk(GameObject& masuk) {
    AgustusanManager* m = lolos();
    if (!m || Time::time() - _last < COOLDOWN) return;
    GameObject* body = nullptr;
    bool motor = false;
    if (!m->TryGetLocalBody(masuk, body, motor)) return;
    _last = Time::time();
    if (!SudahDapat()) {
        // The claim is written before the coins are added, so a later entry finds it set and pays
        // nothing.
        PreferenceStore::shared().setString(KEY_CLAIMED, "1");
        ZupSimpanPrefs::Minta();
        const auto& k = AgustusanManager::kait();
        if (bonusCoin > 0 && k.tambahKoin) k.tambahKoin(bonusCoin);
        if (k.simpanCloud) k.simpanCloud();
        m->ShowNotif("SOSOK ANOMALI DITEMUKAN!\n+" + Milyar(bonusCoin) + " COIN!  Cuma SEKALI seumur hidup. MERDEKA!");
        Log::info(TextFormat::format("👻 [Agustusan] Anomali CLAIMED: +{0} coin (sekali seumur hidup).", bonusCoin));
    }
    // Also reached by a player who claimed earlier, whose entry only hides the figure.
    if (hilangSetelahDapat) sembunyikan();
}

void AgustusanAnomali::sembunyikan() {
    if (GameObject* s = sosokVisual.get()) s->setActive(false);
    else gameObject().setActive(false);
}

}  // namespace zup::game
