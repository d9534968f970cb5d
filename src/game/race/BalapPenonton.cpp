/*
 * Places a crowd and a flag starter around the start grid, changes their mood with the race phase
 * and moves the crowd to the finish once the player is away. P, F and R are the shared frame:
 * origin, heading and right of the place being filled. Tempatkan sets it at the grid, PagarFinish
 * and KeUjungSirkuit overwrite it, and UlangCepat restores the saved copy. Crowd candidates pass
 * through Sah, which reads that frame, so it must be set before any spot is tested. The show
 * cameras use a separate part that only switches renderers off and on.
 */
#include "game/race/BalapPenonton.h"

#include <algorithm>
#include <cmath>

#include "game/race/BalapDirektur.h"
#include "game/race/BalapLintasan.h"
#include "game/race/JokiBendera.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/PenontonGerak.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapPenonton] ";

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}
Vector3 kananDari(const Vector3& f) { return Vector3::cross(Vector3::up(), f); }
float acak(float a, float b) { return Random::shared().range(a, b); }
Component* pemilik(const Collider* c) { return c ? static_cast<Component*>(c->userData()) : nullptr; }
std::string dua(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
Quaternion hadap(const Vector3& arah) { return Quaternion::lookRotation(arah.normalized(), Vector3::up()); }

}  // namespace

// Returns 0 for the low device class, 1 for the middle one and 2 for the rest. A missing callback,
// an empty answer or no chosen category also counts as 2, so an unknown device gets the full
// crowd.
int BalapPenonton::TierBalap() {
    if (!perangkat) return 2;
    const std::optional<Kategori> k = perangkat();
    if (!k || !k->terpilih) return 2;
    if (k->terpilih == k->performaRendah) return 0;
    if (k->terpilih == k->performaSedang) return 1;
    return 2;
}

int BalapPenonton::BatasTier(bool& kentang) {
    const int tier = TierBalap();
    kentang = tier == 0;
    // The tier allows 6, 10 or 15 people, and maksPenonton can only lower that: tier 1 with a
    // maximum of 8 gives 8.
    const int batas = tier == 0 ? 6 : tier == 1 ? 10 : 15;
    return std::min(batas, maksPenonton);
}

// ---- life ----

BalapPenonton* BalapPenonton::Pasang(BalapDirektur& d) {
    if (!pakaiPenonton && !pakaiJoki) return nullptr;
    auto daftar = PenontonDaftar::Muat();
    if (!daftar) {
        Log::warning(std::string(TAG) +
                     "Resources/Balap/PenontonDaftar belum ada → tanpa penonton. Buat lewat ZUP ▸ 🏁 Balap ▸ Penonton.");
        return nullptr;
    }
    return Pasang(d, std::move(daftar));
}

// Returns null when both crowd and starter are switched off or there is no list. The director and
// list are stored before Tempatkan, which reads both, and the phase listener is added last.
BalapPenonton* BalapPenonton::Pasang(BalapDirektur& d, std::shared_ptr<PenontonDaftar> daftar) {
    if ((!pakaiPenonton && !pakaiJoki) || !daftar) return nullptr;
    GameObject* go = GameObject::create("BalapPenonton", &d.transform());
    go->transform().setLocalPositionAndRotation({}, Quaternion::identity());
    auto* b = go->addComponent<BalapPenonton>();
    b->_d = &d;
    b->_daftar = std::move(daftar);
    b->Tempatkan();
    // The listener holds a Ref instead of a bare pointer, so a call that arrives after the
    // component is gone finds null and does nothing.
    Ref<BalapPenonton> diri = b;
    b->_dengar = BalapDirektur::OnTahapBerubah().tambah([diri](TahapBalap t) {
        if (BalapPenonton* p = diri.get()) p->TahapBerubah(t);
    });
    return b;
}

void BalapPenonton::awake() { _instance = this; }

void BalapPenonton::onDestroy() {
    if (_dengar) BalapDirektur::OnTahapBerubah().hapus(_dengar);
    _dengar = 0;
    // Cleared only if it still points here, so destroying an old crowd does not unregister a newer
    // one.
    if (_instance.get() == this) _instance = nullptr;
}

JokiBendera* BalapPenonton::joki() const { return _joki.get(); }

// ---- placing at the grid ----

