/*
 * Curls the fingers of both hands a little after the animation has posed them. onEnable collects
 * the hand renderers; lateUpdate measures both hands through Siapin when the set of active meshes
 * changes, eases the curl strength towards its target and passes it to Terapkan for either hand.
 * Terapkan works finger by finger: it fills the scratch arrays _V, _ruas and _mau, and
 * TerapkanKaku must consume them before the next finger overwrites them. Measurements live in bind
 * space, so the pose at the moment of measuring does not affect them.
 */
#include "game/pose/ZupJariSantai.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {

namespace {

// Vectors of length 0.00001 or less become zero instead of being divided by almost nothing.
Vector3 normal(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}

// Depth first and including t itself; the name must match exactly and the first hit wins.
Transform* cariNama(Transform& t, const std::string& nama) {
    if (t.gameObject().name() == nama) return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Transform* hit = cariNama(*t.getChild(i), nama)) return hit;
    return nullptr;
}

void keturunan(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (size_t i = 0; i < t.childCount(); ++i) keturunan(*t.getChild(i), out);
}

// The size test comes first because the unsigned subtraction after it would wrap for a string
// shorter than the ending.
bool akhiran(const std::string& s, const std::string& ujung) {
    return s.size() >= ujung.size() && s.compare(s.size() - ujung.size(), ujung.size(), ujung) == 0;
}

// The result also indexes the mesh's bind poses, which run parallel to the bone list; -1 means the
// skin does not use this transform.
int indeks(const std::vector<Ref<Transform>>& tulang, const Transform* t) {
    for (size_t i = 0; i < tulang.size(); ++i)
        if (tulang[i].get() == t) return int(i);
    return -1;
}

}  // namespace

int ZupJariSantai::Tangan::JumlahJari() const {
    int n = 0;
    for (int f = 0; f < 5; ++f) n += Pakai(f) ? 1 : 0;
    return n;
}

