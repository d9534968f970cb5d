/*
 * Simulates cloth bones as chains of segments, each with a moving tip. Siapkan gathers the chains,
 * body capsules, neighbour links and push-out limits from the pose it finds; Langkah then advances
 * them, called from lateUpdate or by a preview tool. A step goes level by level from the chain
 * roots: restore rest, move the tips, correct the links, then turn the bones, so deeper segments
 * start from parents already turned. Batasi settles each proposed tip. Rigid settings branch off
 * to LangkahKaku. _perluReset makes the next step start from rest, as after enabling, sleep or a
 * jump.
 */
#include "game/pose/KainGerak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numeric>
#include <string>
#include <unordered_set>

#include "game/pose/AkarKarakter.h"
#include "game/pose/AnginMap.h"
#include "game/pose/BikerRigReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RendererVisibility.h"

namespace zup::game {

// Resets every setting first, so nothing from an earlier preset lingers; the last two kinds keep
// the plain defaults.
void SetelanKain::Preset(JenisKain j) {
    *this = SetelanKain{};
    jenis = j;
    switch (j) {
        case JenisKain::Jubah:
            kaku = true, redaman = 0.15f, sudutMaks = 55, ombak = 1.5f, tebal = 0.04f;
            break;
        case JenisKain::Rok:
            kekakuan = 0.25f, redaman = 0.2f, gravitasi = 5, sudutMaks = 45, hambatanUdara = 0.2f, ombak = 1.5f;
            angkatMotor = 2, tebal = 0.03f;
            break;
        case JenisKain::Syal:
            kekakuan = 0.08f, redaman = 0.1f, gravitasi = 3, sudutMaks = 90, hambatanUdara = 0.45f, ombak = 4;
            kecepatanOmbak = 4, angkatMotor = 4, tebal = 0.015f;
            break;
        case JenisKain::Ekor:
            kekakuan = 0.35f, redaman = 0.15f, gravitasi = 2, sudutMaks = 60, hambatanUdara = 0.15f, ombak = 1.5f;
            angkatMotor = 3, pakaiPembatas = false;
            break;
        case JenisKain::Rambut:
            kekakuan = 0.3f, redaman = 0.2f, gravitasi = 4, sudutMaks = 50, hambatanUdara = 0.25f, ombak = 1.5f;
            angkatMotor = 3, pakaiPembatas = false;
            break;
        case JenisKain::Tidak:
        case JenisKain::Lain:
            break;
    }
}

namespace {

Vector3 normal(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}

float jarakKeRuas(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    // The lower bound on the squared length avoids a division by zero when both ends coincide.
    const float t = Mathf::clamp01(Vector3::dot(p - a, ab) / std::max(ab.sqrMagnitude(), 0.000001f));
    return Vector3::distance(p, a + ab * t);
}

// Returns the shortest move that takes p to distance min from the segment: at distance 0.10 with
// min 0.14 it is 0.04 long. A point on the axis has no outward direction and gets no push.
Vector3 dorongKeluar(const Vector3& a, const Vector3& b, const Vector3& p, float min) {
    const Vector3 ab = b - a;
    const float t = Mathf::clamp01(Vector3::dot(p - a, ab) / std::max(ab.sqrMagnitude(), 0.000001f));
    const Vector3 o = p - (a + ab * t);
    const float o2 = o.sqrMagnitude();
    if (o2 >= min * min || o2 < 1e-8f) return Vector3::zero();
    const float m = std::sqrt(o2);
    return o / m * (min - m);
}

bool awalanTubuh(const std::string& n) { return n.rfind("mixamorig", 0) == 0; }

/// The last transform below root (inactive included) named exactly name.
Transform* terakhir(Transform& root, const std::string& name) {
    Transform* hasil = nullptr;
    auto jalan = [&](auto& self, Transform& t) -> void {
        for (size_t i = 0; i < t.childCount(); ++i) {
            Transform* c = t.getChild(i);
            if (c->gameObject().name() == name) hasil = c;
            self(self, *c);
        }
    };
    jalan(jalan, root);
    return hasil;
}

// Bone names lack the "mixamorig:" prefix, which Siapkan adds. The radius is for a body of scale
// 1, and lengan marks the arm capsules, which are used for the Jubah kind alone.
struct EntriKapsul {
    const char *a, *b;
    float r;
    bool lengan;
};
constexpr EntriKapsul KAPSUL[] = {
    {"Hips", "Spine1", 0.14f, false},        {"Spine1", "Spine2", 0.13f, false},     {"Spine2", "Neck", 0.11f, false},
    {"LeftUpLeg", "LeftLeg", 0.09f, false},  {"RightUpLeg", "RightLeg", 0.09f, false}, {"LeftLeg", "LeftFoot", 0.07f, false},
    {"RightLeg", "RightFoot", 0.07f, false}, {"LeftArm", "LeftForeArm", 0.05f, true}, {"RightArm", "RightForeArm", 0.05f, true},
    {"LeftForeArm", "LeftHand", 0.045f, true}, {"RightForeArm", "RightHand", 0.045f, true},
};

}  // namespace

// Without an earlier position the first step sees no movement, so a character moved while disabled
// does not fling its cloth.
void KainGerak::onEnable() {
    _perluReset = true;
    _adaPosLama = false;
}

void KainGerak::onDisable() { KembaliDiam(); }

void KainGerak::lateUpdate() {
    if (!pratinjau) Langkah(Time::deltaTime());
}

// Puts the bones back but leaves the stored tips where they were, hence the reset flag: the next
// step must not swing on from stale positions.
void KainGerak::KembaliDiam() {
    for (auto& rantai : _rantai)
        for (Ruas& r : rantai)
            if (Transform* t = r.t.get()) t->setLocalRotation(r.diam);
    _perluReset = true;
}

void KainGerak::KembaliKeDiam() {
    if (!_siap) Siapkan();
    KembaliDiam();
}

// Rest rotations, lengths and limits are read from the current pose, so preparing again after the
// cloth has swung needs pulihkanDulu. Capsules, links and limits are built here too; a later
// change to the thickness or the capsule switch has no effect on them until the next call.
void KainGerak::Siapkan(bool pulihkanDulu) {
    if (pulihkanDulu && !_rantai.empty()) KembaliDiam();
    _s = setelan;
    // Set early because SusunTetangga calls Maju, which would otherwise enter Siapkan again.
    _siap = true;
    if (!_s) {
        _s = std::make_shared<SetelanKain>();
        _s->Preset(jenis);
    }
    Transform& akar = RigKarakter::Akar(transform());
    _akar = &akar;

    _rend.clear();
    std::vector<Transform*> urut;
    std::unordered_set<Transform*> set;
    for (SkinnedMeshRenderer* smr : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        _rend.push_back(smr);
        for (const Ref<Transform>& b : smr->boneTransforms) {
            Transform* t = b.get();
            // Renderers may share bones; the set lets each one in once, and body bones are left to
            // the animation.
            if (!t || awalanTubuh(t->gameObject().name()) || !set.insert(t).second) continue;
            urut.push_back(t);
        }
    }

    _rantai.clear();
    for (Transform* akarRantai : urut) {
        // A bone whose parent is also cloth belongs inside a chain and does not start one.
        if (akarRantai->parent() && set.count(akarRantai->parent())) continue;
        std::vector<Ruas> rantai;
        Vector3 arah = Vector3::down();
        for (Transform* t = akarRantai; t;) {
            Transform* anak = nullptr;
            // At a fork the chain follows the first cloth child; the other branches just ride
            // along with their parent.
            for (size_t i = 0; i < t->childCount() && !anak; ++i)
                if (set.count(t->getChild(i))) anak = t->getChild(i);
            Ruas r;
            r.t = t;
            r.diam = t->localRotation();
            if (anak) {
                r.ujungLokal = anak->localPosition();
                arah = t->transformDirection(anak->localPosition());
            } else {
                // The last bone has no child to mark its tip, so it continues in the direction of
                // the segment before with the same length, or hangs 0.15 down when alone. Dividing
                // by the scale keeps that length in world units: 0.15 at scale 0.5 becomes 0.3
                // locally.
                const float L = rantai.empty() ? 0.15f : rantai.back().panjang;
                const Vector3 lokal = normal(t->inverseTransformDirection(normal(arah) * L));
                r.ujungLokal = lokal * (L / std::max(t->lossyScale().x, 0.00001f));
            }
            r.panjang = std::max(Vector3::distance(t->position(), t->transformPoint(r.ujungLokal)), 0.0001f);
            rantai.push_back(std::move(r));
            t = anak;
        }
        _rantai.push_back(std::move(rantai));
    }

    _kapsul.clear();
    if (_s->pakaiPembatas) {
        for (const EntriKapsul& e : KAPSUL) {
            if (e.lengan && _s->jenis != JenisKain::Jubah) continue;
            Transform* a = akar.findDeep(std::string("mixamorig:") + e.a);
            Transform* b = akar.findDeep(std::string("mixamorig:") + e.b);
            if (a && b) _kapsul.push_back({a, b, e.r});
        }
    }

    _skala = 1;
    Transform* pinggul = terakhir(akar, "mixamorig:Hips");
    Transform* leher = terakhir(akar, "mixamorig:Neck");
    _bahuKi = terakhir(akar, "mixamorig:LeftShoulder");
    _bahuKa = terakhir(akar, "mixamorig:RightShoulder");
    // Body size from hips to neck: 0.642 gives 1.2, which widens a capsule radius of 0.14 to
    // 0.168. The clamp keeps odd skeletons between half and double size.
    if (pinggul && leher) _skala = Mathf::clamp(Vector3::distance(pinggul->position(), leher->position()) / 0.535f, 0.5f, 2.0f);

    // Both calls need what was gathered above: the links use the chains and shoulders, the limits
    // use the capsules and the scale.
    SusunTetangga();
    HitungBatas();
    _perluReset = true;
    size_t ruas = 0;
    for (auto& r : _rantai) ruas += r.size();
    Log::info("[KainGerak] " + gameObject().name() + ": " + std::to_string(_rantai.size()) + " chains, " +
              std::to_string(ruas) + " segments, " + std::to_string(_pasA.size()) + " links, " +
              std::to_string(_kapsul.size()) + " capsules");
}

// Forward comes from the shoulder line, so it follows a twisted torso, and dropping the height
// keeps it level. Missing shoulders, or shoulders almost above each other, fall back to the root's
// own forward.
Vector3 KainGerak::Maju() {
    if (!_siap) Siapkan();
    if (_bahuKi && _bahuKa) {
        Vector3 v = _bahuKa->position() - _bahuKi->position();
        v.y = 0;
        if (v.sqrMagnitude() > 0.000001f) return Vector3::cross(normal(v), Vector3::up());
    }
    if (const Transform* a = _akar.get()) return a->forward();
    return Vector3::forward();
}

// Links chains lying side by side. Skirts are ordered by angle around their centre, the other
// linked kinds from left to right.
void KainGerak::SusunTetangga() {
    _pasA.clear();
    _pasB.clear();
    const JenisKain j = _s->jenis;
    if ((j != JenisKain::Jubah && j != JenisKain::Rok && j != JenisKain::Lain) || _rantai.size() < 2) return;
    Vector3 c{};
    int n = 0;
    for (auto& rantai : _rantai)
        if (Transform* t = rantai.front().t.get()) c += t->position(), ++n;
    if (n) c /= float(n);
    const Vector3 F = Maju(), S = Vector3::cross(Vector3::up(), F);
    std::vector<float> kunci(_rantai.size(), 0);
    for (size_t k = 0; k < _rantai.size(); ++k) {
        const Transform* t = _rantai[k].front().t.get();
        const Vector3 d = t ? t->position() - c : Vector3::zero();
        kunci[k] = j == JenisKain::Rok ? std::atan2(Vector3::dot(d, S), Vector3::dot(d, F)) : Vector3::dot(d, S);
    }
    std::vector<int> urut(_rantai.size());
    std::iota(urut.begin(), urut.end(), 0);
    std::stable_sort(urut.begin(), urut.end(), [&](int a, int b) { return kunci[size_t(a)] < kunci[size_t(b)]; });
    for (size_t k = 0; k + 1 < urut.size(); ++k) _pasA.push_back(urut[k]), _pasB.push_back(urut[k + 1]);
    // A skirt closes into a ring: four chains get four links, where a cape gets three. With two
    // chains the closing link would repeat the first.
    if (j == JenisKain::Rok && urut.size() > 2) _pasA.push_back(urut.back()), _pasB.push_back(urut.front());
}

// Gives each segment its own radius for each capsule, so cloth that rests close to the body is not
// pushed off its rest pose. With a full radius of 0.17 and a rest distance of 0.10 the limit
// becomes 0.097. Tip and midpoint are measured because Batasi tests the same two points.
void KainGerak::HitungBatas() {
    for (auto& rantai : _rantai)
        for (Ruas& r : rantai) {
            r.batas.assign(_kapsul.size(), 0);
            const Transform* t = r.t.get();
            for (size_t k = 0; k < _kapsul.size(); ++k) {
                const float R = _skala * _kapsul[k].r + _s->tebal;
                const Transform *a = _kapsul[k].a.get(), *b = _kapsul[k].b.get();
                if (!a || !b || !t) {
                    r.batas[k] = R;
                    continue;
                }
                const Vector3 ujung = t->transformPoint(r.ujungLokal), tengah = (t->position() + ujung) * 0.5f;
                const float dekat = std::min(jarakKeRuas(a->position(), b->position(), ujung),
                                             jarakKeRuas(a->position(), b->position(), tengah));
                r.batas[k] = std::min(R, 0.97f * dekat);
            }
        }
}

// Needs a renderer that is seen and a camera within jarakHemat; with no main camera the distance
// is not judged. Langkah has checked _akar before calling.
bool KainGerak::Terlihat() {
    bool ada = false;
    for (const Ref<SkinnedMeshRenderer>& r : _rend)
        if (const SkinnedMeshRenderer* smr = r.get(); smr && RendererVisibility::seen(*smr)) {
            ada = true;
            break;
        }
    if (!ada) return false;
    if (Time::unscaledTime() >= _cekKamera) {
        _cekKamera = Time::unscaledTime() + 2;
        _kamera = Camera::main();
    }
    const Camera* cam = _kamera.get();
    if (!cam) return true;
    return Vector3::distance(cam->transform().position(), _akar->position()) < _s->jarakHemat;
}

// Turns a wanted tip into an allowed one: exactly panjang from the head, within sudutMaks of the
// rest direction, then outside the capsules. The capsules come last, so a push from the body may
// exceed the angle limit. Needs kepala and ujungD from the current step.
Vector3 KainGerak::Batasi(const Ruas& r, Vector3 p) const {
    Vector3 d = p - r.kepala;
    // A tip on the head has no direction, so the rest direction is used.
    if (d.sqrMagnitude() < 1e-10f) d = r.ujungD - r.kepala;
    Vector3 v = normal(d) * r.panjang;
    const Vector3 diam = r.ujungD - r.kepala;
    const float mv = v.magnitude(), md = diam.magnitude();
    const float sudut = mv * md >= 1e-15f
                            ? std::acos(Mathf::clamp(Vector3::dot(v, diam) / (mv * md), -1.0f, 1.0f)) * 57.29578f
                            : 0.0f;
    // At 90 degrees with a limit of 45 the blend is 0.5, halfway back to rest.
    if (sudut > _s->sudutMaks) v = Vector3::slerp(diam, v, _s->sudutMaks / sudut);
    Vector3 q = r.kepala + v;
    for (size_t k = 0; k < _kapsul.size(); ++k) {
        const Transform *a = _kapsul[k].a.get(), *b = _kapsul[k].b.get();
        if (!a || !b) continue;
        const float rad = k < r.batas.size() ? r.batas[k] : _skala * _kapsul[k].r + _s->tebal;
        const Vector3 pa = a->position(), pb = b->position();
        for (int uji = 0; uji < 2; ++uji) {
            const Vector3 titik = uji == 0 ? q : (r.kepala + q) * 0.5f;
            const Vector3 dorong = dorongKeluar(pa, pb, titik, rad);
            if (dorong.sqrMagnitude() < 9.9999994e-11f) continue;
            // Moving the tip moves the midpoint half as far, so a push found at the midpoint is
            // doubled. The length is restored after each push.
            q = r.kepala + normal(q + dorong * (uji == 0 ? 1.0f : 2.0f) - r.kepala) * r.panjang;
        }
    }
    return q;
}

namespace {

// The bone must still be in its rest rotation when this runs, since the turn is measured from the
// rest tip; a second call in the same step would turn it twice.
void putarKeUjung(KainGerak::Ruas& r, Transform& t) {
    t.setRotation(Quaternion::fromToRotation(r.ujungD - r.kepala, r.pos - r.kepala) * t.rotation());
}

}  // namespace

// Tilts the cloth without momentum. The angle moves by at most 120 degrees a second, 2 in a step
// of 1/60 s, and jumps straight to its target on a reset.
void KainGerak::LangkahKaku(float h, const Vector3& F) {
    const float sasaran = _diMotor ? _s->sudutMotor : 0.0f;
    _angkat = _perluReset ? sasaran : Mathf::moveTowards(_angkat, sasaran, 120 * h);
    // Down and backwards are 90 degrees apart, so the fraction _angkat / 90 tilts by exactly
    // _angkat degrees.
    const Vector3 D = Vector3::slerp(Vector3::down(), -F, _angkat / 90);
    const Quaternion R = Quaternion::fromToRotation(Vector3::down(), D);
    for (auto& rantai : _rantai)
        for (size_t i = 0; i < rantai.size(); ++i) {
            Ruas& r = rantai[i];
            Transform* t = r.t.get();
            if (!t) continue;
            t->setLocalRotation(r.diam);
            r.kepala = t->position();
            r.ujungD = t->transformPoint(r.ujungLokal);
            // The tilt is applied to the first segment alone; deeper ones inherit it through their
            // parent and are just kept within their limits.
            Vector3 p = i == 0 ? r.kepala + R * (r.ujungD - r.kepala) : r.ujungD;
            p = Batasi(r, p);
            r.pos = r.lama = p;
            putarKeUjung(r, *t);
        }
}

// Advances the cloth by one step. A forced velocity skips both the visibility test and the
// smoothing, so a preview responds at once.
void KainGerak::Langkah(float dt, std::optional<Vector3> kecepatanPaksa, std::optional<bool> motorPaksa) {
    if (!_siap) Siapkan();
    Transform* akar = _akar.get();
    if (_rantai.empty() || dt <= 0 || !akar) return;
    if (!kecepatanPaksa && !Terlihat()) {
        if (!_tidur) {
            KembaliDiam();
            _tidur = true;
        }
        // Forgetting the position keeps the distance covered during sleep from becoming a burst of
        // speed on waking.
        _adaPosLama = false;
        return;
    }
    _tidur = false;
    // Capping the step at 1/30 s keeps a long frame from throwing the tips far.
    const float h = std::min(dt, 1.0f / 30);

    const Vector3 posAkar = akar->position();
    if (kecepatanPaksa) {
        _kecepatan = *kecepatanPaksa;
    } else {
        Vector3 v = _adaPosLama ? (posAkar - _posLama) / h : Vector3::zero();
        // Faster than 50 units a second is taken as a jump: the cloth restarts from rest and is
        // not dragged along.
        if (v.sqrMagnitude() > 2500) {
            v = Vector3::zero();
            _perluReset = true;
        }
        _kecepatan += (v - _kecepatan) * Mathf::clamp01(1 - std::exp(-10 * h));
    }
    _posLama = posAkar;
    _adaPosLama = true;

    if (motorPaksa) {
        _diMotor = *motorPaksa;
    } else if (Time::unscaledTime() >= _cek) {
        _cek = Time::unscaledTime() + 0.3f;
        _diMotor = RigKarakter::DiMotor(*akar, _rig);
    }

    float T;
    if (kecepatanPaksa) {
        const std::time_t now = std::time(nullptr);
        std::tm lokal{};
        localtime_r(&now, &lokal);
        // Seconds of the day, kept below 1000: 01:00:05 is 3605 and gives 605.
        T = float((lokal.tm_hour * 3600 + lokal.tm_min * 60 + lokal.tm_sec) % 1000);
    } else {
        T = Time::time();
    }

    const SetelanKain& s = *_s;
    const Vector3 W = AnginMap::Angin();
    const Vector3 F = Maju();
    const Vector3 L = _diMotor ? (Vector3::up() * 0.35f - F) * s.angkatMotor : Vector3::zero();
    // The part of the gap to rest that remains after this step. A stiffness of 0.25 closes 0.25 of
    // the gap in 1/60 s and 1 - 0.75 * 0.75 = 0.4375 in 1/30 s, so the pull does not depend on the
    // frame rate.
    const float g = std::pow(1 - s.kekakuan, 60 * h);
    if (s.kaku) {
        LangkahKaku(h, F);
        _perluReset = false;
        return;
    }
    const Vector3 A0 = L + W * s.pengaruhAngin + Vector3::down() * s.gravitasi - _kecepatan * s.hambatanUdara;
    const float K = 1 - Mathf::clamp01(s.redaman);
    const float B = Mathf::clamp01(1 - g);
    const Vector3 S = Vector3::cross(Vector3::up(), F);
    // The wave's strength is 0.4 of ombak when standing, 1.4 from speed 8 upwards and 2.0 when
    // riding that fast.
    const float M = s.ombak * (std::min(_kecepatan.magnitude() * 0.125f, 1.0f) + 0.4f + (_diMotor ? 0.6f : 0.0f));
    size_t N = 0;
    for (auto& rantai : _rantai) N = std::max(N, rantai.size());

    for (size_t i = 0; i < N; ++i) {
        for (size_t j = 0; j < _rantai.size(); ++j) {
            if (i >= _rantai[j].size()) continue;
            Ruas& r = _rantai[j][i];
            Transform* t = r.t.get();
            if (!t) continue;
            t->setLocalRotation(r.diam);
            r.kepala = t->position();
            r.ujungD = t->transformPoint(r.ujungLokal);
            if (_perluReset) r.pos = r.lama = r.ujungD;
            const float fi = float(i), fj = float(j);
            // The phase falls by 0.9 with each segment, so the wave runs from root to tip; the
            // shift per chain keeps neighbours from moving in unison.
            const float s1 = std::sin(0.45f * fj + T * s.kecepatanOmbak - 0.9f * fi);
            const float s2 = std::sin(0.3f * fj + 0.7f * T * s.kecepatanOmbak - 0.6f * fi);
            const Vector3 a = A0 + (S * (0.35f * s1) - F * s2) * M;
            // The speed is held in the difference between the last two tips, of which damping
            // keeps the share K. Equal positions after a reset therefore mean no momentum.
            Vector3 p = r.pos + (r.pos - r.lama) * K + a * (h * h);
            r.lama = r.pos;
            p += (r.ujungD - p) * B;
            r.pos = Batasi(r, p);
        }
        for (size_t k = 0; k < _pasA.size(); ++k) {
            auto& ca = _rantai[size_t(_pasA[k])];
            auto& cb = _rantai[size_t(_pasB[k])];
            if (i >= ca.size() || i >= cb.size() || !ca[i].t || !cb[i].t) continue;
            Ruas &P = ca[i], &Q = cb[i];
            const Vector3 d = Q.pos - P.pos;
            const float len = d.magnitude();
            if (len < 0.00001f) continue;
            const float diam = (P.ujungD - Q.ujungD).magnitude();
            // Linked tips may close to 0.75 of their rest distance or part to 1.05 of it. At rest
            // distance 0.20 and length 0.25 the target is 0.21, and each tip moves 0.02 towards
            // the other.
            const float target = Mathf::clamp(len, 0.75f * diam, 1.05f * diam);
            if (Mathf::approximately(len, target)) continue;
            const float f = (len - target) / len * 0.5f;
            // Batasi runs again because the correction changes the segment's length and may lead
            // into the body.
            P.pos = Batasi(P, P.pos + d * f);
            Q.pos = Batasi(Q, Q.pos - d * f);
        }
        // Turning waits until the links have settled this level, and must come before the next
        // level reads its heads from these bones.
        for (auto& rantai : _rantai) {
            if (i >= rantai.size()) continue;
            if (Transform* t = rantai[i].t.get()) putarKeUjung(rantai[i], *t);
        }
    }
    _perluReset = false;
}

}  // namespace zup::game
