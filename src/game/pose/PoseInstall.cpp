#include "game/pose/PoseInstall.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/pose/RiderRig.h"
#include "game/ride/BikeInputProvider.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void installPose() {
    static bool done = false;
    if (done) return;
    done = true;
    BikeTemplates::SetelahBangun.push_back([](GameObject& root) {
        RiderRig::Pasang(root);
        // Keys and touch ride the bike until the riding wiring adds its own provider.
        if (!root.getComponent<BikeInputProvider>()) root.addComponent<BikeInputProvider>();
    });
}

}  // namespace zup::game
