/*
 * Holds the event's on/off switch, the game in progress, the claim records and the teleport guard
 * for the zones that ask it. On awake the manager registers itself as Instance and takes the
 * cached switch; start then downloads the current one and updates the cache. TryAward reads the
 * stored claim, checks the limits, writes the new claim and then pays through the hooks in kait().
 * Claims live in the preference store, one record per game, while the running game and the guard
 * exist only in memory.
 */
#include "game/world/AgustusanManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/world/RidingToast.h"
#include "game/world/UnduhSaklar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Regex.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr float TAMPIL = 2.5f;
constexpr int MAKS_BAWAAN = 5000;

// An empty name counts as "MOTOR", so both share one claim record.
std::string kunciGame(const std::string& game) { return game.empty() ? std::string("MOTOR") : game; }

}  // namespace

// The hooks are built on the first call, so they can be filled before any manager exists, and they
// outlive each manager.
AgustusanManager::Kait& AgustusanManager::kait() {
    static Kait k;
    return k;
}

AgustusanManager* AgustusanManager::EnsureExists() {
    if (AgustusanManager* m = Instance.get()) return m;
    if (AgustusanManager* m = findObjectOfType<AgustusanManager>(true)) {
        // A manager found this way is registered before its own awake may have run; awake accepts
        // that because Instance already points to itself.
        Instance = m;
        return m;
    }
    return GameObject::create("AgustusanManager")->addComponent<AgustusanManager>();
}

bool AgustusanManager::BacaFlag(const std::string& body) {
    // The pattern is compiled once; should that fail, every body reads as off.
    static const std::optional<Regex> pola = Regex::compile(R"("active"\s*:\s*true)", RegexCase::IgnoreCase);
    return pola && pola->isMatch(body);
}

std::string AgustusanManager::FlagUrl() { return ZupAlamat::Berkas(FLAG_FILE); }

void AgustusanManager::awake() {
    // A second manager removes its whole object, so the first one keeps its switch, game and
    // guard.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    // The last known switch applies until the download answers; with nothing cached the event is
    // off.
    _eventActive = PreferenceStore::shared().getInt(FLAG_CACHE, 0) == 1;
}

void AgustusanManager::onDestroy() {
    // Only the registered manager clears the slot, so a duplicate being destroyed leaves the first
    // one reachable.
    if (Instance.get() == this) Instance = nullptr;
}

void AgustusanManager::start() { startRoutine(LoadFlag()); }

Routine AgustusanManager::LoadFlag() {
    // The download may finish after the manager is gone, so the callback goes through a reference
    // it can test instead of a bare pointer.
    Ref<AgustusanManager> self = this;
    return UnduhSaklar(FLAG_FILE, [self](std::optional<bool> nyala) {
        AgustusanManager* m = self.get();
        if (!m) return;
        // An answer, on or off, replaces and stores the switch; no answer leaves the cached value
        // in force.
        if (nyala) {
            m->_eventActive = *nyala;
            PreferenceStore::shared().setInt(FLAG_CACHE, m->_eventActive ? 1 : 0);
            ZupSimpanPrefs::Minta();
            Log::info(TextFormat::format("🇮🇩 [Agustusan] Event active = {0}", m->_eventActive ? "True" : "False"));
        } else {
            Log::warning(TextFormat::format("🇮🇩 [Agustusan] Flag gagal di-download — pakai cache (active={0}).",
                                            m->_eventActive ? "True" : "False"));
        }
    });
}

bool AgustusanManager::DalamGuardTeleport() const { return Time::time() < _teleportGuardUntil; }

std::string AgustusanManager::Upper(const std::string& s) {
    std::string o = s;
    for (char& c : o) c = char(std::toupper(static_cast<unsigned char>(c)));
    return o;
}

