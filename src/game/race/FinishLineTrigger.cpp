/*
 * Detects racers reaching the finish line and passes each accepted one to RaceManager. Physics
 * enter events go through DiGaris() and then DaftarkanFinish(), which identifies the racer, drops
 * repeats and applies the progress gate. At start the trigger box is deepened away from the grid,
 * while the original centre and size are kept so that distance and crossing tests still refer to
 * the real line. Enabled triggers sit in a shared registry that Terdekat() searches.
 */
#include "game/race/FinishLineTrigger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/fitment/FinishedTag.h"
#include "game/race/RaceManager.h"
#include "game/ride/BikeAI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

std::vector<FinishLineTrigger*>& FinishLineTrigger::Semua() {
    return componentRegistry<FinishLineTrigger>();
}

// Copies only the two settings. The box pointer is not carried over, since awake() looks up the
// one on the copy's own object.
FinishLineTrigger::FinishLineTrigger(const FinishLineTrigger& other)
    : Behaviour(other), PhysicsListener(other), tebalMinimal(other.tebalMinimal), toleransiTinggi(other.toleransiTinggi) {}

void FinishLineTrigger::awake() { _box = getComponent<BoxCollider>(); }

void FinishLineTrigger::onEnable() {
    auto& s = Semua();
    if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}

