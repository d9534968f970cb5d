/*
 * Keeps the passenger seats of a bike: the stored record per bike id, and the figures shown from
 * it. Muat and Simpan move records between the preferences, a shared cache and the Berubah
 * listeners. On the bike, Siapkan waits for the mount and id, then Terapkan compares the wanted
 * figure codes with those present and removes, reseats or starts BangunBertahap to build them. A
 * bike of another player takes its codes from network packets instead of the stored record.
 * Terapkan may be called at any time, since it does nothing before _siap and is put off while
 * _jatuh is set.
 */
#include "game/pillion/BoncenganKursi.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/catalogue/MotorModManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganIK.h"
#include "game/pillion/BoncenganRagdoll.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/SteeringLoader.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganKursi] ";

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// The finite test comes first because std::clamp would let a NaN through; such a value becomes 0,
// no shift.
float jepit(float v, float batas) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -batas, batas);
}

// Gives nothing for a missing key or a number outside 32 bits, so the callers choose the fallback
// instead of getting a wrapped value.
std::optional<int32_t> int32Dari(const JsonValue* v) {
    if (!v) return std::nullopt;
    auto x = v->asInt64();
    if (!x || *x < INT32_MIN || *x > INT32_MAX) return std::nullopt;
    return int32_t(*x);
}

// The index must lie within POSE_AWAL; callers with an unbounded index limit it first.
BoncenganKursi::Kursi kursiAwal(int i) {
    BoncenganKursi::Kursi k;
    k.pose = BoncenganKursi::POSE_AWAL[size_t(i)];
    return k;
}

Animator* animatorDi(GameObject& go) {
    if (auto* a = go.getComponent<Animator>()) return a;
    return go.getComponentInChildren<Animator>(true);
}

}  // namespace

// The hashes are computed once, on the first call. The entries are written out by hand, so a
// change of JUMLAH_POSE needs a matching change here.
const std::array<int, BoncenganKursi::JUMLAH_POSE>& BoncenganKursi::HASH_POSE() {
    static const std::array<int, JUMLAH_POSE> h = {Animator::stringToHash(STATE_POSE[0]), Animator::stringToHash(STATE_POSE[1]),
                                                   Animator::stringToHash(STATE_POSE[2]), Animator::stringToHash(STATE_POSE[3])};
    return h;
}

int BoncenganKursi::Data::JumlahTerisi() const {
    int n = 0;
    for (const Kursi& k : kursi) n += k.slot > 0;
    return n;
}

// ---- the stored records ----

std::shared_ptr<BoncenganKursi::Data> BoncenganKursi::Baru() {
    auto d = std::make_shared<Data>();
    for (int i = 0; i < JUMLAH; ++i) d->kursi.push_back(kursiAwal(i));
    return d;
}

// Writes into an object the caller has already opened and closes nothing. The key names come from
// the caller, so the same field order can serve formats with other names.
void BoncenganKursi::TulisKursi(JsonWriter& w, const KunciKursi& kunci, int32_t slot, int32_t pose, float maju,
                                float naik, float samping, float putar) {
    w.key(kunci.slot);
    w.writeInt(slot);
    w.key(kunci.pose);
    w.writeInt(pose);
    const std::pair<const char*, float> angka[] = {{kunci.maju, maju}, {kunci.naik, naik}, {kunci.samping, samping},
                                                   {kunci.putar, putar}};
    for (const auto& [k, v] : angka) {
        w.key(k);
        w.writeFloat(v);
    }
}

// Writes the values as they stand; Simpan runs Rapikan beforehand so that only limited values are
// stored.
std::string BoncenganKursi::KeJson(const Data& d) {
    JsonWriter w;
    w.beginObject();
    w.key("versi");
    w.writeInt(d.versi);
    w.key("kursi");
    w.beginArray();
    for (const Kursi& k : d.kursi) {
        w.beginObject();
        TulisKursi(w, {"slot", "pose", "maju", "naik", "samping", "putar"}, k.slot, k.pose, k.maju, k.naik, k.samping,
                   k.putar);
        w.endObject();
    }
    w.endArray();
    w.key("supirMaju");
    w.writeFloat(d.supirMaju);
    w.key("supirNaik");
    w.writeFloat(d.supirNaik);
    w.endObject();
    return w.take();
}

