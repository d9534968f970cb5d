/*
 * Layers a walking style over the animated skeleton by turning bones about the character's forward
 * axis. lateUpdate() decides whether the style applies, fades its weight, derives a stride value
 * from the feet and hands one angle per bone slot to Putar().
 */
#include "game/pose/GayaFeminin.h"

#include <cmath>
#include <string>

#include "game/pose/AkarKarakter.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/PoseServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace zup::game {

void GayaFeminin::awake() {
    if (!data) data = PoseGenderData::Muat();
}

void GayaFeminin::lateUpdate() {
    if (!data || !PoseServices::AdaTampilan(gameObject())) return;
    if (Time::unscaledTime() >= _cek) {
        // The answer is kept for 0.4 seconds of unscaled time, so it is still refreshed when the
        // time scale is 0.
        _cek = Time::unscaledTime() + 0.4f;
        _boleh = data->gayaCewek.aktif && PoseServices::TipeBadanAktif(gameObject()) == TipeBadan::Cewek &&
                 !RigKarakter::DiMotor(transform(), _rig);
    }
    _bobot = Mathf::moveTowards(_bobot, _boleh ? 1.0f : 0.0f, 5 * Time::deltaTime());
    if (_bobot <= 0.001f) {
        // Forgets the last written rotations, so the next fade-in does not compare bones with
        // stale values.
        _pernah.fill(false);
        return;
    }
    if (!_siap) {
        _siap = true;
        auto jalan = [&](auto& self, Transform& t) -> void {
            const std::string& n = t.gameObject().name();
            // The prefix is 10 characters long, so "mixamorig:LeftFoot" leaves "LeftFoot". The
            // first bone found for a slot is kept.
            if (n.rfind("mixamorig:", 0) == 0) {
                const std::string sisa = n.substr(10);
                for (size_t i = 0; i < NAMA.size(); ++i)
                    if (!_t[i] && sisa == NAMA[i]) _t[i] = &t;
                if (!_kakiKi && sisa == "LeftFoot") _kakiKi = &t;
                if (!_kakiKa && sisa == "RightFoot") _kakiKa = &t;
            }
            for (size_t i = 0; i < t.childCount(); ++i) self(self, *t.getChild(i));
        };
        for (size_t i = 0; i < transform().childCount(); ++i) jalan(jalan, *transform().getChild(i));
    }
    const Vector3 A = transform().forward();
    // The stride is the feet's distance along the forward axis: a left foot 0.225 ahead gives 0.5.
    // It is 0 when either foot is missing.
    const float b = _kakiKi && _kakiKa
                        ? Mathf::clamp(Vector3::dot(A, _kakiKi->position() - _kakiKa->position()) / 0.45f, -1.0f, 1.0f)
                        : 0.0f;
    // The clamp keeps a long frame from overshooting the target; at dt 0.02 the value closes 24%
    // of the gap.
    _fase += (b - _fase) * Mathf::clamp01(12 * Time::deltaTime());
    const float w = _bobot;
    const PoseGenderData::GayaJalan& s = data->gayaCewek;
    // The positions here must follow the order of NAMA. Slots 0 and 9 swing with the stride; the
    // pairs between them take opposite signs.
    const float sudut[10] = {w * _fase * s.goyangBadan, w * s.kakiRapat,     -w * s.kakiRapat,    w * s.lenganRapat,
                             -w * s.lenganRapat,        -w * s.sikuKeluar,   w * s.sikuKeluar,    -w * s.pergelangan,
                             w * s.pergelangan,         -w * _fase * s.miringKepala};
    for (int i = 0; i < 9; ++i) Putar(i, sudut[i], A);
    if (BikerAnimationController::KEPALA_GERAK_TAMBAHAN) Putar(9, sudut[9], A);
}

void GayaFeminin::Putar(int slot, float sudut, const Vector3& A) {
    Transform* t = _t[size_t(slot)].get();
    if (!t || std::fabs(sudut) < 0.01f) return;
    // If the bone still holds what was written last time, the animation has not posed it anew, and
    // turning it again would add up. The absolute value is needed because q and -q are the same
    // rotation.
    if (_pernah[size_t(slot)] && std::fabs(Quaternion::dot(t->localRotation(), _tulis[size_t(slot)])) > 0.999999f) return;
    // Multiplying on the left turns the bone about the world-space axis A. The local result is
    // stored because a moving parent does not change it.
    t->setRotation(Quaternion::angleAxis(sudut, A) * t->rotation());
    _tulis[size_t(slot)] = t->localRotation();
    _pernah[size_t(slot)] = true;
}

}  // namespace zup::game
