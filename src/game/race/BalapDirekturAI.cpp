// The director's AI field: the bike models and the clones on the grid, the racer list with
// names and nicknames, the speeds matched at GO to the player's own bike, the hard
// difficulty's catch-up, putting a racer back on the path, and the render and sound budget
// that keeps a five-bike race fluid on weak phones.
#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "game/mount/BikeInteraction.h"
#include "game/netsync/BalapKlonAman.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/ZupJariSantai.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapBedaMotor.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapLintasan.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapPenonton.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapUI.h"
#include "game/ride/BikeAI.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Puts the AI riders on the grid, turns the race manager's entries into the director's own racer
// list and drives those riders' pace and cost until the race is over. SpawnAI runs first: it adds
// an entry to RM->racers for each clone and remembers the entry's profile and template in two maps
// keyed by the entry's address. SusunPembalap reads those maps to fill pembalap with the player in
// front, and the later methods work on that list. JalankanAI has to run before KejarPuncakPemain
// has any effect, because the catch-up skips riders not yet set going. TerapkanAnggaran ranks the
// rivals by distance and writes component states only where they change.
constexpr const char* TAG = "[BalapDirektur] ";

// The pattern is wrapped into a format item, so f(12.34, "0.0") formats with "{0:0.0}" and gives
// "12.3". The invariant culture keeps the decimal point the same whatever language the device
// uses.
std::string f(float v, const char* pola) {
    return TextFormat::format(Culture::invariant(), std::string("{0:") + pola + "}", v);
}

std::string rapikan(std::string s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    // A string of nothing but whitespace must leave here: substr with npos as its start would
    // throw.
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Strips every "(Clone)" suffix, seven characters at a time, so a clone of a clone also comes back
// to the plain template name.
std::string tanpaClone(std::string s) {
    for (size_t i; (i = s.find("(Clone)")) != std::string::npos;) s.erase(i, 7);
    return rapikan(s);
}

// Null for the player, for a rider whose component is gone and for any other kind of AI behaviour;
// callers test the result.
BalapAI* aiDari(const BalapDirektur::Pembalap& p) { return dynamic_cast<BalapAI*>(p.ai.get()); }

// A template usable as an AI bike: a motorbike with controller and bike hub on its root, no pedals.
bool motorAI(const GameObject& g) {
    return g.getComponent<RodalajuBikeController>() && g.getComponent<BikeInteraction>() &&
           g.getComponentsInChildren<BmxPedalDrive>(true).empty();
}

// Every component of the object and its children (only active ones unless told), without a list.
template <class F>
void jelajah(GameObject& go, bool termasukNonaktif, F&& f) {
    // An inactive object ends the walk for its whole subtree, as its children cannot be active in
    // the hierarchy either. Components and children are visited by live index, so the callback
    // must not add or remove any during the walk.
    if (!termasukNonaktif && !go.activeInHierarchy()) return;
    for (size_t i = 0; i < go.componentCount(); ++i)
        if (Component* k = go.componentAt(i)) f(*k);
    Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i) jelajah(t.getChild(i)->gameObject(), termasukNonaktif, f);
}

// Hands on the handlebar and relaxed fingers; the hands' class is known by name only, looked up once per type.
bool tanganAI(const Behaviour& b) {
    if (dynamic_cast<const ZupJariSantai*>(&b)) return true;
    // The name comparison runs once per concrete type; later calls for that type only look up the
    // stored answer. This matters because the budget asks for every behaviour of every rival each
    // time it is applied.
    static std::unordered_map<std::type_index, bool> tahu;
    const std::type_index tipe(typeid(b));
    if (const auto it = tahu.find(tipe); it != tahu.end()) return it->second;
    return tahu.emplace(tipe, b.typeName() == "ZupTanganStang").first->second;
}

// Switches shadows off once, at spawn, for a tier whose shadow distance is 0. AnggaranPembalap
// leaves renderers alone on such a tier, so nothing turns them on again there.
void tanpaBayangan(GameObject& go) {
    for (MeshRenderer* r : go.getComponentsInChildren<MeshRenderer>()) r->shadowCastingMode = ShadowCastingMode::Off;
    for (SkinnedMeshRenderer* r : go.getComponentsInChildren<SkinnedMeshRenderer>())
        r->shadowCastingMode = ShadowCastingMode::Off;
}

}  // namespace