// Finds the joints, then the palm direction, then the flesh segments, all from bind matrices and
// vertex weights. A finger that fails a test is left unusable while the others go on; a missing
// hand, skin or palm direction gives up the whole hand. Out-of-range lookups throw and end in the
// catch below as an empty hand.
ZupJariSantai::Tangan ZupJariSantai::Siapin(const std::string& sisi) const {
    try {
        Tangan T;
        Transform* hand = cariNama(const_cast<Transform&>(transform()), "mixamorig:" + sisi + "Hand");
        if (!hand) return {};
        const SkinnedMeshRenderer* smr = nullptr;
        for (const Ref<SkinnedMeshRenderer>& r : _smrTangan) {
            const SkinnedMeshRenderer* c = r.get();
            if (!c || !c->gameObject().activeInHierarchy() || !c->mesh || !c->mesh->isReadable() || c->boneTransforms.empty())
                continue;
            // The left and right hand may be separate meshes, so a renderer counts only if this
            // hand is among its bones.
            if (indeks(c->boneTransforms, hand) < 0) continue;
            smr = c;
            break;
        }
        if (!smr) return {};
        const Mesh& mesh = *smr->mesh;
        const auto& bind = mesh.bindposes();
        const auto& verts = mesh.vertices();
        const auto& bobot = mesh.boneWeights();
        const auto& tulang = smr->boneTransforms;
        if (bind.empty() || verts.empty() || bobot.empty() || bind.size() != tulang.size() || bobot.size() != verts.size())
            return {};
        T.hand = hand;
        const int iHand = indeks(tulang, hand);
        // A bind pose takes mesh space into its bone's space, so this matrix brings vertices and
        // joints into the hand's space, where they can be compared.
        const Matrix4x4& bindHand = bind.at(size_t(iHand));

        std::vector<Transform*> bawah;
        keturunan(*hand, bawah);
        // Skin bone indices of the first three joints. An entry means something only once the
        // finger's lokalBind is filled and it has that many joints; the zeros elsewhere would
        // point at bone 0.
        std::array<std::array<int, 3>, 5> idx{};
        for (int f = 0; f < 5; ++f) {
            Transform* sebelum = hand;
            for (int n = 1; n <= 4; ++n) {
                // Matching by ending ignores any prefix: "mixamorig:RightHandIndex1" ends in
                // "HandIndex1".
                const std::string ujung = std::string("Hand") + NAMA[size_t(f)] + std::to_string(n);
                Transform* hit = nullptr;
                for (Transform* t : bawah)
                    if (akhiran(t->gameObject().name(), ujung)) {
                        hit = t;
                        break;
                    }
                // The chain stops at the first gap, or at a joint that does not hang below the
                // previous one.
                if (!hit || (n > 1 && !hit->isChildOf(*sebelum))) break;
                T.jari[size_t(f)].push_back(hit);
                sebelum = hit;
            }
            auto& jari = T.jari[size_t(f)];
            if (jari.empty()) continue;
            std::vector<Vector3> lokal;
            bool lengkap = true;
            for (size_t b = 0; b < jari.size() && lengkap; ++b) {
                const int i = indeks(tulang, jari[b].get());
                const int p = jari[b]->parent() ? indeks(tulang, jari[b]->parent()) : -1;
                if (i < 0 || p < 0) {
                    lengkap = false;
                    break;
                }
                // Joint space to mesh space to parent space: the joint's origin lands on its local
                // position in the bind pose, which Terapkan later restores.
                lokal.push_back((bind.at(size_t(p)) * bind.at(size_t(i)).inverse()).multiplyPoint3x4(Vector3::zero()));
                if (b < 3) idx[size_t(f)][b] = i;
            }
            // With a joint or its parent missing from the skin the list stays empty, and the steps
            // below pass the finger by.
            if (lengkap) T.lokalBind[size_t(f)] = std::move(lokal);
        }
        auto kenop = [&](int f) {  // a finger's first bone in the hand's bind space
            return (bindHand * bind.at(size_t(idx[size_t(f)][0])).inverse()).multiplyPoint3x4(Vector3::zero());
        };
        // A hand without a usable little finger spans its palm with the ring finger instead.
        const int kecil = !T.lokalBind[4].empty() ? 4 : 3;
        if (T.lokalBind[1].empty() || T.lokalBind[2].empty() || T.lokalBind[size_t(kecil)].empty()) return {};
        // Across the knuckles times from the wrist to the middle knuckle gives the normal of the
        // palm. Knuckles in one line with the wrist give no normal, hence the length test.
        const Vector3 n = Vector3::cross(kenop(1) - kenop(kecil), kenop(2));
        if (n.sqrMagnitude() < 1e-12f) return {};
        // The hands mirror each other, so the same cross product points to opposite sides; the
        // sign brings both to the same side of the palm.
        T.telapak = n.normalized() * (sisi == "Right" ? -1.0f : 1.0f);

        // Each vertex belongs to its heaviest bone; the flesh of a segment is the mean of its vertices.
        std::array<std::array<Vector3, 3>, 5> jumlah{};
        std::array<std::array<int, 3>, 5> hitung{};
        // Maps a bone to finger * 3 + segment: the middle finger's second segment is 2 * 3 + 1 =
        // 7, and 7 / 3 and 7 % 3 give both back. -1 marks bones that are not measured.
        std::vector<int> slot(tulang.size(), -1);
        for (int f = 0; f < 5; ++f)
            if (!T.lokalBind[size_t(f)].empty() && T.jari[size_t(f)].size() >= 3)
                for (int m = 0; m < 3; ++m) slot.at(size_t(idx[size_t(f)][size_t(m)])) = f * 3 + m;
        for (size_t v = 0; v < verts.size(); ++v) {
            const BoneWeight& w = bobot[v];
            int terbaik = 0;
            for (int k = 1; k < 4; ++k)
                if (w.weight[size_t(k)] > w.weight[size_t(terbaik)]) terbaik = k;
            const int b = w.boneIndex[size_t(terbaik)];
            if (b < 0 || size_t(b) >= tulang.size()) throw std::out_of_range("bone weight index");
            const int s = slot[size_t(b)];
            if (s < 0) continue;
            jumlah[size_t(s / 3)][size_t(s % 3)] += bindHand.multiplyPoint3x4(verts[v]);
            ++hitung[size_t(s / 3)][size_t(s % 3)];
        }
        for (int f = 0; f < 5; ++f) {
            if (T.lokalBind[size_t(f)].empty() || T.jari[size_t(f)].size() < 3) continue;
            // A mean of fewer than five vertices is not used. The finger keeps its lokalBind, so
            // its joints are still put back in place.
            if (hitung[size_t(f)][0] < 5 || hitung[size_t(f)][1] < 5 || hitung[size_t(f)][2] < 5) continue;
            std::array<Vector3, 3> c;
            for (int m = 0; m < 3; ++m) c[size_t(m)] = jumlah[size_t(f)][size_t(m)] / float(hitung[size_t(f)][size_t(m)]);
            // Joints of the flesh lie midway between neighbouring centres, and the tip is mirrored
            // beyond the last one. With the knuckle at 0 and centres at 0.01, 0.03 and 0.05 the
            // points are 0, 0.02, 0.04 and 0.06.
            std::array<Vector3, 4> P = {kenop(f), (c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, {}};
            P[3] = c[2] + (c[2] - P[2]);
            bool cocok = true;
            for (int m = 0; m < 3; ++m) {
                const float L = Vector3::distance(P[size_t(m) + 1], P[size_t(m)]);
                if (L < 0.004f || L > 0.08f) cocok = false;
            }
            if (!cocok) continue;
            std::vector<Vector3> awal, akhir, arah;
            for (int m = 0; m < 3; ++m) {
                // Hand space to mesh space to bone space. Stored this way, the end points follow
                // the live bone through transformPoint, while arah stays in hand space.
                const Matrix4x4 keTulang = bind.at(size_t(idx[size_t(f)][size_t(m)])) * bindHand.inverse();
                awal.push_back(keTulang.multiplyPoint3x4(P[size_t(m)]));
                akhir.push_back(keTulang.multiplyPoint3x4(P[size_t(m) + 1]));
                arah.push_back(normal(P[size_t(m) + 1] - P[size_t(m)]));
            }
            // Turning about this axis carries the first segment towards telapak. A finger parallel
            // to telapak has no such axis and is skipped.
            const Vector3 a = Vector3::cross(arah[0], T.telapak);
            if (a.sqrMagnitude() < 1e-10f) continue;
            T.sumbu[size_t(f)] = a.normalized();
            T.awal[size_t(f)] = std::move(awal);
            T.akhir[size_t(f)] = std::move(akhir);
            T.arahBind[size_t(f)] = std::move(arah);
        }
        // Returning a hand without its transform makes lateUpdate try again later.
        if (T.JumlahJari() == 0) return {};
        return T;
    } catch (const std::exception&) {
        return {};
    }
}

// Inactive renderers are collected too, so a hand mesh switched on later is already known.
// Resetting _tanda brings on a new measurement, and the curl starts at its target instead of
// easing in.
void ZupJariSantai::onEnable() {
    _smrTangan.clear();
    for (SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true))
        if (r->gameObject().name().find("Tangan_Tangan") != std::string::npos) _smrTangan.push_back(r);
    _tanda = INT_MIN;
    _kepalNow = kepal * kepalSementara;
}