// Returns null only when the text is not a JSON object. Missing or unusable fields become 0, and
// versi becomes 1. The result may still hold bad slots, wild offsets or a wrong seat count, so it
// has to pass through Rapikan before use, as in Muat.
std::shared_ptr<BoncenganKursi::Data> BoncenganKursi::DariJson(const std::string& teks) {
    auto doc = JsonValue::parse(teks);
    if (!doc || !doc->isObject()) return nullptr;
    auto d = std::make_shared<Data>();
    d->versi = int32Dari(doc->find("versi")).value_or(1);
    const auto angka = [](const JsonValue& o, const char* kunci) {
        const JsonValue* v = o.find(kunci);
        return v ? v->asFloat().value_or(0.0f) : 0.0f;
    };
    if (const JsonValue* kursi = doc->find("kursi"); kursi && kursi->isArray()) {
        for (size_t i = 0; i < kursi->size(); ++i) {
            const JsonValue& e = kursi->at(i);
            if (!e.isObject()) {
                // A damaged entry still takes its place, so later seats keep their index. The
                // limit on i protects POSE_AWAL when the array is too long; Rapikan cuts the
                // surplus afterwards.
                d->kursi.push_back(kursiAwal(int(std::min<size_t>(i, JUMLAH - 1))));
                continue;
            }
            Kursi k;
            k.slot = int32Dari(e.find("slot")).value_or(0);
            k.pose = int32Dari(e.find("pose")).value_or(0);
            k.maju = angka(e, "maju");
            k.naik = angka(e, "naik");
            k.samping = angka(e, "samping");
            k.putar = angka(e, "putar");
            d->kursi.push_back(k);
        }
    }
    d->supirMaju = angka(*doc, "supirMaju");
    d->supirNaik = angka(*doc, "supirNaik");
    return d;
}

// Brings a record into the state the rest of the class relies on: exactly JUMLAH seats, valid
// slots and poses, offsets within their limits and no more than MAKS_PENUMPANG passengers. Running
// it twice changes nothing more.
void BoncenganKursi::Rapikan(Data& d) {
    if (d.kursi.size() != size_t(JUMLAH)) {
        std::vector<Kursi> baru;
        for (int i = 0; i < JUMLAH; ++i) baru.push_back(size_t(i) < d.kursi.size() ? d.kursi[size_t(i)] : kursiAwal(i));
        d.kursi = std::move(baru);
    }
    for (int i = 0; i < JUMLAH; ++i) {
        Kursi& k = d.kursi[size_t(i)];
        if (!BoncenganChar::SlotSah(k.slot)) k.slot = 0;
        if (k.pose < 0 || k.pose >= JUMLAH_POSE) k.pose = POSE_AWAL[size_t(i)];
        k.maju = jepit(k.maju, BATAS_MAJU);
        k.naik = jepit(k.naik, BATAS_NAIK);
        k.samping = jepit(k.samping, BATAS_SAMPING);
        k.putar = jepit(k.putar, BATAS_PUTAR);
    }
    int terisi = 0;
    // Bad slots are already 0 here, so they use up no place. Seats are counted in URUTAN_UTAMA
    // order, and with one passenger too many the last filled seat in that order is emptied.
    for (int i : URUTAN_UTAMA) {
        Kursi& k = d.kursi[size_t(i)];
        if (k.slot <= 0) continue;
        if (terisi < MAKS_PENUMPANG) ++terisi;
        else k.slot = 0;
    }
    d.supirMaju = jepit(d.supirMaju, BATAS_SUPIR_MAJU);
    d.supirNaik = jepit(d.supirNaik, BATAS_SUPIR_NAIK);
}

// The first filled seat in URUTAN_UTAMA decides which passenger the older single-passenger key
// names; 0 means nobody sits.
int BoncenganKursi::SlotUtama(const Data& d) {
    for (int i : URUTAN_UTAMA)
        if (size_t(i) < d.kursi.size() && d.kursi[size_t(i)].slot > 0) return d.kursi[size_t(i)].slot;
    return 0;
}

