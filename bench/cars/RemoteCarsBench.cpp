// A room frame with 8 other players' cars driving by (engine and tyre voices and
// wheel turns worked out from their movement) against the same frame with 8 other
// players' bikes, measured in the same run: the cars may cost at most 1.3 times as much.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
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

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr int kWarmFrames = 120, kFrames = 2000, kRounds = 9;

/// Processor seconds per frame: each copy moves on as its owner drives, then the game runs
/// one frame. The warm-up lets the parts' start-up work (first frames, timed layer passes
/// within the first seconds) pass before the clock runs.
double ukur(std::vector<GameObject*> copies) {
    FrameLoop::runFrames(2, 1.0f / 60);
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < copies.size(); ++i) copies[i]->transform().setPosition({float(i) * 5, 0, t * 15});
        FrameLoop::runFrames(1, 1.0f / 60);
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();
    const double mulai = threadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) frame();
    const double lama = threadCpuSeconds() - mulai;
    FrameLoop::reset();
    CarRig::SelaluPasang = false;
    BikeNetView::setLookup({});
    gViews.clear();
    return lama / kFrames;
}

void BM_EightRemoteCarsAgainstEightRemoteBikes(benchmark::State& state) {
    std::vector<double> cars, bikes, ratios;
    for (auto _ : state) {
        // Rounds take turns, the side going first changing each round, so a busy spell of the
        // machine falls on both; processor time, since a frame of some microseconds is easily
        // swamped by waiting for a core.
        for (int round = 0; round < kRounds; ++round) {
            double car = 0, bike = 0;
            if (round % 2 == 0) {
                car = ukur(mobil());
                bike = ukur(motor());
            } else {
                bike = ukur(motor());
                car = ukur(mobil());
            }
            cars.push_back(car);
            bikes.push_back(bike);
            ratios.push_back(car / bike);
        }
    }
    const double carBest = *std::min_element(cars.begin(), cars.end());
    const double bikeBest = *std::min_element(bikes.begin(), bikes.end());
    const double rasio = carBest / bikeBest, rasioMedian = median(ratios);
    state.counters["car_frame_us"] = carBest * 1e6;
    state.counters["bike_frame_us"] = bikeBest * 1e6;
    state.counters["car_median_us"] = median(cars) * 1e6;
    state.counters["bike_median_us"] = median(bikes) * 1e6;
    state.counters["ratio"] = rasio;
    state.counters["ratio_median"] = rasioMedian;
    std::printf("car frame %.1f us (median %.1f), bike frame %.1f us (median %.1f), ratio %.2f (median of rounds %.2f)\n",
                carBest * 1e6, median(cars) * 1e6, bikeBest * 1e6, median(bikes) * 1e6, rasio, rasioMedian);
    if (std::max(rasio, rasioMedian) > 1.3)
        state.SkipWithError("8 remote cars cost more than 1.3x the frame of 8 remote bikes");
}
BENCHMARK(BM_EightRemoteCarsAgainstEightRemoteBikes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
