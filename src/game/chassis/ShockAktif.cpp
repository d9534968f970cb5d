/*
 * Keeps a shock's model spanning two mounting points by posing two nested wrapper objects, sliding
 * parts along the eye axis and passing length changes to the springs. Waking resolves the part
 * paths and then puts the children under the wrappers. The first active follow records rest poses,
 * and from then on the present eye distance is compared with the wanted one. The slide goes
 * through TerapkanGeser, which offsets parts from their rest positions; depending on the mode, a
 * scale along the axis covers the rest. PratinjauGeser drives the same slide without the follow.
 */
#include "game/chassis/ShockAktif.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/PerShock.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"

namespace zup::game {
namespace {

Vector3 normal(const Vector3& v) {
    const float len = v.magnitude();
    return len > 1e-5f ? v / len : Vector3::zero();
}

// Positions within about 1e-7 units count as equal, which lets callers skip transform writes that
// would change nothing.
bool beda(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() > 1e-14f; }
// The absolute value is needed because q and -q are the same rotation.
bool beda(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::dot(a, b)) < 0.99999999f; }

Matrix4x4 lokal(const Transform& t) { return Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale()); }

}  // namespace

void ShockAktif::awake() {
    if (gameObject().isTemplate()) return;
    // Paths are relative to this object, so they are resolved before buatWrapper puts two more
    // levels above the children.
    resolveJalur();
    buatWrapper();
}

void ShockAktif::resolveJalur() {
    Transform& t = transform();
    auto cari = [&](const std::string& p) -> Transform* { return p.empty() ? nullptr : t.find(p); };
    if (!acuan) acuan = cari(jalur.acuan);
    if (!per)
        if (Transform* p = cari(jalur.per)) per = p->gameObject().getComponent<PerShock>();
    if (!perAtas)
        if (Transform* p = cari(jalur.perAtas)) perAtas = p->gameObject().getComponent<PerShock>();
    // A path that finds nothing still adds a null entry, which keeps indexes in step with the rest
    // position lists; the loops that move parts skip nulls.
    if (bagianMataB.empty())
        for (const auto& p : jalur.bagianMataB) bagianMataB.push_back(cari(p));
    if (bagianTengah.empty())
        for (const auto& p : jalur.bagianTengah) bagianTengah.push_back(cari(p));
}

void ShockAktif::buatWrapper() {
    if (_w1 || !acuan) return;
    Transform& t = transform();
    // The children are listed before the wrappers exist, because reparenting while walking would
    // change the list and ShockGerak itself would be in it.
    std::vector<Transform*> anak;
    for (size_t i = 0; i < t.childCount(); ++i) anak.push_back(t.getChild(i));
    GameObject* w1 = GameObject::create("ShockGerak", &t);
    GameObject* w2 = GameObject::create("ShockGerak2", &w1->transform());
    for (Transform* a : {&w1->transform(), &w2->transform()}) {
        a->setLocalPosition(Vector3::zero());
        a->setLocalRotation(Quaternion::identity());
        a->setLocalScale(Vector3::one());
    }
    for (Transform* a : anak) a->setParent(&w2->transform(), false);
    _w1 = &w1->transform();
    _w2 = &w2->transform();
}

void ShockAktif::ResetWrapper() {
    for (Transform* w : {_w1.get(), _w2.get()}) {
        if (!w) continue;
        if (beda(w->localPosition(), Vector3::zero())) w->setLocalPosition(Vector3::zero());
        if (beda(w->localRotation(), Quaternion::identity())) w->setLocalRotation(Quaternion::identity());
        if (beda(w->localScale(), Vector3::one())) w->setLocalScale(Vector3::one());
    }
}

// The object's pose in the inner wrapper's space, from local poses alone, so the result
// does not move with the wrappers themselves.
Matrix4x4 ShockAktif::keW2(const Transform* t) const {
    const Transform* w2 = _w2.get();
    Matrix4x4 m = Matrix4x4::identity();
    for (const Transform* p = t; p; p = p->parent()) {
        if (p == w2) return m;
        // Each parent's matrix goes on the left, so the innermost pose acts on a point first.
        m = lokal(*p) * m;
    }
    // Not under the wrapper: through the world.
    return w2 ? w2->worldToLocalMatrix() * t->localToWorldMatrix() : t->localToWorldMatrix();
}

Vector3 ShockAktif::MataSekarang(const Vector3& p) const {
    const Transform* ref = acuan.get();
    return ref ? keW2(ref).multiplyPoint3x4(p) : p;
}

