/*
 * Fills the ModeFoto::layanan() table with lambdas that let photo mode read and change a bike's
 * stand pose without including the bike or garage classes itself. Photo mode first turns a
 * transform into the object that carries the BikeInteraction, then passes that object back to the
 * pose, paddock, riding and toggle calls. The singletons are looked up inside each call, so the
 * table can be filled before a rider or garage exists.
 */
#include "game/garage/FotoPoseKait.h"

#include "game/camera/CameraServices.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/garage/controller/GarageManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "platform/core/GameObject.h"

namespace zup::game {
namespace {

BikeInteraction* hubDari(GameObject& g) { return g.getComponent<BikeInteraction>(); }

}  // namespace

void installFotoPose() {
    ModeFoto::Layanan& l = ModeFoto::layanan();
    // Parents are searched before children, so a transform deep inside a bike finds its own bike's
    // hub first.
    l.hub = [](Transform& bike) -> GameObject* {
        for (Transform* t = &bike; t; t = t->parent())
            if (BikeInteraction* b = t->gameObject().getComponent<BikeInteraction>()) return &b->gameObject();
        if (BikeInteraction* b = bike.gameObject().getComponentInChildren<BikeInteraction>(true)) return &b->gameObject();
        return nullptr;
    };
    l.pose = [](GameObject& g) {
        BikeInteraction* b = hubDari(g);
        if (!b) return -1;
        // Paddock wins over centre stand, and centre stand over side stand: with both
        // isPaddockActive and isSideStandDown set, the result is 2. No stand and no hub both give
        // -1.
        return b->isPaddockActive ? 2 : b->isCenterStandDown ? 1 : b->isSideStandDown ? 0 : -1;
    };
    l.punyaPaddock = [](GameObject& g) {
        BikeInteraction* b = hubDari(g);
        return b && b->PunyaPaddockGarasi();
    };
    l.dinaiki = [](GameObject& g) {
        BikeInteraction* b = hubDari(g);
        return b && b->isPlayerRiding;
    };
    l.toggle = [](GameObject& g, int pose) {
        BikeInteraction* b = hubDari(g);
        if (!b) return;
        // Pose numbers match those returned by l.pose. Any value other than 2 or 1, including -1,
        // toggles the side stand.
        if (pose == 2) b->TogglePaddock();
        else if (pose == 1) b->ToggleCenterStand();
        else b->ToggleSideStand();
    };
    l.motorDinaikin = []() -> GameObject* {
        RiderSystem* r = RiderSystem::Instance.get();
        BikeInteraction* b = r ? r->bikeRiding.get() : nullptr;
        return b ? &b->gameObject() : nullptr;
    };
    l.lobbyBike = []() -> GameObject* {
        GarageManager* g = GarageManager::Instance.get();
        GameObject* m = g ? g->currentMotorObject.get() : nullptr;
        // A displayed object without a BikeInteraction counts as no lobby bike.
        return m && hubDari(*m) ? m : nullptr;
    };
    l.poseFotoGarasi = [] {
        GarageManager* g = GarageManager::Instance.get();
        return g ? g->PoseFoto : -1;
    };
    l.aturPoseFoto = [](int pose) {
        GarageManager* g = GarageManager::Instance.get();
        return g && g->AturPoseFoto(pose);
    };
    l.diRoom = [] { return CameraServices::diRoom(); };
}

}  // namespace zup::game