std::shared_ptr<BoncenganKursi::Data> BoncenganKursi::Muat(const std::string& id) {
    // An empty id gets a fresh record on each call and never enters the cache, so bikes without an
    // id do not share one.
    if (id.empty()) return Baru();
    // The cached object itself is returned, not a copy: a change made through it is seen by the
    // other holders before Simpan is called.
    if (auto it = _cache.find(id); it != _cache.end()) return it->second;
    const std::string teks = prefs().getString(Kunci(id));
    std::shared_ptr<Data> d = teks.empty() ? nullptr : DariJson(teks);
    if (!d) {
        // The older single passenger becomes the middle passenger (written back on the next save).
        d = Baru();
        const std::string lama = prefs().getString(KunciEquip(id));
        const int n = BoncenganChar::NomorSlot(lama);
        if (n > 0) d->kursi[TENGAH].slot = n;
        else if (lama == "Boncengan1" && BoncenganChar::SIAP_PAKAI) d->kursi[TENGAH].slot = 101;
    }
    // Both sources, the stored text and the older key, are tidied before they reach the cache.
    Rapikan(*d);
    _cache[id] = d;
    return d;
}

// Tidies the caller's own object, stores it under the new key and keeps the older key in step with
// the main passenger. An empty id or a null record is ignored.
void BoncenganKursi::Simpan(const std::string& id, const std::shared_ptr<Data>& d) {
    if (id.empty() || !d) return;
    Rapikan(*d);
    // The cache must hold the new record before Berubah runs at the end, because the listeners
    // read it back through Muat.
    _cache[id] = d;
    prefs().setString(Kunci(id), KeJson(*d));
    const int m = SlotUtama(*d);
    const std::string kunciLama = KunciEquip(id);
    if (m >= 1 && m <= 3) {
        prefs().setString(kunciLama, BoncenganChar::IDSlot(m));
    } else if (m == 101) {
        prefs().setString(kunciLama, "Boncengan1");
    } else {
        const std::string lama = prefs().getString(kunciLama);
        // The older key is deleted only if it holds one of the ids written by the branches above
        // or another slot id. Other values are left alone.
        if (BoncenganChar::IsID(lama) || lama == "Boncengan1") prefs().deleteKey(kunciLama);
    }
    ZupSimpanPrefs::Minta();
    Berubah(id);
}

// Bikes keep the record they hold through _data; the next Muat for an id reads the preferences
// again.
void BoncenganKursi::BuangCache() { _cache.clear(); }

// Adds the player's adjustment to the seat's base point: samping goes to x, naik to y and maju to
// z.
Vector3 BoncenganKursi::Geser(const Kursi& k, int i) {
    const Vector3 d = DASAR[size_t(std::clamp(i, 0, JUMLAH - 1))];
    return Vector3{d.x + k.samping, d.y + k.naik, d.z + k.maju};
}

void BoncenganKursi::TampilDiGarasi(bool tampil) {
    // The event fires only on a real change, so repeated calls do not make the bikes apply their
    // seats again.
    if (_tampilGarasi == tampil) return;
    _tampilGarasi = tampil;
    TampilGarasiBerubah();
}

bool BoncenganKursi::AktifDi(const GameObject& bike) {
    if (!FITUR_AKTIF) return false;
    const BoncenganKursi* k = bike.getComponent<BoncenganKursi>();
    return k && k->_siap;
}

void BoncenganKursi::MainkanPose(GameObject& figur, int pose) {
    Animator* a = animatorDi(figur);
    if (!a || !a->runtimeController()) return;
    const int p = std::clamp(pose, 0, JUMLAH_POSE - 1);
    if (a->hasState(0, HASH_POSE()[size_t(p)])) {
        // The random start point keeps figures with the same pose from moving in step.
        a->play(HASH_POSE()[size_t(p)], 0, Random::shared().range(0.0f, 1.0f));
        return;
    }
    // Controllers without the pose state fall back to a plain standing or sitting idle; if that is
    // missing too, the animator is left as it is.
    const char* cadangan = p == POSE_BERDIRI ? "Idle_Berdiri" : "Idle_Duduk";
    if (a->hasState(0, Animator::stringToHash(cadangan))) a->play(cadangan, 0, 0);
}

// ---- per bike ----

GameObject* BoncenganKursi::Penumpang(int i) const {
    return i >= 0 && i < JUMLAH ? _penumpang[size_t(i)].get() : nullptr;
}