void BalapPenonton::Tempatkan() {
    BalapDirektur* d = _d.get();
    const BalapDirektur::Pembalap* pm = d ? d->Pemain() : nullptr;
    Transform* pt = pm ? pm->T() : nullptr;
    if (!pt) return;
    _lihat = pt;
    P = pt->position();
    Vector3 f = pt->forward();
    // The first spawn point's heading is preferred to the player's own, so a bike standing at a
    // slant does not turn the whole layout.
    if (d->RM && !d->RM->spawnPoints.empty() && d->RM->spawnPoints[0]) f = d->RM->spawnPoints[0]->forward();
    f = datar(f);
    F = f.sqrMagnitude() < 0.01f ? Vector3::forward() : f.normalized();
    R = kananDari(F);
    bool kentang = false;
    const int batas = BatasTier(kentang);

    // Spots already given out, shared by crowd and starter, so that the side spots tried for the
    // starter keep clear of the people placed before.
    std::vector<Vector3> diambil;
    if (pakaiPenonton) {
        HitungKotakGrid();
        std::vector<Vector3> kiri = Kandidat(-1), kanan = Kandidat(1), belakang = KandidatBelakang();
        int placed = 0;
        for (size_t i = 0; i < _daftar->slot.size() && placed < batas; ++i) {
            const PenontonDaftar::Slot& s = _daftar->slot[i];
            if (!s.aktif || s.nama.empty()) continue;
            // Each order names all three lists, starting with the slot's own side, so a full side
            // spills over to the others. Free slots rotate by index: slot 0 starts left, slot 1
            // right, slot 2 behind, slot 3 left again.
            std::array<std::vector<Vector3>*, 3> urutan{&kiri, &kanan, &belakang};
            switch (s.kelompok) {
                case PenontonDaftar::Kelompok::Kiri: urutan = {&kiri, &belakang, &kanan}; break;
                case PenontonDaftar::Kelompok::Kanan: urutan = {&kanan, &belakang, &kiri}; break;
                case PenontonDaftar::Kelompok::Belakang: urutan = {&belakang, &kiri, &kanan}; break;
                case PenontonDaftar::Kelompok::Bebas:
                    if (i % 3 == 1) urutan = {&kanan, &kiri, &belakang};
                    else if (i % 3 == 2) urutan = {&belakang, &kiri, &kanan};
                    break;
            }
            Vector3 spot;
            // A failure means all three lists have run dry, so no later slot could succeed either
            // and the loop ends.
            if (!AmbilTitik(urutan, diambil, spot)) break;
            GameObject* model = PenontonDaftar::MuatPrefab(s.nama);
            // A slot whose model does not load is passed over without counting towards the limit,
            // so a later slot can take its place in the crowd. The spot it drew stays taken.
            if (!model) continue;
            if (PenontonGerak* g = Munculkan(*model, spot, PembalapTerdekat(spot), "Penonton_" + dua(int(i) + 1), kentang)) {
                _orang.push_back(g);
                ++placed;
            }
        }
    }
    const bool adaJoki = pakaiJoki && !_daftar->joki.empty() && TaruhJoki(diambil);
    if (_daftar->suaraKerumunan) {
        _suara = gameObject().addComponent<AudioSourceComponent>();
        _suara->playOnAwake = false;
        _suara->setClip(_daftar->suaraKerumunan);
        _suara->setLoop(true);
        _suara->setSpatialBlend(0.6f);
        _suara->setVolume(0.35f);
        _suara->voice().setMinDistance(8);
        _suara->voice().setMaxDistance(60);
        transform().setPosition(P);
        _suara->play();
    }
    for (const Ref<PenontonGerak>& g : _orang) {
        // A person who is gone still gets an entry, which keeps these lists in step with _orang
        // for UlangCepat.
        _posAsli.push_back(g ? g->transform().position() : Vector3{});
        _rotAsli.push_back(g ? g->transform().rotation() : Quaternion::identity());
    }
    // The finish placement overwrites P, F and R, so the grid's values are kept here for a
    // restart.
    _P0 = P;
    _F0 = F;
    _R0 = R;
    Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "{0} penonton (batas tier {1}){2}{3}",
                                 int(_orang.size()), batas, adaJoki ? " + joki" : "", TeksTepiJalan()));
}

// Measures the grid along F and R from the player's place. The limits start at 0, so the box
// includes the player's own position and each minimum is at most 0, each maximum at least 0.
void BalapPenonton::HitungKotakGrid() {
    _gMinF = _gMaxF = _gMinR = _gMaxR = 0;
    for (const BalapDirektur::Pembalap& p : _d->pembalap) {
        const Transform* t = p.T();
        if (!t) continue;
        const Vector3 o = t->position() - P;
        const float a = Vector3::dot(o, F), l = Vector3::dot(o, R);
        _gMinF = std::min(_gMinF, a);
        _gMaxF = std::max(_gMaxF, a);
        _gMinR = std::min(_gMinR, l);
        _gMaxR = std::max(_gMaxR, l);
    }
}

