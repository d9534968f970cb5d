// One frame of a full room as a client sees it: the streams of 20 other riders' bikes (where
// they stand, the Rotator's parts, the rider's moves) and of their 20 walking characters read and
// applied, and 20 name tags laid out, with no allocation once running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchRuang.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/netsync/AnimationNetworkSync.h"
#include "game/netsync/CanvasNicknameStats.h"
#include "game/netsync/NetTransformView.h"
#include "game/netsync/RotatorNetworkSync.h"
#include "game/netsync/WalkerNetworkSync.h"
#include "game/netsync/ZupNametagGaya.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/RiderRig.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "support/CountAllocations.h"

using namespace zup;
using namespace zup::game;

namespace {

// Another player's view: ours only while the snapshot of its stream is taken.
struct ViewBench : BikeNetView {
    int id = 0;
    bool milik = false;
    int viewId() const override { return id; }
    bool isMine() const override { return milik; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// The pointers do not own anything: the views belong to the map in views(), the objects and
// components to the scene. They are valid only until the reset and the clearing at the end of the
// benchmark.
struct Remote {
    GameObject* bike;
    GameObject* walker;
    ViewBench* viewBike;
    ViewBench* viewWalker;
    NetArray streamBike, streamWalker;
    // Stays null when the built bike has no Rotator part, so it is checked before use.
    RotatorNetworkSync* rotator;
    AnimationNetworkSync* anim;
    NetTransformView* tvBike;
    NetTransformView* tvWalker;
    WalkerNetworkSync* walk;
    ZupNametagGaya* tag;
};

// The lookup set by siapkanRuang keeps a reference to this map, so the map is static and outlives
// each benchmark call.
std::map<const GameObject*, std::unique_ptr<ViewBench>>& views() {
    static std::map<const GameObject*, std::unique_ptr<ViewBench>> v;
    return v;
}

// Hands the view to the map under the object's address and returns a plain pointer, which stays
// good while the entry exists. A second view for the same object would replace and destroy the
// first.
ViewBench* viewUntuk(GameObject& go, int id) {
    auto v = std::make_unique<ViewBench>();
    v->id = id;
    ViewBench* p = v.get();
    views()[&go] = std::move(v);
    return p;
}

// Ownership is switched on just for the write, so the components write as the owner would, then
// off again so that later reads treat the bike as someone else's.
NetArray snapshot(ViewBench& v) {
    v.milik = true;
    NetStreamWriter w;
    v.writeStream(w);
    v.milik = false;
    return w.take();
}

std::vector<Remote> makeRoom() {
    // Must come first: it resets the scene and empties the map that the loop below fills.
    bench::siapkanRuang(views());
    const auto text = bench::templatBeat();
    std::vector<Remote> room;
    for (int i = 0; i < 20; ++i) {
        Remote r{};
        r.bike = GameObject::create("Motor");
        r.bike->transform().setPosition({float(i) * 3, 0, 0});
        // The view is registered before the network components are added, so a lookup from any of
        // them finds it. Bikes get ids 100 to 119, walkers 200 to 219.
        r.viewBike = viewUntuk(*r.bike, 100 + i);
        std::string error;
        BikeTemplates::Bangun(*r.bike, *text, error);
        RiderRig::Pasang(*r.bike);
        auto* c = r.bike->getComponent<RodalajuBikeController>();
        // With the controller off, its own updates do not compete with the positions read from the
        // stream.
        c->setEnabled(false);
        r.tvBike = r.bike->addComponent<NetTransformView>();
        if (Transform* rot = c->bikeReferences.Rotator.get()) r.rotator = rot->gameObject().addComponent<RotatorNetworkSync>();
        BikerAnimationController* bac = RiderRig::Dari(*r.bike);
        r.anim = bac->gameObject().addComponent<AnimationNetworkSync>();
        bac->gameObject().addComponent<BikerNetworkSync>();
        CanvasNicknameStats* tag = CanvasNicknameStats::Pasang(r.bike->transform(), 2.05f);
        tag->SetNama("RIDER" + std::to_string(i));
        r.tag = tag->gameObject().addComponent<ZupNametagGaya>();

        r.walker = GameObject::create("Karakter");
        r.walker->transform().setPosition({float(i) * 3, 0, 4});
        r.viewWalker = viewUntuk(*r.walker, 200 + i);
        r.tvWalker = r.walker->addComponent<NetTransformView>();
        r.walk = r.walker->addComponent<WalkerNetworkSync>();
        room.push_back(std::move(r));
    }
    // Two frames let the new components start before their state is written into the snapshots.
    FrameLoop::runFrames(2, 1.0f / 60);
    for (Remote& r : room) {
        r.streamBike = snapshot(*r.viewBike);
        r.streamWalker = snapshot(*r.viewWalker);
    }
    return room;
}

void BM_TwentyRemoteRidersStreamsAndTags(benchmark::State& state) {
    std::vector<Remote> room = makeRoom();
    float t = 0;
    // Snapshot entries are changed in place, so the arrays keep their length. The last walker
    // entry swings between 0.30 and 1.00 and never reaches zero.
    auto frame = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < room.size(); ++i) {
            Remote& r = room[i];
            // A fresh position each frame, as the owner rides and walks on.
            const float z = t * 10 + float(i);
            // With t at 1 second, rider 3's bike gets 13 and his walker 2.6, a fifth of it.
            r.streamBike[2] = NetValue(z);
            r.streamWalker[2] = NetValue(z * 0.2f);
            // Walking all along (a change between standing and walking writes a log line).
            r.streamWalker.back() = NetValue(0.65f + 0.35f * std::sin(t + float(i)));
            // A new reader each frame starts again at the first entry of the stream.
            NetStreamReader bike(r.streamBike);
            r.viewBike->readStream(bike);
            NetStreamReader walker(r.streamWalker);
            r.viewWalker->readStream(walker);
            // Easing comes after the read, so it works towards the position that has just arrived.
            r.tvBike->ease(1.0f / 60);
            if (r.rotator) r.rotator->Terapkan(1.0f / 60);
            r.anim->Terapkan(1.0f / 60);
            r.tvWalker->ease(1.0f / 60);
            r.walk->Terapkan(1.0f / 60);
            r.tag->Atur();
        }
    };
    // The whole frame is passed as one callable, so reading, easing and tag layout all fall under
    // the allocation check.
    zup::bench::FramesWithoutAllocations(state, 60, frame, "the remote riders or tags allocated after warm-up");
    state.counters["riders"] = double(room.size());
    FrameLoop::reset();
    // The scene goes first, then the lookup, then the views, so nothing is left that could reach a
    // destroyed view.
    BikeNetView::setLookup({});
    views().clear();
}
BENCHMARK(BM_TwentyRemoteRidersStreamsAndTags);

}  // namespace