bool BoncenganKursi::Diturunkan(int i) const { return i >= 0 && i < JUMLAH && _penumpang[size_t(i)] && _turun[size_t(i)]; }

Transform* BoncenganKursi::Jangkar(int i) const { return i >= 0 && i < JUMLAH ? _jangkar[size_t(i)].get() : nullptr; }

BoncenganIK* BoncenganKursi::IK(int i) const { return i >= 0 && i < JUMLAH ? _ik[size_t(i)].get() : nullptr; }

// True only for a bike in a room with a valid view that belongs to another player. A bike without
// a view counts as the player's own.
bool BoncenganKursi::Remote() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v && v->connectedInRoom() && v->viewId() > 0 && !v->isMine();
}

void BoncenganKursi::awake() {
    _garasi = SceneManager::activeScene().name() == "SCENEBARU";
    _bike = getComponent<BikeInteraction>();
    _setir = getComponent<SteeringLoader>();
}

void BoncenganKursi::start() { startRoutine(Siapkan()); }

// Waits up to 40 rounds of 0.1 s, about 4 seconds, for the mount and the motor id, then hooks up
// the events and applies the seats. If they do not turn up, _siap stays false and Terapkan does
// nothing.
Routine BoncenganKursi::Siapkan() {
    const MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    if (!mm) mm = getComponent<MotorModManager>();
    // Another player's bike needs only the mount, since its seats do not come from a record stored
    // under the id.
    const auto kurang = [this] { return !_mount || (!Remote() && _motorID.empty()); };
    for (int cek = 0; cek < 40 && kurang(); ++cek) {
        if (mm && _motorID.empty()) _motorID = mm->motorIDString;
        if (!_mount)
            if (Transform* m = transform().findDeep("BoncenganMount")) _mount = m;
        if (kurang()) co_await waitSeconds(0.1f);
    }
    if (kurang()) {
        Log::warning(std::string(kTag) + "mount/motorID tidak ketemu di " + gameObject().name());
        co_return;
    }
    if (!_setir) _setir = getComponent<SteeringLoader>();
    if (!_bike) _bike = getComponent<BikeInteraction>();
    _siap = true;
    // The listeners capture a Ref and test it on each call, because the event may outlive this
    // bike.
    Ref<BoncenganKursi> self = this;
    _tokenBerubah = Berubah.add([self](const std::string& id) {
        BoncenganKursi* k = self.get();
        if (k && !k->Remote() && id == k->_motorID && k->isActiveAndEnabled()) k->terapkanBaru();
    });
    _tokenChar = BoncenganChar::Berubah.add([self] {
        BoncenganKursi* k = self.get();
        // While a slot is being edited SlotDiedit is not 0 and the rebuild is left out.
        if (k && !k->Remote() && k->isActiveAndEnabled() && BoncenganChar::SlotDiedit == 0) k->terapkanBaru();
    });
    if (_garasi)
        _tokenGarasi = TampilGarasiBerubah.add([self] {
            if (BoncenganKursi* k = self.get(); k && k->isActiveAndEnabled()) k->Terapkan();
        });
    // Remembering the view now means update reacts only when a different one is bound later.
    _view = BikeNetView::of(gameObject());
    if (Remote()) {
        if (BikeInteraction* b = _bike.get(); b && !b->PaketKursiTerakhir.empty()) TerimaPaket(b->PaketKursiTerakhir);
    } else {
        KaitJatuh();
        Terapkan();
    }
}

// A bike bound to its room view after it got ready: another player's copy drops what it showed
// from this phone's record and takes the owner's packet; the own bike sends its first packet.
void BoncenganKursi::update() {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (_siap) langkahTurun();
    if (!_siap || v == _view) return;
    _view = v;
    if (Remote()) {
        // With the record gone, dataAktif starts again from defaults, and the cleared codes leave
        // the seats empty until a packet fills them.
        _dataRemote = nullptr;
        _kodeRemote = {};
        _turunRemote = {};
        BikeInteraction* b = _bike.get();
        if (b && !b->PaketKursiTerakhir.empty()) TerimaPaket(b->PaketKursiTerakhir);
        else Terapkan();
    } else {
        _kirimanLalu.reset();
        KaitJatuh();
        Terapkan();
    }
}

