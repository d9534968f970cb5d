// Picking hoses on screen (handles are small and hoses thin, so a physics ray
// often misses them) and whole-pipe mode, under which every piece of a pipe
// stands for the pipe's root part.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/SelangLentur.h"
#include "platform/core/GameObject.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// Stands for no hit, so any real distance or score compares as smaller.
constexpr float kJauh = std::numeric_limits<float>::max();

// Pixel distance only. The z of a screen point is its depth and must stay out of it.
float jarak2(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool diBawah(const Transform& t, const Transform& akar) { return &t == &akar || t.isChildOf(akar); }

}  // namespace

// --- Handles ---

SelangLentur::Bola SelangLentur::CariBola(Camera& cam, float x, float y) {
    // Each visible handle is scored by its tap distance divided by its own reach, so small and
    // large handles compete fairly. With no handle in reach, part stays unset and the distances
    // stay at kJauh.
    Bola hasil;
    hasil.jarakTap = hasil.jarakDunia = kJauh;
    cam.syncFromScene();
    // The reach is at least 4.5 percent of the screen height and never under 28 pixels: 48.6
    // pixels on a height of 1080.
    const float R0 = std::max(0.045f * static_cast<float>(cam.pixelHeight()), 28.0f);
    const Vector3 posKam = cam.transform().position(), kanan = cam.transform().right();
    const Vector3 tap{x, y, 0};
    float skorTerbaik = kJauh, dalamTerbaik = kJauh;
    for (SelangLentur* s : s_semua) {
        if (!s || !s->_pegangan || s->PipaUtuh()) continue;
        for (int i = 0; i < N_TITIK; ++i) {
            FitmentPart* fp = s->_fp[static_cast<size_t>(i)].get();
            if (!fp || !s->TitikNyala(i)) continue;
            const Vector3 P = fp->transform().position();
            const Vector3 S = cam.worldToScreenPoint(P);
            // Points behind the camera have no usable screen position.
            if (S.z <= 0) continue;
            // The handle's radius in pixels, found by projecting a second point one world radius
            // to the camera's right.
            const float r = jarak2(S, cam.worldToScreenPoint(P + kanan * s->_jariPegDunia));
            const float R = std::max(R0, 1.3f * r);
            const float d = jarak2(tap, S);
            if (d > R) continue;
            const float skor = d / R;
            // Scores within 0.05 of each other count as equal, and then the smaller depth wins. A
            // score of 0.33 at depth 2 beats 0.30 at depth 4, while 0.40 at depth 2 does not.
            if (skor < skorTerbaik - 0.05f || (S.z < dalamTerbaik && std::fabs(skor - skorTerbaik) <= 0.05f)) {
                hasil.part = fp;
                hasil.jariLayar = r;
                hasil.jarakTap = d;
                // Measured to the near side of the handle's sphere, not to its centre.
                hasil.jarakDunia = (posKam - P).magnitude() - s->_jariPegDunia;
                dalamTerbaik = S.z;
                skorTerbaik = skor;
            }
        }
    }
    return hasil;
}

FitmentPart* SelangLentur::CariTitikDiLayar(Camera& cam, float x, float y, bool& kena, float& jarak) {
    const Bola b = CariBola(cam, x, y);
    // The returned part may only be near the tap. kena is stricter: within 1.3 handle radii, or 6
    // pixels for tiny handles.
    kena = b.part && b.jarakTap <= std::max(1.3f * b.jariLayar, 6.0f);
    jarak = b.part ? b.jarakDunia : kJauh;
    return b.part;
}

FitmentPart* SelangLentur::CariTitikDiLayar(Camera& cam, float x, float y) {
    bool kena = false;
    float jarak = 0;
    return CariTitikDiLayar(cam, x, y, kena, jarak);
}

// --- Bodies ---

