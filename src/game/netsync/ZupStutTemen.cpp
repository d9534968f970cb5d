// The simulated friend offline: the AI friend the player calls from the HUD's drawer, who rides in
// convoy behind him and can be towed like a player's bike, or the developer's passive test friend.
// Its side of the towing event runs here on delayed local deliveries. Also the cinematic
// auto-driver of a pusher and the developer test hooks with their text report.
#include <algorithm>
#include <array>
#include <exception>

#include "game/camera/cinematic/CinematicCam.h"
#include "platform/render/scene/Camera.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/ZupStut.h"
#include "game/netsync/ZupStutIkut.h"
#include "game/netsync/ZupStutSupirTes.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// The invariant culture keeps a point as the decimal sign whatever the device's language, so
// reports read the same everywhere: 3.14159 with "0.00" gives 3.14.
std::string angka(float v, const char* f) { return TextFormat::format(Culture::invariant(), std::string("{0:") + f + "}", v); }

std::string tanpaBaris(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// Turns the name of a spawned copy back into its template's name, which is used as a resource
// path: "Abc (Clone)" becomes "Abc".
std::string namaTemplat(std::string nama) {
    if (const size_t i = nama.find("(Clone)"); i != std::string::npos) nama.erase(i, 7);
    const auto spasi = [](char c) { return c == ' ' || c == '\t'; };
    while (!nama.empty() && spasi(nama.back())) nama.pop_back();
    while (!nama.empty() && spasi(nama.front())) nama.erase(nama.begin());
    return nama;
}

// A template the AI friend can ride: a controller and a hub, and no pedals to turn.
GameObject* templatAi(const std::string& nama) {
    const std::string jalur = "MotorPrefabs/" + nama;
    if (!Resources::hasTemplate(jalur)) return nullptr;
    GameObject* t = Resources::loadTemplate(jalur);
    if (!t || !t->getComponentInChildren<RodalajuBikeController>(true) || !t->getComponentInChildren<BikeInteraction>(true))
        return nullptr;
    return t->getComponentInChildren<BmxPedalDrive>(true) ? nullptr : t;
}

bool jalan() { return SceneManager::activeScene().isLoaded(); }

}  // namespace

Transform* ZupStut::TombolTemenRt() {
    const ZupStut* z = Instance();
    GameObject* t = z ? z->tombolTemen_.get() : nullptr;
    return t ? &t->transform() : nullptr;
}

// True only for the AI friend while his object exists. The passive test friend also sits in palsu_
// but does not count here.
bool ZupStut::AdaTemenAi() {
    const ZupStut* z = Instance();
    return z && z->palsu_ && z->palsu_->go && z->palsuAi_;
}

bool ZupStut::LagiBalap() { return BalapKait::AdaDirektur(); }

// Throttle for a steady cruise: none at LAJU_SINEMA or above, at least 0.35 below it, and more the
// slower the bike is. A speed 1 under the target gives 0.5, and from about 4.3 under it the
// throttle is full.
float ZupStut::GasSinema(float laju) {
    if (laju >= LAJU_SINEMA) return 0;
    return Mathf::clamp01((LAJU_SINEMA - laju) * 0.15f + 0.35f);
}

// Lines gather here until TesLaporanInst prints them and empties the log.
void ZupStut::Catat(const std::string& baris) {
    if (!log_.empty()) log_ += '\n';
    log_ += baris;
}

// ------------------------------------------------------------------ the friend button

void ZupStut::AturTombolTemen(const std::shared_ptr<Mtr>& s) {
    GameObject* t = tombolTemen_.get();
    if (!t) return;
    // The button belongs to offline play: it is hidden in a room, in test mode, during a race,
    // without a bike of one's own, and while the player is pushing.
    const bool tampil = !diRoom() && !ModeTes && !LagiBalap() && s && tahap_ != 2;
    const bool ai = AdaTemenAi();
    if (t->activeSelf() != tampil) t->setActive(tampil);
    // The HUD is refreshed only when the button appears, disappears or changes its meaning, not on
    // every call.
    if (tampil != tampilTemenLalu_ || ai != adaAiLalu_) {
        tampilTemenLalu_ = tampil;
        adaAiLalu_ = ai;
        ZupHudRapi::Segarkan();
    }
    // The label is written here only when no ZupHudRapi exists. The last label is remembered so
    // that the text is translated and set only on a change.
    if (!tampil || ZupHudRapi::Instance()) return;
    const std::string label = ai ? "PULANGIN\nTEMEN" : "PANGGIL\nTEMEN";
    if (label == labelTemenLalu_) return;
    labelTemenLalu_ = label;
    if (Text* tx = teksTombolTemen_.get()) tx->setText(ZupBahasa::T(label));
}

