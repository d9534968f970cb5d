/*
 * Runs the gallon job around one flag, _bawaGalon. CobaMulaiJob loads the gallon and picks a
 * destination, and either CobaSampai or HandleDismount ends the job through LepasGalon. Starting
 * and ending both update the bike part, the beam, the destination objects and the player property,
 * so these stay in step. update polls for what can change without a call: the local bike, the room
 * client and other players' gallons, which are kept apart in _galonRemote. Hooks in Kait may be
 * unset and are tested before use.
 */
#include "game/world/KerjaanGalonManager.h"

#include <algorithm>
#include <charconv>

#include "game/catalogue/MotorModManager.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/world/GalonDepot.h"
#include "game/world/GalonTujuan.h"
#include "game/world/RidingToast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr float TAMPIL = 2.5f;
constexpr int MAKS_UNDI = 12;
constexpr const char* TAG = "🚚 [Galon] ";

using T = MotorPartType;

int bacaInt(const NetValue* v) {
    const auto& k = KerjaanGalonManager::kait();
    if (k.amanInt) return k.amanInt(v, 0);
    return v && v->type() == NetType::Int ? *v->asInt() : 0;
}

bool membawa(const NetPlayer& p) {
    const auto it = p.customProperties.find(KerjaanGalonManager::PROP_GALON);
    return it != p.customProperties.end() && bacaInt(&it->second) == 1;
}

}  // namespace

const std::array<MotorPartType, 8> KerjaanGalonManager::KATEGORI_FILTER = {
    T::BoncengAngin, T::BoncengHelm,  T::BoncengVelg,   T::BoncengKnalpot,
    T::BoncengSilincer, T::BoncengShock, T::BoncengCakram, T::BoncengBarang};

KerjaanGalonManager::Kait& KerjaanGalonManager::kait() {
    static Kait k;
    return k;
}

// Zones call this from awake, in whatever order they wake, so it must settle on one manager: the
// known Instance, then one found in the scene, then a new one whose awake sets Instance.
KerjaanGalonManager* KerjaanGalonManager::EnsureExists() {
    if (KerjaanGalonManager* m = Instance.get()) return m;
    if (KerjaanGalonManager* m = findObjectOfType<KerjaanGalonManager>(true)) {
        Instance = m;
        return m;
    }
    return GameObject::create("KerjaanGalonManager")->addComponent<KerjaanGalonManager>();
}

void KerjaanGalonManager::awake() {
    // A second manager removes its own object and leaves Instance alone; onDestroy clears Instance
    // only when it points to the one going away.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    if (kait().rebaseAktif && kait().rebaseAktif()) rewardPerTrip = 1000000;
}

void KerjaanGalonManager::onDestroy() {
    // Still in the room with a gallon loaded: the others would keep showing it on this
    // player's next bike, so the property is cleared before the job goes with its scene.
    if (_bawaGalon && diRoom()) SiarkanGalon(false);
    if (GameObject* b = _bikeLokal.get(); b && _tokenTurun >= 0 && kait().lepasTurun) kait().lepasTurun(*b, _tokenTurun);
    _bikeLokal = nullptr;
    _tokenTurun = -1;
    if (_didengar) _didengar->removeListener(this);
    _didengar = nullptr;
    DestroyBeam();
    if (Instance.get() == this) Instance = nullptr;
}

NetClient* KerjaanGalonManager::klien() const { return kait().klien ? kait().klien() : nullptr; }

NetClient* KerjaanGalonManager::diRoom() const {
    NetClient* k = klien();
    return k && k->inRoom() ? k : nullptr;
}

// Moves the listener from the old client to the current one, either of which may be null.
// onDestroy removes it too, or the client would keep a pointer to a dead manager.
void KerjaanGalonManager::dengar() {
    if (_didengar) _didengar->removeListener(this);
    _didengar = klien();
    if (_didengar) _didengar->addListener(this);
}