// ---- tables ----

BalapDirektur::AnggaranTier BalapDirektur::AnggaranUntuk(int tier) {
    // The values are distinct models, audible rivals and shadow distance in metres. Tiers below 0
    // count as the lowest and tiers above 2 as the highest.
    if (tier <= 0) return {2, 1, 0};
    if (tier == 1) return {3, 2, 30};
    return {5, 3, 60};
}

BalapDirektur::AnggaranTier BalapDirektur::Anggaran() { return AnggaranUntuk(BalapPenonton::TierBalap()); }

std::vector<int> BalapDirektur::Kocok(int n) {
    std::vector<int> a(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) a[size_t(i)] = i;
    // The upper bound i + 1 is exclusive, so each element can also stay where it is. With an
    // inclusive bound the first swap could reach one past the end.
    for (int i = n - 1; i >= 1; --i) std::swap(a[size_t(i)], a[size_t(Random::shared().range(0, i + 1))]);
    return a;
}

std::string BalapDirektur::NamaMotor(const std::string& nama) {
    if (nama.empty()) return "";
    // The order of the steps matters: "RDL_Pro_Kilat_150_AI" becomes "Pro_Kilat_150_AI",
    // "Kilat_150_AI", "Kilat_150_", then "Kilat 150 " and after the final trim "Kilat 150". "Pro_"
    // is only found once "RDL_" is gone, and the size test keeps a name that is just "AI" from
    // becoming empty.
    std::string s = tanpaClone(nama);
    if (s.starts_with("RDL_")) s.erase(0, 4);
    if (s.starts_with("Pro_")) s.erase(0, 4);
    if (s.size() > 2 && s.ends_with("AI")) s.erase(s.size() - 2);
    std::replace(s.begin(), s.end(), '_', ' ');
    return rapikan(s);
}

// ---- spawn ----