// ------------------------------------------------------------------ calling and sending home

void ZupStut::PanggilTemen() {
    // One friend at a time: a living one blocks the call. A record whose object is already gone
    // does not, as BikinMotorPalsu clears it first.
    if (diRoom() || LagiBalap() || (palsu_ && palsu_->go)) return;
    const auto s = MotorSaya();
    if (!s) {
        Pesan("Naik motor dulu.");
        return;
    }
    std::string nama;
    // The returned optional carries the error text, so a value means failure and an empty one
    // means the friend is there.
    if (const auto gagal = BikinMotorPalsu(s, true, nama)) {
        Pesan("Temen AI ga bisa dipanggil.");
        Log::warning("[Stut] panggil temen: " + *gagal);
        return;
    }
    Pesan(nama + " " + ZupBahasa::T("ikut. Deketin, pencet STUT"));
}

// Takes the friend out of the lists, destroys his object and resets his side of the tow directly,
// without going through a release. A running tow has to be ended before this, as PulanginTemen and
// TesSelesai do.
void ZupStut::BuangPalsu() {
    if (palsu_) {
        GameObject* go = palsu_->go.get();
        std::erase(motor_, palsu_);
        if (go) {
            peta_.erase(go);
            destroy(go);
        }
    }
    palsu_ = nullptr;
    hasilPalsu_ = {};
    temenPalsu_.ikut = nullptr;
    temenPalsu_.tahap = 0;
    temenPalsu_.saya = temenPalsu_.dorong = nullptr;
    palsuAi_ = false;
    konvoiAktif_ = false;
    jatuhSejak_ = -1;
}

