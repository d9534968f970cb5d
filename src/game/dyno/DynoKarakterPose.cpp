// The riding pose over the bike: the trunk bent, leant and turned toward it,
// the gaze kept level, both arms solved onto the grips, the right hand rolling
// the throttle, and the small bend, lean and step that close a short reach.
#include <algorithm>
#include <cmath>

#include "game/dyno/DynoKarakter.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// The rotation from a to b as an angle in -180..180 and its axis; false when either is too short.
bool putaranDari(const Vector3& a, const Vector3& b, float& sudut, Vector3& sumbu) {
    // The folding below matters because callers clamp the angle: a turn reported as 350 degrees
    // has to become -10. Unfolded, IkLengan would cut it to +18 and swing the bone the wrong way.
    if (a.magnitude() <= 0.001f || b.magnitude() <= 0.001f) return false;
    Quaternion::fromToRotation(a, b).toAngleAxis(sudut, sumbu);
    if (sudut > 180) sudut -= 360;
    if (sudut < -180) sudut += 360;
    return true;
}

// A vector no longer than 0.00001 gives zero, so a degenerate direction drops out of the sums in
// IkLengan.
Vector3 normalAman(const Vector3& v) { return v.magnitude() > 0.00001f ? v.normalized() : Vector3::zero(); }

}  // namespace