std::vector<Vector3> BalapPenonton::Kandidat(int sisi) const {
    std::vector<Vector3> out;
    float tepi = sisi > 0 ? _gMaxR : _gMinR;
    if (_d && _d->adaBaris()) {
        // The rows start just off the road's edge, not beside the outer bike on the road.
        const float tengah = Vector3::dot(datar(_d->tengahBaris() - P), R);
        // The 1.7 taken off here is the first row's distance, which is added back below, and the
        // 0.2 covers that row's random shift. The first row therefore lands 0 to 0.4 m beyond the
        // limit that DiJalan tests. The line after keeps whichever edge lies further out, the
        // road's or the outer bike's.
        const float tepiJalan = tengah + float(sisi) * (_d->setengahBaris() + TEPI_JALAN + 0.2f - 1.7f);
        tepi = sisi > 0 ? std::max(tepi, tepiJalan) : std::min(tepi, tepiJalan);
    }
    // Three rows run from 2.2 m ahead of the front bike to 3.4 m behind the last one. A grid 4 m
    // deep gives 9.6 m of row, so 12 places at 0.85 m spacing and 36 candidates a side. The small
    // 1e-4 keeps the last place from being lost to rounding.
    for (float baris : {1.7f, 2.6f, 3.4f})
        for (float f = _gMaxF + 2.2f; f >= _gMinF - 3.4f - 1e-4f; f -= 0.85f)
            out.push_back(P + R * (tepi + float(sisi) * (baris + acak(-0.2f, 0.2f))) + F * (f + acak(-0.25f, 0.25f)));
    return out;
}

// Three arcs behind the grid, with 11 places each from -70 to 70 degrees. The sideways reach is
// widened by half the grid's width, so the arcs wrap around the rear row. Even at the widest
// angle, 74 degrees with its random shift, a place is about 0.8 m behind the rearmost bike.
std::vector<Vector3> BalapPenonton::KandidatBelakang() const {
    std::vector<Vector3> out;
    const float tengah = (_gMinR + _gMaxR) / 2, separuh = (_gMaxR - _gMinR) / 2;
    for (float r0 : {3.2f, 4.3f, 5.3f})
        for (int k = 0; k < 11; ++k) {
            const float th = (-70.0f + 14.0f * float(k) + acak(-4, 4)) * 3.14159265f / 180;
            const float r = r0 + acak(-0.25f, 0.25f);
            out.push_back(P + R * (tengah + std::sin(th) * (separuh + r)) + F * (_gMinF - std::cos(th) * r));
        }
    return out;
}

// Draws at random from the first list until a point passes, then goes on to the next list. The
// points drawn are removed from the lists for good.
bool BalapPenonton::AmbilTitik(const std::array<std::vector<Vector3>*, 3>& urutan, std::vector<Vector3>& diambil,
                              Vector3& spot) const {
    for (std::vector<Vector3>* daftar : urutan)
        while (!daftar->empty()) {
            const size_t i = size_t(Random::shared().range(0, int(daftar->size())));
            // The last entry fills the hole and is then popped, which removes a point without
            // shifting the others; their order does not matter in a random draw.
            const Vector3 c = (*daftar)[i];
            (*daftar)[i] = daftar->back();
            daftar->pop_back();
            if (Sah(c, diambil, spot)) {
                diambil.push_back(spot);
                return true;
            }
        }
    return false;
}

// Tells whether a collider belongs to a racer, by looking up its owning component's transform in
// the race manager. A collider without an owner belongs to nobody.
bool BalapPenonton::MilikPembalap(const Collider* c) const {
    Component* k = pemilik(c);
    return k && _d && _d->RM && _d->RM->CariRacer(&k->transform());
}

bool BalapPenonton::CariTanah(const Vector3& c, Vector3& tanah) const {
    std::array<RaycastHit, 16> hits;
    // The ray starts 4 m above the player's height and is 12 m long, so it finds ground down to 8
    // m below. The candidate's own height is not used.
    const int n = Physics::raycastAll(Ray{{c.x, P.y + 4, c.z}, Vector3::down()}, hits, 12, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    float terdekat = 1e9f;
    bool ada = false;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        // Racers' colliders are passed over, or a spot could end up on top of a bike. The hits are
        // compared by distance, so their order in the array does not matter.
        if (MilikPembalap(h.collider) || h.distance >= terdekat) continue;
        terdekat = h.distance;
        tanah = h.point;
        ada = true;
    }
    return ada;
}

bool BalapPenonton::AdaPemandangan(const Vector3& kaki) const {
    std::array<Collider*, 32> isi{};
    // With its radius of 0.28 the capsule covers roughly 0.17 to 1.88 m above the feet. Starting
    // above the ground keeps the floor itself and low kerbs from counting as obstacles.
    const int m = Physics::overlapCapsule(kaki + Vector3::up() * 0.45f, kaki + Vector3::up() * 1.6f, 0.28f, isi,
                                          PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < m; ++i) {
        const Collider* x = isi[size_t(i)];
        if (!x || x->isTrigger() || MilikPembalap(x)) continue;
        // A loose body that physics can push does not block a spot; fixed and kinematic ones do.
        if (const RigidBody* b = x->attachedBody(); b && !b->isKinematic()) continue;
        return true;
    }
    return false;
}

