/*
 * Turns a waypoint route into a dense centre line and answers questions about it by arc length.
 * Dari gathers coarse control points, closes their gaps, adds the run-off and samples a spline,
 * while DariTitik takes its points as they are. Both finish in Lengkapi, which has to run after
 * the last sample is in, because it sizes the parallel arrays that the queries index. Posisi and
 * Proyeksi are inverses of one another and must keep using the same lane scale.
 */
#include "game/race/BalapLintasan.h"

#include <algorithm>
#include <cmath>

#include "game/ride/WaypointCircuit.h"

namespace zup::game {
namespace {

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

// Up × d: to the right of a horizontal heading.
Vector3 kanan(const Vector3& d) { return {d.z, 0, -d.x}; }

Vector3 satuan(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}

// The middle value of three: 1, 7, 2 gives 2, so a single stray value between two calm ones is
// dropped.
float median3(float a, float b, float c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

// One waypoint after re-centring.
struct Simpul {
    Vector3 p, r;
    float o = 0, w = BalapLintasan::SETENGAH_BAWAAN;
    bool ada = false;
};

}  // namespace

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vector3 BalapLintasan::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

std::shared_ptr<BalapLintasan> BalapLintasan::Dari(const WaypointCircuit* circuit, const Vector3& mulai,
                                                   const Vector3& arahMulai, float setengahMulai,
                                                   const PusatJalan& pusat) {
    auto l = std::make_shared<BalapLintasan>();
    // This early return skips Lengkapi, so the arrays stay empty and Sah is false.
    if (!circuit || circuit->nodes.size() < 2) return l;
    const std::vector<Vector3>& P = circuit->nodes;
    const int n = int(P.size());

    Vector3 h = datar(arahMulai);
    // A heading that is zero or nearly vertical has no usable flat direction; the path then gets
    // no lead-in.
    const bool hPakai = h.sqrMagnitude() > 0.01f;
    if (hPakai) h = h.normalized();

    int k = 0;
    for (int i = 1; i < n; ++i)
        if ((P[size_t(i)] - mulai).sqrMagnitude() < (P[size_t(k)] - mulai).sqrMagnitude()) k = i;

    std::vector<Vector3> C{mulai};
    std::vector<float> H{setengahMulai};
    if (hPakai) {
        C.push_back(mulai + h * (LEAD_IN * 0.5f));
        C.push_back(mulai + h * LEAD_IN);
        H.push_back(setengahMulai);
        H.push_back(setengahMulai);
        // No waypoint inside the lead-in, or the line would fold back on itself.
        while (k < n && Vector3::dot(h, P[size_t(k)] - mulai) < LEAD_IN + 6) ++k;
    } else {
        // Without a heading, the nearest waypoint is skipped when it lies behind the start, that
        // is, when going to it means moving against the route's next leg.
        const Vector3 berikut = k + 1 < n ? P[size_t(k) + 1] : P[size_t(k)];
        if (Vector3::dot(P[size_t(k)] - mulai, berikut - P[size_t(k)]) < 0) ++k;
    }

    std::vector<Simpul> S;
    for (int i = k; i < n; ++i) {
        Simpul s;
        s.p = P[size_t(i)];
        Vector3 d = i + 1 < n ? datar(P[size_t(i) + 1] - s.p) : datar(s.p - P[size_t(i) - 1]);
        if (d.sqrMagnitude() < 0.01f) d = hPakai ? h : Vector3::forward();
        d = satuan(d);
        s.r = kanan(d);
        Vector3 c;
        float w = 0;
        // A measured centre more than 8 m away sideways probably belongs to another road and is
        // ignored. Only the part of the shift along s.r is kept, so the waypoint's height and its
        // place along the route do not change.
        if (pusat && pusat(s.p, d, c, w) && datar(c - s.p).magnitude() <= GESER_PUSAT_MAKS) {
            s.ada = true;
            s.w = w;
            s.o = Vector3::dot(datar(c - s.p), s.r);
        }
        S.push_back(s);
    }

    // Nodes off the road borrow the nearest measured one, the earlier first at equal distance.
    const int m = int(S.size());
    // Borrowed values go into a copy while the search reads S, so a borrowed value is not passed
    // on as if it had been measured. With no measured node at all, the offset stays 0 and the half
    // width 6.
    std::vector<Simpul> isi = S;
    for (int i = 0; i < m; ++i) {
        if (S[size_t(i)].ada) continue;
        for (int j = 1; j < m; ++j) {
            const int cand[2] = {i - j, i + j};
            bool dapat = false;
            for (int c : cand) {
                if (c >= 0 && c < m && S[size_t(c)].ada) {
                    isi[size_t(i)].o = S[size_t(c)].o;
                    isi[size_t(i)].w = S[size_t(c)].w;
                    dapat = true;
                    break;
                }
            }
            if (dapat) break;
        }
    }
    for (int i = 0; i < m; ++i) {
        // The median reads the unfiltered copy, so one result does not feed the next. At both ends
        // the node counts twice and keeps its own offset.
        const float a = isi[size_t(std::max(i - 1, 0))].o, b = isi[size_t(i)].o, c = isi[size_t(std::min(i + 1, m - 1))].o;
        S[size_t(i)].o = median3(a, b, c);
        S[size_t(i)].w = isi[size_t(i)].w;
    }
    for (const Simpul& s : S) {
        const Vector3 q = s.p + s.r * s.o;
        // Points within 0.5 m of the last kept one are dropped, as a tiny step would give the
        // spline a wild direction.
        if ((q - C.back()).sqrMagnitude() > 0.25f) {
            C.push_back(q);
            H.push_back(s.w);
        }
    }
    if (C.size() < 2) return l;

    // Control points no further apart than RAPAT, so the spline does not overshoot.
    std::vector<Vector3> E{C[0]};
    std::vector<float> EH{H[0]};
    for (size_t j = 1; j < C.size(); ++j) {
        const float L = Vector3::distance(C[j - 1], C[j]);
        // A 30 m gap becomes three steps of 10 m, with the half width blended along them.
        const int langkah = std::max(1, int(std::ceil(L / RAPAT)));
        for (int t = 1; t <= langkah; ++t) {
            const float f = float(t) / float(langkah);
            E.push_back(Vector3::lerpUnclamped(C[j - 1], C[j], f));
            EH.push_back(H[j - 1] + (H[j] - H[j - 1]) * f);
        }
    }

    float lariLepas = 0;
    const Vector3 ujung = datar(E.back() - E[E.size() - 2]);
    if (ujung.sqrMagnitude() > 1e-4f) {
        const Vector3 d = ujung.normalized();
        const Vector3 akhir = E.back();
        const float w = EH.back();
        // Steps of 12 m end at 144 m, the last multiple that fits in 150, so lariLepas records the
        // length really added. The run-off is level and keeps the last width.
        for (float a = RAPAT; a <= LARI_LEPAS + 0.1f; a += RAPAT) {
            E.push_back(akhir + d * a);
            EH.push_back(w);
            lariLepas = a;
        }
    }

    const size_t last = E.size() - 1;
    for (size_t j = 0; j < last; ++j) {
        const Vector3& p0 = E[j > 0 ? j - 1 : 0];
        const Vector3& p1 = E[j];
        const Vector3& p2 = E[j + 1];
        const Vector3& p3 = E[std::min(j + 2, last)];
        // A 10 m stretch gives five samples at t = 0 to 0.8; its end is the next stretch's t = 0,
        // which is why the very last point is added after the loop.
        const int c = std::max(1, int(std::ceil(Vector3::distance(p1, p2) * 0.5f)));
        for (int i = 0; i < c; ++i) {
            const float t = float(i) / float(c);
            l->titik.push_back(CatmullRom(p0, p1, p2, p3, t));
            l->setengah.push_back(EH[j] + (EH[j + 1] - EH[j]) * t);
        }
    }
    l->titik.push_back(E.back());
    l->setengah.push_back(EH.back());
    l->Lengkapi(lariLepas);
    return l;
}

std::shared_ptr<BalapLintasan> BalapLintasan::DariTitik(const std::vector<Vector3>& p) {
    auto l = std::make_shared<BalapLintasan>();
    for (const Vector3& q : p) {
        // Points closer than 1 mm to the previous one are skipped, so no segment has zero length.
        if (!l->titik.empty() && (q - l->titik.back()).sqrMagnitude() < 1e-6f) continue;
        l->titik.push_back(q);
        l->setengah.push_back(SETENGAH_BAWAAN);
    }
    l->Lengkapi(0);
    return l;
}

void BalapLintasan::Lengkapi(float lariLepas) {
    const size_t n = titik.size();
    jarak.assign(n, 0);
    for (size_t i = 1; i < n; ++i) jarak[i] = jarak[i - 1] + Vector3::distance(titik[i], titik[i - 1]);
    arah.assign(n, Vector3::forward());
    for (size_t i = 0; i < n; ++i) {
        // The heading at a sample runs from its neighbour before to its neighbour after. Where
        // these nearly coincide, the default forward stays.
        const Vector3 d = datar(titik[std::min(i + 1, n - 1)] - titik[i > 0 ? i - 1 : 0]);
        if (d.sqrMagnitude() > 1e-4f) arah[i] = d.normalized();
    }
    UjungWaypoint = std::max(Panjang() - lariLepas, 0.0f);
    jariJari.assign(n, LURUS);
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i >= size_t(JENDELA_R) ? i - size_t(JENDELA_R) : 0;
        const size_t b = std::min(i + size_t(JENDELA_R), n - 1);
        const float panjang = arah[a].magnitude() * arah[b].magnitude();
        float theta = 0;
        // Radius is arc length over turned angle across eight samples each way: a quarter turn
        // (1.571 rad) in 32 m gives about 20 m. The clamp keeps rounding from pushing acos out of
        // its domain.
        if (panjang >= 1e-15f) theta = std::acos(std::clamp(Vector3::dot(arah[a], arah[b]) / panjang, -1.0f, 1.0f));
        const float busur = std::max(jarak[b] - jarak[a], 0.5f);
        if (theta > 0.001f) jariJari[i] = busur / theta;
    }
}

float BalapLintasan::jepit(float s) const { return std::clamp(s, 0.0f, Panjang()); }

// Binary search that keeps jarak[lo] <= s. The result is at most the last sample but one, so index
// + 1 exists on a valid path: with samples at 0, 2 and 4 m, both s = 3 and s = 4 give 1.
int BalapLintasan::Indeks(float s) const {
    if (!Sah()) return 0;
    s = jepit(s);
    int lo = 0, hi = int(titik.size()) - 1;
    while (hi - lo >= 2) {
        const int mid = (lo + hi) / 2;
        if (s >= jarak[size_t(mid)]) lo = mid;
        else hi = mid;
    }
    return lo;
}

Vector3 BalapLintasan::Posisi(float s, float lateral) const {
    if (!Sah()) return Vector3::zero();
    s = jepit(s);
    const size_t i = size_t(Indeks(s)), j = std::min(i + 1, titik.size() - 1);
    const float celah = jarak[j] - jarak[i];
    const float t = celah > 1e-4f ? std::clamp((s - jarak[i]) / celah, 0.0f, 1.0f) : 0.0f;
    Vector3 p = Vector3::lerp(titik[i], titik[j], t);
    if (lateral != 0) p += kanan(Arah(s)) * (SkalaLajur(s) * lateral);
    return p;
}

Vector3 BalapLintasan::Arah(float s) const { return Sah() ? arah[size_t(Indeks(s))] : Vector3::forward(); }

float BalapLintasan::SetengahLebar(float s) const {
    return setengah.empty() ? SETENGAH_BAWAAN : setengah[std::min(size_t(Indeks(s)), setengah.size() - 1)];
}

float BalapLintasan::SkalaLajur(float s) const {
    if (lajurTerjauh <= 0.01f || setengah.empty()) return 1;
    // With an outermost lane of 6 m and a half width of 5 m the scale is (5 - 0.8) / 6 = 0.7. The
    // floor of 0.35 also keeps Proyeksi from dividing by zero.
    return std::clamp((SetengahLebar(s) - JARAK_TEPI) / lajurTerjauh, 0.35f, 1.0f);
}

float BalapLintasan::Proyeksi(const Vector3& pos, int& petunjuk, float& lateral) const {
    lateral = 0;
    if (!Sah()) return 0;
    const int akhir = int(titik.size()) - 2;
    int dari = 0, sampai = akhir;
    // A hint past the end (from another path) searches everything rather than nothing.
    if (petunjuk >= 0 && petunjuk <= akhir) {
        // A valid hint limits the search to 30 segments either side, about 60 m on a path sampled
        // every 2 m. After a longer jump the caller has to pass -1, or the best match inside the
        // old window wins.
        dari = std::max(petunjuk - JENDELA, 0);
        sampai = std::min(petunjuk + JENDELA, akhir);
    }
    float terbaik = INFINITY, tPilih = 0;
    int pilih = -1;
    Vector3 dekat;
    for (int c = dari; c <= sampai; ++c) {
        const Vector3 A = datar(titik[size_t(c)]), B = datar(titik[size_t(c) + 1]);
        const Vector3 ab = B - A;
        const float L2 = ab.sqrMagnitude();
        const Vector3 q = datar(pos);
        const float t = L2 > 1e-4f ? std::clamp(Vector3::dot(q - A, ab) / L2, 0.0f, 1.0f) : 0.0f;
        const Vector3 x = A + ab * t;
        const float d2 = (q - x).sqrMagnitude();
        if (d2 < terbaik) {
            terbaik = d2;
            pilih = c;
            tPilih = t;
            dekat = x;
        }
    }
    petunjuk = pilih;
    const float s = jarak[size_t(pilih)] + (jarak[size_t(pilih) + 1] - jarak[size_t(pilih)]) * tPilih;
    // Dividing by the scale turns real metres back into grid-lane metres, undoing what Posisi
    // multiplies in.
    lateral = Vector3::dot(datar(pos) - dekat, kanan(arah[size_t(pilih)])) / SkalaLajur(s);
    return s;
}

float BalapLintasan::JariJariMin(float s, float panjang, float& depan) const {
    depan = 0;
    if (!Sah()) return LURUS;
    float terkecil = LURUS;
    // The scan starts at the sample at or before s, so depan can be slightly negative: s = 5 with
    // the tightest sample at 4 m gives -1. It stays 0 when nothing is tighter than LURUS.
    const int a = Indeks(s), b = Indeks(s + panjang);
    for (int i = a; i <= b; ++i) {
        if (jariJari[size_t(i)] < terkecil) {
            terkecil = jariJari[size_t(i)];
            depan = jarak[size_t(i)] - s;
        }
    }
    return terkecil;
}

}  // namespace zup::game