// Builds the friend's bike and registers it; returns the reason on failure and nothing on success.
// The former friend is removed before the new one is tried, so a later failure leaves the player
// with none.
std::optional<std::string> ZupStut::BikinMotorPalsu(const std::shared_ptr<Mtr>& s, bool ai, std::string& nama) {
    nama = "TEMEN";
    if (!s || !s->go) return std::string("motor saya ga ada");
    BuangPalsu();
    const std::string milik = namaTemplat(s->go->name());
    GameObject* templat = nullptr;
    if (const GameplayManager* gm = GameplayManager::Instance.get(); ai && gm && gm->motorPrefabNames.size() >= 2) {
        const auto& daftar = gm->motorPrefabNames;
        // Up to six random draws look for a rideable bike other than the player's own. With two
        // names in the list, one of them his own, each draw misses half the time, so about one
        // call in 64 finds none and falls back to a copy of his bike.
        for (int coba = 0; coba < 6 && !templat; ++coba) {
            const std::string& n = daftar[size_t(Random::shared().range(0, int(daftar.size())))];
            if (n.empty() || n == milik) continue;
            templat = templatAi(n);
        }
    }
    if (!templat) {
        const std::string jalur = "MotorPrefabs/" + milik;
        templat = Resources::hasTemplate(jalur) ? Resources::loadTemplate(jalur) : nullptr;
        if (!templat) return "template " + jalur + " ga ada";
    }
    const Vector3 maju = s->Maju();
    // The AI friend starts at the convoy point on the player's right. The test friend starts
    // beside the bike, 0.95 to the right and 0.55 ahead, the same offsets ZupStutIkut has by
    // default, and so is already placed for a tow.
    const Vector3 pos = ai ? TitikKonvoi(*s, 1) : s->Pos() + s->Kanan() * 0.95f + maju * 0.55f + Vector3::up() * 0.3f;
    BalapKlonAman::Hasil h = BalapKlonAman::Buat(*templat, pos, Quaternion::lookRotation(maju), ai ? "TemenAI" : "StutTes");
    if (!h.go || !h.bike) {
        // A copy that cannot ride would wait in the warehouse for the whole run.
        if (GameObject* g = h.go.get()) destroy(g);
        return "klon " + templat->name() + " ga punya kontroler motor";
    }
    BalapKlonAman::Aktifkan(h);
    if (ai) {
        // Clothes and name are extras: if loading the roster throws, the friend still comes along,
        // under the name TEMEN.
        try {
            if (const auto daftar = PembalapAIDaftar::Muat(); daftar && !daftar->profil.empty()) {
                const auto& p = daftar->profil[size_t(Random::shared().range(0, int(daftar->profil.size())))];
                BalapKlonAman::Pakaikan(h, p);
                if (!p.nama.empty()) nama = p.nama;
            }
        } catch (const std::exception& e) {
            Log::warning(std::string("[Stut] baju temen AI: ") + e.what());
        }
    }
    BalapKait::LepasBeku(h.bike.get());
    auto m = Bungkus(*h.go, *h.bike);
    m->palsu = true;
    m->lokal = true;
    m->bi = nullptr;
    m->rider = h.riderObj;
    m->nama = ai ? nama : "TEMEN TES";
    // The same record is held by motor_, peta_ and palsu_, and BuangPalsu has to undo all three.
    motor_.push_back(m);
    peta_[h.go.get()] = m;
    palsu_ = m;
    hasilPalsu_ = h;
    palsuAi_ = ai;
    konvoiAktif_ = false;
    CinematicCam::MotorTambahan.emplace_back(&h.go->transform());
    temenPalsu_.ikut = nullptr;
    temenPalsu_.tahap = 0;
    // Calling the AI friend leaves test mode and sets the delay to 0.35. For a test friend the
    // delay given to TesMulai stays in force.
    if (ai) {
        TundaTes = 0.35f;
        ModeTes = false;
    }
    Log::info("[Stut] temen " + m->nama + " di " + h.go->name() + " (" + templat->name() + ")");
    return std::nullopt;
}

// The order matters: the player's side is released first, and only if this friend is its target,
// then the friend's side, and his bike is destroyed last, while both releases can still reach it.
void ZupStut::PulanginTemen(const std::string& teks) {
    if (tahap_ != 0 && palsu_ && target_ == palsu_) LepasPendorong("", false);
    LepasTemen(temenPalsu_, "", false);
    BuangPalsu();
    if (!teks.empty()) Pesan(teks);
}

// ------------------------------------------------------------------ convoy

Vector3 ZupStut::TitikKonvoi(const Mtr& s, float sisi) const {
    // sisi is 1 for the player's right and -1 for his left.
    Vector3 p = s.Pos() + s.Kanan() * (sisi * KONVOI_SAMPING) - s.Maju() * KONVOI_BELAKANG;
    const Transform* temen = palsu_ && palsu_->go ? &palsu_->go->transform() : nullptr;
    std::array<RaycastHit, 16> kena;
    // The ray starts 3 above the point and is 8 long, so it finds ground down to 5 below. Without
    // any hit the point keeps the height of the player's bike.
    const int n = Physics::raycastAll(Ray{p + Vector3::up() * 3, Vector3::down()}, kena, 8, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    const RaycastHit* tanah = nullptr;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = kena[size_t(i)];
        const Component* milik = h.collider ? ColliderComponent::of(h.collider) : nullptr;
        // The friend's own colliders are skipped, or he would be set down on top of himself when
        // he is already near the point.
        if (temen && milik && milik->transform().isChildOf(*temen)) continue;
        // The hits are not taken to be sorted, so the nearest one is searched for; it is the
        // highest surface under the ray's start.
        if (!tanah || h.distance < tanah->distance) tanah = &h;
    }
    if (tanah) p.y = tanah->point.y;
    return p + Vector3::up() * 0.3f;
}

