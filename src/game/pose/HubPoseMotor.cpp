#include "game/pose/HubPoseMotor.h"

#include "game/mount/BikeInteraction.h"
#include "platform/core/GameObject.h"

namespace zup::game {

BikeInteraction* HubPoseMotor::CariDari(Transform& rider) {
    GameObject& go = rider.gameObject();
    if (auto* b = go.getComponentInParent<BikeInteraction>(true)) return b;
    return go.getComponentInChildren<BikeInteraction>(true);
}

void HubPoseMotor::SyncBikerPoseToNetwork(int kode) {
    if (BikeInteraction* b = hub_.get()) b->SyncBikerPoseToNetwork(kode);
}

void HubPoseMotor::Pasang() {
    BikerPoseSystem::CariHub = [](Transform& rider) -> PoseHub* {
        // Callers use the hub at once, so one adapter pointed at the hub found serves them all.
        static HubPoseMotor adapter;
        BikeInteraction* b = CariDari(rider);
        adapter.hub_ = b;
        return b ? &adapter : nullptr;
    };
    BikeInteraction::kait.poseDariRemote = [](GameObject& bike, int kode) { BikerPoseSystem::TerimaDariHub(bike, kode); };
}

}  // namespace zup::game