std::string ZupJariSantai::Dbg() const {
    // Numbers as the rest of the game writes them: in the player's culture.
    return "jari siap kiri " + NumberFormat::format(_ki.JumlahJari(), "") + "/5 kanan " +
           NumberFormat::format(_ka.JumlahJari(), "") + "/5 \xC2\xB7 kepal " + NumberFormat::format(_kepalNow, "F2") +
           " \xC2\xB7 smrTangan " + NumberFormat::format(_smrTangan.size(), "");
}

void ZupJariSantai::lateUpdate() {
    if (!FITUR_AKTIF || _smrTangan.empty()) return;
    if (jarakMaks > 0.01f)
        if (const Camera* cam = Camera::main();
            cam && Vector3::distance(cam->transform().position(), transform().position()) > jarakMaks)
            return;
    // A fingerprint of the active meshes in list order; inactive ones add 0. A single mesh with id
    // 5 gives 17 * 31 + 5 = 532, and 527 once it is hidden.
    uint32_t s = 17;
    for (const Ref<SkinnedMeshRenderer>& r : _smrTangan) {
        const SkinnedMeshRenderer* c = r.get();
        const uint32_t id = c && c->gameObject().activeInHierarchy() && c->mesh ? uint32_t(c->mesh->instanceId()) : 0u;
        s = s * 31u + id;
    }
    const int tanda = int(s);
    const bool kosong = !_ki.hand || !_ka.hand;
    // The countdown runs only while a hand is missing, so a failed measurement is repeated after
    // 60 passes and not on each frame.
    if (tanda != _tanda || (kosong && --_cobaLagi <= 0)) {
        _ki = Siapin("Left");
        _ka = Siapin("Right");
        _tanda = tanda;
        _cobaLagi = 60;
    }
    const float target = Mathf::clamp01(kepal * kepalSementara);
    const float dt = Time::deltaTime();
    // laju is curl per second: at 4, going from 0 to 1 takes a quarter of a second. With time
    // stopped the curl jumps straight to its target.
    _kepalNow = dt > 0.00001f ? Mathf::moveTowards(_kepalNow, target, laju * dt) : target;
    Terapkan(_ki, _kepalNow);
    Terapkan(_ka, _kepalNow);
}