// Drops the candidate to the ground and applies the rules in turn; spot is written only on
// success. The caller must add the result to diambil itself, or the next person may get the same
// place.
bool BalapPenonton::Sah(const Vector3& c, const std::vector<Vector3>& diambil, Vector3& spot) const {
    Vector3 tanah;
    // Ground more than 1.5 m above or below the frame's origin is refused, which rules out roofs
    // and ditches.
    if (!CariTanah(c, tanah) || std::fabs(tanah.y - P.y) > 1.5f) return false;
    // People stand at least 0.7 m apart (0.49 is its square); racers below get 1.2 m.
    for (const Vector3& t : diambil)
        if ((t - tanah).sqrMagnitude() < 0.49f) return false;
    if (_d)
        for (const BalapDirektur::Pembalap& p : _d->pembalap) {
            const Transform* t = p.T();
            if (!t) continue;
            const Vector3 o = datar(tanah - t->position());
            if (o.sqrMagnitude() < 1.44f) return false;
            // The start lane ahead of every racer stays clear for its whole length.
            if (Vector3::dot(o, F) > 0 && std::fabs(Vector3::dot(o, R)) < 1.2f) return false;
        }
    if (DiJalan(tanah)) return false;
    if (AdaPemandangan(tanah)) return false;
    spot = tanah;
    return true;
}

bool BalapPenonton::DiJalan(const Vector3& kaki) const {
    // The crowd keeps to the sides of the road the grid stands across: on it they stand in the
    // riders' way and in front of the camera behind the grid.
    if (!_d || !_d->adaBaris()) return false;
    const float samping = std::fabs(Vector3::dot(datar(kaki - _d->tengahBaris()), R));
    return samping < _d->setengahBaris() + TEPI_JALAN;
}

std::string BalapPenonton::TeksTepiJalan() const {
    if (!_d || !_d->adaBaris() || _orang.empty()) return "";
    float terdekat = 1e9f;
    for (const Ref<PenontonGerak>& g : _orang)
        if (g)
            terdekat = std::min(terdekat, std::fabs(Vector3::dot(datar(g->transform().position() - _d->tengahBaris()), R)) -
                                              _d->setengahBaris());
    return TextFormat::format(Culture::invariant(), ", terdekat {0:0.0} m dari tepi jalan", terdekat);
}

Vector3 BalapPenonton::PembalapTerdekat(const Vector3& p) const {
    // Without any racer in place this falls back to the player, then to the point itself. In that
    // last case Munculkan sees no direction and leaves the model unturned.
    Vector3 out = _lihat ? _lihat->position() : p;
    float best = 1e18f;
    for (const BalapDirektur::Pembalap& r : _d->pembalap)
        if (const Transform* t = r.T()) {
            const float d2 = (t->position() - p).sqrMagnitude();
            if (d2 < best) {
                best = d2;
                out = t->position();
            }
        }
    return out;
}

PenontonGerak* BalapPenonton::Munculkan(GameObject& model, const Vector3& spot, const Vector3& target,
                                        const std::string& nama, bool kentang) {
    Quaternion rot = Quaternion::identity();
    const Vector3 arah = datar(target - spot);
    // Up to 25 degrees of random turn keeps the crowd from staring at the riders in perfect
    // unison.
    if (arah.sqrMagnitude() > 0.01f) rot = Quaternion::angleAxis(acak(-25, 25), Vector3::up()) * hadap(arah);
    GameObject* go = instantiate(model, spot, rot, &transform());
    if (!go) return nullptr;
    go->setName(nama);
    PenontonGerak* g = go->getComponentInChildren<PenontonGerak>(true);
    Animator* a = go->getComponentInChildren<Animator>(true);
    // A model without its own motion component gets one on the object that holds the Animator, or
    // on the root when there is none.
    if (!g) {
        g = (a ? a->gameObject() : *go).addComponent<PenontonGerak>();
        g->anim = a;
    }
    Animator* ga = g->anim ? g->anim.get() : a;
    if (ga && !ga->runtimeController() && _daftar->controllerPenonton) {
        ga->setRuntimeController(_daftar->controllerPenonton);
        // The controller is fitted after the model was created, so a component that is already
        // active is told to choose now that there is something to play.
        if (g->isActiveAndEnabled()) g->Pilih(true);
    }
    g->lihat = _lihat;
    // The lowest tier saves work by not following the player with the head and by casting no
    // shadows.
    g->pakaiLihat = !kentang;
    if (kentang) {
        for (MeshRenderer* r : go->getComponentsInChildren<MeshRenderer>(true)) r->shadowCastingMode = ShadowCastingMode::Off;
        for (SkinnedMeshRenderer* r : go->getComponentsInChildren<SkinnedMeshRenderer>(true))
            r->shadowCastingMode = ShadowCastingMode::Off;
    }
    return g;
}