Routine BalapDirektur::SpawnAI() {
    // Entry 0 must be the player's bike, since its model and colour steer the choices below.
    // Without it the routine ends and no rival is made.
    if (!RM || RM->racers.empty() || !RM->racers[0] || !RM->racers[0]->transform) co_return;
    const int n = RaceSessionData::CurrentMode == GameMode::Race1v1 ? 1 : 4;
    try {
        RencanaBaris(n);
    } catch (const std::exception& e) {
        Log::error(std::string(TAG) + "rencana baris gagal: " + e.what());
        // A half-built row is dropped so that Grid falls back to its other placements for every
        // rider, and the race still gets its rivals.
        _slotAI.clear();
    }
    // Kept as a member because _profilAI and Pembalap::profil point straight into its profile
    // vector. Replacing the list or resizing that vector while racers exist would leave those
    // pointers dangling.
    _daftar = PembalapAIDaftar::Muat();
    const AnggaranTier ang = Anggaran();
    GameObject& pemainGo = RM->racers[0]->transform->gameObject();
    const std::string modelPemain = tanpaClone(pemainGo.name());
    // The player's own model is left out of the candidates because it gets its template separately
    // below, at index 0.
    std::vector<std::string> calon;
    if (const GameplayManager* gm = GameplayManager::Instance.get())
        for (const std::string& c : gm->motorPrefabNames)
            if (!c.empty() && c != modelPemain) calon.push_back(c);

    // templat and _modelAI run in parallel: index k is the same model in both, and also in dipakai
    // and warna further down. Every push to one needs its push to the other.
    std::vector<Ref<GameObject>> templat;
    _modelAI.clear();
    if (GameObject* t = Resources::loadTemplate(std::string(GameplayManager::FOLDER_MOTOR) + modelPemain)) {
        templat.push_back(t);
        _modelAI.push_back(modelPemain);
    }
    const bool adaPemain = !templat.empty();
    for (int k : Kocok(int(calon.size()))) {
        // The player's template counts towards the limit, so a budget of 2 means the player's
        // model plus one other. Candidates that fail to load or are unsuitable use up none of it.
        if (int(templat.size()) >= ang.modelBeda) break;
        const std::string& nama = calon[size_t(k)];
        GameObject* t = Resources::loadTemplate(std::string(GameplayManager::FOLDER_MOTOR) + nama);
        if (!t || !motorAI(*t)) continue;
        templat.push_back(t);
        _modelAI.push_back(nama);
    }
    if (templat.empty()) {
        Log::error(std::string(TAG) + "tidak ada prefab motor untuk AI");
        co_return;
    }
    // Other models start behind the player's. With templates player, A, B the start is 1 and the
    // count 2, so four riders get the models 1, 2, 1, 2 unless their profiles ask otherwise.
    const int pertamaLain = adaPemain ? 1 : 0;
    const int jumlahLain = int(templat.size()) - pertamaLain;
    std::vector<int> dipakai(templat.size(), 0);
    std::vector<std::vector<Color>> warna(templat.size());
    // Seeds the used colours of model 0 with the player's paint, so a rival on the same model is
    // coloured with that one already on the list.
    if (adaPemain) warna[0].push_back(BalapBedaMotor::WarnaBody(&pemainGo));
    const int jumlahProfil = _daftar ? int(_daftar->profil.size()) : 0;
    const std::vector<int> urutProfil = Kocok(jumlahProfil);

    for (int i = 0; i < n; ++i) {
        const auto [pos, rot] = Grid(i);
        // The shuffled order gives each rider a different profile until the list runs out; the
        // modulo then starts it again.
        const PembalapAIDaftar::Profil* profil =
            _daftar && !urutProfil.empty() ? &_daftar->profil[size_t(urutProfil[size_t(i) % urutProfil.size()])]
                                           : nullptr;
        int model = jumlahLain > 0 ? pertamaLain + i % jumlahLain : 0;
        if (profil && profil->motor == PembalapAIDaftar::PilihMotor::SamaPemain) {
            // Index 0 is the player's model, or the first other model if the player's template did
            // not load.
            model = 0;
        } else if (GameplayManager* g = GameplayManager::Instance.get();
                   profil && profil->motor == PembalapAIDaftar::PilihMotor::Tertentu && g) {
            // Translates the wanted ID to a prefab name through two parallel lists, bounded by the
            // shorter one. If that model is not among the loaded templates, the pick made by turns
            // above stays.
            for (size_t k = 0; k < g->motorIDLazy.size() && k < g->motorPrefabNames.size(); ++k) {
                if (g->motorIDLazy[k] != profil->motorID) continue;
                const auto it = std::find(_modelAI.begin(), _modelAI.end(), g->motorPrefabNames[k]);
                if (it != _modelAI.end()) model = int(it - _modelAI.begin());
                break;
            }
        }
        const std::string nama = profil && !profil->nama.empty() ? profil->nama : "Lawan" + std::to_string(i + 1);
        BalapKlonAman::Hasil h;
        if (const GameObject* t = templat[size_t(model)].get()) h = BalapKlonAman::Buat(*t, pos, rot, nama);
        if (h.go) {
            h.go->addComponent<BalapAI>();
            BalapKlonAman::Aktifkan(h);
        }
        // One clone per frame spreads the cost of building the field.
        co_await nextFrame();
        // The scene may have gone meanwhile.
        if (!RM) co_return;
        // The clone is read again because it may have been destroyed during the wait. A rider lost
        // here, or never built, is skipped; the loop goes on with the next grid index.
        GameObject* go = h.go.get();
        if (!go) continue;
        if (profil) BalapKlonAman::Pakaikan(h, *profil);
        // Tested before the counter goes up, so the first rider on a model other than the player's
        // keeps its own paint. With models 1, 2, 1, 2 the third and fourth riders are repainted.
        const bool ulang = (adaPemain && model == 0) || dipakai[size_t(model)] > 0;
        ++dipakai[size_t(model)];
        AIDibuat catat;
        catat.templat = _modelAI[size_t(model)];
        catat.model = model;
        if (ulang && BalapBedaMotor::Aktif) {
            // The colours already used on this model are passed in and the new one is appended, so
            // the next rider on it chooses with the full list.
            catat.warna = BalapBedaMotor::PilihWarna(&warna[size_t(model)]);
            warna[size_t(model)].push_back(catat.warna);
            BalapBedaMotor::Bedakan(go, catat.warna);
            catat.diwarnai = true;
        } else {
            // Unpainted bikes record their colour too, otherwise a later rider on this model would
            // choose without knowing it.
            catat.warna = BalapBedaMotor::WarnaBody(go);
            warna[size_t(model)].push_back(catat.warna);
        }
        if (ang.jarakBayangan <= 0) tanpaBayangan(*go);
        if (BalapPenonton::TierBalap() <= 0)
            for (Light* l : go->getComponentsInChildren<Light>(true)) destroyImmediate(l);
        for (Animator* a : go->getComponentsInChildren<Animator>())
            a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;

        auto e = std::make_shared<RaceManager::RacerInfo>();
        e->transform = &go->transform();
        e->isAI = true;
        e->name = go->name();
        // The body named in the bike's references comes first; the one on the root object is only
        // the substitute.
        e->rb = h.bike && h.bike->bikeReferences.BikeRb ? h.bike->bikeReferences.BikeRb.get()
                                                        : go->getComponent<RideBody>();
        // The manager's list owns the entry, while the maps below hold only its address, so their
        // keys mean something only as long as the entry lives.
        RM->racers.push_back(e);
        _profilAI[e.get()] = profil;
        _namaPrefab[e.get()] = catat.templat;
        Log::info(TextFormat::format(Culture::invariant(),
                                     std::string(TAG) + "🧬 AI {0}: {1} · {2} · kulit {3} komponen", i + 1,
                                     catat.templat, profil ? profil->nama : std::string("-"), h.dibuang));
        // Moved last, because the entry and the log line above still read from h.
        catat.hasil = std::move(h);
        _aiDibuat.push_back(std::move(catat));
    }
}