// Its difference from MataSekarang is the player's offset, which Ikuti adds to the targets.
// Without a reference or its FitmentPart, the fallback is returned.
Vector3 ShockAktif::MataPabrik(const Vector3& p, const Vector3& cadangan) const {
    const Transform* ref = acuan.get();
    const FitmentPart* fp = _fp.get();
    if (!ref || !fp) return cadangan;
    const Matrix4x4 induk = ref->parent() ? keW2(ref->parent()) : Matrix4x4::identity();
    const Matrix4x4 bawaan = Matrix4x4::trs(fp->defaultPos, Quaternion::euler(fp->defaultRot), fp->defaultScale);
    return (induk * bawaan).multiplyPoint3x4(p);
}

// Compression is negative, so the largest value is the tightest limit. A spring that takes only a
// share of the slide allows a longer slide overall: -0.02 at a share of 0.5 permits -0.04, which
// wins over a geserMin of -0.05. The 0.05 floor keeps the division finite.
float ShockAktif::batasTekan() const {
    float batas = geserMin;
    PerShock* p1 = per.get();
    PerShock* p2 = perAtas.get();
    if (p1) batas = std::max(batas, p1->GeserMin() / (p2 ? std::max(bagiTengah, 0.05f) : 1.0f));
    if (p2) batas = std::max(batas, p2->GeserMin() / std::max(1 - bagiTengah, 0.05f));
    return batas;
}

// Either flag ends later calls, so a bike without a swing arm is not searched again every frame.
void ShockAktif::Siapkan() {
    if (_siap || _gagal) return;
    MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    MotorHeightAdjuster* mha = mm ? mm->getComponent<MotorHeightAdjuster>() : nullptr;
    Transform* swing = mha ? mha->SwingArm() : nullptr;
    if (!swing || !swing->parent()) {
        _gagal = true;
        return;
    }
    _swing = swing;
    _rangka = swing->parent();
    // The arm's rest pose in its parent's space, with the current scale. Together with its inverse
    // it lets Ikuti carry a point between the resting and the current arm.
    _swingAwal = Matrix4x4::trs(mha->SwingArmAwalPos(), mha->SwingArmAwalRot(), swing->localScale());
    _swingAwalInv = _swingAwal.inverse();
    _diSwing = &transform() == swing || transform().isChildOf(*swing);
    _fp = acuan ? acuan->gameObject().getComponent<FitmentPart>() : nullptr;

    // With identity wrappers the inner wrapper's space equals this object's own, which the
    // transformPoint calls below rely on.
    ResetWrapper();
    _defBawah = MataSekarang(mataA);
    _defAtas = MataSekarang(mataB);
    const Vector3 fa = MataPabrik(mataA, _defBawah), fb = MataPabrik(mataB, _defAtas);
    const Vector3 wa = transform().transformPoint(fa), wb = transform().transformPoint(fb);
    // Height is judged along the bike's own up axis, so a leaning bike does not swap the eyes.
    _aBawah = Vector3::dot(wa - wb, mm->transform().up()) < 0;
    _defBawah = _aBawah ? fa : fb;
    _defAtas = _aBawah ? fb : fa;

    if (Transform* induk = transform().parent()) {
        for (size_t i = 0; i < induk->childCount(); ++i) {
            Transform* c = induk->getChild(i);
            if (c->gameObject().name() == NAMA_TITIK_BAWAH) _titikBawah = c;
            else if (c->gameObject().name() == NAMA_TITIK_ATAS) _titikAtas = c;
        }
    }
    // Sliding needs a spring or a movable part, and two distinct eyes to give an axis; otherwise
    // the model is only scaled.
    _v2 = (per || perAtas || !bagianMataB.empty()) && (mataB - mataA).sqrMagnitude() > 1e-12f;
    if (_v2) {
        _sumbuAB = normal(mataB - mataA);
        // Rest positions have to be recorded before the first slide, since each slide is added to
        // them afresh.
        _posB0.assign(bagianMataB.size(), Vector3::zero());
        for (size_t i = 0; i < bagianMataB.size(); ++i)
            if (Transform* b = bagianMataB[i].get()) _posB0[i] = b->localPosition();
        SiapkanTengah();
        geserMin = batasTekan();
    }
    _siap = true;
}

void ShockAktif::SiapkanTengah() {
    // Once recorded, the rest positions stay, so a later call does not mistake slid parts for
    // resting ones; only a changed part count records them again.
    if (_posT0Siap && _posT0.size() == bagianTengah.size()) return;
    _posT0.assign(bagianTengah.size(), Vector3::zero());
    for (size_t i = 0; i < bagianTengah.size(); ++i)
        if (Transform* b = bagianTengah[i].get()) _posT0[i] = b->localPosition();
    if (PerShock* p = perAtas.get()) _posPerAtas0 = p->transform().localPosition();
    _posT0Siap = true;
}

