// A room frame with 8 other players' cars driving by (engine and tyre voices and
// wheel turns worked out from their movement) against the same frame with 8 other
// players' bikes, measured in the same run: the cars may cost at most 1.3 times as much.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/cars/CarRig.h"
#include "game/cars/CarTemplates.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "netsync/BenchRuang.h"
#include "platform/core/Core.h"

using namespace zup;
using namespace zup::game;

namespace {

struct ViewBench : BikeNetView {
    int id = 0;
    int viewId() const override { return id; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

std::map<const GameObject*, std::unique_ptr<ViewBench>> gViews;

void jadikanSalinan(GameObject& go, int id) {
    auto v = std::make_unique<ViewBench>();
    v->id = id;
    gViews[&go] = std::move(v);
}

std::vector<GameObject*> mobil() {
    bench::siapkanRuang(gViews);
    CarTemplates::PasangKunci();
    CarTemplates::DaftarkanSemua();
    CarRig::SelaluPasang = true;
    std::vector<GameObject*> daftar;
    GameObject* templat = Resources::loadTemplate("CarPrefabs/PickupZup");
    for (int i = 0; templat && i < 8; ++i) {
        // The view exists before the car's parts start, as it does for a room's copy.
        GameObject* go = instantiate(*templat, Vector3{float(i) * 5, 0, 0}, Quaternion::identity());
        jadikanSalinan(*go, 300 + i);
        daftar.push_back(go);
    }
    return daftar;
}

std::vector<GameObject*> motor() {
    bench::siapkanRuang(gViews);
    const auto text = bench::templatBeat();
    std::vector<GameObject*> daftar;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = GameObject::create("Motor");
        go->transform().setPosition({float(i) * 5, 0, 0});
        jadikanSalinan(*go, 100 + i);
        std::string error;
        BikeTemplates::Bangun(*go, *text, error);
        if (auto* c = go->getComponent<RodalajuBikeController>()) c->setEnabled(false);
        daftar.push_back(go);
    }
    return daftar;
}

/// Seconds per frame: each copy moves on as its owner drives, then the game runs one frame.
double ukur(std::vector<GameObject*> copies, int n) {
    FrameLoop::runFrames(2, 1.0f / 60);
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < copies.size(); ++i) copies[i]->transform().setPosition({float(i) * 5, 0, t * 15});
        FrameLoop::runFrames(1, 1.0f / 60);
    };
    for (int i = 0; i < 30; ++i) frame();
    const auto mulai = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) frame();
    const std::chrono::duration<double> lama = std::chrono::steady_clock::now() - mulai;
    FrameLoop::reset();
    CarRig::SelaluPasang = false;
    BikeNetView::setLookup({});
    gViews.clear();
    return lama.count() / n;
}

void BM_EightRemoteCarsAgainstEightRemoteBikes(benchmark::State& state) {
    double rasio = 0, car = 0, bike = 0;
    for (auto _ : state) {
        // Alternating rounds and the best of each side: a frame of some microseconds is easily
        // swamped by whatever else the machine runs.
        car = bike = 1e9;
        for (int round = 0; round < 5; ++round) {
            car = std::min(car, ukur(mobil(), 1000));
            bike = std::min(bike, ukur(motor(), 1000));
        }
        rasio = car / bike;
    }
    state.counters["car_frame_us"] = car * 1e6;
    state.counters["bike_frame_us"] = bike * 1e6;
    state.counters["ratio"] = rasio;
    std::printf("car frame %.1f us, bike frame %.1f us, ratio %.2f\n", car * 1e6, bike * 1e6, rasio);
    if (rasio > 1.3) state.SkipWithError("8 remote cars cost more than 1.3x the frame of 8 remote bikes");
}
BENCHMARK(BM_EightRemoteCarsAgainstEightRemoteBikes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