// ---- the flag starter ----

bool BalapPenonton::TempatJokiTengah(float minR, float maxR, float maxF, Vector3& spot, Vector3& geser) const {
    const float tengah = (minR + maxR) / 2;
    Vector3 tanah;
    // Sah is deliberately not used here: it refuses the road and the lanes ahead of the racers,
    // which is where this spot lies. Ground, height and scenery are therefore checked directly.
    if (!CariTanah(P + R * tengah + F * (maxF + JOKI_DEPAN), tanah) || std::fabs(tanah.y - P.y) > 1.5f ||
        AdaPemandangan(tanah))
        return false;
    std::vector<float> lat;
    for (const BalapDirektur::Pembalap& p : _d->pembalap)
        if (const Transform* t = p.T()) lat.push_back(Vector3::dot(t->position() - P, R));
    // Sorting the racers by sideways position makes neighbours adjacent, so a gap is simply the
    // difference between two entries. Racers from different rows are compared too, since a gap
    // must be open along the whole grid.
    std::sort(lat.begin(), lat.end());
    bool ada = false;
    float terbaik = 0;
    for (size_t i = 0; i + 1 < lat.size(); ++i) {
        // Gaps under 0.9 m are too narrow. Of the rest, the one whose middle is nearest the centre
        // wins: racers at 0, 1.5 and 3.5 m have their centre at 1.75 and gap middles at 0.75 and
        // 2.5, so 2.5 is chosen and the sidestep is 0.75 m to the right. With no gap wide enough
        // the sidestep is zero.
        if (lat[i + 1] - lat[i] < 0.9f) continue;
        const float mid = (lat[i] + lat[i + 1]) / 2;
        if (!ada || std::fabs(mid - tengah) < std::fabs(terbaik - tengah)) terbaik = mid;
        ada = true;
    }
    geser = ada ? R * (terbaik - tengah) : Vector3{};
    spot = tanah;
    Log::info(TextFormat::format(Culture::invariant(),
                                 std::string(TAG) + "🏁 joki di TENGAH depan barisan, pas GO geser {0:0.00} m ke celah",
                                 geser.magnitude()));
    return true;
}

// Tries the middle first when jokiTengah is set, then the right side and the left, 2.5 to 4.9 m
// beyond the outer bike and 4 m ahead of the front one. Returns false when no spot, model or
// Animator is found; the race then runs without a starter.
bool BalapPenonton::TaruhJoki(std::vector<Vector3>& diambil) {
    float maxR = 0, minR = 0, maxF = 0;
    for (const BalapDirektur::Pembalap& p : _d->pembalap)
        if (const Transform* t = p.T()) {
            const Vector3 o = t->position() - P;
            maxR = std::max(maxR, Vector3::dot(o, R));
            minR = std::min(minR, Vector3::dot(o, R));
            maxF = std::max(maxF, Vector3::dot(o, F));
        }
    Vector3 spot, geser;
    bool ada = jokiTengah && TempatJokiTengah(minR, maxR, maxF, spot, geser);
    for (int sisi : {1, -1})
        for (float d : {2.5f, 3.3f, 4.1f, 4.9f}) {
            // The break leaves only the inner loop, so the test is met again at once when the
            // other side begins.
            if (ada) break;
            const float l = sisi > 0 ? maxR + d : minR - d;
            if (Sah(P + R * l + F * (maxF + 4), diambil, spot)) {
                ada = true;
                // A starter at the side moves another 1.8 m outwards, away from the grid.
                geser = R * (float(sisi) * 1.8f);
            }
        }
    if (!ada) {
        Log::info(std::string(TAG) + "joki: tidak ada tempat aman → dilewati");
        return false;
    }
    diambil.push_back(spot);
    GameObject* model = PenontonDaftar::MuatPrefab(_daftar->joki);
    if (!model) return false;
    // Faces the middle of the grid's width on the player's line. If the spot is practically there,
    // the starter looks back against the race direction.
    Vector3 arah = datar(P + R * ((minR + maxR) / 2) - spot);
    if (arah.sqrMagnitude() < 0.01f) arah = -F;
    GameObject* go = instantiate(*model, spot, hadap(arah), &transform());
    if (!go) return false;
    go->setName("Joki_Bendera");
    // The crowd's motion component is removed at once, before JokiBendera goes in, so the two do
    // not both drive the same Animator.
    for (PenontonGerak* g : go->getComponentsInChildren<PenontonGerak>(true)) destroyImmediate(g);
    Animator* a = go->getComponentInChildren<Animator>(true);
    if (!a) {
        destroy(go);
        return false;
    }
    // The starter's own controller comes first, then whatever the model already carries, and the
    // crowd's controller only as a last resort.
    if (_daftar->controllerJoki) a->setRuntimeController(_daftar->controllerJoki);
    else if (!a->runtimeController()) a->setRuntimeController(_daftar->controllerPenonton);
    JokiBendera* j = a->gameObject().addComponent<JokiBendera>();
    _joki = j;
    _geserJoki = geser;
    j->Siapkan(_daftar->bendera.empty() ? nullptr : PenontonDaftar::MuatPrefab(_daftar->bendera), geser);
    return true;
}