bool SelangLentur::BadanDiLayar(Camera& cam, float x, float y, Badan& out) {
    // Walks the curve segment by segment on screen and keeps the best hit, then turns its place
    // along the curve into the nearest control point. out is cleared first, so a failed search
    // leaves no old result behind.
    out = Badan{};
    out.jarak = out.skor = kJauh;
    if (!_pegangan || !_efektifAda || _jumlahQ < 2) return false;
    BangunKurva();
    if (_kurva.n < 2) return false;
    cam.syncFromScene();
    const Transform& t = transform();
    // Hose radius in world units, including the current thickness and the object's own scale.
    const float rho = jari * _eTebal * std::fabs(t.lossyScale().x);
    const float A0 = std::max(0.025f * static_cast<float>(cam.pixelHeight()), 20.0f);
    const Vector3 posKam = cam.transform().position(), kanan = cam.transform().right();
    const Vector3 tap{x, y, 0};
    bool adaTepat = false, ada = false;
    float sTerbaik = 0;
    Vector3 wA = t.transformPoint(_kurva.pos[0]);
    Vector3 A = cam.worldToScreenPoint(wA);
    for (int j = 0; j + 1 < _kurva.n; ++j) {
        const Vector3 wB = t.transformPoint(_kurva.pos[static_cast<size_t>(j + 1)]);
        const Vector3 B = cam.worldToScreenPoint(wB);
        // The end of this segment becomes the start of the next before any continue, so a skipped
        // segment cannot leave a stale start point.
        const Vector3 wa = wA, a = A;
        wA = wB;
        A = B;
        if (a.z <= 0 || B.z <= 0) continue;
        const float ax = B.x - a.x, ay = B.y - a.y, l2 = ax * ax + ay * ay;
        // f is the place on the segment closest to the tap, from 0 to 1. From (0,0) to (100,0)
        // with a tap at (30,8), f is 0.3 and the distance 8 pixels. A segment of zero screen
        // length uses its start.
        const float f = l2 > 0 ? std::clamp(((tap.x - a.x) * ax + (tap.y - a.y) * ay) / l2, 0.0f, 1.0f) : 0.0f;
        const Vector3 W = wa + (wB - wa) * f;
        const Vector3 Q{a.x + ax * f, a.y + ay * f, 0};
        const float v = jarak2(Q, cam.worldToScreenPoint(W + kanan * rho));
        const float D = jarak2(tap, Q);
        const float F = std::max(A0, 1.5f * v);
        if (D > F) continue;
        // An exact hit lies within the drawn radius, or within 3 pixels when the hose is thinner
        // than that.
        const bool tepat = D <= std::max(v, 3.0f);
        const float skor = D / F, jarak = (posKam - W).magnitude() - rho;
        bool ambil;
        // Any exact hit replaces a near one, and among exact hits the one closest to the camera
        // wins. Near hits count only until an exact one is found, by lower score and then by
        // distance.
        if (tepat) ambil = !adaTepat || jarak < out.jarak;
        else ambil = !adaTepat && (skor < out.skor - 0.05f || (std::fabs(skor - out.skor) <= 0.05f && jarak < out.jarak));
        if (!ambil) continue;
        ada = true;
        adaTepat = adaTepat || tepat;
        out.tepat = tepat;
        out.skor = skor;
        out.jarak = jarak;
        // The same fraction is applied to the running curve measure, giving the hit's place along
        // the whole hose.
        const float k0 = _kurva.kum[static_cast<size_t>(j)], k1 = _kurva.kum[static_cast<size_t>(j + 1)];
        sTerbaik = k0 + f * (k1 - k0);
    }
    if (!ada) return false;
    out.part = TitikTerdekat(sTerbaik);
    return out.part != nullptr;
}

// Control point k lies at curve step 12 * k, so its measure compares directly with s. _kurva must
// be current, and on a tie the earlier point is kept.
FitmentPart* SelangLentur::TitikTerdekat(float s) const {
    FitmentPart* terbaik = nullptr;
    float jarak = kJauh;
    for (int k = 0; k < _jumlahQ; ++k) {
        FitmentPart* p = PartTitik(_qIdx[static_cast<size_t>(k)]);
        if (!p) continue;
        const float d = std::fabs(SelangLenturKurva::K(_kurva, 12 * k) - s);
        if (d < jarak) {
            jarak = d;
            terbaik = p;
        }
    }
    return terbaik;
}

FitmentPart* SelangLentur::CariBadanDiLayar(Camera& cam, float x, float y, float& jarak, bool& tepat) {
    jarak = kJauh;
    tepat = false;
    FitmentPart *bestTepat = nullptr, *bestDekat = nullptr;
    float jTepat = kJauh, jDekat = kJauh, sDekat = kJauh;
    // Iterates over a copy, so a change to s_semua during the search does not disturb the loop.
    for (SelangLentur* s : std::vector<SelangLentur*>(s_semua)) {
        Badan b;
        if (!s || !s->BadanDiLayar(cam, x, y, b)) continue;
        // In whole-pipe mode a hit anywhere on the body selects the root part instead of a control
        // point.
        FitmentPart* calon = s->PipaUtuh() && s->_fpAkar ? s->_fpAkar.get() : b.part;
        if (b.tepat) {
            if (!bestTepat || b.jarak < jTepat) {
                bestTepat = calon;
                jTepat = b.jarak;
            }
        } else if (b.skor < sDekat - 0.05f || (std::fabs(b.skor - sDekat) <= 0.05f && b.jarak < jDekat)) {
            bestDekat = calon;
            sDekat = b.skor;
            jDekat = b.jarak;
        }
    }
    // An exact hit on any hose beats a near hit on another, even one closer to the camera. With
    // neither, the result is null and jarak stays at kJauh.
    if (bestTepat) {
        tepat = true;
        jarak = jTepat;
        return bestTepat;
    }
    if (bestDekat) jarak = jDekat;
    return bestDekat;
}

