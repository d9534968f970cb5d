/*
 * Swings a cape whose bones are found by name. Siapkan runs at the first Ayun unless it was called
 * before, and stores for each column the rest rotations and two axes in the space of the column's
 * parent. Ayun then derives a forward speed from the root's movement, turns it into target angles
 * and a wave amplitude through Sasaran and Amplitudo, and rebuilds the bone rotations from rest.
 * The smoothed angles, the phases and the last root position carry over between frames.
 */
#include "game/pose/JubahAyun.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "game/pose/AkarKarakter.h"
#include "game/pose/BikerRigReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

Vector3 normal(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}

}  // namespace

// Takes the current local rotations as rest, so it must run while the cape hangs undisturbed.
void JubahAyun::Siapkan() {
    _siap = true;
    _akar = &RigKarakter::Akar(transform());
    // Columns in the order first met; bones by digit (a later duplicate replaces the earlier one).
    std::vector<char> urutKolom;
    std::map<char, std::map<int, Transform*>> kolom;
    for (SkinnedMeshRenderer* smr : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true))
        for (const Ref<Transform>& b : smr->boneTransforms) {
            Transform* t = b.get();
            if (!t) continue;
            const std::string& n = t->gameObject().name();
            if (n.rfind("Jubah", 0) != 0 || (n.size() != 6 && n.size() != 7) || !std::isdigit(static_cast<unsigned char>(n.back())))
                continue;
            // "Jubah3" has six characters and becomes bone 3 of the centre column; in "JubahL2"
            // the letter at index 5 picks the column.
            const char c = n.size() == 6 ? 'C' : n[5];
            if (c != 'L' && c != 'C' && c != 'R') continue;
            if (!kolom.count(c)) urutKolom.push_back(c);
            kolom[c][n.back() - '0'] = t;
        }
    _rantai.clear();
    for (char c : urutKolom) {
        Rantai r;
        r.kolom = c == 'L' ? -1 : c == 'R' ? 1 : 0;
        for (auto& [digit, t] : kolom[c]) {
            r.t.push_back(t);
            r.diam.push_back(t->localRotation());
            r.sudut.push_back(0);
        }
        Transform* pertama = r.t.front().get();
        r.induk = pertama->parent();
        if (Transform* induk = r.induk.get()) {
            const Vector3 awal = pertama->position();
            // A single bone gives no second point to show which way the column hangs, so straight
            // down is assumed.
            const Vector3 akhir = r.t.size() > 1 ? r.t.back()->position() : awal - Vector3::up() * 0.3f;
            const Vector3 bawah = normal(akhir - awal);
            Vector3 keluar = awal - induk->position();
            // Taking out the part along the column leaves a direction square to it. A bone in line
            // with its parent leaves almost nothing, and the root's backward direction steps in.
            if (bawah.sqrMagnitude() >= Mathf::Epsilon) keluar -= bawah * Vector3::dot(keluar, bawah);
            if (keluar.sqrMagnitude() < 0.000001f) keluar = -_akar->forward();
            keluar = normal(keluar);
            // Kept in the parent's space so the hinge turns with the body. With this order of the
            // cross product a positive angle lifts the column outwards.
            r.sumbuLokal = normal(induk->inverseTransformDirection(Vector3::cross(bawah, keluar)));
            r.sampingLokal = induk->inverseTransformDirection(keluar);
        }
        _rantai.push_back(std::move(r));
    }
    size_t tulang = 0;
    for (auto& r : _rantai) tulang += r.t.size();
    Log::info("[JubahAyun] " + std::to_string(_rantai.size()) + " columns, " + std::to_string(tulang) + " bones on " +
              gameObject().name());
}

