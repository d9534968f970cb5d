/*
 * Turns, moves and sizes a rim and a tyre to suit a wheel, using the measured axle, centre, radii
 * and widths in their part data. RapikanSisi drives the work: the rim is straightened first, then
 * the tyre is widened, straightened and finally reshaped against the rim's lip. A part without
 * measurements is neither turned nor moved. Rotation and width are worked out afresh on each call,
 * not added to the last result.
 */
#include "game/chassis/RodaRapi.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/BanIkutVelg.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace zup::game {
namespace {

// A near-zero axle falls back to local x, so the width conversion does not collapse to zero.
Vector3 sumbuSatuan(const ModPartData& d) {
    const Vector3 s = d.sumbuRoda;
    return s.sqrMagnitude() <= 1e-8f ? Vector3{1, 0, 0} : s.normalized();
}

// Relative tolerance of one millionth, with a tiny absolute floor so that two values at zero still
// compare equal.
bool hampirSama(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * 1.17549435e-38f);
}

}  // namespace

// The result lies above -180 and goes up to 180: 270 gives -90, -190 gives 170, and 180 stays as
// it is.
float RodaRapi::PutarSetengah(float putar) {
    float p = std::fmod(putar, 360.0f);
    if (p < 0) p += 360.0f;
    if (p > 180.0f) p -= 360.0f;
    return p;
}