bool KerjaanGalonManager::IsMotorLokal(ColliderComponent* other, MotorModManager*& mm) {
    mm = nullptr;
    if (!other || other->isTrigger()) return false;
    return IsMotorLokal(&other->gameObject(), mm);
}

// Works from the hierarchy root, because the entering object may be a child part. Either may carry
// the tag, but ownership and the part manager are looked up from the root. mm is null whenever the
// result is false.
bool KerjaanGalonManager::IsMotorLokal(GameObject* masuk, MotorModManager*& mm) {
    mm = nullptr;
    if (!masuk) return false;
    GameObject& root = masuk->transform().root().gameObject();
    if (!root.compareTag("PlayerMotor") && !masuk->compareTag("PlayerMotor")) return false;
    // Remote players' bikes never start or finish a job here.
    if (!BikeNetView::isLocal(root)) return false;
    mm = root.getComponent<MotorModManager>();
    if (!mm) mm = root.getComponentInChildren<MotorModManager>(true);
    return mm != nullptr;
}

std::string KerjaanGalonManager::Today() {
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant());
}

// Reads the record that CobaSampai writes: day, bar, count. Today's day followed by "|3" gives 3.
// Another day gives 0, which renews the daily limit without a timer, and so does a record with no
// bar or with anything but a number after it. A negative count also becomes 0.
int KerjaanGalonManager::TripHariIni() const {
    const std::string rekam = PreferenceStore::shared().getString(KEY_CLAIM, "");
    const size_t bar = rekam.find('|');
    if (rekam.empty() || bar == std::string::npos || rekam.substr(0, bar) != Today()) return 0;
    const std::string angka = rekam.substr(bar + 1);
    int n = 0;
    const auto [akhir, err] = std::from_chars(angka.data(), angka.data() + angka.size(), n);
    if (err != std::errc() || akhir != angka.data() + angka.size()) return 0;
    return std::max(0, n);
}

std::string KerjaanGalonManager::Juta(int v) { return TextFormat::format("{0:N0} juta", v / 1000000); }

// Reads the saved equipment, not the parts on the model. A bike with no ID has nothing to look up
// and passes; otherwise the first filled slot is named in item and ends the search. TIDAK_PAKAI
// counts as an empty slot.
bool KerjaanGalonManager::MotorPolos(const MotorModManager* mm, std::string& item) {
    item.clear();
    const std::string id = mm ? mm->motorIDString : std::string();
    if (id.empty()) return true;
    PreferenceStore& p = PreferenceStore::shared();
    if (!p.getString("EQUIPPED_BONCENGAN_" + id, "").empty()) {
        item = "boncengan";
        return false;
    }
    for (MotorPartType t : KATEGORI_FILTER) {
        const std::string nama(NamaTipe(t));
        const std::string v = p.getString(id + "_" + nama, "");
        if (!v.empty() && v != MotorModManager::TIDAK_PAKAI) {
            item = nama;
            return false;
        }
    }
    return true;
}

std::vector<GalonTujuan*> KerjaanGalonManager::SemuaTujuan() { return findObjectsOfType<GalonTujuan>(true); }

// Passing null hides them all. The list has to include inactive destinations, or a hidden one
// could not be shown again.
void KerjaanGalonManager::AktifkanCumaTujuan(GalonTujuan* d) {
    for (GalonTujuan* t : SemuaTujuan()) {
        GameObject& go = t->gameObject();
        const bool aktif = t == d;
        if (go.activeSelf() != aktif) go.setActive(aktif);
    }
}

GalonTujuan* KerjaanGalonManager::PilihTujuan() {
    const std::vector<GalonTujuan*> semua = SemuaTujuan();
    if (semua.empty()) return nullptr;
    if (semua.size() == 1) return semua.front();
    GalonTujuan* pilih = nullptr;
    // Redraws to avoid the previous destination, but at most 12 times so the loop ends. The last
    // draw stands even if it repeats: with two destinations and even draws that is 1 in 4096.
    for (int i = 0; i < MAKS_UNDI; ++i) {
        pilih = semua[size_t(Random::shared().range(0, int(semua.size())))];
        if (pilih != _tujuanTerakhir.get()) break;
    }
    return pilih;
}