void BoncenganKursi::onEnable() {
    // Catches up after a disabled period, in which events were ignored and a running build was
    // stopped.
    if (_siap) Terapkan();
}

// The flags must be cleared together with the routines: if _bangunJalan stayed true, Terapkan
// would never start another build.
void BoncenganKursi::onDisable() {
    SembunyikanTombol();
    if (_bangun) stopRoutine(_bangun);
    _bangun = {};
    _bangunJalan = false;
    if (_tunda) stopRoutine(_tunda);
    _tunda = {};
    _tundaJalan = false;
}

void BoncenganKursi::onDestroy() {
    Berubah.remove(_tokenBerubah);
    BoncenganChar::Berubah.remove(_tokenChar);
    TampilGarasiBerubah.remove(_tokenGarasi);
    LepasKaitJatuh();
    BuangTombol();
    // Standing and thrown figures no longer hang under the bike: they go with it.
    for (int i = 0; i < JUMLAH; ++i)
        if (GameObject* f = _penumpang[size_t(i)].get(); f && (_turun[size_t(i)] || _ragdoll[size_t(i)])) destroy(f);
}

bool BoncenganKursi::Boleh() const {
    return FITUR_AKTIF && BoncenganChar::FITUR_AKTIF && (!Remote() || MABAR_4);
}

// In the garage the figures also depend on the menu switch when GARASI_CUMA_DI_MENU is set.
bool BoncenganKursi::BolehTampil() const {
    if (_garasi && GARASI_CUMA_DI_MENU && !_tampilGarasi) return false;
    return Boleh();
}

// The rider's shift needs open premium on the own bike only; for another player's bike this
// phone's premium state does not count.
bool BoncenganKursi::SupirBoleh() const { return Boleh() && (Remote() || BoncenganChar::PremiumTerbuka()); }

// Also refreshes _data, which KodeKursi, AturJangkar and Dudukkan read. It therefore has to run
// before them, as at the top of Terapkan.
const BoncenganKursi::Data* BoncenganKursi::dataAktif() {
    if (Remote()) {
        if (!_dataRemote) _dataRemote = Baru();
        _data = _dataRemote;
    } else {
        _data = Muat(_motorID);
    }
    return _data.get();
}

// The code identifies the figure a seat should show; an empty one means the seat stays empty.
// Comparing it with _kodePasang tells whether a rebuild is needed.
std::string BoncenganKursi::KodeKursi(int i, bool boleh) const {
    if (!boleh) return {};
    if (Remote()) return _kodeRemote[size_t(i)];
    if (!_data || size_t(i) >= _data->kursi.size()) return {};
    const int slot = _data->kursi[size_t(i)].slot;
    if (slot == 0) return {};
    return BoncenganChar::KodeSlot(slot);
}

void BoncenganKursi::terapkanBaru() {
    // Forgets failed codes, so a figure that could not be made is tried again after a change of
    // the data.
    _gagal = {};
    Terapkan();
}

void BoncenganKursi::Terapkan() {
    if (!_siap) return;
    if (_jatuh) {
        // Seats are left alone during a fall; the flag records that the pass is still owed.
        _terapkanSetelahBangkit = true;
        return;
    }
    const Data* d = dataAktif();
    // The shift is set to zero when it is not allowed, so an earlier value does not linger.
    if (SteeringLoader* s = _setir.get())
        s->geserSupir = d && SupirBoleh() && ATUR_SUPIR ? Vector3{0, d->supirNaik, d->supirMaju} : Vector3{};
    const bool boleh = BolehTampil();
    bool perluBangun = false;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        const std::string kode = KodeKursi(i, boleh);
        if (kode.empty()) {
            Hapus(i);
            continue;
        }
        AturJangkar(i);
        // A missing or different figure needs a build unless that code has already failed. A
        // matching one is only placed again, and on the own bike a figure that has got off is left
        // standing.
        if (!_penumpang[u] || _kodePasang[u] != kode) {
            if (_gagal[u] != kode) perluBangun = true;
        } else if (Remote()) {
            AturTurunRemote(i);
        } else if (!_turun[u]) {
            Dudukkan(i);
        }
    }
    // Only one build runs at a time. A change that arrives during it is not lost, because the
    // build compares wanted and present codes at its end.
    if (perluBangun && !_bangunJalan && isActiveAndEnabled()) mulaiBangun(boleh);
    SegarkanBarang();
    KirimJaringan();
}