void FinishLineTrigger::onDisable() {
    auto& s = Semua();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void FinishLineTrigger::start() { TebalkanKeDepan(); }

void FinishLineTrigger::onTriggerEnter(ColliderComponent& other) {
    if (DiGaris(other.transform().position())) DaftarkanFinish(&other.transform(), "trigger");
}

void FinishLineTrigger::onTriggerEnterBody(Component& owner) {
    if (DiGaris(owner.transform().position())) DaftarkanFinish(&owner.transform(), "trigger");
}

// Distance from p to the line's plane. The offset is measured in local space, then multiplied by
// the z scale: 2 local units at scale 3 give 6.
float FinishLineTrigger::JarakBidang(const Vector3& p) const {
    const BoxCollider* box = _box.get();
    const float pusat = _sudahDitebalkan ? _pusatGaris.z : box ? box->center().z : 0.0f;
    return std::abs(transform().inverseTransformPoint(p).z - pusat) * std::abs(transform().lossyScale().z);
}

// Compares squared distances, which rank the same without a square root. Returns null when no
// trigger is enabled; on a tie the earlier entry wins.
const FinishLineTrigger* FinishLineTrigger::Terdekat(const Vector3& p) {
    const FinishLineTrigger* hasil = nullptr;
    float terbaik = 0;
    for (const FinishLineTrigger* g : Semua()) {
        const float d = (g->transform().position() - p).sqrMagnitude();
        if (!hasil || d < terbaik) {
            hasil = g;
            terbaik = d;
        }
    }
    return hasil;
}

// Once the box is deepened, touching it no longer proves the line was reached, so p must lie
// within the original half depth plus JANGKAU_MOTOR, on either side. Before that, every contact
// passes.
bool FinishLineTrigger::DiGaris(const Vector3& p) const {
    if (!_sudahDitebalkan) return true;
    const float z = transform().inverseTransformPoint(p).z - _pusatGaris.z;
    return std::abs(z) <= _ukuranGaris.z / 2 + JANGKAU_MOTOR;
}

// Deepens the box along local z. With centre 0, depth 1, tebalMinimal 6 and the start at z = -40,
// s is -1 and the centre moves to 2.5, so the box spans -0.5 to 5.5.
void FinishLineTrigger::TebalkanKeDepan() {
    BoxCollider* box = _box.get();
    if (_sudahDitebalkan || !box || tebalMinimal <= 0 || box->size().z >= tebalMinimal) return;
    RaceManager* rm = RaceManager::Instance.get();
    Transform* ref = rm && !rm->spawnPoints.empty() ? rm->spawnPoints[0].get() : nullptr;
    if (!ref) {
        Log::warning(
            "[FINISH] Spawn point tidak ada → trigger finish tidak ditebalkan (cek cadangan RaceManager tetap jalan).");
        return;
    }
    const Vector3 c = box->center();
    const float a = transform().inverseTransformPoint(ref->position()).z - c.z;
    // A start point almost level with the centre gives no usable direction.
    if (std::abs(a) < 0.01f) return;
    const float s = a >= 0 ? 1.0f : -1.0f;
    Vector3 size = box->size();
    // Saved before the box changes, because the line tests need the original values.
    _pusatGaris = c;
    _ukuranGaris = size;
    // The face toward the start stays; the volume grows past the line, away from the grid.
    box->setCenter({c.x, c.y, c.z + s * size.z / 2 - s * tebalMinimal / 2});
    size.z = tebalMinimal;
    box->setSize(size);
    _sudahDitebalkan = true;
    Log::info(TextFormat::format("[FINISH] Trigger finish ditebalkan jadi {0} m ke depan garis (anti tembus motor kencang).",
                                 tebalMinimal));
}

// Clips the path a to b against the line's x and z extents, narrowing t0..t1. For z from -4 to 4
// and half depth 0.5, that leaves 0.4375 to 0.5625.
bool FinishLineTrigger::SegmenMemotong(const Vector3& a, const Vector3& b) const {
    const BoxCollider* box = _box.get();
    if (!box || !box->enabled() || !gameObject().activeInHierarchy()) return false;
    // The line itself, not its deepened box: on a loop the box can reach back towards the riders.
    const Vector3 c = _sudahDitebalkan ? _pusatGaris : box->center();
    const Vector3 la = transform().inverseTransformPoint(a) - c;
    const Vector3 d = transform().inverseTransformPoint(b) - c - la;
    const Vector3 half = (_sudahDitebalkan ? _ukuranGaris : box->size()) * 0.5f;
    float t0 = 0, t1 = 1;
    const std::pair<float, float> sumbu[] = {{la.x, d.x}, {la.z, d.z}};
    const float batas[] = {half.x, half.z};
    for (int i = 0; i < 2; ++i) {
        const auto [awal, arah] = sumbu[i];
        // Movement parallel to this pair of faces would divide by nearly zero; it only has to
        // start between them.
        if (std::abs(arah) < 1e-6f) {
            if (std::abs(awal) > batas[i]) return false;
            continue;
        }
        float ta = (-batas[i] - awal) / arah, tb = (batas[i] - awal) / arah;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // Height is checked only at the entry point, with extra tolerance above and below.
    const float y = la.y + d.y * t0;
    return y >= -half.y - toleransiTinggi && y <= half.y + toleransiTinggi;
}

void FinishLineTrigger::DaftarkanFinish(Transform* hit, const std::string& sumber) {
    RaceManager* rm = RaceManager::Instance.get();
    if (!hit || !rm) return;
    GameObject* racer = nullptr;
    bool pemain = false;
    // RaceManager's own entry takes priority; the component and tag lookups serve only objects it
    // doesn't list.
    if (RaceManager::RacerInfo* e = rm->CariRacer(hit)) {
        if (e->isFinished) return;
        racer = &e->transform->gameObject();
        pemain = !e->aiScript && !e->isAI;
    } else if (BikeAI* ai = hit->gameObject().getComponentInParent<BikeAI>(true)) {
        racer = &ai->gameObject();
    } else if (auto* c = hit->gameObject().getComponentInParent<RodalajuBikeController>(true)) {
        if (!c->compareTag("PlayerMotor") && hit->root().gameObject().tag() != "PlayerMotor") return;
        racer = &c->gameObject();
        pemain = true;
    } else if (hit->root().gameObject().tag() == "PlayerMotor") {
        racer = &hit->root().gameObject();
        pemain = true;
    } else {
        return;
    }
    // One finish per racer, however many colliders or sources report it.
    if (racer->getComponent<FinishedTag>()) return;
    const auto& boleh = RaceManager::kait().bolehFinish;
    // A refusal adds no tag, so the racer can still finish on a later crossing.
    if (RaceManager::AdaDirektur() && boleh && !boleh(*racer)) {
        Log::info(">>> finish DITOLAK (progres belum cukup): " + racer->name());
        return;
    }
    Log::info(std::string(">>> VALID: ") + (pemain ? "PLAYER" : "ENEMY") + " FINISH! <<< (" + racer->name() + ", lewat " +
              sumber + ")");
    const RideBody* badan = racer->getComponentInChildren<RideBody>(true);
    const Vector3 di = badan ? badan->position() : racer->transform().position();
    if (const FinishLineTrigger* g = Terdekat(di))
        Log::info(TextFormat::format(Culture::invariant(), "[FINISH] {0}: {1:0.0} m dari bidang garis", racer->name(),
                                     g->JarakBidang(di)));
    // Tagged before the manager is told, so a repeat report during that call is already ignored.
    racer->addComponent<FinishedTag>();
    rm->OnRacerFinish(*racer, pemain);
}

}  // namespace zup::game
