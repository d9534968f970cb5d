/*
 * Logs one line per bike with the local poses of selected frame objects, so that two copies of a
 * bike can be compared column by column. Boot creates a lasting object whose update calls Dump at
 * intervals; Dump has Baris build the line for each bike that carries a MotorModManager. Frame
 * objects come from the ceper hook where it answers, otherwise from a search by name.
 */
#include "game/fitment/FitmentDivergenceProbe.h"

#include <cstdio>

#include "game/catalogue/MotorModManager.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// Searches depth first and never tests the starting object itself. A child's whole subtree comes
// before its next sibling, so the result is the first match in hierarchy order, not the nearest
// one. With memuat set, part of a name is enough: "Mount_Shock" also finds "Mount_Shock_L".
Transform* pertamaBernama(Transform& t, const std::string& nama, bool memuat) {
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform* c = t.getChild(i);
        const std::string& n = c->gameObject().name();
        if (memuat ? n.find(nama) != std::string::npos : n == nama) return c;
        if (Transform* d = pertamaBernama(*c, nama, memuat)) return d;
    }
    return nullptr;
}

std::string pose(const char* label, const Transform* t) {
    // A missing object still fills its column, which keeps the lines of two copies comparable.
    if (!t) return std::string(label) + "=<none> | ";
    const Vector3 p = t->localPosition(), r = t->localEulerAngles();
    char b[256];
    std::snprintf(b, sizeof b, "%s pos(%.3f,%.3f,%.3f) rot(%.1f,%.1f,%.1f) | ", label, double(p.x), double(p.y),
                  double(p.z), double(r.x), double(r.y), double(r.z));
    return b;
}

}  // namespace

void FitmentDivergenceProbe::Boot() {
    // The switch is read once, at start-up; setting it later creates no probe object, though Dump
    // can still be called directly.
    if (!ENABLED) return;
    GameObject* g = GameObject::create("~FitmentDivergenceProbe");
    dontDestroyOnLoad(g);
    g->addComponent<FitmentDivergenceProbe>();
}

void FitmentDivergenceProbe::update() {
    waktu_ += Time::deltaTime();
    if (waktu_ < INTERVAL) return;
    // The time beyond the interval is dropped, not carried over: with frames of 0.3 s the dump
    // comes at 4.2 s, after 14 frames, and counting starts again from zero.
    waktu_ = 0;
    Dump();
}

void FitmentDivergenceProbe::Dump() {
    for (MotorModManager* mm : findObjectsOfType<MotorModManager>())
        if (mm) Log::info(Baris(mm->gameObject()));
}

std::string FitmentDivergenceProbe::Baris(GameObject& motor) {
    const MotorModManager* mm = motor.getComponent<MotorModManager>();
    const BikeNetView* v = BikeNetView::of(motor);
    // A bike without a network view counts as the player's own and shows view 0.
    const bool milik = !v || v->isMine();
    std::string s = "[FITDBG] " + std::string(milik ? "MINE  " : "REMOTE") + " id='" + (mm ? mm->motorIDString : "") +
                    "' view=" + std::to_string(v ? v->viewId() : 0) + " | ";
    Transform& t = motor.transform();
    const std::optional<Ceper> c = ceper ? ceper(motor) : std::nullopt;
    s += pose("Swing_Arm", c ? c->swingArm : pertamaBernama(t, "Swing_Arm", false));
    s += pose("Dirt_Guard", c ? c->dirtGuard : pertamaBernama(t, "Dirt_Guard", false));
    s += pose("Rotator", pertamaBernama(t, "Rotator", false));
    s += pose("Wheelie", pertamaBernama(t, "Wheelie Transform", false));
    s += pose("Lean", pertamaBernama(t, "Lean Transform", false));
    s += pose("Bike_Steering", pertamaBernama(t, "Bike Steering", false));
    s += pose("Front_Steering", pertamaBernama(t, "Front_Steering", false));
    s += pose("Mount_Shock", pertamaBernama(t, "Mount_Shock", true));
    s += pose("Mount_Spakbor", pertamaBernama(t, "Mount_Spakbor", true));
    if (c) {
        char b[128];
        std::snprintf(b, sizeof b, "ceper[F=%.3f R=%.3f M=%.3f S=%.3f]", double(c->depan), double(c->belakang),
                      double(c->mount), double(c->samping));
        s += b;
    } else {
        s += "ceper[<no MotorHeightAdjuster>]";
    }
    return s;
}

}  // namespace zup::game
