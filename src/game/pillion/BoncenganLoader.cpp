/*
 * Gives a bike its passenger, either by handing the work to a BoncenganKursi component or by
 * spawning a single figure itself. For the player's own bike, Muat reads the stored choice, waits
 * in Persiapan for the seat point, spawns the figure and tells the network; mount and dismount
 * callbacks then move it between seat and standing point. On another player's bike the two
 * HandleRemote methods do this from received values. All paths meet in SpawnBoncenganAt, which
 * works from _cachedData and _kodeChar, so both must be set before it is called.
 */
#include "game/pillion/BoncenganLoader.h"

#include <functional>

#include "game/catalogue/MotorModManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganLoader] ";

}  // namespace

// Offline, or without a valid view id, the bike counts as the player's own.
bool BoncenganLoader::motorOrangLain() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v && v->connectedInRoom() && v->viewId() > 0 && !v->isMine();
}

void BoncenganLoader::start() {
    if (BoncenganKursi::FITUR_AKTIF && (!motorOrangLain() || BoncenganKursi::MABAR_4)) {
        if (!getComponent<BoncenganKursi>()) gameObject().addComponent<BoncenganKursi>();
        // Makes the mount and dismount handlers return at once, so this component does not seat a
        // second passenger next to the seat component's.
        _diam = true;
        return;
    }
    if (SceneManager::activeScene().name() == garageSceneName) return;
    startRoutine(Muat());
}

// If a wait is cut short, a flag left set would keep HandleRemoteEquipSync from ever starting
// another.
void BoncenganLoader::onDisable() { _tundaJalan = false; }

void BoncenganLoader::onDestroy() {
    // The hub's lists hold plain callbacks; ours read none once this component is gone.
    _berlangganan = false;
    // A standing passenger has no parent, so it would not disappear together with the bike.
    if (GameObject* p = _penumpang.get()) destroy(p);
}

Routine BoncenganLoader::Muat() {
    // The id may be filled in after this component starts, so it is polled, at most maxRetries
    // times with retryInterval between tries.
    for (int coba = 0; _motorID.empty() && coba < maxRetries; ++coba) {
        const MotorModManager* mm = getComponent<MotorModManager>();
        if (mm && !mm->motorIDString.empty()) {
            _motorID = mm->motorIDString;
            break;
        }
        co_await waitSeconds(retryInterval);
    }
    if (_motorID.empty()) {
        Log::warning(std::string(kTag) + "motorID kosong setelah retry — skip.");
        co_return;
    }
    // The stored choice belongs to the local player, so it is not read for someone else's bike.
    // Only the seat points are prepared, and the passenger comes by sync.
    if (motorOrangLain()) {
        co_await Persiapan();
        _isInitialized = true;
        co_return;
    }
    const std::string id = PreferenceStore::shared().getString(BoncenganKursi::KunciEquip(_motorID));
    std::string kiriman = id;
    const int n = BoncenganChar::NomorSlot(id);
    const bool slotId = BoncenganChar::IsID(id);
    const bool bisaSlot = n > 0 && BoncenganChar::FITUR_AKTIF && BoncenganChar::PremiumTerbuka() && BoncenganChar::Terisi(n);
    // No choice, or a slot that cannot be used now, still counts as a finished load. Sending the
    // empty text makes the other players' copies remove their passenger.
    if (id.empty() || (slotId && !bisaSlot)) {
        co_await Persiapan();
        _isInitialized = true;
        if (BikeInteraction* b = _bike.get()) b->SyncBoncenganEquipToNetwork("");
        co_return;
    }
    auto db = BoncenganDatabase::Load();
    if (!db) {
        Log::error(std::string(kTag) + "❌ Database NULL!");
        co_return;
    }
    if (slotId) {
        _kodeChar = BoncenganChar::AmbilKode(n);
        _cachedData = *BoncenganChar::Data(n);
        // For a slot the text sent is not the stored id: the receiver takes both the slot number
        // and the look code from it.
        kiriman = BoncenganChar::Kiriman(n);
    } else {
        const BoncenganData* d = db->GetByID(id);
        if (!d || d->prefab.empty()) {
            Log::warning(std::string(kTag) + "boncengan '" + id + "' tidak ada di database");
            co_return;
        }
        // An empty look code is what makes SpawnBoncenganAt build from the prefab.
        _kodeChar.clear();
        _cachedData = *d;
    }
    co_await Persiapan();
    if (!_mount) co_return;
    _isInitialized = true;
    SpawnBoncenganAt(_mount.get(), BoncenganController::State::Sitting);
    if (BikeInteraction* b = _bike.get()) {
        b->SyncBoncenganEquipToNetwork(kiriman);
        b->SyncBoncenganStateToNetwork(0);
    }
}