void RodaRapi::Luruskan(GameObject* part, const ModPartData* d, Transform* roda, Transform* acuan, bool balik,
                        float putar) {
    if (!part || !d || !d->rodaTerukur || !roda) return;
    Transform& t = part->transform();
    Transform* induk = t.parent();
    if (!induk) return;
    const Vector3 sk = t.localScale();
    if (std::fabs(sk.x) < 1e-9f || std::fabs(sk.y) < 1e-9f || std::fabs(sk.z) < 1e-9f) return;

    // The axle as a normal of the wheel plane, in the part's and in the parent's space.
    const Vector3 a = {d->sumbuRoda.x / sk.x, d->sumbuRoda.y / sk.y, d->sumbuRoda.z / sk.z};
    if (a.sqrMagnitude() < 1e-20f) return;
    // A plane normal goes from world to parent space through the transposed matrix; dividing the
    // axle by the scale above is the same rule applied to the part's own scale. With uneven
    // scales, a plain direction would leave the wheel plane tilted.
    const Vector3 w = induk->localToWorldMatrix().transpose().multiplyVector(roda->right());
    if (w.sqrMagnitude() < 1e-20f) return;
    const Vector3 au = a.normalized();
    Quaternion q = Quaternion::fromToRotation(au, w.normalized());
    const float sudut = 2.0f * std::acos(std::min(1.0f, std::fabs(q.w))) * Mathf::Rad2Deg;
    // Turns below about 0.16 degrees (w beyond 0.999999) become identity, so rounding noise does
    // not tilt a straight part.
    if (sudut < 0.005f || std::fabs(q.w) > 0.999999f) q = Quaternion::identity();
    t.setLocalRotation(q);

    const float sp = PutarSetengah(putar);
    const bool spin = balik || std::fabs(sp) > 0.01f;
    float b = 0;
    if (spin) {
        // The centre's sideways place before the turn, kept because a flip can shift a centre that
        // is off the part's origin.
        b = roda->inverseTransformPoint(t.transformPoint(d->pusatRoda)).x;
        Quaternion s = Quaternion::angleAxis(putar, au);
        if (balik) {
            // The helper must not be parallel to the axle, or the cross product would vanish. An
            // axle on x takes y as helper and flips about z, which reverses the axle but keeps its
            // line.
            const Vector3 bantu = std::fabs(au.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
            const Vector3 p = Vector3::cross(au, bantu).normalized();
            s = Quaternion::angleAxis(180.0f, p) * s;
        }
        t.setLocalRotation(q * s);
    }

    const Vector3 c = roda->inverseTransformPoint(t.transformPoint(d->pusatRoda));
    const Vector3 r = roda->inverseTransformPoint((acuan ? acuan : induk)->position());
    // In the wheel's space x runs along the axle, so y and z are cancelled outright, while x
    // changes only to meet the reference or to undo the flip's shift.
    float dx = 0;
    if (d->rataLateral != 0) dx = r.x - c.x;
    else if (spin) dx = b - c.x;  // the spin does not move the part sideways
    const Vector3 geser = {dx, -c.y, -c.z};
    if (geser.sqrMagnitude() > 1e-12f) t.setPosition(t.position() + roda->transformVector(geser));
}

float RodaRapi::JariDunia(const Transform& part, const ModPartData& d, float jari) {
    return MotorModManager::JariDunia(part, d, jari);
}

float RodaRapi::LebarDunia(const Transform& part, const ModPartData& d, float lebar) {
    return part.transformVector(sumbuSatuan(d)).magnitude() * lebar;
}

float RodaRapi::JariBibirVelg(const Transform& velg, const ModPartData& d) {
    return JariDunia(velg, d, d.jariLuar) + d.pasJariMm * 0.001f;
}

void RodaRapi::PasLebarBan(GameObject* velg, const ModPartData* dv, GameObject* ban, const ModPartData* db,
                           float flens) {
    if (!ban || !db) return;
    Transform& tb = ban->transform();
    Vector3 sk = tb.localScale();
    if (velg && dv && dv->rodaTerukur && dv->lebarRoda > 0 && db->rodaTerukur && db->lebarRoda > 0 &&
        std::fabs(sk.x) > 1e-6f) {
        const float lebarVelg = LebarDunia(velg->transform(), *dv, dv->lebarRoda);
        // World width per unit of x scale, so the current scale cancels out. A tyre 0.10 m wide at
        // scale 1 that wants 0.11 m gets 1.1, and on the next call 0.11 / 1.1 is 0.10 again.
        const float satuan = LebarDunia(tb, *db, db->lebarRoda) / sk.x;
        if (satuan < 1e-6f) return;
        const float mau = db->pasLebarMm * 0.001f + lebarVelg + dv->pasLebarMm * 0.001f - flens;
        if (mau <= 0) return;
        const float x = std::clamp(mau / satuan, 0.3f, 3.0f);
        if (std::fabs(x - sk.x) > 1e-4f) {
            sk.x = x;
            tb.setLocalScale(sk);
        }
        return;
    }
    if (db->rodaTerukur && !hampirSama(sk.x, 1.0f)) {
        sk.x = 1;
        tb.setLocalScale(sk);
    }
}

void RodaRapi::PasBan(GameObject* velg, const ModPartData* dv, GameObject* ban, const ModPartData* db, float tumpang,
                      float profilMin, float faktorVelg, float tebal) {
    if (!ban) return;
    const bool bisa = velg && dv && dv->rodaTerukur && dv->jariLuar > 0 && db && db->rodaTerukur && db->jariDalam > 0 &&
                      db->jariDalam < db->jariLuar;
    if (!bisa) {
        if (auto* b = ban->getComponent<BanIkutVelg>()) b->Pulihkan();
        return;
    }
    const float k = JariDunia(ban->transform(), *db, 1.0f);
    if (k < 1e-6f) return;
    const float bibir = JariBibirVelg(velg->transform(), *dv);
    const float tumpuk = db->pasTumpangMm * 0.001f + tumpang;
    const float dalam = std::max((bibir - tumpuk) / k, db->jariDalam * 0.5f);
    // The tyre's own height above the lip of the unscaled rim: a larger rim keeps the section.
    const float profil = k * db->jariLuar - (bibir / std::max(faktorVelg, 0.1f) - tumpuk);
    // With k 1, lip 0.24, faktorVelg 1.2, overlap 0.005 and outer radius 0.28, the section is 0.28
    // - (0.20 - 0.005) = 0.085, so at thickness 1 the tyre spans 0.235 to 0.32. The outer max
    // holds profilMin even when a small thickness shrinks the section.
    const float tinggi = std::max(std::clamp(tebal, 0.1f, 3.0f) * std::max(profil, profilMin), profilMin);
    auto* b = ban->getComponent<BanIkutVelg>();
    if (!b) b = ban->addComponent<BanIkutVelg>();
    if (b) b->Terapkan(db, dalam, dalam + tinggi / k);
}

void RodaRapi::RapikanSisi(Transform* roda, GameObject* velg, const ModPartData* dv, GameObject* ban,
                           const ModPartData* db, float tumpang, float profilMin, float flens, float faktorVelg,
                           float tebal, bool balik, float putar) {
    Transform* acuan = ban ? ban->transform().parent() : nullptr;
    if (velg) Luruskan(velg, dv, roda, acuan, balik, putar);
    if (ban) {
        // Width comes first because Luruskan reads the local scale to find the axle and the
        // centre.
        PasLebarBan(velg, dv, ban, db, flens);
        Luruskan(ban, db, roda, acuan, false, 0);
        PasBan(velg, dv, ban, db, tumpang, profilMin, faktorVelg, tebal);
    }
}

}  // namespace zup::game