std::string AgustusanManager::Lower(const std::string& s) {
    std::string o = s;
    for (char& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

bool AgustusanManager::GameLagiMain(const std::string& game) const {
    // Names match regardless of case, and with no game in progress nothing matches, not even an
    // empty name.
    return _gameAktif && Upper(*_gameAktif) == Upper(game);
}

bool AgustusanManager::TryGetLocalBody(ColliderComponent* col, GameObject*& body, bool& isMotor) const {
    body = nullptr;
    isMotor = false;
    if (!col) return false;
    return TryGetLocalBody(col->gameObject(), body, isMotor);
}

bool AgustusanManager::TryGetLocalBody(GameObject& masuk, GameObject*& body, bool& isMotor) const {
    body = nullptr;
    isMotor = false;
    // Both branches hand back the root object, so a teleport moves the whole hierarchy rather than
    // the part that touched the zone.
    GameObject& akar = masuk.transform().root().gameObject();
    if (akar.compareTag("PlayerMotor") || masuk.compareTag("PlayerMotor")) {
        // Another player's bike ends the test here and is not tried as a walking body.
        if (!BikeNetView::isLocal(akar)) return false;
        body = &akar;
        isMotor = true;
        return true;
    }
    GameObject* pemain = nullptr;
    // Climbs from the entering object to the nearest ancestor tagged "Player", itself included;
    // ownership is asked of that object, although the root is what gets returned.
    for (Transform* t = &masuk.transform(); t; t = t->parent())
        if (t->gameObject().compareTag("Player")) {
            pemain = &t->gameObject();
            break;
        }
    if (!pemain || !BikeNetView::isLocal(*pemain)) return false;
    body = &akar;
    return true;
}

// A hook that is not filled and a bike that is unknown both count as not riding.
bool AgustusanManager::IsLocalRiding() const {
    if (!kait().lagiNaikMotor) return false;
    const std::optional<bool> naik = kait().lagiNaikMotor();
    return naik && *naik;
}

void AgustusanManager::TeleportBody(GameObject* body, const Vector3& pos, const Quaternion& rot) {
    if (!body) return;
    // The guard is set before the body moves, so anything the move triggers already sees
    // DalamGuardTeleport as true. A teleport at time 10 guards until 10.6.
    _teleportGuardUntil = Time::time() + GUARD_TELEPORT;
    // Pitch and roll are dropped so that the body arrives upright whatever the tilt of the target.
    const Quaternion yaw = Quaternion::euler(0, rot.eulerAngles().y, 0);
    if (auto* motor = body->getComponent<RodalajuBikeController>()) {
        // The move freezes the bike; released at once it keeps riding from rest.
        motor->TeleportTo(pos, yaw);
        motor->SetPhysicsFrozen(false);
        return;
    }
    if (auto* cc = body->getComponent<CharacterController>()) {
        cc->teleport(pos);
        body->transform().setRotation(yaw);
    } else {
        body->transform().setPositionAndRotation(pos, yaw);
    }
    // The physics body gets the same pose as the transform, and its speeds are cleared so that it
    // does not carry its old motion to the new place.
    if (auto* rb = body->getComponent<Rigidbody>()) {
        rb->body().setPose(PhysicsPose{pos, yaw});
        rb->body().setVelocity({});
        rb->body().setAngularVelocity({});
    }
}

// Upper-casing makes "motor" and "MOTOR" share the key "AGUSTUSAN_MOTOR_CLAIM"; changing this
// format would lose sight of claims already stored.
std::string AgustusanManager::KeyKlaim(const std::string& game) { return "AGUSTUSAN_" + Upper(kunciGame(game)) + "_CLAIM"; }

// A record is the day, a bar and the total, such as "yyyy-MM-dd|500". Without a bar the whole text
// is taken as the day and the total is 0; a missing record gives an empty day, which never equals
// today.
void AgustusanManager::BacaKlaim(const std::string& game, std::string& tanggal, int& total) {
    const std::string rekam = PreferenceStore::shared().getString(KeyKlaim(game), "");
    const size_t bar = rekam.find('|');
    tanggal = rekam.substr(0, bar);
    total = 0;
    if (bar == std::string::npos) return;
    const std::string angka = rekam.substr(bar + 1);
    int n = 0;
    const auto [akhir, err] = std::from_chars(angka.data(), angka.data() + angka.size(), n);
    // The number must fill the rest of the record and be positive; "500x", a negative or an
    // overflowing value counts as 0.
    if (err == std::errc() && akhir == angka.data() + angka.size() && n > 0) total = n;
}

int AgustusanManager::TotalDidapat(const std::string& game) {
    std::string t;
    int n = 0;
    BacaKlaim(game, t, n);
    return n;
}

std::string AgustusanManager::HariIni() {
    // Days are compared as text, so the fixed pattern and invariant culture must stay the same for
    // writing and reading. The day changes at local midnight.
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant());
}

bool AgustusanManager::SudahKlaimHariIni(const std::string& game) {
    std::string t;
    int n = 0;
    BacaKlaim(game, t, n);
    return t == HariIni();
}

bool AgustusanManager::SudahMaksimalTotal(const std::string& game, int maxTotal) {
    // A limit below 1 means the default of 5000, the same rule TryAward applies.
    return TotalDidapat(game) >= (maxTotal < 1 ? MAKS_BAWAAN : maxTotal);
}

// Refusals store nothing and only show a message. The lifetime limit is tested before the day, so
// a player who has reached it is told the event is over instead of being asked back tomorrow.
bool AgustusanManager::TryAward(const std::string& game, int amount, int maxTotal) {
    const std::string kunci = kunciGame(game);
    const int maks = maxTotal < 1 ? MAKS_BAWAAN : maxTotal;
    std::string tanggal;
    int total = 0;
    BacaKlaim(kunci, tanggal, total);
    const std::string hari = HariIni();
    if (total >= maks) {
        ShowNotif("Event " + Lower(kunci) + " udah TAMAT buat kamu!\nTotal " + std::to_string(maks) +
                  " diamond udah kekumpul.");
        return false;
    }
    if (tanggal == hari) {
        ShowNotif("Kamu udah ambil diamond " + Lower(kunci) + " hari ini!\nBalik lagi besok ya.");
        return false;
    }
    // Here total is below maks, so the upper bound is at least 1 and the clamp is valid. With 4800
    // of 5000 collected, an amount of 500 pays 200 and baru becomes 5000; an amount of 0 still
    // pays 1.
    const int bayar = std::clamp(amount, 1, maks - total);
    const int baru = total + bayar;
    // The claim is stored before the diamonds are paid, so a failed payment can never be claimed twice.
    PreferenceStore::shared().setString(KeyKlaim(kunci), hari + "|" + std::to_string(baru));
    ZupSimpanPrefs::Minta();
    const Kait& k = kait();
    // The wallet is used only when the token hook is missing or reports false, so one claim is not
    // paid through both. The cloud save is requested only on this path, since the token hook
    // brings its own sync.
    if (!(k.tambahToken && k.tambahToken(bayar))) {
        if (k.tambahDiamond) k.tambahDiamond(bayar);
        // The claim and the diamonds are already stored locally; a failed cloud save only waits for the next one.
        try {
            if (k.simpanCloud) k.simpanCloud();
        } catch (...) {
        }
    }
    ShowNotif("SELAMAT! +" + std::to_string(bayar) + " DIAMOND!\nTotal event: " + std::to_string(baru) + "/" +
              std::to_string(maks) + ". MERDEKA!");
    Log::info(TextFormat::format("🇮🇩 [Agustusan] Award {0}: +{1} (total {2}/{3})", kunci, bayar, baru, maks));
    return true;
}

// Writes the same cache entry as the download, so the setting survives a restart until a later
// download answers with its own value.
void AgustusanManager::SetActiveManual(bool on) {
    _eventActive = on;
    PreferenceStore::shared().setInt(FLAG_CACHE, on ? 1 : 0);
    ZupSimpanPrefs::Minta();
    Log::info(TextFormat::format("🇮🇩 [Agustusan] Manual set active = {0}", on ? "True" : "False"));
}

void AgustusanManager::bangunOverlay() {
    _toast.ensure(transform(), "AgustusanToast",
                  "🇮🇩 [Agustusan] Template AgustusanToast tidak punya komponen teks — pesan akan kosong.");
}

void AgustusanManager::ShowNotif(const std::string& pesan) {
    // The overlay is prepared on each call, so a message can be shown without any earlier setup.
    bangunOverlay();
    _toast.show(*this, pesan, TAMPIL);
}

std::string AgustusanManager::TeksNotif() const { return _toast.text(); }

}  // namespace zup::game