void ZupStut::TaruhAiDiBelakang(const Mtr& s) {
    if (!palsu_) return;
    RodalajuBikeController* c = palsu_->bike.get();
    if (!c) return;
    c->TeleportTo(TitikKonvoi(s, 1), Quaternion::lookRotation(s.Maju()));
    BalapKait::LepasBeku(c);
    // The velocity from before the jump is cleared so that it does not carry over to the new
    // place.
    palsu_->vel = {};
    palsu_->ada_ = false;
    Log::info("[Stut] temen AI ditaruh lagi di belakang");
}

void ZupStut::JalanPalsu(const std::shared_ptr<Mtr>& s) {
    if (!palsu_) return;
    if (!palsu_->go) {
        // Gone by other means: drop the record.
        BuangPalsu();
        return;
    }
    JalanTemen(temenPalsu_);
    if (palsuAi_) {
        JalanTemenAi(s);
    } else if (temenPalsu_.tahap != 2) {
        // The passive friend stands on full brake except during a tow, when the inputs are left to
        // the tow.
        if (RodalajuBikeController* c = palsu_->bike.get()) c->provideInput(0, 0, 1, 0, 0, 0);
    }
}

// The cases are tried in order: a race sends the friend home, a running tow owns the follower, and
// without a player's bike he brakes. Only then does he ride in convoy, on the same ZupStutIkut
// component that a tow uses.
void ZupStut::JalanTemenAi(const std::shared_ptr<Mtr>& s) {
    Mtr& f = *palsu_;
    RodalajuBikeController* c = f.bike.get();
    if (!f.go || !c) return;
    if (LagiBalap()) {
        PulanginTemen("Temen AI pulang (lagi balap).");
        return;
    }
    if (temenPalsu_.tahap == 2) {
        // Clearing the flag makes the convoy set itself up again once the tow is over, since the
        // follower's offsets were meant for the tow.
        konvoiAktif_ = false;
        return;
    }
    ZupStutIkut* ikut = temenPalsu_.ikut.get();
    if (!ikut) ikut = f.go->getComponent<ZupStutIkut>();
    if (!s) {
        if (ikut && ikut->enabled()) ikut->setEnabled(false);
        konvoiAktif_ = false;
        c->provideInput(0, 0, 1, 0, 0, 0);
        return;
    }
    // Set-up runs again when the follower is missing, switched off or still following another
    // bike, for example after the player has changed bikes.
    if (!konvoiAktif_ || !ikut || !ikut->enabled() || ikut->pendorong.get() != &s->go->transform()) {
        if (!ikut) ikut = f.go->addComponent<ZupStutIkut>();
        temenPalsu_.ikut = ikut;
        // The friend keeps the side he is on.
        const float sisi = Vector3::dot(f.Pos() - s->Pos(), s->Kanan()) >= 0 ? 1.0f : -1.0f;
        // The forward offset is negative, which places him behind the player.
        ikut->Siapkan(c, &s->go->transform(), s->arah.get(), sisi * KONVOI_SAMPING, -KONVOI_BELAKANG, 0, 0);
        ikut->konvoi = true;
        konvoiAktif_ = true;
    }
    const float now = Time::time();
    // The checks for a fallen or lost friend run about twice a second, which is enough for limits
    // of seconds and tens of metres.
    if (now < cekAiBerikut_) return;
    cekAiBerikut_ = now + 0.5f;
    // An up.y under 0.45 means the bike leans more than about 63 degrees. The time of the first
    // check that saw this is kept until he is upright again.
    if (f.go->transform().up().y < 0.45f) {
        if (jatuhSejak_ < 0) jatuhSejak_ = now;
    } else {
        jatuhSejak_ = -1;
    }
    // He is brought back when more than 30 away or when down for over 2 seconds. Clearing
    // konvoiAktif_ sets the follower up afresh on the next call, on the side where he was put.
    if ((f.Pos() - s->Pos()).magnitude() > 30 || (jatuhSejak_ >= 0 && now - jatuhSejak_ > 2)) {
        TaruhAiDiBelakang(*s);
        jatuhSejak_ = -1;
        konvoiAktif_ = false;
    }
}

// ------------------------------------------------------------------ the friend's side of the event