// ---- racer list ----

void BalapDirektur::SusunPembalap() {
    // Rebuilds the list from scratch, which invalidates every Pembalap pointer taken earlier,
    // including those in _urutJarak.
    pembalap.clear();
    if (!RM) return;
    const std::vector<int> urutNama = Kocok(int(NAMA.size())), urutJulukan = Kocok(int(JULUKAN.size()));
    size_t k = 0;
    for (const std::shared_ptr<RaceManager::RacerInfo>& r : RM->racers) {
        if (!r || !r->transform) continue;
        Pembalap p;
        p.info = r;
        // The player is whoever has neither an AI script nor the AI mark that SpawnAI sets.
        p.pemain = !r->aiScript && !r->isAI;
        GameObject& go = r->transform->gameObject();
        p.bike = go.getComponentInChildren<RodalajuBikeController>(true);
        const auto np = _namaPrefab.find(r.get());
        // The recorded template name is preferred; the object's own name serves racers that
        // SpawnAI did not make, the player among them.
        p.motor = NamaMotor(np != _namaPrefab.end() ? np->second : go.name());
        if (p.pemain) {
            p.nama = ZupBahasa::T("Kamu");
            // Inserted at the front, so the player comes first wherever the manager's list has
            // him.
            pembalap.insert(pembalap.begin(), std::move(p));
            continue;
        }
        BalapAI* ai = go.getComponent<BalapAI>();
        p.ai = ai;
        const auto pr = _profilAI.find(r.get());
        p.profil = pr != _profilAI.end() ? pr->second : nullptr;
        // A name in the profile wins over the shuffled table. The nickname is decided separately,
        // so a profile may supply just one of the two.
        p.nama = p.profil && !p.profil->nama.empty() ? p.profil->nama : NAMA[size_t(urutNama[k % NAMA.size()])];
        p.julukan = p.profil && !p.profil->julukan.empty() ? p.profil->julukan
                                                           : JULUKAN[size_t(urutJulukan[k % JULUKAN.size()])];
        if (ai) ai->gaya = p.profil ? int(p.profil->gaya) : 0;
        // Written back so that the manager's entry carries the same name as the director's.
        r->name = p.nama;
        // Counts rivals only, so the player and skipped entries use up no name from the tables.
        ++k;
        pembalap.push_back(std::move(p));
    }
    _urut.reserve(pembalap.size());
    // Room for every racer up front lets TerapkanAnggaran refill the list without allocating.
    _urutJarak.reserve(pembalap.size());
}