namespace {

bool bolehJalan() {
    const auto& k = KerjaanGalonManager::kait();
    return !k.bolehJalan || k.bolehJalan();
}

}  // namespace

void KerjaanGalonManager::CobaMulaiJob(MotorModManager* mm) {
    // A race on the map rides past the depot without taking a job.
    if (!mm || !bolehJalan()) return;
    if (_bawaGalon) {
        ShowNotif("Kamu lagi bawa galon!\nAnter dulu ke tujuan.");
        return;
    }
    if (TripHariIni() >= maxTripPerHari) {
        ShowNotif("Jatah antar galon hari ini udah HABIS (" + std::to_string(maxTripPerHari) +
                  "x).\nBalik lagi besok ya.");
        return;
    }
    std::string item;
    if (!MotorPolos(mm, item)) {
        ShowNotif("Motor harus POLOS dulu!\nCopot dulu: " + item + " (+ boncengan lain).");
        return;
    }
    // The checks are done by here, so a refusal changes nothing. The state is set before
    // RefreshBeam, which reads _bawaGalon and _tujuanAktif to choose its target.
    mm->EquipPartByIDFromNetwork(GALON_TYPE, GALON_ID);
    _motorLokal = mm;
    _bawaGalon = true;
    _tujuanAktif = PilihTujuan();
    AktifkanCumaTujuan(_tujuanAktif.get());
    SiarkanGalon(true);
    RefreshBeam();
    GalonTujuan* t = _tujuanAktif.get();
    Log::info(std::string(TAG) + "Galon dimuat, tujuan " + (t ? t->gameObject().name() : std::string("-")));
    ShowNotif(t ? "Galon dimuat!\nAnter ke tujuan — ikutin cahayanya."
                : "Galon dimuat!\n(Titik tujuan belum dipasang di scene.)");
}

void KerjaanGalonManager::CobaSampai(GalonTujuan* t, MotorModManager*) {
    // Only the chosen zone counts, and LepasGalon clears the job, so entering the zone again does
    // nothing and one job pays once.
    if (!_bawaGalon || !t || t != _tujuanAktif.get()) return;
    const int n = TripHariIni() + 1;
    // The count is stored before LepasGalon, whose RefreshBeam reads it: after trip 10 of 10 the
    // depot beam is no longer shown. On the third trip n is 3 and the message says 7 are left.
    PreferenceStore::shared().setString(KEY_CLAIM, Today() + "|" + std::to_string(n));
    ZupSimpanPrefs::Minta();
    const Kait& k = kait();
    if (k.tambahKoin) k.tambahKoin(rewardPerTrip);
    if (k.simpanCloud) k.simpanCloud();
    LepasGalon();
    ShowNotif("TERKIRIM!\n+" + Juta(rewardPerTrip) + " coin  -  Sisa " + std::to_string(std::max(0, maxTripPerHari - n)) +
              "x lagi hari ini.");
    Log::info(TextFormat::format("🚚 [Galon] Trip {0}/{1}, +{2}", n, maxTripPerHari, rewardPerTrip));
}

void KerjaanGalonManager::LepasGalon() {
    if (MotorModManager* mm = _motorLokal.get()) mm->RemovePartRuntime(GALON_TYPE);
    _bawaGalon = false;
    // Remembered before it is cleared, so PilihTujuan can avoid it next time, whether the job was
    // paid or cancelled.
    _tujuanTerakhir = _tujuanAktif;
    _tujuanAktif = nullptr;
    AktifkanCumaTujuan(nullptr);
    RefreshBeam();
    SiarkanGalon(false);
}