// May run more than once, since ReloadBoncengan starts Muat again. A seat point already found is
// kept, and _berlangganan prevents a second pair of callbacks, which would spawn twice per mount.
Routine BoncenganLoader::Persiapan() {
    for (int coba = 0; !_mount && coba < maxRetries; ++coba) {
        if (Transform* m = FindChildRecursive(&transform(), mountChildName)) {
            _mount = m;
            break;
        }
        co_await waitSeconds(retryInterval);
    }
    if (!_mount) {
        Log::warning(std::string(kTag) + "❌ Motor ga punya child '" + mountChildName + "' — run editor tool!");
        co_return;
    }
    _turun = FindChildRecursive(&transform(), turunMotorChildName);
    if (!_turun)
        Log::warning(std::string(kTag) + "'" + turunMotorChildName + "' tidak ada di " + gameObject().name() +
                     ": penumpang berdiri di titik duduk");
    BikeInteraction* b = getComponent<BikeInteraction>();
    if (!b) co_return;
    _bike = b;
    if (_berlangganan) co_return;
    _berlangganan = true;
    Ref<BoncenganLoader> self = this;
    b->OnPlayerMount.push_back([self] {
        if (BoncenganLoader* l = self.get()) l->HandlePlayerMount();
    });
    b->OnPlayerDismount.push_back([self] {
        if (BoncenganLoader* l = self.get()) l->HandlePlayerDismount();
    });
}

void BoncenganLoader::HandlePlayerMount() {
    if (_diam) return;
    if (_isInitialized && _mount) SpawnBoncenganAt(_mount.get(), BoncenganController::State::Sitting);
}

void BoncenganLoader::HandlePlayerDismount() {
    if (_diam || !_isInitialized) return;
    // Without a standing point the passenger stands at the seat point.
    Transform* t = _turun ? _turun.get() : _mount.get();
    if (t) SpawnBoncenganAt(t, BoncenganController::State::Standing);
}

void BoncenganLoader::hapusPenumpang() {
    if (GameObject* p = _penumpang.get()) destroy(p);
    _penumpang = nullptr;
    BoncenganChar::SembunyikanBarang(gameObject(), false, _barangDisembunyikan);
    _kodeChar.clear();
}

void BoncenganLoader::HandleRemoteEquipSync(const std::string& teks) {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (v && v->isMine()) return;
    const bool slotId = BoncenganChar::IsID(teks);
    // Any other text is newer than a held slot choice, so the held one is dropped and cannot come
    // back later.
    if (!slotId) _kirimanTunda.reset();
    if (teks.empty()) {
        hapusPenumpang();
        return;
    }
    if (slotId) {
        const int n = BoncenganChar::NomorSlot(teks);
        const std::string kode = BoncenganChar::KodeDariKiriman(teks);
        if (n == 0 || !BoncenganChar::FITUR_AKTIF || kode.empty()) {
            hapusPenumpang();
            return;
        }
        // The right figure is already shown, so nothing is rebuilt, and an older choice still
        // waiting is cancelled.
        if (kode == _kodeChar && _penumpang) {
            _kirimanTunda.reset();
            return;
        }
        const double kini = Time::unscaledTime();
        // Slot figures are rebuilt at most once per JEDA_BANGUN_REMOTE. An early text is held, the
        // latest replacing the one before, and a single routine applies it when the time has come.
        if (kini < _bolehBangunChar) {
            _kirimanTunda = teks;
            if (!_tundaJalan && isActiveAndEnabled()) startRoutine(TerapkanTunda(float(_bolehBangunChar - kini)));
            return;
        }
        _bolehBangunChar = kini + BoncenganChar::JEDA_BANGUN_REMOTE;
        _kodeChar = kode;
        _cachedData = *BoncenganChar::Data(n);
    } else {
        auto db = BoncenganDatabase::Load();
        if (!db) return;
        const BoncenganData* d = db->GetByID(teks);
        if (!d || d->prefab.empty()) {
            // The shown passenger stays, and so do its record and look code: the next get-off
            // or get-on rebuilds that passenger, not an undressed one.
            Log::warning(std::string(kTag) + "🌐 Remote sync — data '" + teks + "' ga ada di database lokal!");
            return;
        }
        _kodeChar.clear();
        _cachedData = *d;
    }
    // A sync can arrive before Persiapan has found the points, so they are looked up here too.
    if (!_mount) _mount = FindChildRecursive(&transform(), mountChildName);
    if (!_turun) _turun = FindChildRecursive(&transform(), turunMotorChildName);
    if (_mount) SpawnBoncenganAt(_mount.get(), BoncenganController::State::Sitting);
}

Routine BoncenganLoader::TerapkanTunda(float detik) {
    _tundaJalan = true;
    co_await waitRealtime(detik + 0.05f);
    // Cleared first, so HandleRemoteEquipSync can start another wait if it is still too early.
    _tundaJalan = false;
    std::optional<std::string> teks = std::move(_kirimanTunda);
    _kirimanTunda.reset();
    if (teks) HandleRemoteEquipSync(*teks);
}