// ---- render and sound budget ----

bool BalapDirektur::AnggaranPembalap(Pembalap& p, int urutan, const AnggaranTier& a, int tier, const Vector3& c) {
    Transform* t = p.T();
    if (!t) return false;
    const float jarak = Vector3::distance(t->position(), c);
    // urutan is the rank by distance, starting at 0: with a budget of 3 the ranks 0, 1 and 2 are
    // heard and the rest are muted.
    const bool bunyi = urutan < a.suara;
    const bool bayangan = jarak <= a.jarakBayangan;
    // Hand posing is off at every distance on the lowest tier and otherwise runs up to 20 m from
    // the camera.
    const bool tangan = tier > 0 && jarak <= JARAK_TANGAN_AI;
    auto atur = [&](MeshRendererData& r) {
        // Any mode other than Off counts as casting, so a renderer already in the wanted state is
        // neither written nor counted.
        if ((r.shadowCastingMode != ShadowCastingMode::Off) == bayangan) return;
        r.shadowCastingMode = bayangan ? ShadowCastingMode::On : ShadowCastingMode::Off;
        ++_tulisanAnggaran;
    };
    jelajah(t->gameObject(), false, [&](Component& k) {
        if (auto* s = dynamic_cast<AudioSourceComponent*>(&k)) {
            if (s->mute() == !bunyi) return;
            s->setMute(!bunyi);
            ++_tulisanAnggaran;
        } else if (a.jarakBayangan > 0 && dynamic_cast<MeshRenderer*>(&k)) {
            atur(*static_cast<MeshRenderer*>(&k));
        } else if (a.jarakBayangan > 0 && dynamic_cast<SkinnedMeshRenderer*>(&k)) {
            atur(*static_cast<SkinnedMeshRenderer*>(&k));
        }
    });
    // A second walk that includes inactive objects, so hand components there are also in the right
    // state when their object comes back. Disabled components are visited as well, which is what
    // lets them be enabled again when the rider comes near.
    jelajah(t->gameObject(), true, [&](Component& k) {
        auto* b = dynamic_cast<Behaviour*>(&k);
        if (!b || !tanganAI(*b) || b->enabled() == tangan) return;
        b->setEnabled(tangan);
        ++_tulisanAnggaran;
    });
    return true;
}

void BalapDirektur::TerapkanAnggaran() {
    const int tier = BalapPenonton::TierBalap();
    const AnggaranTier a = AnggaranUntuk(tier);
    // Distances are measured from the main camera, else from the player, else from the world
    // origin.
    Vector3 c = Vector3::zero();
    if (const Camera* cam = Camera::main()) c = cam->transform().position();
    else if (const Pembalap* pm = Pemain(); pm && pm->T()) c = pm->T()->position();
    _urutJarak.clear();
    for (Pembalap& p : pembalap)
        if (!p.pemain && p.T()) _urutJarak.push_back(&p);
    std::sort(_urutJarak.begin(), _urutJarak.end(), [&c](const Pembalap* x, const Pembalap* y) {
        // Squared distances sort in the same order and save the square roots.
        return (x->T()->position() - c).sqrMagnitude() < (y->T()->position() - c).sqrMagnitude();
    });
    for (size_t i = 0; i < _urutJarak.size(); ++i) AnggaranPembalap(*_urutJarak[i], int(i), a, tier, c);
}

// ---- speeds ----