// Reached through the callback set in RefreshLocalRefs. A cancelled job does not use up a trip, as
// only CobaSampai writes the count.
void KerjaanGalonManager::HandleDismount() {
    if (!_bawaGalon) return;
    LepasGalon();
    Log::info(std::string(TAG) + "Turun motor, antar batal");
    ShowNotif("Yah, turun motor!\nAntar galon BATAL — ambil lagi di depot.");
}

void KerjaanGalonManager::SiarkanGalon(bool b) {
    NetClient* k = diRoom();
    if (!k) return;
    k->setLocalPlayerProperties({{PROP_GALON, NetValue(int32_t(b ? 1 : 0))}});
}

void KerjaanGalonManager::update() {
    // Destinations start hidden. This waits for the first update because a zone's awake may create
    // the manager before the other zones have woken.
    if (_frameAwal) {
        _frameAwal = false;
        AktifkanCumaTujuan(nullptr);
    }
    // The room client may be made after the map loads.
    if (klien() != _didengar) dengar();
    const float dt = Time::deltaTime();
    // Both timers start at 0, so the first frame runs both passes; after that the bike and beam
    // are checked about every 0.5 s and remote gallons every 1 s.
    _poll -= dt;
    _reconcile -= dt;
    if (_poll <= 0) {
        _poll = 0.5f;
        RefreshLocalRefs();
        RefreshBeam();
    }
    if (_reconcile <= 0) {
        _reconcile = 1.0f;
        ReconcileGalonRemote();
    }
}

MotorModManager* KerjaanGalonManager::FindLocalMotor() {
    for (MotorModManager* mm : findObjectsOfType<MotorModManager>())
        if (BikeNetView::isLocal(mm->gameObject())) return mm;
    return nullptr;
}

MotorModManager* KerjaanGalonManager::FindMotorByOwner(int actor) {
    for (MotorModManager* mm : findObjectsOfType<MotorModManager>()) {
        const BikeNetView* v = BikeNetView::of(mm->gameObject());
        if (v && v->viewId() != 0 && v->ownerActor() == actor) return mm;
    }
    return nullptr;
}

void KerjaanGalonManager::RefreshLocalRefs() {
    MotorModManager* mm = FindLocalMotor();
    // A job in hand keeps the bike it loaded the gallon on, so the gallon is taken off that one.
    if (!_bawaGalon) _motorLokal = mm;
    GameObject* hub = mm ? &mm->gameObject() : nullptr;
    // The same bike keeps its subscription; otherwise every poll would add another callback.
    if (hub == _bikeLokal.get()) return;
    const Kait& k = kait();
    if (GameObject* lama = _bikeLokal.get(); lama && _tokenTurun >= 0 && k.lepasTurun) k.lepasTurun(*lama, _tokenTurun);
    _tokenTurun = -1;
    _bikeLokal = hub;
    if (!hub || !k.langganTurun) return;
    // The callback may outlive the manager, so it holds a Ref and does nothing once that is empty.
    Ref<KerjaanGalonManager> self = this;
    _tokenTurun = k.langganTurun(*hub, [self] {
        if (KerjaanGalonManager* m = self.get()) m->HandleDismount();
    });
}

// Picks the target: the destination during a job, otherwise the depot while a new job could start.
// When bolehJalan says no, the depot beam goes but the beam of a job in hand stays.
void KerjaanGalonManager::RefreshBeam() {
    Transform* titik = nullptr;
    if (_bawaGalon) {
        if (GalonTujuan* t = _tujuanAktif.get()) titik = &t->transform();
    } else if (tunjukBeamDepot && bolehJalan() && TripHariIni() < maxTripPerHari) {
        if (!_depotDicari) {
            _depotDicari = true;
            _depot = findObjectOfType<GalonDepot>(true);
        }
        if (GalonDepot* d = _depot.get()) titik = &d->transform();
    }
    // An unchanged target keeps its beam, instead of getting a new one on each poll. _adaTarget
    // lets the first call through even when the target is null.
    if (_adaTarget && titik == _beamTarget.get()) return;
    _beamTarget = titik;
    _adaTarget = true;
    if (!titik) {
        DestroyBeam();
        return;
    }
    SpawnBeam(*titik);
}