// State 1 means standing, every other value seated. Without a record from an earlier equip there
// is nothing to place.
void BoncenganLoader::HandleRemoteStateSync(int state) {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if ((v && v->isMine()) || !_cachedData) return;
    if (!_mount) _mount = FindChildRecursive(&transform(), mountChildName);
    if (!_turun) _turun = FindChildRecursive(&transform(), turunMotorChildName);
    if (state == 1) {
        Transform* t = _turun ? _turun.get() : _mount.get();
        if (t) SpawnBoncenganAt(t, BoncenganController::State::Standing);
    } else if (_mount) {
        SpawnBoncenganAt(_mount.get(), BoncenganController::State::Sitting);
    }
}

void BoncenganLoader::ReloadBoncengan() {
    hapusPenumpang();
    // Keeps the mount handlers from spawning out of the old record while Muat is still waiting.
    _isInitialized = false;
    startRoutine(Muat());
}

void BoncenganLoader::SpawnBoncenganAt(Transform* titik, BoncenganController::State state) {
    if (!_cachedData || _cachedData->prefab.empty() || !titik) return;
    GameObject* p = _penumpang.get();
    if (!_kodeChar.empty()) {
        const BoncenganChar* c = p ? p->getComponent<BoncenganChar>() : nullptr;
        // A figure with the same look is only moved to the new point, which spares a rebuild on
        // every mount and dismount. A prefab passenger, in the other branch, is made anew each
        // time.
        if (c && c->kodeTerpasang == _kodeChar) {
            p->transform().setParent(titik, false);
            p->transform().setLocalPositionAndRotation({}, Quaternion::identity());
        } else {
            if (p) destroy(p);
            p = BoncenganChar::Buat(*titik, _kodeChar);
            _penumpang = p;
            if (!p) return;
        }
        p->setName(std::string("BoncenganChar_") + BoncenganController::NamaState(state));
    } else {
        if (p) destroy(p);
        GameObject* t = Resources::loadTemplate(_cachedData->prefab);
        p = t ? instantiate(*t, titik, false) : nullptr;
        _penumpang = p;
        if (!p) return;
        p->transform().setLocalPositionAndRotation({}, Quaternion::identity());
        p->setName(t->name() + "_Boncengan_" + BoncenganController::NamaState(state));
    }
    const bool duduk = state == BoncenganController::State::Sitting;
    BoncenganChar::SembunyikanBarang(gameObject(), duduk, _barangDisembunyikan);
    // Placed on the point first and then released with its world pose, so it stays where it is
    // when the bike moves.
    if (!duduk) p->transform().setParent(nullptr, true);
    BoncenganController* c = p->getComponent<BoncenganController>();
    if (!c) c = p->addComponent<BoncenganController>();
    c->verboseLog = verboseLog;
    const BikeNetView* v = BikeNetView::of(gameObject());
    int aktor = -1;
    bool jaringan = false;
    if (v && v->connectedInRoom() && v->viewId() > 0) {
        aktor = v->ownerActor();
        jaringan = true;
        if (!v->isMine()) BoncenganChar::PasangOptimasiRemote(*p);
    }
    // The pointer leads into this component's own _cachedData and is good only while that holds a
    // value.
    c->Setup(&*_cachedData, FindPlayer(), state, aktor, jaringan);
}

// In a room the player wanted is the one who owns this bike. If that player is not found the
// result is null, not some other player.
GameObject* BoncenganLoader::FindPlayer() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (v && v->connectedInRoom() && v->viewId() > 0) {
        for (GameObject* g : GameObject::findGameObjectsWithTag("Player")) {
            const BikeNetView* pv = ResolveNetworkView(g);
            if (pv && pv->ownerActor() == v->ownerActor()) return g;
        }
        return nullptr;
    }
    return GameObject::findWithTag("Player");
}

Transform* BoncenganLoader::FindChildRecursive(Transform* induk, const std::string& nama) {
    return BoncenganChar::CariAnak(induk, nama);
}

// The object itself and its parents are searched first, nearest first, then the children depth
// first, so a view above wins over one below.
BikeNetView* BoncenganLoader::ResolveNetworkView(GameObject* objek) {
    if (!objek) return nullptr;
    for (Transform* t = &objek->transform(); t; t = t->parent())
        if (BikeNetView* v = BikeNetView::of(t->gameObject())) return v;
    const std::function<BikeNetView*(Transform&)> bawah = [&](Transform& t) -> BikeNetView* {
        for (size_t i = 0; i < t.childCount(); ++i) {
            Transform& anak = *t.getChild(i);
            if (BikeNetView* v = BikeNetView::of(anak.gameObject())) return v;
            if (BikeNetView* v = bawah(anak)) return v;
        }
        return nullptr;
    };
    return bawah(objek->transform());
}

}  // namespace zup::game