// Builds a triangle from the shoulder, the elbow and the target and finds the elbow with the law
// of cosines. Each bone is then turned from its present direction to the wanted one, which keeps
// the bone lengths. Missing or near zero-length bones give 0, which Pose reads as neither short
// nor slack.
float DynoKarakter::IkLengan(Transform* bahu, Transform* atas, Transform* bawah, Transform* tangan, const Vector3& target,
                             float sisi, float w, const Vector3& R, const Vector3& F) {
    if (!atas || !bawah || !tangan) return 0;
    w = Mathf::clamp01(w);
    if (bahu) {
        float sudut = 0;
        Vector3 sumbu;
        // The shoulder bone turns first, by at most BAHU_MAKS, because it carries the upper arm
        // whose position is measured just below.
        if (putaranDari(atas->position() - bahu->position(), target - bahu->position(), sudut, sumbu)) {
            sudut = std::clamp(sudut, -BAHU_MAKS, BAHU_MAKS) * w;
            bahu->setRotation(Quaternion::angleAxis(sudut, sumbu) * bahu->rotation());
        }
    }
    const Vector3 U = atas->position(), L = bawah->position(), H = tangan->position();
    const float a = (L - U).magnitude(), b = (H - L).magnitude();
    if (a < 0.0001f || b < 0.0001f) return 0;
    // The goal slides from the animated hand to the target, so at w 0.5 the hand aims halfway and
    // the pose fades in without a jump.
    const Vector3 G = H + (target - H) * w;
    const Vector3 d = G - U;
    const float jarak = d.magnitude();
    // The floor keeps the division by c finite; the ceiling stays just short of full stretch, so
    // the arm never locks straight. The returned shortfall uses the unclamped distance.
    const float c = std::clamp(jarak, 0.01f, 0.999f * (a + b));
    Vector3 D = normalAman(d);
    if (d.sqrMagnitude() <= 1e-8f) D = normalAman(H - U);
    // The elbow should point outward, down and slightly back; sisi is -1 for the left arm and 1
    // for the right. Removing the part along D leaves a direction square to the reach. If nothing
    // is left, the present elbow direction serves instead.
    Vector3 P = R * (0.6f * sisi) - Vector3::up() * 0.8f - F * 0.2f;
    P = P - D * Vector3::dot(P, D);
    if (P.magnitude() < 0.001f) {
        P = L - U;
        P = P - D * Vector3::dot(P, D);
    }
    P = P.magnitude() > 0.001f ? P.normalized() : Vector3::zero();
    // With a 0.3, b 0.25 and c 0.4 the cosine is 0.1875 / 0.24 = 0.78, so the elbow lies 0.234 m
    // along the reach and 0.187 m to the side.
    const float cosA = std::clamp((a * a + c * c - b * b) / (2 * a * c), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const Vector3 E = U + D * (a * cosA) + P * (a * sinA);
    atas->setRotation(Quaternion::fromToRotation(L - U, E - U) * atas->rotation());
    // Turning the upper arm has moved the forearm and the hand, so both are read again before the
    // forearm is aimed.
    const Vector3 L2 = bawah->position(), H2 = tangan->position();
    bawah->setRotation(Quaternion::fromToRotation(H2 - L2, U + D * c - L2) * bawah->rotation());
    // For arm bones totalling 0.55 m and a target 0.60 m away this is 0.60 - 0.547, about 5 cm
    // short. A negative result is slack.
    return jarak - 0.995f * (a + b);
}

// Applies one bone's share of the trunk motion about world axes: the turn first, then the lean,
// then the bend. Child bones inherit their parents' shares, so the shares along the spine must add
// up to 1 for the top to get the full angles.
void DynoKarakter::Putar(Transform* tulang, float bagian, float bungkuk, float condong, float putar, const Vector3& R,
                         const Vector3& F) {
    if (!tulang) return;
    const Quaternion B = Quaternion::angleAxis(bagian * bungkuk, R);
    const Quaternion L = Quaternion::angleAxis(bagian * condong, F);
    const Quaternion T = Quaternion::angleAxis(bagian * putar, Vector3::up());
    tulang->setRotation(B * L * T * tulang->rotation());
}

// Swings the wrist around the point from PosBuku toward the forearm joint, so the wrist bends less
// while that point stays on the grip. The caller must apply koreksi to the hand's rotation as
// well. An offset of 90 degrees is cut to 75 and scaled by 0.8, giving 60.
Vector3 DynoKarakter::LurusGenggam(const Salin& s, Transform* lengan, Quaternion& koreksi) const {
    Vector3 W = PosPergelangan(s);
    koreksi = Quaternion::identity();
    if (!lengan) return W;
    const Vector3 K = PosBuku(s);
    const Vector3 v = W - K, f = lengan->position() - K;
    float sudut = 0;
    Vector3 sumbu;
    if (!putaranDari(v, f, sudut, sumbu)) return W;
    sudut = std::clamp(sudut, -GULING_MAKS, GULING_MAKS) * PERGELANGAN_LURUS;
    koreksi = Quaternion::angleAxis(sudut, sumbu);
    return K + koreksi * v;
}

// The hand takes a world rotation while the entries of k blend in local space and so follow the
// hand. jariPos and jariRot are read with the same index as k and must be as long.
void DynoKarakter::SalinTangan(Transform* tangan, Salin& s, float w, const Quaternion& koreksi, const Quaternion& rotTangan) {
    if (tangan) tangan->setRotation(Quaternion::slerp(tangan->rotation(), koreksi * rotTangan, w));
    const float t = Mathf::clamp01(w);
    for (size_t i = 0; i < s.k.size(); ++i) {
        Transform* b = s.k[i].get();
        if (!b) continue;
        b->setLocalPositionAndRotation(Vector3::lerp(b->localPosition(), s.jariPos[i], t),
                                       Quaternion::slerp(b->localRotation(), s.jariRot[i], t));
    }
}

// Used when no grip is borrowed: turns the hand so that its finger bone points forward, down and a
// little outward.
void DynoKarakter::ArahTangan(Transform* tangan, Transform* jari, float sisi, float w) const {
    if (!tangan || !jari) return;
    const Vector3 kini = jari->position() - tangan->position();
    if (kini.magnitude() <= 0.0001f) return;
    const Vector3 mau = _maju * 0.75f - Vector3::up() * 0.45f + _kanan * (sisi * 0.25f);
    const Quaternion q = Quaternion::slerp(Quaternion::identity(), Quaternion::fromToRotation(kini, mau), w);
    tangan->setRotation(q * tangan->rotation());
}

// Layers its turns on the bones' current rotations, so the bones must be posed afresh before each
// call or the turns pile up. The trunk comes first because it carries the shoulders. The
// shortfalls measured at the end adjust the bend, lean and step used by the next call.
void DynoKarakter::Pose(float gas, float dt) {
    LangkahBayangan(dt);
    Transform* akar = _akar.get();
    if (_fase < 2 || !akar || !_motor) return;
    _bobot = std::min(1.0f, _bobot + dt / LAMA_POSE);
    // Eases the linear weight at both ends: 0.25 becomes 0.16, 0.5 stays 0.5.
    const float w = _bobot * _bobot * (3 - 2 * _bobot);
    if (w < 0.001f) return;
    // Set from _tujuan each time rather than added to the current position, so the extra step
    // cannot accumulate.
    if (_fase >= 3) akar->setPosition(_tujuan + _maju * _majuTambah);
    const Vector3 R = akar->right(), F = akar->forward();
    // Taken before the trunk turns, since the neck and head would be carried along with it.
    const Quaternion rotLeher = _leher ? _leher->rotation() : Quaternion::identity();
    const Quaternion rotKepala = _kepala ? _kepala->rotation() : Quaternion::identity();

    const float sisi = static_cast<float>(_sisi);
    // On the left side _sisi is -1, which makes the lean negative and the chest turn positive.
    const float bungkuk = w * (BUNGKUK + _bungkukTambah), condong = w * _condong * sisi, putar = w * -sisi * PUTAR_DADA;
    if (_upperChest) {
        Putar(_spine.get(), 0.4f, bungkuk, condong, putar, R, F);
        Putar(_chest.get(), 0.35f, bungkuk, condong, putar, R, F);
        Putar(_upperChest.get(), 0.25f, bungkuk, condong, putar, R, F);
    } else {
        Putar(_spine.get(), 0.5f, bungkuk, condong, putar, R, F);
        Putar(_chest.get(), 0.5f, bungkuk, condong, putar, R, F);
    }
    // The neck regains half of its earlier rotation and the head all of it. The head goes last so
    // the neck's change cannot disturb it.
    if (Transform* l = _leher.get()) l->setRotation(Quaternion::slerp(l->rotation(), rotLeher, w * 0.5f));
    if (Transform* k = _kepala.get()) k->setRotation(Quaternion::slerp(k->rotation(), rotKepala, w));

    // The hand follows the throttle at 7 units a second, so closed to full takes about 0.14 s;
    // full throttle rolls it 22 degrees.
    _gasTangan = Mathf::moveTowards(_gasTangan, gas, 7 * dt);
    const float theta = w * _gasTangan * -PUTAR_GAS;
    float kurangKi = 0, kurangKa = 0;
    if (GenggamSiap()) {
        Salin& ki = *_salinKi;
        Salin& ka = *_salinKa;
        // A first pass places the forearms, because LurusGenggam needs their position to
        // straighten the wrists. The second pass gets no shoulder bone, which would otherwise be
        // turned twice.
        IkLengan(_lBahu.get(), _lAtas.get(), _lBawah.get(), _lTangan.get(), PosPergelangan(ki), -1, w, R, F);
        IkLengan(_rBahu.get(), _rAtas.get(), _rBawah.get(), _rTangan.get(), PosPergelangan(ka), 1, w, R, F);
        Quaternion korKi, korKa;
        const Vector3 wKi = LurusGenggam(ki, _lBawah.get(), korKi);
        Vector3 wKa = LurusGenggam(ka, _rBawah.get(), korKa);
        if (theta < -0.01f) {
            // The roll is added to the correction and the wrist target is recomputed from the same
            // pivot, so the arm and the hand's rotation agree.
            const Quaternion q = Quaternion::angleAxis(theta, SumbuGrip());
            korKa = q * korKa;
            const Vector3 K = PosBuku(ka);
            wKa = K + korKa * (PosPergelangan(ka) - K);
        }
        kurangKi = IkLengan(nullptr, _lAtas.get(), _lBawah.get(), _lTangan.get(), wKi, -1, w, R, F);
        kurangKa = IkLengan(nullptr, _rAtas.get(), _rBawah.get(), _rTangan.get(), wKa, 1, w, R, F);
        SalinTangan(_lTangan.get(), ki, w, korKi, RotTangan(ki));
        SalinTangan(_rTangan.get(), ka, w, korKa, RotTangan(ka));
    } else {
        kurangKi = IkLengan(_lBahu.get(), _lAtas.get(), _lBawah.get(), _lTangan.get(), GripCadangan(false), -1, w, R, F);
        kurangKa = IkLengan(_rBahu.get(), _rAtas.get(), _rBawah.get(), _rTangan.get(), GripCadangan(true), 1, w, R, F);
        ArahTangan(_lTangan.get(), _lJari.get(), -1, w);
        ArahTangan(_rTangan.get(), _rJari.get(), 1, w);
        Transform* tangan = _rTangan.get();
        Transform* jari = _rJari.get();
        if (theta < -0.01f && tangan && jari) {
            // The roll pivots on the finger bone. The weight is 1 because theta is already scaled
            // by w, and the hand's rotation is saved because solving the arm turns the hand too.
            const Quaternion q = Quaternion::angleAxis(theta, SumbuGrip());
            const Vector3 baru = jari->position() + q * (tangan->position() - jari->position());
            const Quaternion H = tangan->rotation();
            IkLengan(nullptr, _rAtas.get(), _rBawah.get(), tangan, baru, 1, 1, R, F);
            tangan->setRotation(q * H);
        }
    }

    // The arm nearer the rider drives the bend and the far arm drives the lean. A shortfall of 2
    // cm adds 8 degrees a second; at 5 mm or less the angle eases back by 6 degrees a second.
    const float dekat = _sisi < 0 ? kurangKi : kurangKa;
    const float jauh = _sisi < 0 ? kurangKa : kurangKi;
    _bungkukTambah = std::clamp(_bungkukTambah + (dekat > 0.005f ? dekat * 400 : -6.0f) * dt, 0.0f, BUNGKUK_TAMBAH_MAKS);
    _condong = std::clamp(_condong + (jauh > 0.005f ? jauh * 400 : -6.0f) * dt, CONDONG_MIN, CONDONG_MAKS);
    if (_fase < 3) return;
    // Stepping forward is the last resort, once the bend or lean is nearly used up: 5 cm short
    // moves the rider at 0.1 m a second. More than 3 cm of slack steps back slowly, and the band
    // between holds still so the rider does not rock.
    const float s = std::max(kurangKi, kurangKa);
    float laju = 0;
    if ((_bungkukTambah >= 9.5f || _condong >= 31.5f) && s > 0.005f)
        laju = 2 * s;
    else if (s < -0.03f)
        laju = -0.05f;
    _majuTambah = std::clamp(_majuTambah + laju * dt, 0.0f, MAJU_TAMBAH_MAKS);
    // The reach is logged once, after two seconds at full weight, when the corrections have had
    // time to settle.
    if (_sudahLapor || _bobot < 1) return;
    _waktuPegang += dt;
    if (_waktuPegang <= 2) return;
    _sudahLapor = true;
    auto kurang = [](float v) {
        return v > 0 ? TextFormat::format(Culture::invariant(), "kurang {0:F1} cm", v * 100) : std::string("pas");
    };
    Log::info("[Dyno] 🤲 jangkau tangan: kiri " + kurang(kurangKi) + ", kanan " + kurang(kurangKa) +
              TextFormat::format(Culture::invariant(), " · bungkuk +{0:F0}° condong {1:F0}° maju +{2:F0} cm · genggam {3}",
                                 _bungkukTambah, _condong, _majuTambah * 100, GenggamSiap() ? "bayangan" : "cadangan"));
}

}  // namespace zup::game