void BalapPenonton::JokiAktif(bool aktif) {
    if (JokiBendera* j = _joki.get()) j->gameObject().setActive(aktif);
}

// ---- phases ----

void BalapPenonton::TahapBerubah(TahapBalap t) {
    auto semua = [this](PenontonGerak::Suasana s, bool segera) {
        for (const Ref<PenontonGerak>& g : _orang)
            if (g) g->SetSuasana(s, segera);
    };
    switch (t) {
        case TahapBalap::IntroSinema:
        case TahapBalap::LayarStart:
            semua(PenontonGerak::Suasana::Santai, false);
            break;
        case TahapBalap::HitungMundur:
            semua(PenontonGerak::Suasana::Heboh, true);
            if (JokiBendera* j = _joki.get()) j->Angkat();
            // The flag goes up once right here; the routine adds two more raises, 1 and 2 seconds
            // later.
            startRoutine(AyunJoki());
            break;
        case TahapBalap::Balap: {
            if (JokiBendera* j = _joki.get()) j->GO();
            const Vector3 dari = _lihat ? _lihat->position() : P;
            for (const Ref<PenontonGerak>& g : _orang)
                if (g && (g->transform().position() - dari).sqrMagnitude() < 9) g->Mundur(dari);
            if (_suara && _daftar && _daftar->suaraSorak) _suara->playOneShot(_daftar->suaraSorak);
            startRoutine(PindahKeFinish());
            break;
        }
        case TahapBalap::Hasil: {
            const RaceManager* rm = _d ? _d->RM.get() : nullptr;
            const BalapDirektur::Pembalap* pm = _d ? _d->Pemain() : nullptr;
            // A win needs a filled racer list and rank 1; anything missing counts as a loss.
            const bool menang = rm && !rm->racers.empty() && pm && pm->info && pm->info->currentRank == 1;
            // A loss leaves the crowd relaxed, never sad.
            semua(menang ? PenontonGerak::Suasana::Heboh : PenontonGerak::Suasana::Santai, true);
            break;
        }
        default:
            break;
    }
}

Routine BalapPenonton::AyunJoki() {
    for (int i = 0; i < 2; ++i) {
        if (!_joki) co_return;
        co_await waitRealtime(1);
        // The phase is checked again after the wait, because the countdown may have ended
        // meanwhile and a late raise would disturb the GO.
        if (_d && _d->Tahap() == TahapBalap::HitungMundur)
            if (JokiBendera* j = _joki.get()) j->Angkat();
    }
}

Transform* BalapPenonton::Orang(size_t i) const { return _orang[i] ? &_orang[i]->transform() : nullptr; }

Routine BalapPenonton::PindahKeFinish() {
    // One move per race: a second call stops here until UlangCepat clears the flag.
    if (_pindahFinish) co_return;
    _pindahFinish = true;
    const RaceManager* rm = _d ? _d->RM.get() : nullptr;
    const WaypointCircuit* c = rm ? rm->mainCircuit.get() : nullptr;
    if (!c || c->nodes.size() < 3) co_return;
    const Vector3 akhir = c->nodes.back(), sebelum = c->nodes[c->nodes.size() - 2];
    for (;;) {
        co_await waitSeconds(1);
        if (!_lihat) co_return;
        const Camera* cam = Camera::main();
        // P is still the grid's origin at this point. The move waits until the player is at least
        // 60 m from it (3600 is the square) and the main camera sees none of the crowd, so nobody
        // is seen vanishing. Both are tested again after each second.
        if ((_lihat->position() - P).sqrMagnitude() < 3600 || (cam && Kelihatan(cam))) continue;
        break;
    }
    // The fence along the finish is preferred; if it is switched off or places nobody, the end of
    // the circuit is used instead.
    if (pagarFinish && PagarFinish()) co_return;
    KeUjungSirkuit(akhir, sebelum);
}

