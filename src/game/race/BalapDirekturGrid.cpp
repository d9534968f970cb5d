// The director's road sense: measuring the road across a point, the start row straight
// across it, grid point checks, the track path with its re-centred nodes and the finish
// distance, and the AI riders' slots with their fallback pattern.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/race/BalapAI.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapLintasan.h"
#include "game/race/FinishLineTrigger.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapDirektur] ";
// Sideways shifts of the whole start row in metres, tried in this order: centred first, then ever
// further out on alternating sides.
constexpr std::array<float, 7> GESER_BARIS = {0, 0.4f, -0.4f, 0.8f, -0.8f, 1.2f, -1.2f};
struct Pola {
    float samping, maju;
};
// Places relative to the player's bike, sideways and forward in metres, with negative forward
// lying behind. The player's own spot (0, 0) is left out, and Grid takes the first free entry, so
// the order is the preference.
constexpr std::array<Pola, 9> POLA_GRID = {Pola{1.7f, 0}, {-1.7f, 0}, {0.85f, -3}, {-0.85f, -3}, {2.55f, -3},
                                           {-2.55f, -3},  {0, -6},    {1.7f, -6},  {-1.7f, -6}};

std::string f(float v, const char* pola) {
    return TextFormat::format(Culture::invariant(), std::string("{0:") + pola + "}", v);
}
std::string teks(const Vector3& v) { return "(" + f(v.x, "0.00") + ", " + f(v.y, "0.00") + ", " + f(v.z, "0.00") + ")"; }
std::string teks(const Vector2& v) { return "(" + f(v.x, "0.00") + ", " + f(v.y, "0.00") + ")"; }

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}
// Gives a unit vector only for a level unit direction: forward (0, 0, 1) yields right (1, 0, 0).
Vector3 kananDari(const Vector3& d) { return Vector3::cross(Vector3::up(), d); }

// Relies on a collider's user data holding its owning Component; the cast doesn't check this.
Component* pemilik(const Collider* c) { return c ? static_cast<Component*>(c->userData()) : nullptr; }
std::string namaCollider(const Collider* c) {
    Component* k = pemilik(c);
    return k ? k->gameObject().name() : "?";
}

}  // namespace

// ---- probes ----

bool BalapDirektur::BukanPembalapDiam(const Collider* c, const RigidBody* body) const {
    if (!c) return false;
    if (body && !body->isKinematic()) return false;
    Component* k = pemilik(c);
    return !(k && RM && RM->CariRacer(&k->transform()));
}

// Key that tells one surface from another during a scan: the collider's owner plus, for non-convex
// meshes, which cell of a 4 × 4 texture grid was hit. Road and verge in one mesh thus differ when
// their texture cells do. UV (0.6, 0.3) gives 1 + 4 · 2 = 9.
int64_t BalapDirektur::KunciPermukaan(const RaycastHit& h) {
    Component* k = pemilik(h.collider);
    const int64_t id = k ? k->instanceId() : 0;
    int64_t kode = 0;
    if (auto* m = dynamic_cast<MeshCollider*>(k); m && !m->convex()) {
        // A tiny negative coordinate can round to a fraction of exactly 1, which would give cell
        // 4; the min keeps it at 3.
        auto sel = [](float x) { return std::min(int(std::floor(std::clamp(x - std::floor(x), 0.0f, 1.0f) * 4)), 3); };
        kode = sel(h.textureCoord.y) + 4 * sel(h.textureCoord.x);
    }
    // The cell code stays within 0 to 15, so the factor 256 keeps keys of different owners apart.
    return id * 256 + kode;
}