void ShockAktif::lateUpdate() {
    Ikuti();
    if (_siap) lapor();
}

void ShockAktif::lapor() {
    const PerShock* p = per.get();
    const float lilit = p ? p->ESekarang() : 0.0f;
    // The weights fold four figures into one number for the check, so equal and opposite changes
    // in two of them do not cancel out.
    if (!_lapor.Cek(_jarakTarget + 7 * infoGeser + 13 * lilit + 17 * infoSkala, Time::unscaledTime())) return;
    const MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    char buf[160];
    std::snprintf(buf, sizeof buf, " jarak mata=%.3f geser=%.3f skala=%.3f lilit per=%+.2f", _jarakTarget, infoGeser,
                  infoSkala, lilit);
    Log::info("[Shock] " + (mm ? mm->motorIDString : std::string("?")) + " " + gameObject().name() + buf);
}

void ShockAktif::Ikuti() {
    Transform* w1 = _w1.get();
    Transform* w2 = _w2.get();
    if (!w1 || !w2 || !acuan) return;
    if (!aktif) {
        ResetWrapper();
        return;
    }
    if (!_siap) {
        Siapkan();
        if (!_siap) return;
    }
    Transform& diri = transform();
    const Vector3& mataBawah = _aBawah ? mataA : mataB;
    const Vector3& mataAtas = _aBawah ? mataB : mataA;
    Vector3 cb = MataSekarang(mataBawah);
    const Vector3 ct = MataSekarang(mataAtas);
    const Vector3 fb = MataPabrik(mataBawah, _defBawah), ft = MataPabrik(mataAtas, _defAtas);

    Vector3 tb = _titikBawah ? _titikBawah->position() : diri.transformPoint(fb);
    Vector3 tt = _titikAtas ? _titikAtas->position() : diri.transformPoint(ft);
    Transform* swing = _swing.get();
    Transform* rangka = _rangka.get();
    // A shock on the arm has its upper point taken into the arm's space and out through the rest
    // pose, so that point holds still on the frame. Otherwise the lower point goes into the
    // resting arm's space and out through the current arm, so it follows the arm.
    if (swing && rangka) {
        if (_diSwing) tt = rangka->transformPoint(_swingAwal.multiplyPoint3x4(swing->inverseTransformPoint(tt)));
        else tb = swing->transformPoint(_swingAwalInv.multiplyPoint3x4(rangka->inverseTransformPoint(tb)));
    }
    // The player's offset is carried over: an eye placed 0.01 from its default ends up 0.01 from
    // its mounting point.
    const Vector3 ujungB = diri.inverseTransformPoint(tb) + (cb - fb);
    const Vector3 ujungT = diri.inverseTransformPoint(tt) + (ct - ft);

    const Vector3 d = ct - cb;
    const float m = d.magnitude();
    // Coinciding eyes or targets give no direction, so the last pose stays.
    if (m < 1e-7f) return;
    const Vector3 tgt = ujungT - ujungB;
    const float l = tgt.magnitude();
    if (l < 1e-7f) return;
    const float rasio = l / m;
    _jarakTarget = l;
    float s = 1;
    if (!_v2) {
        s = std::clamp(rasio, skalaMin, skalaMax);
    } else if (PerHidupGlobal) {
        // g is the length in wrapper space of one unit of slide in the reference's space. With g
        // 2, a change of 0.03 needs a slide of 0.015.
        const Vector3 f = keW2(acuan.get()).multiplyVector(_sumbuAB);
        const float g = f.magnitude();
        const float h = g > 1e-9f ? (l - m) / g : 0.0f;
        float geser;
        if (TanpaGepengGlobal) {
            const float batas = g > 1e-9f ? 0.6f * m / g : 0.0f;
            geser = std::clamp(h, -batas, batas);
        } else {
            // What the limits cut off goes into the scale. For m 0.30, l 0.27, g 1 and geserMin
            // -0.02, the slide gives 0.28 and s becomes 0.27 / 0.28, about 0.964.
            geser = std::clamp(h, geserMin, geserMax);
            const float panjang = m + g * geser;
            s = panjang > 1e-7f ? std::clamp(l / panjang, skalaMin, skalaMax) : 1.0f;
        }
        TerapkanGeser(geser);
        infoGeser = geser;
        // cb was read without the slide. When B is the lower eye it moves with the slide, and the
        // wrappers must pivot about its new place.
        if (!_aBawah) cb = cb + f * geser;
    } else {
        // Puts parts and springs back at their rest length before the scale takes over the whole
        // change.
        TerapkanGeser(0);
        s = std::clamp(rasio, skalaMin, skalaMax);
    }
    infoRasio = rasio;
    infoSkala = s;

    // The inner wrapper turns the eye line onto y with the lower eye at the origin; the outer one
    // scales y, turns it onto the target line and sits at ujungB. This keeps the stretch along the
    // shock and lands the lower eye on its target.
    const Quaternion q1 = Quaternion::fromToRotation(Vector3::up(), d / m);
    const Quaternion q2 = Quaternion::fromToRotation(d / m, tgt / l);
    const Quaternion q1i = Quaternion::inverse(q1);
    const Quaternion r1 = q2 * q1;
    const Vector3 skala{1, s, 1};
    const Vector3 p2 = q1i * (Vector3::zero() - cb);
    if (beda(w1->localPosition(), ujungB)) w1->setLocalPosition(ujungB);
    if (beda(w1->localRotation(), r1)) w1->setLocalRotation(r1);
    if (beda(w1->localScale(), skala)) w1->setLocalScale(skala);
    if (beda(w2->localRotation(), q1i)) w2->setLocalRotation(q1i);
    if (beda(w2->localPosition(), p2)) w2->setLocalPosition(p2);
}