void ZupStut::DiterimaPalsu(uint8_t jenis, int vD, int vT) {
    (void)vT;
    if (catatan()) Catat("[palsu] terima event " + std::to_string(int(jenis)));
    // A release is obeyed in any state; of the other events only a request is answered.
    if (jenis == LEPAS) {
        LepasTemen(temenPalsu_, "dilepas pendorong", false);
        return;
    }
    if (jenis != MINTA) return;
    const auto s = MotorSaya();
    const float batas = palsuAi_ ? 6.0f : JARAK_MINTA;
    // A request is accepted only if the friend's bike is ridden, it names the player's present
    // bike, no tow is under way on his side and the two are close enough. Any other request is
    // answered with TOLAK, so the pusher is not left waiting.
    const bool ok = palsu_ && palsu_->Dinaiki() && s && vD == s->View() && temenPalsu_.tahap == 0 &&
                    (palsu_->Pos() - s->Pos()).magnitude() < batas;
    if (!ok) {
        Kirim(0, TOLAK, vD, -1, true);
        return;
    }
    temenPalsu_.saya = palsu_;
    temenPalsu_.dorong = s;
    temenPalsu_.aktorDorong = 0;
    MulaiDidorong(temenPalsu_);
}

// ------------------------------------------------------------------ the cinematic auto-driver

void ZupStut::SupirSinema(const std::shared_ptr<Mtr>& s) {
    if (ModeTes || !s || !s->bike || !s->go) return;
    const CinematicCam* cam = CinematicCam::YangAktif();
    if (!cam || !cam->LagiOtomatis()) return;
    ZupStutSupirTes* d = supirSinema_.get();
    // The driver component is remembered, but looked up again when the player has moved to another
    // bike.
    if (!d || &d->gameObject() != s->go.get()) {
        d = s->go->getComponent<ZupStutSupirTes>();
        if (!d) d = s->go->addComponent<ZupStutSupirTes>();
        supirSinema_ = d;
    }
    // Each call extends the drive by only 0.25 seconds. When the camera stops moving by itself the
    // calls end, the driver runs out and the rider's controls come back without a separate stop.
    d->Mulai(s->bike.get(), GasSinema(s->Laju()), 0, 0, 0.25f);
}

// ------------------------------------------------------------------ test hooks

ZupStut* ZupStut::Pastikan() {
    // Creates the component when there is none. The hooks that start something use this, while the
    // others answer "belum ada" instead.
    if (ZupStut* z = Instance()) return z;
    return GameObject::create("ZupStut (otomatis)")->addComponent<ZupStut>();
}

std::string ZupStut::TesMulai(float tunda) {
    if (!jalan()) return "harus Play";
    ZupStut* z = Pastikan();
    ModeTes = true;
    TundaTes = std::max(tunda, 0.0f);
    // The scan comes first because an instance created just now has no bikes listed yet for
    // MotorSaya to find.
    z->Scan();
    const auto s = z->MotorSaya();
    if (!s) return "motor saya ga ketemu / belum dinaiki";
    std::string nama;
    if (auto gagal = z->BikinMotorPalsu(s, false, nama)) return *gagal;
    z->log_.clear();
    const auto& h = z->hasilPalsu_;
    return "motor palsu: " + (h.go ? h.go->name() : std::string("-")) + " rider=" + (h.riderObj ? "True" : "False") +
           " dibuang=" + std::to_string(h.dibuang);
}

std::string ZupStut::TesTombolTemen() {
    if (!jalan()) return "harus Play";
    ZupStut* z = Pastikan();
    z->catatAi_ = true;
    if (AdaTemenAi())
        z->PulanginTemen("Temen AI pulang.");
    else
        z->PanggilTemen();
    // The scan and the button update run at once, so the report shows the state after the press
    // and not that of the last frame.
    z->Scan();
    z->AturTombolTemen(z->MotorSaya());
    const GameObject* t = z->tombolTemen_.get();
    const std::string label = t && t->activeSelf() ? (AdaTemenAi() ? "PULANGIN TEMEN" : "PANGGIL TEMEN") : "-";
    const std::string ai = AdaTemenAi() ? z->palsu_->nama + " (" + z->palsu_->go->name() + ")" : "-";
    return "tombolTemen=" + label + " ai=" + ai + " | " + z->TesLaporanInst();
}

