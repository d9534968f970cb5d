/*
 * Shifts the riding rig's knee, elbow and chest targets by the offsets of the figure's body type,
 * and takes the shifts back later in the frame. Each update first undoes what is still applied,
 * then finds the rig that drives this figure, and finally moves the targets while noting every
 * change. Lepas reads those notes, and runs from update, lateUpdate and onDisable alike, so
 * offsets cannot pile up from frame to frame.
 */
#include "game/pose/PoseGenderRider.h"

#include <cmath>

#include "game/pose/BikerRigReferences.h"
#include "game/pose/PoseServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/json/JsonValue.h"

namespace zup::game {

// A missing asset gives null, while text that is not a JSON object gives the built-in values. A
// member that is absent or not a number keeps the value it was built with, so the text need only
// list what differs.
std::shared_ptr<PoseGenderData> PoseGenderData::Muat() {
    auto asset = Resources::load<TextAsset>(std::string(RESOURCE));
    if (!asset) return nullptr;
    auto d = std::make_shared<PoseGenderData>();
    auto json = JsonValue::parse(asset->text());
    if (!json || !json->isObject()) return d;
    auto num = [](const JsonValue* o, std::string_view k, float& out) {
        if (const JsonValue* v = o ? o->find(k) : nullptr) out = v->asFloat().value_or(out);
    };
    if (const JsonValue* a = json->find("aktif")) d->aktif = a->asBool().value_or(true);
    if (const JsonValue* g = json->find("gayaCewek"); g && g->isObject()) {
        if (const JsonValue* a = g->find("aktif")) d->gayaCewek.aktif = a->asBool().value_or(true);
        num(g, "lenganRapat", d->gayaCewek.lenganRapat);
        num(g, "sikuKeluar", d->gayaCewek.sikuKeluar);
        num(g, "pergelangan", d->gayaCewek.pergelangan);
        num(g, "kakiRapat", d->gayaCewek.kakiRapat);
        num(g, "goyangBadan", d->gayaCewek.goyangBadan);
        num(g, "miringKepala", d->gayaCewek.miringKepala);
    }
    for (auto [key, pose] : {std::pair{"cowok", &d->cowok}, {"cewek", &d->cewek}}) {
        const JsonValue* p = json->find(key);
        num(p, "lututKeDalam", pose->lututKeDalam);
        num(p, "lututMaju", pose->lututMaju);
        num(p, "lututNaik", pose->lututNaik);
        num(p, "sikuKeDalam", pose->sikuKeDalam);
        num(p, "sikuTurun", pose->sikuTurun);
        num(p, "sikuMundur", pose->sikuMundur);
        num(p, "punggungTegak", pose->punggungTegak);
        num(p, "dadaMundur", pose->dadaMundur);
    }
    return d;
}

void PoseGenderRider::awake() {
    if (!data) data = PoseGenderData::Muat();
}

// Tells whether a rig drives this figure, by checking that the tip of its hand constraint lies
// below this transform. The right hand is asked only when the rig has no left hand constraint.
bool PoseGenderRider::milikKu(const BikerRigReferences& r) const {
    const TwoBoneIKConstraint* ik = r.LeftHandRig ? r.LeftHandRig.get() : r.RightHandRig.get();
    return ik && ik->tip && ik->tip->isChildOf(transform());
}

// Positions are undone by subtracting the noted offset, not by restoring an old position, so a
// move another writer made in between survives. The chest rotation goes back to its saved value
// instead. The flags are cleared even when a target is gone, which makes a repeated call harmless.
void PoseGenderRider::Lepas() {
    for (size_t i = 0; i < _t.size(); ++i) {
        if (_dipakai[i])
            if (Transform* t = _t[i].get()) t->setLocalPosition(t->localPosition() - _geser[i]);
        _dipakai[i] = false;
    }
    if (_rotDipakai)
        if (Transform* d = _dada.get()) d->setRotation(_rotDada);
    _rotDipakai = false;
}

void PoseGenderRider::update() {
    // Runs ahead of the early returns, so switching the data off or losing the rig leaves no shift
    // behind.
    Lepas();
    if (!data || !data->aktif || !PoseServices::AdaTampilan(gameObject())) return;
    if (!_rig || !_rig->isActiveAndEnabled()) {
        _rig = nullptr;
        // While no usable rig is known, the hierarchy is searched at most once a second, in
        // unscaled time.
        if (Time::unscaledTime() < _cariLagi) return;
        _cariLagi = Time::unscaledTime() + 1;
        // The nearest rig on this object or its ancestors is tried first; only then is the whole
        // tree below the root searched, inactive objects included.
        for (const Transform* p = &transform(); p && !_rig; p = p->parent())
            if (auto* r = p->gameObject().getComponent<BikerRigReferences>(); r && milikKu(*r)) _rig = r;
        if (!_rig)
            for (BikerRigReferences* r : transform().root().gameObject().getComponentsInChildren<BikerRigReferences>(true))
                if (milikKu(*r)) {
                    _rig = r;
                    break;
                }
        if (!_rig) return;
    }
    const PoseGenderData::Pose& P = data->Untuk(PoseServices::TipeBadanAktif(gameObject()));
    const Vector3 R = transform().right(), U = transform().up(), F = transform().forward();
    const BikerRigReferences& rig = *_rig;
    // Left and right limbs get opposite signs along the figure's right axis, so a positive inward
    // value brings both towards the middle. With 0.05, the left knee hint moves 0.05 to the right
    // and the right one 0.05 to the left.
    const std::array<std::pair<Transform*, Vector3>, 5> slots{{
        {rig.leftLegHint.get(), R * P.lututKeDalam + F * P.lututMaju + U * P.lututNaik},
        {rig.rightLegHint.get(), -R * P.lututKeDalam + F * P.lututMaju + U * P.lututNaik},
        {rig.leftHandHint.get(), R * P.sikuKeDalam - U * P.sikuTurun - F * P.sikuMundur},
        {rig.rightHandHint.get(), -R * P.sikuKeDalam - U * P.sikuTurun - F * P.sikuMundur},
        {rig.spineTipTarget.get(), -F * P.dadaMundur},
    }};
    for (size_t i = 0; i < slots.size(); ++i) {
        auto [t, world] = slots[i];
        // Slots without a target or with a near-zero offset are left alone and stay unmarked. With
        // the built-in cowok values, all zero, no target is moved.
        if (!t || world.sqrMagnitude() < 1e-8f) continue;
        // The offset is worked out in world axes but added to a local position, so it must first
        // be turned into the parent's space. That local form is also what Lepas subtracts.
        const Vector3 local = t->parent() ? t->parent()->inverseTransformVector(world) : world;
        t->setLocalPosition(t->localPosition() + local);
        _t[i] = t;
        _geser[i] = local;
        _dipakai[i] = true;
    }
    if (Transform* chest = rig.spineTipTarget.get(); chest && std::fabs(P.punggungTegak) > 0.01f) {
        _dada = chest;
        _rotDada = chest->rotation();
        // Multiplying from the left turns the chest about the figure's own right axis in world
        // space, whatever way the chest faces. The built-in cewek value of 5 gives a turn of -5
        // degrees.
        chest->setRotation(Quaternion::angleAxis(-P.punggungTegak, R) * _rotDada);
        _rotDipakai = true;
    }
}

}  // namespace zup::game