void ShockAktif::TerapkanGeser(float g) {
    PerShock* p1 = per.get();
    PerShock* p2 = perAtas.get();
    // An unchanged slide is skipped unless a spring's coil count is still settling. _gLalu starts
    // as NaN, which equals nothing, so the first call goes through.
    if (g == _gLalu && !(p1 && p1->PerluUpdate()) && !(p2 && p2->PerluUpdate())) return;
    _gLalu = g;
    const Transform* ref = acuan.get();
    if (!ref) return;
    const Matrix4x4& m = ref->localToWorldMatrix();
    // Parts may hang under different parents, so the shift is converted from the reference's space
    // into each parent's, as a vector that ignores translation.
    auto arah = [&](const Transform& t, const Vector3& v) {
        const Transform* induk = t.parent();
        return induk ? (induk->worldToLocalMatrix() * m).multiplyVector(v) : m.multiplyVector(v);
    };
    for (size_t i = 0; i < bagianMataB.size() && i < _posB0.size(); ++i)
        if (Transform* b = bagianMataB[i].get()) {
            const Vector3 p = _posB0[i] + arah(*b, _sumbuAB * g);
            if (beda(b->localPosition(), p)) b->setLocalPosition(p);
        }
    // With two springs, the first takes the share bagiTengah and the middle parts move by it; the
    // second is carried along by that much and takes the remainder. For g -0.04 at 0.5, each
    // spring gets -0.02 and the B parts move the full -0.04. The dot product reverses the sign for
    // a spring axis that points against the eye axis.
    const float b = p2 ? bagiTengah * g : g;
    if (p1) p1->Atur(b * Vector3::dot(_sumbuAB, normal(p1->sumbu)));
    if (!p2 && bagianTengah.empty()) return;
    SiapkanTengah();
    for (size_t i = 0; i < bagianTengah.size() && i < _posT0.size(); ++i)
        if (Transform* t = bagianTengah[i].get()) {
            const Vector3 p = _posT0[i] + arah(*t, _sumbuAB * b);
            if (beda(t->localPosition(), p)) t->setLocalPosition(p);
        }
    if (p2) {
        Transform& t = p2->transform();
        // Directly under the reference the shift is already in the right space and needs no
        // conversion.
        const Vector3 p = _posPerAtas0 + (t.parent() == ref ? _sumbuAB * b : arah(t, _sumbuAB * b));
        if (beda(t.localPosition(), p)) t.setLocalPosition(p);
        p2->Atur((g - b) * Vector3::dot(_sumbuAB, normal(p2->sumbu)));
    }
}

void ShockAktif::PratinjauGeser(float g, bool bebas) {
    if ((mataB - mataA).sqrMagnitude() < 1e-12f || !acuan) return;
    _sumbuAB = normal(mataB - mataA);
    if (_posB0.size() != bagianMataB.size()) {
        _posB0.assign(bagianMataB.size(), Vector3::zero());
        for (size_t i = 0; i < bagianMataB.size(); ++i)
            if (Transform* b = bagianMataB[i].get()) _posB0[i] = b->localPosition();
    }
    // NaN defeats the unchanged-slide test, so the preview is applied even when g repeats.
    _gLalu = std::numeric_limits<float>::quiet_NaN();
    SiapkanTengah();
    const float batas = batasTekan();
    // The upper limit is applied last, so geserMax wins if the compression limit lies above it.
    if (!bebas) g = std::min(std::max(g, batas), geserMax);
    TerapkanGeser(g);
}

}  // namespace zup::game