// Bones inherit their parents' turns, so these angles add up along the column. With the default
// settings, four bones riding at speed 20 get 35 + 5 for the first, 15 + 3.3 for each middle one
// and 20 + 3.3 for the last, 100 degrees together.
float JubahAyun::Sasaran(bool diMotor, int j, int n, float a, float sway) const {
    const float g = n > 1 ? float(n - 1) : 1.0f;
    if (diMotor) {
        const bool pertama = j == 0 || n == 1;
        const float dasar = pertama ? sudutMotor.x : j == n - 1 ? sudutMotor.z : sudutMotor.y / std::max(n - 2, 1);
        return dasar + std::min(a * kibarPerKecepatan, kibarMaks) * (pertama ? 0.5f : 1 / g);
    }
    const float angkat = a * sudutPerKecepatan;
    if (j == 0) return sway / float(n) + std::min(angkat, sudutMaksJalan);
    return sway / float(n) + std::min(0.5f * angkat, 0.6f * sudutMaksJalan) / g;
}

// With the defaults, the wave on foot stays at 1 up to speed 1.5 and reaches 7 at 4.5; riding, it
// grows from 7 to 13 at speed 24.
float JubahAyun::Amplitudo(bool diMotor, float a) const {
    if (diMotor) return std::min(0.25f * a, 6.0f) + ombakMotor;
    return semilirDiam + Mathf::clamp01((a - 1.5f) / 3) * ombakLari;
}

void JubahAyun::lateUpdate() { Ayun(Time::deltaTime()); }

void JubahAyun::Ayun(float dt) {
    if (!_siap) Siapkan();
    Transform* akar = _akar.get();
    if (_rantai.empty() || !akar || dt <= 0) return;
    if (Time::unscaledTime() >= _cek) {
        _cek = Time::unscaledTime() + 0.3f;
        _diMotor = RigKarakter::DiMotor(*akar, _rig);
    }
    float a = 0;
    const Vector3 pos = akar->position();
    if (_adaPosLama) {
        const Vector3 v = (pos - _posLama) / dt;
        // Movement of 50 units a second or more counts as a jump and leaves the speed at 0, as
        // moving backwards does.
        if (v.sqrMagnitude() < 2500) a = std::max(Vector3::dot(v, akar->forward()), 0.0f);
    }
    _posLama = pos;
    _adaPosLama = true;
    _fase += dt * std::min(a, 6.0f) * 2.2f;
    _faseOmbak += dt * (std::min(a, 30.0f) * 0.18f + 2);
    if (_fase > 1000) _fase -= 1000;
    if (_faseOmbak > 1000) _faseOmbak -= 1000;
    const float amp = Amplitudo(_diMotor, a);
    const float sway = _diMotor ? 0.0f : Mathf::clamp01(a) * std::sin(_fase) * ayunLangkah;
    // The exponential makes the approach independent of the frame length: about 0.095 of the gap
    // in 1/60 s at the default 6.
    const float k = Mathf::clamp01(1 - std::exp(-kelenturan * dt));

    for (Rantai& r : _rantai) {
        const Transform* induk = r.induk.get();
        if (!induk) continue;
        const Vector3 sumbu = induk->transformDirection(r.sumbuLokal);
        const Vector3 samping = induk->transformDirection(r.sampingLokal);
        const int n = int(r.t.size());
        const float g = n > 1 ? float(n - 1) : 1.0f;
        for (int j = 0; j < n; ++j) {
            Transform* t = r.t[size_t(j)].get();
            if (!t) continue;
            float& sudut = r.sudut[size_t(j)];
            sudut += k * (Sasaran(_diMotor, j, n, a, sway) - sudut);
            const float p = _faseOmbak - 0.9f * float(j) + 0.6f * float(r.kolom);
            // Starting from rest keeps the turns below from piling up frame after frame.
            t->setLocalRotation(r.diam[size_t(j)]);
            const float total = sudut + amp * (0.5f * float(j) / g + 0.5f) * std::sin(p);
            if (std::fabs(total) > 0.01f) t->setRotation(Quaternion::angleAxis(total, sumbu) * t->rotation());
            if (r.kolom != 0 && kibasSamping > 0) {
                const float kibas = std::sin(1.3f * p + 1) * amp * kibasSamping * float(r.kolom);
                if (std::fabs(kibas) > 0.01f) t->setRotation(Quaternion::angleAxis(kibas, samping) * t->rotation());
            }
        }
    }
}

}  // namespace zup::game