void BoncenganKursi::mulaiBangun(bool boleh) {
    _bangunJalan = true;
    _bangun = startRoutine(BangunBertahap(boleh));
}

// Builds at most one figure per frame, so that several passengers do not cost their time in the
// same frame. boleh is fixed at the start; the current answer is asked for again at the end.
Routine BoncenganKursi::BangunBertahap(bool boleh) {
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        while (_jatuh) co_await nextFrame();
        // Read anew after the waits, since the record or a packet may have changed in an earlier
        // frame.
        const std::string kode = KodeKursi(i, boleh);
        if (kode.empty() || (_penumpang[u] && _kodePasang[u] == kode) || _gagal[u] == kode) continue;
        // Saved before Hapus, which clears _turun, so a replaced passenger who was standing stands
        // again.
        const bool turun = Remote() ? _turunRemote[u] : _turun[u];
        Hapus(i);
        AturJangkar(i);
        Transform* jangkar = _jangkar[u].get();
        GameObject* f = jangkar ? BoncenganChar::Buat(*jangkar, kode) : nullptr;
        if (!f) {
            _gagal[u] = kode;
            Log::warning(std::string(kTag) + _motorID + ": penumpang " + NAMA_KURSI[u] + " gagal dibuat");
            // Ends this pass, but the seats after it are not given up: the comparison below finds
            // them unbuilt and Terapkan starts a new pass, which skips the failed code.
            break;
        }
        f->setName(std::string("BoncenganKursi_") + NAMA_KURSI[u]);
        // The figure's own controllers are switched off, since this class decides where it sits or
        // stands.
        for (BoncenganController* c : f->getComponentsInChildren<BoncenganController>(true)) c->setEnabled(false);
        if (Remote()) BoncenganChar::PasangOptimasiRemote(*f);
        _penumpang[u] = f;
        _kodePasang[u] = kode;
        if (turun) Turunkan(i);
        else Dudukkan(i);
        SegarkanBarang();
        co_await nextFrame();
    }
    // Must be cleared before Terapkan is called below, or that call could not start the next
    // build.
    _bangunJalan = false;
    _bangun = {};
    laporFigur();
    const bool bolehKini = BolehTampil();
    bool beda = false;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        const std::string kode = KodeKursi(i, bolehKini);
        const std::string ada = _penumpang[u] ? _kodePasang[u] : std::string();
        // A seat whose code has failed does not count as a difference; otherwise a figure that
        // cannot be made would restart the build forever.
        if (kode != ada && !(kode == _gagal[u] && !kode.empty())) beda = true;
    }
    if (beda) Terapkan();
    KirimJaringan();
}

void BoncenganKursi::laporFigur() const {
    std::string daftar;
    for (int i : URUTAN_UTAMA)
        if (GameObject* f = _penumpang[size_t(i)].get()) daftar += (daftar.empty() ? "" : ", ") + f->name();
    // Another player's bike may have no motor id, so the object's name stands in for it.
    if (!daftar.empty()) Log::info(std::string(kTag) + (_motorID.empty() ? gameObject().name() : _motorID) + ": " + daftar);
}

void BoncenganKursi::AturJangkar(int i) {
    Transform* m = _mount.get();
    const size_t u = size_t(i);
    if (!m || !_data || u >= _data->kursi.size()) return;
    if (!_jangkar[u]) {
        // The anchor is created once and survives Hapus, so a later passenger uses the same one.
        GameObject* j = GameObject::create("KursiBonceng_" + std::to_string(i), m);
        _jangkar[u] = &j->transform();
    }
    Transform* j = _jangkar[u].get();
    const Kursi& k = _data->kursi[u];
    const Vector3 o = Geser(k, i);
    // Metres along the seat base's axes, whatever its scale.
    const Vector3 dunia = m->right() * o.x + m->up() * o.y + m->forward() * o.z;
    // The shift is built in world space and converted back: with a mount scaled by 2, 0.3 m
    // forward becomes 0.15 local, which is again 0.3 m in the world.
    j->setLocalPositionAndRotation(m->inverseTransformVector(dunia), Quaternion::euler(0, k.putar, 0));
}

