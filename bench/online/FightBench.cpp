// Eight fighters of one brawl room, four pairs face to face on the test figure, drawn at 640 x 360
// through the headless device: the frame with everyone punching against the same frame with
// everyone standing, their ratio against the 1.1 budget, and the allocations of the frames inside
// the punches' hit windows (the hit queries only: every target of the swing already hit) against
// the same number of idle frames, which must be no more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "game/duel/FightController.h"
#include "game/duel/FightHealth.h"
#include "game/duel/FightReward.h"
#include "game/ride/BikeNetView.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Core.h"
#include "platform/net/NetTypes.h"
#include "platform/render/scene/Camera.h"
#include "support/CountAllocations.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudget = 1.1;
constexpr int kFrames = 40;

/// Every fighter is driven here, as each player's own client drives his; the calls go nowhere.
class ViewBangku : public BikeNetView {
public:
    explicit ViewBangku(int id) : id_(id) {}
    int viewId() const override { return id_; }
    bool isMine() const override { return true; }
    int controllerActor() const override { return id_; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string& m, const NetArray&) override { kena += m == "RPC_TakeHit"; }
    static inline long kena = 0;

private:
    int id_;
};

/// Presses punch every frame while on; the cooldown paces it.
class Pengayun : public Behaviour {
public:
    bool ayun = false;
    void update() override {
        if (!ayun) return;
        if (auto* fc = getComponent<FightController>()) fc->InputPunch();
    }
};

void BM_EightFightersSwingingAgainstIdle(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    FrameLoop::setRealClockFollowsFrames(true);
    AnimationResources::install();
    TestFigure::registerTemplate();
    NetRoom room;
    room.name = "RUSUH BANGKU";
    room.customProperties["Rusuh"] = NetValue(true);
    FightController::RoomSaatIni = [&room]() -> const NetRoom* { return &room; };
    std::map<int, std::unique_ptr<ViewBangku>> views;
    BikeNetView::setLookup([&views](const GameObject& go) -> BikeNetView* {
        const auto it = views.find(go.instanceId());
        return it == views.end() ? nullptr : it->second.get();
    });
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 3, -9});
    cam->transform().setRotation(Quaternion::euler(12, 0, 0));

    std::vector<Pengayun*> pengayun;
    for (int i = 0; i < 8; ++i) {
        const int pasangan = i / 2;
        const bool kiri = i % 2 == 0;
        const Vector3 di{float(pasangan) * 3 - 4.5f, 0, kiri ? -0.4f : 0.4f};
        GameObject* f = TestFigure::spawn(di, Quaternion::euler(0, kiri ? 0.0f : 180.0f, 0));
        if (!f) return state.SkipWithError("no test figure");
        views[f->instanceId()] = std::make_unique<ViewBangku>(i + 1);
        FightController::Pasang(*f);
        f->getComponent<FightReward>()->enableNewbieShield = false;
        pengayun.push_back(f->addComponent<Pengayun>());
    }
    FrameLoop::runFrames(10, kDt);
    auto ayun = [&](bool on) {
        for (Pengayun* p : pengayun) p->ayun = on;
    };
    auto alokasi = [](int frames) {
        const long sebelum = bench::gAllocations.load();
        FrameLoop::runFrames(frames, kDt);
        return bench::gAllocations.load() - sebelum;
    };

    double diam = 0, ayunMs = 0;
    long alokasiDiam = 0, alokasiJendela = 0;
    bench::msPerRenderedFrame(*device, kFrames, kDt);  // the first draws build the device's resources
    for (auto _ : state) {
        // Turn about, best of three each, so a busy machine's moment weighs on neither side.
        diam = ayunMs = 1e9;
        for (int putaran = 0; putaran < 3; ++putaran) {
            ayun(false);
            FrameLoop::runFrames(50, kDt);
            diam = std::min(diam, bench::msPerRenderedFrame(*device, kFrames, kDt));
            ayun(true);
            FrameLoop::runFrames(20, kDt);
            ayunMs = std::min(ayunMs, bench::msPerRenderedFrame(*device, kFrames, kDt));
        }

        // One punch each at the same moment: the window opens at 0.1 s, its first frames land
        // the hit, and up to 0.35 s only the queries run.
        ayun(false);
        FrameLoop::runFrames(50, kDt);
        alokasiDiam = alokasi(8);
        const long sebelum = ViewBangku::kena;
        for (Pengayun* p : pengayun) p->getComponent<FightController>()->InputPunch();
        FrameLoop::runFrames(8, kDt);
        alokasiJendela = alokasi(8);
        if (ViewBangku::kena == sebelum) state.SkipWithError("the punches landed nothing");
    }
    state.counters["ms_idle"] = diam;
    state.counters["ms_swinging"] = ayunMs;
    state.counters["ratio"] = diam > 0 ? ayunMs / diam : 0;
    state.counters["within_budget"] = diam > 0 && ayunMs / diam <= kBudget ? 1 : 0;
    state.counters["hits"] = double(ViewBangku::kena);
    state.counters["idle_allocs_8_frames"] = double(alokasiDiam);
    state.counters["window_allocs_8_frames"] = double(alokasiJendela);
    if (alokasiJendela > alokasiDiam) state.SkipWithError("the hit queries allocated");
    FightController::RoomSaatIni = nullptr;
    BikeNetView::setLookup(nullptr);
    FrameLoop::reset();
    RenderSystem::reset();
}
BENCHMARK(BM_EightFightersSwingingAgainstIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
