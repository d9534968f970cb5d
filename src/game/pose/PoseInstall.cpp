#include "game/pose/PoseInstall.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/pose/RagdollActivator.h"
#include "game/pose/RagdollReference.h"
#include "game/pose/RiderRig.h"
#include "game/pose/RiderSceneContent.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/SceneManager.h"
#include "game/ride/BikeInputProvider.h"
#include "platform/core/GameObject.h"

namespace zup::game {

namespace {

void PasangRagdoll(GameObject& root) {
    auto* bike = root.getComponent<RodalajuBikeController>();
    if (!bike) return;
    auto* ra = root.addComponent<RagdollActivator>();
    ra->bikeController = bike;
    ra->characterRagdollPrefab = RagdollReference::TEMPLATE;
    if (Transform* rider = root.transform().findDeep(RiderRig::NAMA)) ra->characterAnimator = rider;
    bike->bikeReferences.collider = root.getComponent<RideBody>();
    bike->bikeReferences.ragdollActivator = ra;
}

}  // namespace

void installPose() {
    static bool done = false;
    if (done) return;
    done = true;
    RagdollReference::DaftarkanTemplate();
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) { RiderSceneContent::Bangun(scene.name()); });
    BikeTemplates::SetelahBangun.push_back([](GameObject& root) {
        RiderRig::Pasang(root);
        PasangRagdoll(root);
        // Keys and touch ride the bike until the riding wiring adds its own provider.
        if (!root.getComponent<BikeInputProvider>()) root.addComponent<BikeInputProvider>();
    });
}

}  // namespace zup::game
