/*
 * Corrects both arms late in the frame, on top of the pose the animation left. onEnable finds the
 * arm bones; lateUpdate refreshes the list of IK constraints about once a second and runs sisi for
 * either side. sisi leaves the arm alone or turns upper arm and elbow, and remembers the rotations
 * it wrote so that the next frame can tell whether the arm has been posed anew.
 */
#include "game/pose/ZupLenganTurun.h"

#include <cmath>
#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/anim/Rig.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {

namespace {

// Accepts the bare name or the name after a colon: "mixamorig:LeftArm" matches "LeftArm", while
// "LeftForeArm" does not.
Transform* cariTulang(Transform& t, const std::string& name) {
    const std::string& n = t.gameObject().name();
    if (n == name || (n.size() > name.size() && n.compare(n.size() - name.size() - 1, std::string::npos, ":" + name) == 0))
        return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Transform* f = cariTulang(*t.getChild(i), name)) return f;
    return nullptr;
}

float sudut(const Vector3& a, const Vector3& b) {
    const float m = a.magnitude() * b.magnitude();
    if (m < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
    return std::acos(Mathf::clamp(Vector3::dot(a, b) / m, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

void ZupLenganTurun::onEnable() {
    _anim = getComponent<Animator>();
    if (!_anim) _anim = getComponentInChildren<Animator>(true);
    if (Animator* a = _anim.get(); a && a->isHuman()) {
        _atasKi = a->boneTransform(HumanBone::LeftUpperArm);
        _atasKa = a->boneTransform(HumanBone::RightUpperArm);
        _bawahKi = a->boneTransform(HumanBone::LeftLowerArm);
        _bawahKa = a->boneTransform(HumanBone::RightLowerArm);
        _tanganKi = a->boneTransform(HumanBone::LeftHand);
        _tanganKa = a->boneTransform(HumanBone::RightHand);
    }
    // Fills only bones still empty, so the humanoid mapping takes precedence over the search by
    // name.
    auto isi = [&](Ref<Transform>& r, const char* name) {
        if (!r) r = cariTulang(transform(), name);
    };
    isi(_atasKi, "LeftArm");
    isi(_atasKa, "RightArm");
    isi(_bawahKi, "LeftForeArm");
    isi(_bawahKa, "RightForeArm");
    isi(_tanganKi, "LeftHand");
    isi(_tanganKa, "RightHand");
    _nextCariIk = 0;
}

void ZupLenganTurun::lateUpdate() {
    // The hands are optional: without one, the elbow step is left out.
    if (!FITUR_AKTIF || !_atasKi || !_atasKa || !_bawahKi || !_bawahKa) return;
    // Up, right and forward come from the character, so "down" follows it when it leans.
    const Transform& acuan = _anim ? _anim->transform() : transform();
    // Unscaled time keeps the search going while the game is paused. Constraints are looked up
    // from the root because they may sit outside this object; one enabled later can take up to a
    // second to be noticed.
    if (Time::unscaledTime() >= _nextCariIk) {
        _nextCariIk = Time::unscaledTime() + 1;
        _ik.clear();
        for (TwoBoneIKConstraint* c : transform().root().gameObject().getComponentsInChildren<TwoBoneIKConstraint>(false))
            _ik.push_back(c);
    }
    Dbg = "f" + NumberFormat::format(Time::frameCount(), "") + " ";
    sisi(_atasKi.get(), _bawahKi.get(), _tanganKi.get(), -1, _tulisKi, _tulisSikuKi, _adaTulisKi, "KI", acuan);
    sisi(_atasKa.get(), _bawahKa.get(), _tanganKa.get(), 1, _tulisKa, _tulisSikuKa, _adaTulisKa, "KA", acuan);
}

void ZupLenganTurun::sisi(Transform* A, Transform* B, Transform* H, float s, Quaternion& tulis, Quaternion& tulisSiku,
                          bool& ada, const char* nama, const Transform& acuan) {
    // 1. Nothing re-posed the arm since our last write: never pile corrections up.
    if (ada && std::fabs(Quaternion::dot(A->localRotation(), tulis)) > 0.999999f &&
        std::fabs(Quaternion::dot(B->localRotation(), tulisSiku)) > 0.999999f) {
        Dbg += std::string(nama) + ":numpuk ";
        return;
    }
    // Cleared before the early returns, so an arm left alone this time is not compared with an old
    // write.
    ada = false;
    // 2. Held by IK.
    for (const Ref<TwoBoneIKConstraint>& r : _ik) {
        TwoBoneIKConstraint* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->tip.get() != H || c->weight < 0.5f) continue;
        Rig* rig = c->getComponentInParent<Rig>(true);
        // A constraint without a rig counts as holding the arm; one whose rig is off or at half
        // weight or less does not.
        if (!rig || (rig->isActiveAndEnabled() && rig->weight > 0.5f)) {
            Dbg += std::string(nama) + ":ik ";
            return;
        }
    }
    const Vector3 U = acuan.up(), R = acuan.right(), F = acuan.forward();
    const Vector3 d = B->position() - A->position();
    if (d.sqrMagnitude() < 0.000001f) return;
    // 4. Raised arms keep their pose.
    if (sudut(d, -U) > sudutAngkatMaks) {
        Dbg += std::string(nama) + ":angkat ";
        return;
    }
    // 5-6. Back toward the body, down to the rest spread (an arm pressed in moves out at most 10).
    const Vector3 sisiR = R * s;
    // The angle from straight down, positive outwards, with any forward swing ignored.
    const float spread = std::atan2(Vector3::dot(d, sisiR), Vector3::dot(d, -U)) * Mathf::Rad2Deg;
    float e = spread - sudutSisa;
    // A spread of 30 with a rest of 16 gives 14 inwards. A spread of -5 gives -21, limited to -10,
    // so the arm ends at 5.
    if (e < 0) e = std::max(e, -10.0f);
    if (std::fabs(e) > 0.1f) {
        Vector3 axis = Vector3::cross(U, sisiR);
        axis = axis.magnitude() < 0.00001f ? Vector3{} : axis.normalized();
        A->setRotation(Quaternion::angleAxis(e, axis) * A->rotation());
    }
    // 7. A straight elbow bends a little.
    if (tekukSiku > 0.01f && H) {
        // Measured after the upper arm has turned, since forearm and hand move with it. A straight
        // arm has bend 0; a bend of 3 with tekukSiku at 8 is turned 5 further, towards the front.
        const float bend = sudut(H->position() - B->position(), B->position() - A->position());
        const Vector3 axis = Vector3::cross(H->position() - B->position(), F);
        if (bend < tekukSiku && axis.sqrMagnitude() > 1e-8f)
            B->setRotation(Quaternion::angleAxis(tekukSiku - bend, axis.normalized()) * B->rotation());
    }
    Dbg += std::string(nama) + ":ngangkang" + NumberFormat::format(spread, "F0") + "→" +
           NumberFormat::format(sudutSisa, "F0") + " ";
    // Local rotations, so movement of the body does not look like a new arm pose.
    tulis = A->localRotation();
    tulisSiku = B->localRotation();
    ada = true;
}

}  // namespace zup::game
