/*
 * Times what 20 seated riders cost per frame, in two parts: the animation passes with the rig
 * solve, and the cloth, cape and finger helpers. Both parts get their bikes from makeRiders, which
 * starts from a reset frame loop. Each then advances its own clock by 1/60 second in a lambda and
 * calls the components directly, without running the frame loop. That lambda goes to
 * FramesWithoutAllocations together with the message for a frame that allocates. The riders are
 * held by raw pointers into the scene, so the closing reset comes after the last frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/catalogue/BikeTemplates.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/JubahAyun.h"
#include "game/pose/KainGerak.h"
#include "game/pose/PakaianRider.h"
#include "game/pose/PoseJari.h"
#include "game/pose/ZupJariSantai.h"
#include "game/pose/RiderRig.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "support/CountAllocations.h"

using namespace zup;
using namespace zup::game;

namespace {

// Pointers to the parts of one rider that are driven each frame. They own nothing and are of no
// use after FrameLoop::reset.
struct Rider {
    RodalajuBikeController* bike;
    BikerAnimationController* bac;
    RigBuilder* rig;
};

// 20 shipped bikes with their seated riders, in a row, taken through their start.
std::vector<Rider> makeRiders() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::setContentRoot(std::string(ZUP_SOURCE_DIR) + "/content");
    // Read once, outside the loop: the 20 bikes are built from the same text.
    const auto text = Files::readAll(std::string(ZUP_SOURCE_DIR) + "/content/MotorPrefabs/Beat.json");
    std::vector<Rider> riders;
    for (int i = 0; i < 20; ++i) {
        GameObject* root = GameObject::create("Motor");
        root->transform().setPosition({static_cast<float>(i) * 3, 0, 0});
        std::string error;
        BikeTemplates::Bangun(*root, *text, error);
        // The rider is added once the bike is built, and RiderRig::Dari then finds its animation
        // controller for the list.
        RiderRig::Pasang(*root);
        auto* bike = root->getComponent<RodalajuBikeController>();
        // The benchmark writes speed, lean and ground contact itself; an enabled controller could
        // overwrite them while frames run.
        bike->setEnabled(false);
        BikerAnimationController* bac = RiderRig::Dari(*root);
        riders.push_back({bike, bac, bac->getComponent<RigBuilder>()});
    }
    FrameLoop::runFrames(2, 1.0f / 60);
    return riders;
}

// Both passes and the rig solve of 20 riders, as one 60 fps frame with a physics step.
void BM_TwentyRidersPassesAndRigSolve(benchmark::State& state) {
    std::vector<Rider> riders = makeRiders();
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < riders.size(); ++i) {
            Rider& r = riders[i];
            // Speed swings between 5 and 25. Adding the index shifts the wave, so the 20 riders
            // are in different poses within the same frame.
            const float speed = 15 + 10 * std::sin(t + static_cast<float>(i));
            r.bike->localBikeVelocity = {0, 0, speed};
            r.bike->currentLeanAngle = 30 * std::sin(t * 0.7f + static_cast<float>(i));
            r.bike->bikeIsGrounded = true;
            // The order is physics pass, frame pass, rig solve, so the solve works on the targets
            // the passes have just set.
            r.bac->LangkahFisika(1.0f / 60);
            r.bac->LangkahFrame(1.0f / 60);
            r.rig->evaluate();
        }
    };
    zup::bench::FramesWithoutAllocations(state, 60, frame, "the riders allocated after warm-up");
    // One iteration handles 20 riders, which makes the reported item rate a rate per rider.
    state.SetItemsProcessed(state.iterations() * 20);
    FrameLoop::reset();
}
BENCHMARK(BM_TwentyRidersPassesAndRigSolve)->Unit(benchmark::kMicrosecond);

// The body helpers of 20 dressed riders: cloth (scarf, ponytail), cape columns, relaxed fingers
// and the grip pose, as one 60 fps frame.
void BM_TwentyRidersClothCapesAndFingers(benchmark::State& state) {
    std::vector<Rider> riders = makeRiders();
    struct Helpers {
        Transform* root;
        std::vector<KainGerak*> kain;
        JubahAyun* jubah;
        ZupJariSantai* jari;
        PoseJari* genggam;
    };
    std::vector<Helpers> all;
    for (Rider& r : riders) {
        GameObject& figure = r.bac->gameObject();
        // Dressing must come before the struct is filled, because the cloth and cape components
        // are looked up among the figure's children right after it.
        PakaianRider::Pasang(figure);
        Helpers h{&r.bike->transform(), figure.getComponentsInChildren<KainGerak>(), figure.getComponentInChildren<JubahAyun>(),
                  figure.addComponent<ZupJariSantai>(), figure.getComponent<PoseJari>()};
        for (KainGerak* k : h.kain) k->pratinjau = true;
        all.push_back(h);
    }
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < all.size(); ++i) {
            Helpers& h = all[i];
            const float speed = 15 + 10 * std::sin(t + static_cast<float>(i));
            // The bike really moves by speed / 60, for example 0.25 per frame at speed 15,
            // matching the velocity passed to the cloth. Cloth and cape therefore see motion that
            // agrees with the speed they are told.
            h.root->setPosition(h.root->position() + Vector3{0, 0, speed / 60});
            for (KainGerak* k : h.kain) k->Langkah(1.0f / 60, Vector3{0, 0, speed}, true);
            h.jubah->Ayun(1.0f / 60);
            h.jari->lateUpdate();
            // The grip pose is the one helper treated as optional: it is looked up on the figure,
            // not added here, and may be null.
            if (h.genggam) h.genggam->lateUpdate();
        }
    };
    zup::bench::FramesWithoutAllocations(state, 60, frame, "the body helpers allocated after warm-up");  // warm-up: hands measured, cloth prepared
    state.SetItemsProcessed(state.iterations() * 20);
    FrameLoop::reset();
}
BENCHMARK(BM_TwentyRidersClothCapesAndFingers)->Unit(benchmark::kMicrosecond);

}  // namespace