float BalapDirektur::PuncakTeoriPemain() const {
    const Pembalap* pm = Pemain();
    if (!pm || !pm->bike) return 25;
    float v = pm->bike->bikeSettings.maxSpeed;
    // The last gear's top speed caps the bike's own limit: 40 m/s with a last gear of 36 counts as
    // 36. The result never drops below 5, so the AI speeds derived from it stay usable.
    if (pm->bike->gearRatioTopSpeeds && !pm->bike->gearRatioTopSpeeds->empty())
        v = std::min(v, pm->bike->gearRatioTopSpeeds->back());
    return std::max(v, 5.0f);
}

void BalapDirektur::JalankanAI() {
    const float P = PuncakTeoriPemain();
    const Pembalap* pm = Pemain();
    const float A = pm && pm->bike ? pm->bike->bikeSettings.acceleration : 10.0f;
    // Clamped because it indexes the three difficulty tables.
    const int k = std::clamp(RaceSessionData::Kesulitan, 0, 2);
    const float K = BalapRekor::KECEPATAN_AI[size_t(k)], S = BalapRekor::SEBARAN_AI[size_t(k)],
                X = BalapRekor::AKSEL_AI[size_t(k)];
    Log::info(TextFormat::format(
        Culture::invariant(),
        std::string(TAG) + "🤖 AI jalan · puncak pemain {0:0} km/j (racikan/gear termasuk) · aksel {1:0.0} · "
                           "kesulitan {2} (×{3} ±{4})",
        P * 3.6f, A, k, K, S));
    for (Pembalap& p : pembalap) {
        BalapAI* ai = aiDari(p);
        if (p.pemain || !ai || !p.bike) continue;
        // One draw per rider scales both speed and acceleration, so a faster rider also pulls away
        // harder. A spread of 0.05 gives factors from 0.95 to 1.05.
        const float r = Random::shared().range(1 - S, 1 + S);
        ai->kecepatanPuncak = P * K * r;
        ai->sulit = RaceSessionData::Kesulitan > 1;
        p.bike->manualTransmission = false;
        // The bike's limit sits 2 % above the speed the AI aims for, so the limit does not hold it
        // below its target. An aim of 30 m/s gives a limit of 30.6.
        p.bike->bikeSettings.maxSpeed = ai->kecepatanPuncak * 1.02f;
        p.bike->bikeSettings.acceleration = X * A * K * r;
        // The lane stays locked for the first 3 seconds after GO, counted from this moment.
        ai->kunciLajurSampai = Time::time() + KUNCI_LAJUR_AWAL;
        // Set once the speeds are in place; KejarPuncakPemain passes over riders without it.
        ai->jalan = true;
    }
}

void BalapDirektur::KejarPuncakPemain() {
    // A best pace of 1 m/s or less counts as not measured yet.
    if (RaceSessionData::Kesulitan < 2 || _puncakLintasan <= 1) return;
    const float target = _puncakLintasan * 1.03f;
    for (Pembalap& p : pembalap) {
        BalapAI* ai = aiDari(p);
        // The aim is only ever raised. A best pace of 30 m/s gives a target of 30.9: a rider
        // aiming for 29 moves up to it, one aiming for 31 is left as he is.
        if (p.pemain || !ai || !p.bike || !ai->jalan || target <= ai->kecepatanPuncak) continue;
        ai->kecepatanPuncak = target;
        p.bike->bikeSettings.maxSpeed = std::max(p.bike->bikeSettings.maxSpeed, target * 1.02f);
    }
}

// ---- back on the path ----

void BalapDirektur::PemainKeLintasan() {
    // Works only while the race is running and not paused, so the player cannot be moved on the
    // grid, after the finish or behind the pause menu.
    if (_tahap != TahapBalap::Balap || Dijeda) return;
    if (Pembalap* p = Pemain()) Bangkitkan(*p, 0);
}