// Looks from 2 m above yRef to 3 m below it. When nothing suitable is found it returns false and
// leaves hit untouched.
bool BalapDirektur::TanahDi(const Vector3& p, float yRef, RaycastHit& hit) const {
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(Ray{{p.x, yRef + 2, p.z}, Vector3::down()}, hits, 5, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    bool ada = false;
    int idTerbaik = 0;
    for (int i = 0; i < n; ++i) {  // nearest first
        const RaycastHit& h = hits[size_t(i)];
        if (!BukanPembalapDiam(h.collider, h.body)) continue;
        // Only hits within 5 mm of the nearest one compete for the tie.
        if (ada && h.distance > hit.distance + 0.005f) break;
        // A road laid level with the ground ties with it; the surface made later (the road
        // on the ground) wins, so every probe of a scan reads the same surface.
        const Component* k = pemilik(h.collider);
        const int id = k ? k->instanceId() : 0;
        if (!ada || id > idTerbaik) {
            const float jarak = ada ? hit.distance : h.distance;
            hit = h;
            // Keeps the nearest distance even when a later hit wins, so the 5 mm window can't
            // creep: with hits at 2.000, 2.004 and 2.008 the third is still outside.
            hit.distance = std::min(jarak, h.distance);
            idTerbaik = id;
        }
        ada = true;
    }
    return ada;
}

// Walks outward in 0.25 m samples and returns the last distance that still had the starting
// surface, 0 if none did. The third miss in a row ends the walk, so one or two odd samples, such
// as a crack or patch, don't cut the road short.
float BalapDirektur::Pindai(const Vector3& mulai, const Vector3& arah, const RaycastHit& h0, int64_t k0) const {
    float yRef = h0.point.y, lebar = 0;
    int luput = 0;
    for (int i = 1; i <= int(PINDAI_MAKS / 0.25f + 0.5f); ++i) {
        const float a = 0.25f * float(i);
        RaycastHit h;
        if (TanahDi(mulai + arah * a, yRef, h) && KunciPermukaan(h) == k0 && std::fabs(h.point.y - yRef) <= 0.12f) {
            lebar = a;
            luput = 0;
            // Moving halfway makes the reference lag on a slope by up to twice the rise per
            // sample. A steady 0.06 m per sample stays under the 0.12 m limit, while 0.07 m gives
            // 0.07, 0.105, then 0.1225 and misses.
            yRef += (h.point.y - yRef) * 0.5f;  // follows a camber or slope
        } else if (++luput >= 3) {
            break;
        }
    }
    return lebar;
}

// Scans both ways from one point. On failure the centre stays at the start point, but lebar keeps
// the measured width, which CariTengahJalan uses to tell a strip that is too narrow from a road
// with no edge in reach.
bool BalapDirektur::CariTengahJalanDari(const Vector3& mulai, const Vector3& r, bool log, Vector3& tengah,
                                        float& lebar) const {
    tengah = mulai;
    lebar = 0;
    RaycastHit h0;
    if (!TanahDi(mulai, mulai.y, h0)) return false;
    const int64_t k0 = KunciPermukaan(h0);
    const float kanan = Pindai(mulai, r, h0, k0), kiri = Pindai(mulai, r * -1, h0, k0);
    // Adds one sample spacing to the two reaches. With 5 m to the right and 3 m to the left the
    // width is 8.25 m and the centre moves 1 m to the right.
    lebar = kanan + kiri + 0.25f;
    if (log)
        Log::info(TextFormat::format(Culture::invariant(),
                                     std::string(TAG) + "🛣 pindai jalan: kiri {0:0.00} · kanan {1:0.00} · collider {2} · uv {3}",
                                     kiri, kanan, namaCollider(h0.collider), teks(h0.textureCoord)));
    // A reach close to the scan limit means no edge was found, so the middle would be arbitrary.
    // Under 3 m the strip is not taken for a road.
    if (kiri >= PINDAI_MAKS - 0.1f || kanan >= PINDAI_MAKS - 0.1f || lebar < 3) return false;
    tengah = mulai + r * ((kanan - kiri) * 0.5f);
    return true;
}

// Retries from shifted points, because a start on a narrow strip with its own surface key, or on
// no ground at all, measures under 3 m although the road lies beside it.
bool BalapDirektur::CariTengahJalan(const Vector3& mulai, const Vector3& r, bool log, Vector3& tengah,
                                    float& lebar) const {
    for (float g : GESER_MARKA) {
        const Vector3 dari = mulai + r * g;
        if (CariTengahJalanDari(dari, r, log, tengah, lebar)) return true;
        // Open to one side: shifting across will not find the other edge either.
        if (lebar >= 3) {
            tengah = dari;
            return false;
        }
    }
    tengah = mulai;
    lebar = 0;
    return false;
}

// Handed to BalapLintasan::Dari by SiapkanLintasan to re-centre path nodes. It also counts hits
// and misses for the summary there, and logs only nodes that failed or moved by 0.5 m or more.
bool BalapDirektur::PusatJalanDi(const Vector3& p, const Vector3& dir, Vector3& pusat, float& setengah) {
    float lebar = 0;
    const bool ok = CariTengahJalan(p, kananDari(dir), false, pusat, lebar);
    // Set on failure too, so the result has to be checked before this half width is taken as
    // measured.
    setengah = lebar * 0.5f;
    if (ok) ++_nodePusat;
    else ++_nodeTidak;
    const float geser = datar(pusat - p).magnitude();
    if (ok && geser < 0.5f) return true;
    RaycastHit h;
    const std::string tanah = TanahDi(p, p.y, h) ? namaCollider(h.collider) + " Δy " + f(h.point.y - p.y, "0.0") + " uv " +
                                                        teks(h.textureCoord)
                                                  : "TIDAK ADA";
    const std::string hasil = ok ? "tengah geser " + f(geser, "0.0") + " m, lebar " + f(lebar, "0.0")
                                 : "GAGAL lebar " + f(lebar, "0.0");
    Log::info(std::string(TAG) + "🛣 node " + teks(p) + " → " + hasil + " · tanah " + tanah);
    return ok;
}

// Tests whether a bike can stand at c and returns the ground point below it. Each rejection past
// the RM check leaves its reason in _alasanGrid, which RencanaBaris logs.
bool BalapDirektur::TitikGridSah(const Vector3& c, bool cekMotor, Vector3& tanah) {
    tanah = c;
    if (!RM) return false;
    if (cekMotor) {
        for (const auto& e : RM->racers) {
            const Transform* t = e ? e->transform.get() : nullptr;
            // 1.96 is 1.4 m squared, measured level, so a bike at another height over the same
            // spot still blocks it.
            if (t && datar(t->position() - c).sqrMagnitude() < 1.96f) {
                _alasanGrid = "motor";
                return false;
            }
        }
    }
    // Height is judged against the ground under the first racer, or c.y without one. A spot whose
    // first surface is a roof or a lower road then fails the 0.8 m test below.
    float ref = c.y;
    if (!RM->racers.empty() && RM->racers[0] && RM->racers[0]->transform) {
        const Vector3 pp = RM->racers[0]->transform->position();
        ref = pp.y;
        RaycastHit h;
        if (TanahDi(pp, pp.y, h)) ref = h.point.y;
    }
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(Ray{{c.x, ref + 3, c.z}, Vector3::down()}, hits, 8, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    bool ada = false;
    for (int i = 0; i < n && !ada; ++i) {
        if (!BukanPembalapDiam(hits[size_t(i)].collider, hits[size_t(i)].body)) continue;
        tanah = hits[size_t(i)].point;
        ada = true;
    }
    if (!ada) {
        _alasanGrid = "tanpa tanah";
        return false;
    }
    if (std::fabs(tanah.y - ref) > 0.8f) {
        _alasanGrid = "tinggi " + f(tanah.y - ref, "0.00");
        return false;
    }
    std::array<Collider*, 32> isi{};
    // With radius 0.45 the capsule spans 0.05 m to 1.85 m above the ground, so level ground
    // doesn't count as a collision.
    const int m = Physics::overlapCapsule(tanah + Vector3::up() * 0.5f, tanah + Vector3::up() * 1.4f, 0.45f, isi,
                                          PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < m; ++i) {
        Collider* x = isi[size_t(i)];
        if (!x || x->isTrigger() || !BukanPembalapDiam(x, x->attachedBody())) continue;
        _alasanGrid = "nabrak " + namaCollider(x);
        return false;
    }
    return true;
}

// ---- start row and slots ----

void BalapDirektur::RencanaBaris(int n) {
    _slotAI.clear();
    if (!RM || RM->racers.empty() || !RM->racers[0] || !RM->racers[0]->transform) return;
    Transform* pemain = RM->racers[0]->transform.get();
    // The first spawn point sets the direction when there is one, so a bike standing askew doesn't
    // turn the row.
    const Transform* acuan = !RM->spawnPoints.empty() && RM->spawnPoints[0] ? RM->spawnPoints[0].get() : pemain;
    Vector3 fw = datar(acuan->forward());
    if (fw.sqrMagnitude() < 0.01f) return;
    fw = fw.normalized();
    _rotBaris = Quaternion::lookRotation(fw, Vector3::up());
    const Vector3 r = kananDari(fw);

    Vector3 tengah;
    float lebar = 0;
    const bool ok = CariTengahJalan(pemain->position(), r, true, tengah, lebar);
    // Leaves 0.7 m free at each edge and spreads the rest: an 8.4 m road with n = 3 gives 2.33 m
    // before clamping. An unread road uses the widest spacing.
    const float c = ok ? std::clamp((lebar - 1.4f) / float(n >= 2 ? n : 1), JARAK_BARIS_MIN, JARAK_BARIS_MAKS)
                       : JARAK_BARIS_MAKS;
    const int iP = n / 2;
    std::vector<float> o;
    // Offsets are centred on the road. For n = 3 they are -1.5c, -0.5c, 0.5c and 1.5c, with the
    // player at index 1; for n = 4 the player at index 2 stands exactly in the middle.
    for (int i = 0; i <= n; ++i) o.push_back(c * (float(i) - float(n) / 2));

    for (float s : GESER_BARIS) {
        std::vector<Vector3> g(o.size());
        bool semua = true;
        for (size_t i = 0; i < o.size() && semua; ++i) {
            // Bikes are not checked here, as the player already stands in this area and would
            // block the row planned for them.
            if (TitikGridSah(tengah + r * (s + o[i]), false, g[i])) continue;
            if (s == 0)
                Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "🛣 slot {0:0.0} m ditolak: {1}",
                                             o[i], _alasanGrid));
            semua = false;
        }
        if (!semua) continue;

        const Vector3 posPemain = g[size_t(iP)] + Vector3::up() * 0.3f;
        if (auto* bike = pemain->gameObject().getComponentInChildren<RodalajuBikeController>(true))
            bike->TeleportTo(posPemain, _rotBaris);
        else
            pemain->setPositionAndRotation(posPemain, _rotBaris);
        std::vector<int> urut;
        for (int i = 0; i <= n; ++i)
            if (i != iP) urut.push_back(i);
        // The first slots go beside the player, the right one first on a tie. With n = 3 and the
        // player at index 1 the order is 2, 0, 3.
        std::stable_sort(urut.begin(), urut.end(), [iP](int a, int b) {
            const int da = std::abs(a - iP), db = std::abs(b - iP);
            return da != db ? da < db : a > b;
        });
        for (int i : urut) _slotAI.push_back(g[size_t(i)]);
        _arahBaris = fw;
        _adaBaris = true;
        _tengahBaris = (g.front() + g.back()) * 0.5f;
        // Without a measured road the half width comes from the row plus 1.5 m, at least 4 m:
        // three gaps of 2 m give 4.5 m.
        _setengahBaris = ok ? lebar * 0.5f : std::max(c * float(n) * 0.5f + 1.5f, 4.0f);
        const std::string jalan = ok ? "jalan " + f(lebar, "0.0") + " m" : "lebar jalan tidak terbaca → di posisi pemain";
        Log::info(TextFormat::format(Culture::invariant(),
                                     std::string(TAG) + "🛣 baris tengah jalan: {0}, {1} motor, jarak {2:0.00} m", jalan,
                                     n + 1, c));
        return;
    }
    Log::warning(TextFormat::format(Culture::invariant(),
                                    std::string(TAG) + "🛣 baris tengah jalan gagal (lebar {0:0.0} m) → pola grid lama", lebar));
}

