// Towing with a full scene: 20 riders' bikes scanned, one pushed beside the player's with his
// leg posed on its footrest, and a towed bike driven by its follower: one frame and one physics
// step of each.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchRuang.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/ZupStut.h"
#include "game/netsync/ZupStutIkut.h"
#include "game/pose/RiderRig.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
using namespace zup::game;

namespace {

// A bike owned by another player in every call. The actor follows from the id, so view 101 belongs
// to actor 103, and messages sent through it go nowhere.
struct ViewLain : BikeNetView {
    int id = 0;
    int viewId() const override { return id; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2 + id; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

std::map<const GameObject*, std::unique_ptr<ViewLain>>& views() {
    static std::map<const GameObject*, std::unique_ptr<ViewLain>> v;
    return v;
}

void BM_TowFrameAndStepWithTwentyBikes(benchmark::State& state) {
    bench::siapkanRuang(views());
    const auto text = bench::templatBeat();
    std::vector<GameObject*> bikes;
    for (int i = 0; i < 20; ++i) {
        GameObject* root = GameObject::create("Motor");
        // The player's own first, the one to push 0.95 m to his right and 0.55 m ahead, the rest in a row.
        const Vector3 pos = i == 0 ? Vector3{} : i == 1 ? Vector3{0.95f, 0, 0.55f} : Vector3{float(i) * 4, 0, 10};
        // The row starts with bike 2 at x = 8, z = 10; bike 3 stands at x = 12.
        root->transform().setPosition(pos);
        // Bike 0 gets no view, so the lookup returns null for it, while the others are found as
        // remote bikes.
        if (i > 0) {
            auto v = std::make_unique<ViewLain>();
            v->id = 100 + i;
            views()[root] = std::move(v);
        }
        std::string error;
        BikeTemplates::Bangun(*root, *text, error);
        RiderRig::Pasang(*root);
        root->setTag(GameplayManager::TAG_MOTOR);
        auto* bi = root->getComponentInChildren<BikeInteraction>(true);
        if (!bi) bi = root->addComponent<BikeInteraction>();
        // A bike without the rider object keeps its dummyMannequin unset, which is why the later
        // loop checks it.
        if (GameObject* r = root->transform().findDeep(RiderRig::NAMA) ? &root->transform().findDeep(RiderRig::NAMA)->gameObject() : nullptr)
            bi->dummyMannequin = r;
        bikes.push_back(root);
    }
    // The components get two frames to start before the riding state is set by hand.
    FrameLoop::runFrames(2, 1.0f / 60);
    for (GameObject* b : bikes) {
        auto* bi = b->getComponentInChildren<BikeInteraction>(true);
        // True for bike 0 alone, which makes it the player's.
        bi->isPlayerRiding = b == bikes[0];
        if (GameObject* d = bi->dummyMannequin.get()) d->setActive(true);
        // Switched off so that the bikes do not drive themselves and only the towing code moves
        // them.
        b->getComponentInChildren<RodalajuBikeController>(true)->setEnabled(false);
    }
    ZupStut* stut = GameObject::create("ZupStut (otomatis)")->addComponent<ZupStut>();
    FrameLoop::runFrames(1, 1.0f / 60);
    stut->Langkah(1.0f / 60);
    stut->TombolDitekan();
    // The views send nothing, so no answer would ever arrive; the acceptance is handed over
    // directly, in the name of the target's own actor and view. Without a target it carries -1 and
    // 0.
    stut->Diterima(stut->target() ? stut->target()->Aktor() : -1, ZupStut::TERIMA, 0,
                   stut->target() ? stut->target()->View() : 0);
    // A towed bike elsewhere following the third one.
    auto* ikut = bikes[3]->addComponent<ZupStutIkut>();
    // The leader is bike 2, and the offsets 0.95 and 0.55 equal those at which bike 1 was placed
    // beside the player.
    ikut->Siapkan(bikes[3]->getComponentInChildren<RodalajuBikeController>(true), &bikes[2]->transform(), nullptr, 0.95f,
                  0.55f, 0.2f, 0);
    // The steps are called directly instead of through the frame loop, so the timing covers the
    // towing code and not the rest of the scene.
    for (auto _ : state) {
        stut->Langkah(1.0f / 60);
        ikut->Langkah(1.0f / 60);
        stut->PoseKaki(1.0f / 60);
        stut->BatasAksel(1.0f / 60);
        ikut->Dorong(1.0f / 60);
    }
    // Read before the reset, while the component still exists. The three counters show whether the
    // bikes were found and the push was really under way.
    state.counters["bikes"] = double(stut->motor().size());
    state.counters["pushing"] = double(stut->tahap());
    state.counters["legs"] = double(stut->kaki().size());
    FrameLoop::reset();
    BikeNetView::setLookup({});
    views().clear();
}
BENCHMARK(BM_TowFrameAndStepWithTwentyBikes);

}  // namespace
