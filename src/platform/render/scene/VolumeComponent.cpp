/*
 * Each component lists the address of its own volume while enabled, and frames read that list; the
 * list owns nothing.
 */
#include "platform/render/scene/VolumeComponent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {
namespace {

void lepas(const Volume* v) {
    auto& all = RenderSystem::volumes();
    all.erase(std::remove(all.begin(), all.end(), v), all.end());
}

}  // namespace

VolumeComponent::VolumeComponent() { volume.profile = std::make_shared<VolumeProfile>(); }

VolumeComponent::VolumeComponent(const VolumeComponent& other) : Behaviour(other), volume(other.volume) {
    // Copying the volume alone would share the profile pointer, so the contents are cloned; a
    // missing profile becomes an empty one.
    volume.profile = std::make_shared<VolumeProfile>(other.volume.profile ? *other.volume.profile : VolumeProfile{});
}

// The address dies with the component, so it is taken out here too; doing so again after onDisable
// changes nothing.
VolumeComponent::~VolumeComponent() { lepas(&volume); }

void VolumeComponent::onEnable() {
    auto& all = RenderSystem::volumes();
    if (std::find(all.begin(), all.end(), &volume) == all.end()) all.push_back(&volume);
}

void VolumeComponent::onDisable() { lepas(&volume); }

VolumeProfile& VolumeComponent::profile() {
    if (!volume.profile) volume.profile = std::make_shared<VolumeProfile>();
    return *volume.profile;
}

VolumeComponent* VolumeComponent::first() {
    for (VolumeComponent* v : findObjectsOfType<VolumeComponent>())
        if (v->isActiveAndEnabled()) return v;
    return nullptr;
}

}  // namespace zup