// Slots from RencanaBaris come first. The pattern ignores i and relies on bikes already standing
// there to block their places, so each rider must be placed before the next call or two get the
// same spot.
std::pair<Vector3, Quaternion> BalapDirektur::Grid(int i) {
    if (i >= 0 && size_t(i) < _slotAI.size()) return {_slotAI[size_t(i)] + Vector3::up() * 0.5f, _rotBaris};
    if (!RM) return {Vector3::zero(), Quaternion::identity()};
    const Transform* sp0 = !RM->spawnPoints.empty() ? RM->spawnPoints[0].get() : nullptr;
    const Transform* T =
        !RM->racers.empty() && RM->racers[0] && RM->racers[0]->transform ? RM->racers[0]->transform.get() : sp0;
    if (!T) return {Vector3::zero(), Quaternion::identity()};
    Vector3 fw = datar((sp0 ? sp0 : T)->forward());
    // A direction without a level part becomes zero, which selects the identity rotation below
    // instead of normalising nothing.
    fw = fw.magnitude() > 0.00001f ? fw.normalized() : Vector3::zero();
    const Quaternion rot = fw == Vector3::zero() ? Quaternion::identity() : Quaternion::lookRotation(fw, Vector3::up());
    const Vector3 r = kananDari(fw);
    Vector3 g;
    for (const Pola& p : POLA_GRID)
        if (TitikGridSah(T->position() + r * p.samping + fw * p.maju, true, g)) return {g + Vector3::up() * 0.5f, rot};
    // Starts at 1 because the first spawn point already served as the direction reference.
    for (size_t k = 1; k < RM->spawnPoints.size(); ++k) {
        const Transform* sp = RM->spawnPoints[k].get();
        if (sp && TitikGridSah(sp->position(), true, g)) return {g + Vector3::up() * 0.5f, sp->rotation()};
    }
    // Last resort, without any ground check: one behind the other, 6 m back for i = 0 and 12 m for
    // i = 2.
    return {T->position() - fw * (3 * float(i) + 6) + Vector3::up() * 0.5f, rot};
}