// Spreads the crowd on both sides of a point 6 m before the last waypoint, 6 to 9 m from its line.
// A person who finds no spot in eight random tries is hidden, not left at the grid.
void BalapPenonton::KeUjungSirkuit(const Vector3& akhir, const Vector3& sebelum) {
    const Vector3 f = datar(akhir - sebelum);
    if (f.sqrMagnitude() < 0.01f) return;
    F = f.normalized();
    P = akhir - F * 6;
    R = kananDari(F);
    std::vector<Vector3> diambil;
    int k = 0;
    for (size_t i = 0; i < _orang.size(); ++i) {
        Transform* t = Orang(i);
        if (!t) continue;
        Vector3 spot;
        bool ada = false;
        for (int n = 0; n < 8 && !ada; ++n) {
            // The side alternates with k, which also advances for people who were not placed, so
            // one failure does not swap the sides of those after.
            const float l = acak(6, 9) * (k % 2 == 1 ? -1.0f : 1.0f);
            ada = Sah(P + R * l + F * acak(-10, 6), diambil, spot);
        }
        if (ada) {
            diambil.push_back(spot);
            const Vector3 arah = datar(P - spot);
            t->setPositionAndRotation(spot, hadap(arah.sqrMagnitude() < 0.01f ? -R : arah));
            t->gameObject().setActive(true);
            _orang[i]->SetSuasana(PenontonGerak::Suasana::Heboh, true);
        } else {
            t->gameObject().setActive(false);
        }
        ++k;
    }
    JokiAktif(false);
    if (_suara) transform().setPosition(P);
}

// Lines both sides of the track before the finish, in pairs. Returns false without a valid path,
// with a finish distance of 30 m or less, or with nobody placed; the caller then tries all people
// again elsewhere.
bool BalapPenonton::PagarFinish() {
    BalapDirektur* d = _d.get();
    const BalapLintasan* L = d ? d->Lintasan.get() : nullptr;
    if (!L || !L->Sah() || d->JarakFinish <= 30) return false;
    int a = 0;
    for (size_t i = 0; i < _orang.size(); ++i) a += Orang(i) ? 1 : 0;
    if (a == 0) return false;
    const float J = d->JarakFinish;
    // The fence is 2.4 m long per person, between 14 and 40 m, ends 3 m past the line and does not
    // start before half the race distance. Ten people and a finish at 500 m give 24 m from 479 to
    // 503, so five pairs 4.8 m apart, the first around 481.4 and the last around 500.6.
    const float mulai = std::max(J * 0.5f, J + 3 - std::clamp(float(a) * 2.4f, 14.0f, 40.0f));
    P = L->Posisi(J, 0);
    F = datar(L->Arah(J));
    F = F.sqrMagnitude() < 0.0001f ? Vector3::forward() : F.normalized();
    R = kananDari(F);
    int n = (a + 1) / 2;
    if (n < 2) n = 1;
    const float jarak = (J + 3 - mulai) / float(n);
    std::vector<Vector3> diambil;
    int placed = 0, m = 0;
    for (size_t i = 0; i < _orang.size(); ++i) {
        Transform* t = Orang(i);
        if (!t) continue;
        const float sisi = m % 2 == 0 ? 1.0f : -1.0f;
        const float dasar = mulai + jarak * (float(m / 2) + 0.5f);
        Vector3 spot;
        bool ada = false;
        for (int k = 0; k < 6 && !ada; ++k) {
            float s = dasar + acak(-0.6f, 0.6f);
            // Retries also slide along the track by up to half a gap, which keeps a person near
            // their own stretch of the fence.
            if (k > 0) s += acak(-jarak, jarak) / 2;
            Vector3 D = datar(L->Arah(s));
            D = D.sqrMagnitude() < 0.0001f ? F : D.normalized();
            const Vector3 E = kananDari(D);
            // Stands clear of both the road's edge and the outermost lane, whichever is wider.
            // With a half width of 6 m and a lane at 4 m, the first try falls 7.1 to 8 m from the
            // centre; each further try moves 0.3 m outwards.
            const float lat = std::max(L->SetengahLebar(s), L->lajurTerjauh * L->SkalaLajur(s) + 1.2f) + 1.1f +
                              acak(0, 0.9f) + float(k) * 0.3f;
            // The offset is added by hand in real metres, because Posisi would shrink its lateral
            // argument on a narrow road.
            ada = Sah(L->Posisi(s, 0) + E * (sisi * lat), diambil, spot);
            if (ada) {
                // Looks across the road and about 24 degrees back towards the riders coming in,
                // before a small random turn.
                Vector3 arah = datar(-E * sisi - D * 0.45f);
                if (arah.magnitude() < 0.1f) arah = -E * sisi;
                t->setPositionAndRotation(spot, Quaternion::angleAxis(acak(-12, 12), Vector3::up()) * hadap(arah));
            }
        }
        if (ada) diambil.push_back(spot);
        t->gameObject().setActive(ada);
        if (ada) {
            _orang[i]->SetSuasana(PenontonGerak::Suasana::Heboh, true);
            ++placed;
        }
        ++m;
    }
    JokiAktif(false);
    if (_suara) transform().setPosition(P);
    Log::info(TextFormat::format(Culture::invariant(),
                                 std::string(TAG) + "🏁 pagar finish: {0}/{1} orang, {2:0} m sebelum s/d 3 m sesudah garis",
                                 placed, a, J + 3 - mulai));
    return placed > 0;
}

