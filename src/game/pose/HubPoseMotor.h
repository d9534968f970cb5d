#pragma once
// The rider's pose code reaches the room through the bike hub (the mounting
// feature's BikeInteraction): the pose layers find the hub among the rider's
// parents, and the hub's receiver hands the owner's codes back to the rider.
#include "game/pose/BikerPoseSystem.h"

namespace zup::game {

class BikeInteraction;

class HubPoseMotor : public PoseHub {
public:
    /// Fills BikerPoseSystem::CariHub and the hub's pose receiver; once is enough.
    static void Pasang();
    /// The hub of a rider: on it or its parents, else below it; none without one.
    static BikeInteraction* CariDari(Transform& rider);

    void SyncBikerPoseToNetwork(int kode) override;

private:
    Ref<BikeInteraction> hub_;
};

}  // namespace zup::game