// ---- track path ----

void BalapDirektur::SiapkanLintasan() {
    Pembalap* pm = Pemain();
    if (!pm || !pm->T()) return;
    Vector3 mulai = pm->T()->position(), arah = pm->T()->forward();
    float setengah = BalapLintasan::SETENGAH_BAWAAN;
    if (_adaBaris) {
        mulai = _tengahBaris;
        arah = _arahBaris;
        setengah = _setengahBaris;
    }
    Lintasan = BalapLintasan::Dari(RM ? RM->mainCircuit.get() : nullptr, mulai, arah, setengah,
                                   [this](const Vector3& p, const Vector3& d, Vector3& c, float& w) {
                                       return PusatJalanDi(p, d, c, w);
                                   });
    if (!Lintasan->Sah()) {
        Log::warning(std::string(TAG) + "WaypointCircuit kosong → progres/AI baru tidak jalan");
        return;
    }
    // Stands only if no finish line qualifies below. BolehFinish measures riders against this
    // distance.
    JarakFinish = Lintasan->UjungWaypoint;
    float terdekat = -1;
    for (FinishLineTrigger* g : FinishLineTrigger::Semua()) {
        if (!g) continue;
        const Vector3 pos = g->transform().position();
        int h = -1;
        float lat = 0;
        const float s = Lintasan->Proyeksi(pos, h, lat);
        Log::info(TextFormat::format(Culture::invariant(),
                                     std::string(TAG) + "🏁 garis finish {0} di {1} → s {2:0} m, lateral {3:0.0} (panjang path {4:0})",
                                     g->gameObject().name(), teks(pos), s, lat, Lintasan->Panjang()));
        // A line must lie within 25 m of the path and more than 50 m along it, so one at the start
        // isn't taken for the finish. Of lines at 20, 800 and 1200 m, 800 is chosen.
        if (std::fabs(lat) < 25 && s > 50 && (terdekat < 0 || s < terdekat)) terdekat = s;
    }
    if (terdekat > 0) JarakFinish = terdekat;
    float terjauh = 0;
    std::string lajur;
    for (Pembalap& p : pembalap) {
        Transform* t = p.T();
        if (!t) continue;
        p.petunjuk = -1;
        // Also fills p.lateral, which the AI setup and the widest-lane figure below read, so it
        // must come first.
        p.progres = Lintasan->Proyeksi(t->position(), p.petunjuk, p.lateral);
        // The AI riders take their grid lane as home lane.
        if (auto* ai = dynamic_cast<BalapAI*>(p.ai.get())) ai->Siapkan(*this, p, p.lateral);
        terjauh = std::max(terjauh, std::fabs(p.lateral));
        lajur += std::string(p.pemain ? "P" : "AI") + " " + f(p.lateral, "0.0") + "  ";
    }
    // The largest distance from the centre line on either side: lanes at -3.0 and 2.0 give 3.0.
    Lintasan->lajurTerjauh = terjauh;
    Log::info(TextFormat::format(Culture::invariant(),
                                 std::string(TAG) + "🛣 lintasan {0:0} m, finish di {1:0} m, {2} titik, node dipusatkan {3}/{4} · lajur: {5}",
                                 Lintasan->Panjang(), JarakFinish, int(Lintasan->titik.size()), _nodePusat,
                                 _nodePusat + _nodeTidak, lajur));
}

}  // namespace zup::game