// Leaves an empty seat in a clean starting state and may be called for one that is empty already.
// The getting-off state is ended first, while the figure still exists.
void BoncenganKursi::Hapus(int i) {
    const size_t u = size_t(i);
    SelesaiTurun(i);
    if (GameObject* f = _penumpang[u].get()) destroy(f);
    _penumpang[u] = nullptr;
    _kodePasang[u].clear();
    _turun[u] = false;
    _ik[u] = nullptr;
}

void BoncenganKursi::Dudukkan(int i) {
    const size_t u = size_t(i);
    GameObject* f = _penumpang[u].get();
    Transform* j = _jangkar[u].get();
    if (!f || !j) return;
    SelesaiTurun(i);
    _turun[u] = false;
    // The parent is set without keeping the world pose and the local pose is zeroed, so the place
    // comes from the anchor alone.
    f->transform().setParent(j, false);
    f->transform().setLocalPositionAndRotation({}, Quaternion::identity());
    const int pose = _data && u < _data->kursi.size() ? _data->kursi[u].pose : POSE_AWAL[u];
    MainkanPose(*f, pose);
    // Comes after _turun is cleared, because it reads that flag, and covers the whole bike,
    // because the passenger behind may now hold this one.
    SegarkanIK();
}

void BoncenganKursi::SegarkanIK() {
    if (!BoncenganIK::FITUR_AKTIF || !_data || !_mount) return;
    // The rider's parts are searched for once per bike; a failed search is not repeated.
    if (!_cariSupir) {
        _cariSupir = true;
        _target = getComponentInChildren<BikerAnimationTargets>(true);
        if (BikerPoseSystem* p = getComponentInChildren<BikerPoseSystem>(true)) _animSupir = p->getComponent<Animator>();
    }
    BikerAnimationTargets* t = _target.get();
    Transform* kakiKiri = t ? t->leftlegInMotionTarget.get() : nullptr;
    Transform* kakiKanan = t ? t->rightlegInMotionTarget.get() : nullptr;
    Transform* pinggul = t ? t->hipIdleTarget.get() : nullptr;
    std::array<Animator*, JUMLAH> anim{};
    // The animators are gathered for the whole bike before any hold is set, since a passenger's
    // holder may sit in a seat with a higher index.
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        GameObject* f = _penumpang[u].get();
        if (!f) {
            _ik[u] = nullptr;
            continue;
        }
        Animator* a = animatorDi(*f);
        if (!a || !a->isHuman()) continue;
        anim[u] = a;
        if (!_ik[u]) {
            BoncenganIK* ik = a->getComponent<BoncenganIK>();
            _ik[u] = ik ? ik : a->gameObject().addComponent<BoncenganIK>();
        }
    }
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        BoncenganIK* ik = _ik[u].get();
        if (!ik) continue;
        const int pose = u < _data->kursi.size() ? _data->kursi[u].pose : POSE_AWAL[u];
        // Holds fit only a seated figure in the sitting pose behind the rider; for the rest they
        // are dropped at once.
        if (_turun[u] || pose != POSE_DUDUK || i >= DEPAN) {
            ik->Matikan();
            continue;
        }
        Animator* pemegang = _animSupir.get();
        // The rear passenger holds the middle one if that is a seated humanoid, and otherwise the
        // rider.
        if (i == BELAKANG && anim[TENGAH] && !_turun[TENGAH]) pemegang = anim[TENGAH];
        ik->Atur(pemegang, kakiKiri, kakiKanan, pinggul, _mount.get(), true, true);
    }
}

// Luggage gives way only to passengers sitting in the rear or middle seat. Once they have got off,
// or the seats are empty, it is shown again.
void BoncenganKursi::SegarkanBarang() {
    bool sembunyi = false;
    for (int i : {BELAKANG, TENGAH})
        if (_penumpang[size_t(i)] && !_turun[size_t(i)]) sembunyi = true;
    BoncenganChar::SembunyikanBarang(gameObject(), sembunyi, _barang);
}

}  // namespace zup::game
