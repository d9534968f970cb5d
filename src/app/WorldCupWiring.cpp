/*
 * Gives the football event its access to the local bike, mount and dismount notices, the room
 * client, the kick emote and the car mode, and in the other direction reports cinematic mode to
 * the event's manager. It also adds a step to the network object factory that completes each
 * spawned ball.
 */
#include "app/WorldCupWiring.h"

#include "game/camera/cinematic/CinematicCam.h"
#include "game/cars/CarSystem.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/NetTransformView.h"
#include "game/online/EmoteController.h"
#include "game/online/KlienMabar.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/ride/BikeNetView.h"
#include "game/world/WorldCupBallManager.h"
#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"

namespace zup::app {

namespace {

using game::WorldCupBallManager;

// Points into the hub's own listener list, so the result must not outlive the hub; null means the
// object has no hub.
std::vector<std::function<void()>>* daftar(GameObject& motor, bool naik) {
    auto* b = motor.getComponent<game::BikeInteraction>();
    if (!b) return nullptr;
    return naik ? &b->OnPlayerMount : &b->OnPlayerDismount;
}

}  // namespace

void wireWorldCup() {
    WorldCupBallManager::Kait& k = WorldCupBallManager::kait();
    k.motorLokal = []() -> GameObject* {
        for (game::BikeInteraction* b : findObjectsOfType<game::BikeInteraction>()) {
            // A bike with no network view, or with view id 0, counts as local just like one this
            // client owns.
            const BikeNetView* v = BikeNetView::of(b->gameObject());
            if (!v || v->viewId() == 0 || v->isMine()) return &b->gameObject();
        }
        return nullptr;
    };
    k.langgan = [](GameObject& motor, bool naik, std::function<void()> f) {
        auto* d = daftar(motor, naik);
        if (!d) return -1;
        d->push_back(std::move(f));
        // The token is the listener's index in the list, so the first one gets 0; -1 means nothing
        // was subscribed.
        return int(d->size()) - 1;
    };
    // The entry is emptied, not erased, so the other listeners' places stay.
    k.lepas = [](GameObject& motor, bool naik, int token) {
        // The token must come with the same bike and the same naik value, as mount and dismount
        // listeners are numbered separately.
        auto* d = daftar(motor, naik);
        if (d && token >= 0 && token < int(d->size())) (*d)[size_t(token)] = nullptr;
    };
    k.klien = [] { return game::KlienMabar::adaKlien(); };
    k.tendang = [] {
        if (game::EmoteController* e = game::EmoteController::LocalInstance.get()) e->PlayEmoteOnce("Tendang");
    };
    game::CinematicCam::OnCinematicModeChanged().add([](bool on) {
        if (WorldCupBallManager* m = WorldCupBallManager::Instance.get()) m->HandleCinematicMode(on);
    });
    // Hands out the address of the car system's own member, not its present value.
    k.modeMobil = [] { return &game::CarSystem::OnCarModeChanged; };
    // Every copy of a ball follows its owner's position the way bikes do.
    game::ZupNetObjectFactory::pemasang().push_back([](GameObject& go, const NetInstantiateInfo& info) {
        // A ball that already carries the view keeps it and gets no second one.
        if (info.templatePath == WorldCupBallManager::BALL_RESOURCE && !go.getComponent<game::NetTransformView>())
            go.addComponent<game::NetTransformView>();
    });
}

}  // namespace zup::app