void KerjaanGalonManager::SpawnBeam(const Transform& p) {
    DestroyBeam();
    const Vector3 pos = p.position();
    if (Resources::hasTemplate("GalonBeam")) {
        if (GameObject* templat = Resources::loadTemplate("GalonBeam")) {
            _beam = instantiate(*templat, pos, Quaternion::identity());
            _beam->setActive(true);
            return;
        }
    }
    static const std::shared_ptr<Mesh> silinder = MeshPrimitives::create(PrimitiveType::Cylinder);
    GameObject* go = GameObject::create("GalonBeam(Auto)");
    // Offset and y scale are both 25: for a cylinder mesh reaching one unit either side of its
    // centre, the foot rests on the target and the top is 50 above it.
    go->transform().setPosition(pos + Vector3{0, 25, 0});
    go->transform().setLocalScale({2, 25, 2});
    go->addComponent<MeshFilter>()->sharedMesh = silinder;
    auto* r = go->addComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>("Unlit");
    mat->setName("GalonBeam");
    mat->setColor("_Color", Color{1, 0.85f, 0.2f, 0.55f});
    if (mat->hasProperty("_BaseColor")) mat->setColor("_BaseColor", Color{1, 0.85f, 0.2f, 0.55f});
    r->setSharedMaterial(mat);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    _beam = go;
}

void KerjaanGalonManager::DestroyBeam() {
    if (GameObject* b = _beam.get()) destroy(b);
    _beam = nullptr;
}

void KerjaanGalonManager::onPlayerPropertiesUpdate(const NetPlayer&, const NetTable& changed) {
    if (changed.count(PROP_GALON)) ReconcileGalonRemote();
}

// Brings remote bikes in line with their players' properties, and can be repeated without
// equipping twice. A gallon counts as shown only if the recorded object is the player's present
// bike. Say player 3 carries one on bike A and then respawns on bike B: the record still names A,
// so the next pass equips B and records it. A carrier without a bike is tried again on a later
// pass.
void KerjaanGalonManager::ReconcileGalonRemote() {
    NetClient* k = diRoom();
    if (!k) return;
    const NetRoom* room = k->room();
    for (const auto& [aktor, pemain] : room->players) {
        if (aktor == k->localActor()) continue;
        const bool carrying = membawa(pemain);
        MotorModManager* bike = FindMotorByOwner(aktor);
        const auto it = _galonRemote.find(aktor);
        const bool shown = it != _galonRemote.end() && it->second && bike && it->second.get() == &bike->gameObject();
        if (carrying) {
            if (!shown && bike) {
                bike->EquipPartByIDFromNetwork(GALON_TYPE, GALON_ID);
                _galonRemote[aktor] = &bike->gameObject();
                Log::info(TextFormat::format("🚚 [Galon] galon di motor pemain {0}", aktor));
            }
        } else if (it != _galonRemote.end()) {
            // Only a gallon recorded here is taken off, so the slot is left alone on bikes that
            // were never given one.
            if (bike) bike->RemovePartRuntime(GALON_TYPE);
            _galonRemote.erase(it);
            Log::info(TextFormat::format("🚚 [Galon] galon dilepas dari motor pemain {0}", aktor));
        }
    }
}

void KerjaanGalonManager::EnsureToast() {
    _toast.ensure(transform(), "GalonToast",
                  std::string(TAG) + "Template GalonToast tidak punya komponen teks — pesan akan kosong.");
}

void KerjaanGalonManager::ShowNotif(const std::string& m) {
    EnsureToast();
    _toast.show(*this, m, TAMPIL);
}

std::string KerjaanGalonManager::TeksNotif() const { return _toast.text(); }

}  // namespace zup::game