// Tests a point 1 m above each active person against the view, with a margin of a tenth of the
// screen and a depth of 80 m. Walls in between are not considered, so a hidden person can still
// count as visible.
bool BalapPenonton::Kelihatan(const Camera* cam) const {
    if (!cam) return false;
    for (size_t i = 0; i < _orang.size(); ++i) {
        const Transform* t = Orang(i);
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const Vector3 v = cam->worldToViewportPoint(t->position() + Vector3::up());
        if (v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f && v.z > 0 && v.z < 80) return true;
    }
    return false;
}

// ---- show cameras ----

void BalapPenonton::KumpulkanRenderer() {
    _orangT.clear();
    _orangR.clear();
    _orangSembunyi.clear();
    const Transform& akar = transform();
    for (size_t i = 0; i < akar.childCount(); ++i) {
        Transform* c = akar.getChild(i);
        _orangT.push_back(c);
        std::vector<MeshRendererData*> r;
        for (MeshRenderer* m : c->gameObject().getComponentsInChildren<MeshRenderer>(true)) r.push_back(m);
        for (SkinnedMeshRenderer* m : c->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true)) r.push_back(m);
        _orangR.push_back(std::move(r));
        _orangSembunyi.push_back(false);
    }
}

void BalapPenonton::SembunyikanPenghalang(const Vector3& C, const Vector3& L) {
    // The cached lists are rebuilt when the number of children has changed.
    if (_orangT.size() != transform().childCount()) KumpulkanRenderer();
    const Vector3 beda = L - C;
    const float jarak = beda.magnitude();
    const Vector3 d = jarak <= 0.001f ? Vector3::forward() : beda / jarak;
    // The sight line stops 0.6 m short of its target, so a person standing close behind or beside
    // the subject is not hidden for that. With a target 10 m away it is checked up to 9.4 m.
    const float jangkau = jarak - 0.6f;
    for (size_t i = 0; i < _orangT.size(); ++i) {
        const Transform* t = _orangT[i].get();
        if (!t) continue;
        bool halang = false;
        for (float h : TINGGI_CEK) {
            const Vector3 Q = t->position() + Vector3::up() * h;
            const float u = std::clamp(Vector3::dot(Q - C, d), 0.0f, std::max(jangkau, 0.0f));
            // A person blocks when one of the checked heights is within 0.55 m of the sight line
            // or within 1.1 m of the camera itself; both numbers are squared here.
            if ((Q - (C + d * u)).sqrMagnitude() < 0.3025f || (Q - C).sqrMagnitude() < 1.21f) {
                halang = true;
                break;
            }
        }
        // Renderers are touched only when the state changes. They are switched off while the
        // object stays active, so its components are left alone.
        if (halang == _orangSembunyi[i]) continue;
        _orangSembunyi[i] = halang;
        for (MeshRendererData* r : _orangR[i]) r->forceRenderingOff = halang;
    }
}

// Undoes SembunyikanPenghalang, touching only the people it had hidden.
void BalapPenonton::TampilkanSemua() {
    for (size_t i = 0; i < _orangSembunyi.size(); ++i) {
        if (!_orangSembunyi[i]) continue;
        _orangSembunyi[i] = false;
        for (MeshRendererData* r : _orangR[i]) r->forceRenderingOff = false;
    }
}

// ---- quick restart ----

void BalapPenonton::UlangCepat() {
    // Routines stop first: a PindahKeFinish still waiting from the old race would otherwise carry
    // the restored crowd off again.
    stopAllRoutines();
    _pindahFinish = false;
    // The origin has to be the grid's again, since the next PindahKeFinish measures the player's
    // 60 m from P.
    P = _P0;
    F = _F0;
    R = _R0;
    for (size_t i = 0; i < _orang.size() && i < _posAsli.size(); ++i) {
        PenontonGerak* g = _orang[i].get();
        if (!g) continue;
        g->transform().setPositionAndRotation(_posAsli[i], _rotAsli[i]);
        // People hidden for want of a spot at the finish come back here.
        g->gameObject().setActive(true);
        g->SetSuasana(PenontonGerak::Suasana::Santai, true);
    }
    if (JokiBendera* j = _joki.get()) j->ResetUlang();
    if (_suara) transform().setPosition(P);
}

}  // namespace zup::game