// True when the collider sits on the same object as the hose mesh or one of the sleeve meshes of
// the hose that DariPart gives for the handle.
bool SelangLentur::ColliderSelang(const ColliderComponent* k, const FitmentPart* pegangan) {
    const SelangLentur* s = DariPart(pegangan);
    if (!k || !s) return false;
    const GameObject* g = &k->gameObject();
    if (s->mfSelang && &s->mfSelang->gameObject() == g) return true;
    for (const auto& f : s->mfSarung)
        if (f && &f->gameObject() == g) return true;
    return false;
}

// --- Whole-pipe mode ---

bool SelangLentur::ModeUtuh() {
    // The preference is read once, on first use, and only the value 1 turns the mode on.
    if (!s_modeDibaca) {
        s_modeUtuh = PreferenceStore::shared().getInt(KUNCI_MODE_UTUH, 0) == 1;
        s_modeDibaca = true;
    }
    return s_modeUtuh;
}

void SelangLentur::AturModeUtuh(bool nyala) {
    s_modeUtuh = nyala;
    // Marks the mode as read, so the next ModeUtuh call keeps this value and does not fetch the
    // preference.
    s_modeDibaca = true;
    // Reaches the disk with the store's next save.
    PreferenceStore::shared().setInt(KUNCI_MODE_UTUH, nyala ? 1 : 0);
    // The mode decides whether a pipe's handles can be picked, so the handle display of each ready
    // pipe is refreshed at once.
    for (SelangLentur* s : s_semua)
        if (s && s->_siap && s->Pipa()) s->aturTampilPegangan();
}

bool SelangLentur::PipaUtuh() const { return _fpAkar && ModeUtuh() && Pipa(); }

// Objects listed in ikutKepala, and everything beneath them, remain parts of their own and do not
// stand for the pipe.
bool SelangLentur::DiBawahIkut(const Transform& t) const {
    for (const auto& g : ikutKepala)
        if (g && diBawah(t, g->transform())) return true;
    return false;
}

// Returns the root part for a piece below a pipe in whole mode, and p itself otherwise. A root
// never maps to itself, but the search goes on because it may sit beneath another pipe.
FitmentPart* SelangLentur::KeUtuh(FitmentPart* p) {
    if (!p || !ModeUtuh()) return p;
    for (SelangLentur* s : s_semua) {
        if (!s || !s->_pegangan || !s->PipaUtuh()) continue;
        FitmentPart* akar = s->_fpAkar.get();
        if (p == akar) continue;
        const Transform& t = p->transform();
        if (diBawah(t, s->transform()) && !s->DiBawahIkut(t)) return akar;
    }
    return p;
}

// akar must be the object that carries both the hose and its root part.
bool SelangLentur::BagianPipaUtuh(const Transform& t, const Transform& akar) {
    if (!ModeUtuh()) return false;
    const SelangLentur* s = akar.gameObject().getComponent<SelangLentur>();
    if (!s || !s->PipaUtuh() || &s->_fpAkar->gameObject() != &akar.gameObject()) return false;
    if (!diBawah(t, akar) || s->DiBawahIkut(t)) return false;
    // Walks from t up to akar. A control point anywhere on the way means t belongs to a handle,
    // not to the pipe's body.
    for (const Transform* x = &t; x && x != &akar; x = x->parent())
        if (x->gameObject().getComponent<SelangLenturTitik>()) return false;
    return true;
}

// Select-all leaves out pieces that another part stands for. A hose's own root part is left out
// while whole-pipe mode is off, since its control points are then selected one by one.
bool SelangLentur::LewatiPilihSemua(const FitmentPart* p) {
    if (!p) return false;
    if (KeUtuh(const_cast<FitmentPart*>(p)) != p) return true;
    if (const SelangLentur* s = p->gameObject().getComponent<SelangLentur>(); s && s->_fpAkar.get() == p)
        return !ModeUtuh();
    return false;
}

}  // namespace zup::game