std::string ZupStut::TesTombol() {
    ZupStut* z = Instance();
    if (!z) return "belum ada";
    z->TombolDitekan();
    return z->TesLaporanInst();
}

std::string ZupStut::TesLaporan() {
    ZupStut* z = Instance();
    return z ? z->TesLaporanInst() : "belum ada";
}

std::string ZupStut::TesSupir(float gas, float setir, float detik, float rem) {
    ZupStut* z = Instance();
    if (!z) return "belum ada";
    const auto s = z->MotorSaya();
    if (!s || !s->go || !s->bike) return "motor saya ga ada";
    auto* d = s->go->getComponent<ZupStutSupirTes>();
    if (!d) d = s->go->addComponent<ZupStutSupirTes>();
    d->Mulai(s->bike.get(), gas, setir, rem, detik);
    return "supir: gas=" + angka(gas, "0.##") + " setir=" + angka(setir, "0.##") + " " + angka(detik, "0.##") + "dtk";
}

std::string ZupStut::TesSelesai() {
    ZupStut* z = Instance();
    if (!z) return "belum ada";
    // Both sides of the tow are released before the friend's bike is destroyed.
    z->LepasPendorong("", true);
    z->LepasTemen(z->temenPalsu_, "", false);
    z->BuangPalsu();
    z->catatAi_ = false;
    ModeTes = false;
    return "tes beres";
}

std::string ZupStut::TesLaporanInst() {
    std::string label;
    // The label is worked out from the tow's state, not read from the button, and is dropped when
    // the button is hidden, which the report shows as "-".
    if (temen_.tahap == 2 || tahap_ == 2)
        label = "LEPAS";
    else if (tahap_ == 1 || calon_)
        label = "STUT";
    const GameObject* t = tombol_.get();
    if (!t || !t->activeSelf()) label.clear();
    std::string r = "tahap=" + std::to_string(tahap_) + " calon=" + (calon_ ? calon_->nama : std::string("-")) +
                    " palsuTahap=" + std::to_string(temenPalsu_.tahap) + " tombol=" + (label.empty() ? "-" : tanpaBaris(label));
    if (const auto s = MotorSaya()) {
        const Vector3 p = s->Pos();
        const RodalajuBikeController* c = s->bike.get();
        // Speeds are turned from metres per second into km/h: 10 is printed as 36.0.
        r += " | laju saya=" + angka(s->Laju() * 3.6f, "0.0") + "km/j pos=(" + angka(p.x, "0.0") + ", " + angka(p.y, "0.0") +
             ", " + angka(p.z, "0.0") + ") gas=" + (c ? angka(c->bikeInput.Accelerate, "0.0") : std::string("?"));
        if (palsu_ && palsu_->go) {
            const Vector3 d = palsu_->Pos() - p;
            // Offsets are in the player's own frame: a positive lat is to his right and a positive
            // maju ahead of him.
            r += " | temen: lat=" + angka(Vector3::dot(d, s->Kanan()), "0.00") + " maju=" + angka(Vector3::dot(d, s->Maju()), "0.00") +
                 " sudut=" + angka(Vector3::signedAngle(s->Maju(), palsu_->Maju(), Vector3::up()), "0") +
                 " laju=" + angka(palsu_->Laju() * 3.6f, "0.0") + "km/j tegak=" + angka(palsu_->go->transform().up().y, "0.00");
            if (const ZupStutIkut* i = temenPalsu_.ikut.get(); i && i->enabled())
                r += " | ikut: eLat=" + angka(i->dbgLateral, "0.00") + " eMaju=" + angka(i->dbgMaju, "0.00") +
                     " lajuTuju=" + angka(i->dbgLajuTuju, "0.0") + " setir=" + angka(i->dbgSetir, "0.00");
        }
    }
    for (const auto& [go, k] : kaki_) r += " | kaki w=" + angka(k.w, "0.00");
    if (!log_.empty()) {
        r += "\n" + log_;
        // Reading the report empties the log, so each logged line appears in one report only.
        log_.clear();
    }
    return r;
}

}  // namespace zup::game
