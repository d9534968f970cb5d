/*
 * Two car components that do their work at start: one tunes the mass settings of the car's body,
 * the other puts the whole car on a named layer and repeats that after set delays.
 */
#include "game/cars/CarStabilizer.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Routine.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/vehicle/VehicleDrive.h"

namespace zup::game {

namespace {

std::string f2(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// Goes through all descendants, since setting a parent's layer here does not rely on children
// following it.
void pasangLapisan(Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (size_t i = 0; i < t.childCount(); ++i) pasangLapisan(*t.getChild(i), layer);
}

// The component may be gone when the wait ends, so the Ref is tested before use.
Routine nanti(Ref<VehicleLayerApplier> self, float detik) {
    co_await waitSeconds(detik);
    if (VehicleLayerApplier* s = self.get()) s->ApplyNow();
}

}  // namespace

void CarStabilizer::start() {
    // An assigned body wins, then the one the drive uses, then the first Rigidbody found below
    // this object.
    if (!vehicleRB) {
        if (auto* d = gameObject().getComponentInChildren<VehicleDrive>(true)) vehicleRB = d->vehicleRigidbody();
        if (!vehicleRB) vehicleRB = gameObject().getComponentInChildren<Rigidbody>(true);
    }
    Rigidbody* rb = vehicleRB.get();
    if (!rb) {
        Log::warning("[CarStabilizer] Rigidbody mobil ga ketemu — skip.");
        return;
    }
    RigidBody& b = rb->body();
    b.setCenterOfMass(centerOfMassOffset);
    // Zero or less keeps the body's own value, for drag and mass alike.
    if (angularDrag > 0) b.setAngularDrag(angularDrag);
    if (overrideMass > 0) b.setMass(overrideMass);
    const Vector3 c = b.centerOfMass();
    Log::info("[CarStabilizer] '" + gameObject().name() + "' → COM=(" + f2(c.x) + ", " + f2(c.y) + ", " + f2(c.z) +
              "), angularDrag=" + f2(b.angularDrag()) + ", mass=" + f2(b.mass()));
}

void VehicleLayerApplier::start() {
    if (LayerMask::nameToLayer(layerName) < 0) {
        Log::warning("[VehicleLayerApplier] Layer \"" + layerName + "\" ga ada — tambahin dulu di tabel layer.");
        return;
    }
    if (reapplyAt.empty()) {
        ApplyNow();
        return;
    }
    // Each delay has its own routine counted from start: 0.5 and 1.5 fire at those times, not at
    // 0.5 and 2. Negative delays become 0.
    for (float t : reapplyAt) startRoutine(nanti(this, std::max(t, 0.0f)));
}

void VehicleLayerApplier::ApplyNow() {
    const int layer = LayerMask::nameToLayer(layerName);
    if (layer >= 0) pasangLapisan(transform(), layer);
}

}  // namespace zup::game