void BalapDirektur::Bangkitkan(Pembalap& p, float lajur) {
    ++_jumlahBangkit;
    if (!p.bike || !Lintasan || !Lintasan->Sah()) return;
    // Puts the racer back 5 m behind the progress reached, but not before the start of the path:
    // at 3 m it becomes 0.
    const float s = std::max(p.progres - 5, 0.0f);
    Vector3 titik = Lintasan->Posisi(s, std::clamp(lajur, -2.5f, 2.5f));
    // The ray starts 5 m above the path point and is 20 m long, so it finds ground down to 15 m
    // below it. Without a hit the path's own height is used.
    if (const auto hit = Physics::raycast(Ray{titik + Vector3::up() * 5, Vector3::down()}, 20,
                                          PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore))
        titik = hit->point;
    // The 0.4 m of lift keeps the bike from being set into the ground, and it faces along the path
    // at that point.
    p.bike->TeleportTo(titik + Vector3::up() * 0.4f, Quaternion::lookRotation(Lintasan->Arah(s)));
    startRoutine(LepasSetelahFisika(p.bike));
    // The old path hint belongs to the place the racer has just left, so it goes back to its
    // starting value.
    p.petunjuk = -1;
    Log::info(std::string(TAG) + "bangkitkan " + p.nama + " di " + f(s, "0") + " m lajur " + f(lajur, "0.0"));
    if (p.pemain && _ui) _ui->TeksStart(ZupBahasa::T("KEMBALI KE LINTASAN"), Color::white());
}

Routine BalapDirektur::LepasSetelahFisika(Ref<RodalajuBikeController> bike) {
    // The bike may be destroyed or the phase may change during the wait, so both are checked
    // afterwards. While a replay is running the bike is not released here.
    co_await nextPhysicsStep();
    // Riders still racing after the player's finish are released too.
    if (bike && _tahap >= TahapBalap::Balap && !BalapReplay::SedangMain()) LepasBeku(bike.get(), nullptr);
}

// ---- diagnostics ----

std::string BalapDirektur::DiagKaki(const Pembalap& p) {
    const Transform* t = p.T();
    const auto* anim = t ? t->gameObject().getComponentInChildren<BikerAnimationController>(true) : nullptr;
    if (!anim) return "kaki -";
    // Where the leg targets sit relative to the rider's root: a leg left behind shows here.
    auto kaki = [t](const Ref<Transform>& k) {
        // A missing target prints as "-", so a rider without a right one ends in " R-".
        if (!k) return std::string("-");
        const Vector3 l = t->inverseTransformPoint(k->position());
        return "(" + f(l.x, "0.00") + ", " + f(l.y, "0.00") + ", " + f(l.z, "0.00") + ")";
    };
    return std::string("kaki ") + (anim->isActiveAndEnabled() ? "on" : "off") + " L" + kaki(anim->leftLegTarget_rig) +
           " R" + kaki(anim->rightLegTarget_rig);
}

void BalapDirektur::LogAI() {
    const BalapDirektur* d = Instance();
    if (!d) return;
    const Pembalap* pm = d->Pemain();
    // Time counts from GO, which lets lines from different races be compared.
    std::string s = "[BalapAI-diag] t=" + f(Time::time() - d->_waktuGO, "0.0") + " pemain " +
                    f(pm ? pm->progres : 0.0f, "0") + " m";
    for (const Pembalap& p : d->pembalap) {
        // Racers without a BalapAI are left out, since the values below come from it; a missing
        // bike still gets its entry, with "-" for the gear and 0 for the limit.
        const BalapAI* ai = aiDari(p);
        if (p.pemain || !ai) continue;
        const RodalajuBikeController* b = p.bike.get();
        s += " | " + p.nama + " s " + f(p.progres, "0") + " lat " + f(p.lateral, "0.0") + " v " + f(ai->dbgV, "0.0") +
             " tuju " + f(ai->dbgTarget, "0.0") + " boleh " + f(ai->dbgBoleh, "0.0") + " R " + f(ai->dbgR, "0") +
             " sudut " + f(ai->dbgSudut, "0") + " gigi " + (b ? std::to_string(b->currentGear) : "-") +
             (b && b->manualTransmission ? " M" : " A") + " maks " + f(b ? b->bikeSettings.maxSpeed : 0.0f, "0.0") +
             (ai->Hantu() ? " HANTU" : "") + " " + DiagKaki(p);
    }
    // The player's legs go last, as a reference for the rivals' values.
    if (pm) s += " | pemain " + DiagKaki(*pm);
    Log::info(s);
}

}  // namespace zup::game