void ZupJariSantai::Terapkan(const Tangan& T, float k) {
    Transform* hand = T.hand.get();
    if (!hand) return;
    for (int f = 0; f < 5; ++f) {
        const auto& lokal = T.lokalBind[size_t(f)];
        // TerapkanKaku moves joints as well as turning them, so the bind positions must be back
        // before the segments are read; otherwise last frame's shifts would carry over. This
        // happens even when there is no curl to apply.
        for (size_t b = 0; b < lokal.size() && b < T.jari[size_t(f)].size(); ++b)
            if (Transform* t = T.jari[size_t(f)][b].get(); t && (t->localPosition() - lokal[b]).sqrMagnitude() > 1e-10f)
                t->setLocalPosition(lokal[b]);
    }
    if (k < 0.001f) return;
    const int acuan = T.Pakai(2) ? 2 : 1;
    const Vector3 A = T.sumbu[size_t(acuan)];
    // Reads the finger's live segments in world space: start points into _V, start-to-end vectors
    // into _ruas.
    auto segmen = [&](int f) {
        for (int m = 0; m < 3; ++m) {
            const Transform* t = T.jari[size_t(f)][size_t(m)].get();
            _V[size_t(m)] = t->transformPoint(T.awal[size_t(f)][size_t(m)]);
            _ruas[size_t(m)] = t->transformPoint(T.akhir[size_t(f)][size_t(m)]) - _V[size_t(m)];
        }
    };
    // Joints can be destroyed after the measurement, so they are checked before segmen
    // dereferences them.
    auto ada = [&](int f) {
        if (!T.Pakai(f)) return false;
        for (int m = 0; m < 3; ++m)
            if (!T.jari[size_t(f)][size_t(m)]) return false;
        return true;
    };
    for (int i = 1; i <= 4; ++i) {
        if (!ada(i)) continue;
        segmen(i);
        float sudut = 0;
        for (int m = 0; m < 3; ++m) {
            Vector3 f = T.arahBind[size_t(i)][size_t(m)], g = T.Pakai(acuan) ? T.arahBind[size_t(acuan)][size_t(m)] : f;
            // Taking out the palm component leaves the sideways fan of the finger. q then closes
            // that fan towards the reference finger in proportion to k; the reference finger
            // itself gets no turn.
            f -= T.telapak * Vector3::dot(f, T.telapak);
            g -= T.telapak * Vector3::dot(g, T.telapak);
            Quaternion q = Quaternion::identity();
            if (f.sqrMagnitude() > 1e-8f && g.sqrMagnitude() > 1e-8f)
                q = Quaternion::slerp(Quaternion::identity(), Quaternion::fromToRotation(f, g), k);
            // The angle adds up along the finger, so later segments bend further: with the default
            // tables and k = 1 the ring finger reaches 13.2, 62.7 and 90.2 degrees.
            sudut += TEKUK_PER_JARI[size_t(i)] * SUDUT_JARI[size_t(m)] * k;
            // Built from the bind direction, not the current pose, so repeated calls do not add
            // up. The four fingers share axis A and curl in parallel.
            const Vector3 arah = normal(hand->transformDirection(Quaternion::angleAxis(sudut, A) * (q * T.arahBind[size_t(i)][size_t(m)])));
            _mau[size_t(m)] = arah * _ruas[size_t(m)].magnitude();
        }
        TerapkanKaku(T, i);
    }
    if (ada(0)) {
        segmen(0);
        const Vector3 p = normal(hand->transformDirection(T.telapak));
        const Vector3 d0 = normal(hand->transformDirection(T.arahBind[0][0]));
        const Vector3 d1 = T.Pakai(1) ? normal(hand->transformDirection(T.arahBind[1][0])) : d0;
        // The thumb aims between the index finger's direction and the palm, and goes at most 55
        // percent of the way there.
        const Vector3 sasaran = normal(p * 0.45f + d1);
        const Vector3 t = Vector3::slerp(d0, sasaran, 0.55f * k);
        const Quaternion R = Quaternion::fromToRotation(d0, t);
        Vector3 B = Vector3::cross(t, p);
        B = B.magnitude() < 0.0001f ? hand->transformDirection(T.sumbu[0]) : B.normalized();
        float sudut = 0;
        for (int m = 0; m < 3; ++m) {
            sudut += SUDUT_JEMPOL[size_t(m)] * k;
            const Vector3 d = normal(hand->transformDirection(T.arahBind[0][size_t(m)]));
            _mau[size_t(m)] = normal(Quaternion::angleAxis(sudut, B) * (R * d)) * _ruas[size_t(m)].magnitude();
        }
        TerapkanKaku(T, 0);
    }
}

// Turns the joints so that the segments in _ruas take the directions in _mau, laid end to end from
// _V[0].
void ZupJariSantai::TerapkanKaku(const Tangan& T, int f) {
    // All poses are saved before the first write, because moving a joint drags the ones below it
    // along.
    for (int m = 0; m < 3; ++m) {
        const Transform* t = T.jari[size_t(f)][size_t(m)].get();
        _pos[size_t(m)] = t->position();
        _rot[size_t(m)] = t->rotation();
    }
    Vector3 mulai = _V[0];
    for (int m = 0; m < 3; ++m) {
        Transform* t = T.jari[size_t(f)][size_t(m)].get();
        const Quaternion Q = Quaternion::fromToRotation(_ruas[size_t(m)], _mau[size_t(m)]);
        // Turns the bone about the start of its flesh segment, not about its own pivot, and moves
        // that start to mulai.
        t->setPositionAndRotation(mulai + Q * (_pos[size_t(m)] - _V[size_t(m)]), Q * _rot[size_t(m)]);
        // The next segment begins where this one now ends, which keeps the finger connected.
        mulai += Q * _ruas[size_t(m)];
    }
}

}  // namespace zup::game
