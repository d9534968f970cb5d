/*
 * Lists the probe with RenderSystem and turns render requests into device renders. RenderProbe()
 * only queues a request; lateUpdate() syncs the probe, adds automatic requests, then serves the
 * queue, counting down frames, submitting once and polling the device until it is done.
 */
#include "platform/render/scene/ReflectionProbeComponent.h"

#include <algorithm>

#include "platform/core/Core.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {
namespace {

// Does nothing when the probe is not listed, so the destructor can follow onDisable().
void unlist(const ReflectionProbe* p) {
    auto& v = RenderSystem::reflectionProbes();
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

}  // namespace

ReflectionProbeComponent::~ReflectionProbeComponent() { unlist(&probe); }

void ReflectionProbeComponent::onEnable() {
    auto& v = RenderSystem::reflectionProbes();
    // The list holds the address of this component's member; the search keeps it from being
    // entered twice.
    if (std::find(v.begin(), v.end(), &probe) == v.end()) v.push_back(&probe);
    syncFromScene();
}

void ReflectionProbeComponent::onDisable() {
    unlist(&probe);
    probe.enabled = false;
}

void ReflectionProbeComponent::syncFromScene() {
    probe.position = transform().position();
    probe.enabled = isActiveAndEnabled();
}

int ReflectionProbeComponent::framesPerRender() const {
    return timeSlicingMode == ReflectionProbeTimeSlicingMode::IndividualFaces ? 6 : 1;
}

int ReflectionProbeComponent::RenderProbe() {
    const int id = nextId_++;
    renders_[id] = Pending{framesPerRender(), 0, false};
    return id;
}

bool ReflectionProbeComponent::IsFinishedRendering(int renderId) const {
    auto it = renders_.find(renderId);
    return it != renders_.end() && it->second.finished;
}

void ReflectionProbeComponent::serve(Pending& p) {
    if (p.finished) return;
    // A device id of 0 means not yet submitted. With framesLeft 1 the first call submits; with 6,
    // five calls return here and the sixth submits.
    if (p.deviceId == 0 && --p.framesLeft > 0) return;
    RenderDevice* device = RenderSystem::device();
    if (!device) {
        // Nothing draws: there is no picture to wait for.
        p.finished = true;
        return;
    }
    // Once the id is set, later calls skip this and only ask the device whether it has finished.
    if (p.deviceId == 0) {
        syncFromScene();
        p.deviceId = device->renderProbe(probe, RenderSystem::gatherFrame());
    }
    p.finished = device->isProbeFinished(p.deviceId);
}

void ReflectionProbeComponent::lateUpdate() {
    syncFromScene();
    if (!awoken_) {
        awoken_ = true;
        if (probe.refreshMode == ReflectionProbeRefreshMode::OnAwake && probe.mode == ReflectionProbeMode::Realtime) RenderProbe();
    }
    if (probe.refreshMode == ReflectionProbeRefreshMode::EveryFrame && probe.mode == ReflectionProbeMode::Realtime) {
        bool busy = false;
        for (auto& [id, p] : renders_) busy = busy || !p.finished;
        // A new render waits until none is pending, so with individual faces requests cannot pile
        // up over the six-frame countdown.
        if (!busy) RenderProbe();
    }
    // Runs after the automatic requests, so one queued above gets its first countdown step in this
    // same call.
    for (auto& [id, p] : renders_) serve(p);
    // Old finished renders are forgotten, so a probe refreshed every frame stays small.
    for (auto it = renders_.begin(); renders_.size() > 16 && it != renders_.end();)
        it = it->second.finished ? renders_.erase(it) : std::next(it);
}

}  // namespace zup
