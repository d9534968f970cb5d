// Cost of a whole snapshot (PackData) on a phone with 3,000 catalogue items
// and 20 bikes, and how much of the owned walk one 3 ms slice gets through
// (the slice must end near its budget, not run far past it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <filesystem>
#include <unistd.h>

#include "game/account/CloudSaveManager.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/worker/WorkerPool.h"

namespace zup::game {
namespace {

constexpr int kBikes = 20;
constexpr int kItems = 3000;

struct Phone {
    CloudSaveManager* manager = nullptr;
    std::vector<std::string> bikes;
};

Phone& phone() {
    static Phone p = [] {
        Phone out;
        Log::setConsoleEnabled(false);
        const auto root = std::filesystem::temp_directory_path() / ("zup-account-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        AppFolders::setSharedRoot(root);
        FrameLoop::reset();
        Resources::reset();
        std::filesystem::create_directories(root / "content");
        std::string db = R"({"entries":[)";
        for (int i = 0; i < kBikes; ++i) {
            out.bikes.push_back("MOTOR" + std::to_string(i));
            db += std::string(i ? "," : "") + R"({"motorID":"MOTOR)" + std::to_string(i) + R"("})";
        }
        Files::writeAll(root / "content" / "MotorIDDatabase.json", db + "]}");
        Resources::setContentRoot((root / "content").string());
        MotorIDDatabase::Reset();
        SceneManager::registerScene("Bangku", [](Scene) {});
        SceneManager::loadScene("Bangku");
        FrameLoop::runFrames(1, 0.02f);
        auto* katalog = GameObject::create("Katalog")->addComponent<GameDatabaseManager>();
        katalog->allDatabases.clear();
        auto& prefs = PreferenceStore::shared();
        for (int d = 0; d < 30; ++d) {
            auto base = std::make_shared<PartDatabase>();
            base->category = static_cast<MotorPartType>(d);
            for (int i = 0; i < kItems / 30; ++i) {
                auto part = std::make_shared<ModPartData>();
                part->id = "part_" + std::to_string(d) + "_" + std::to_string(i);
                part->partType = base->category;
                part->price = i % 4 == 0 ? 0 : 500;
                if (i % 7 == 0) prefs.setInt("OWNED_" + out.bikes[size_t(i % kBikes)] + "_" + part->id, 1);
                base->items.push_back(part);
            }
            katalog->Daftarkan(base);
        }
        for (const auto& b : out.bikes) {
            prefs.setString(b + "_Silencer", "part_3_1");
            prefs.setString("COLOR_" + b + "_Body", "#FF0000FF");
            prefs.setFloat("HEIGHT_F_" + b, 0.1f);
        }
        GameObject* go = GameObject::create("CloudSaveManager");
        go->setActive(false);
        out.manager = go->addComponent<CloudSaveManager>();
        return out;
    }();
    return p;
}

void BM_PackData(benchmark::State& state) {
    Phone& p = phone();
    size_t owned = 0;
    for (auto _ : state) {
        SaveData d = p.manager->PackData();
        owned = d.ownedIDs.size();
        benchmark::DoNotOptimize(d);
    }
    state.counters["ownedIDs"] = double(owned);
}
BENCHMARK(BM_PackData)->Unit(benchmark::kMillisecond);

void BM_OwnedWalkSlice(benchmark::State& state) {
    Phone& p = phone();
    double worstMs = 0, totalMs = 0;
    size_t steps = 0;
    for (auto _ : state) {
        std::vector<std::string> hasil;
        auto walk = CloudSaveManager::JalanOwned(GameDatabaseManager::Instance, p.bikes, hasil);
        const auto start = std::chrono::steady_clock::now();
        walk->JalankanIrisan(CloudSaveManager::ANGGARAN_MS);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        steps += hasil.size();
        benchmark::DoNotOptimize(hasil);
    }
    // One step is far below a millisecond, so a slice ends within a step of its budget (the worst
    // slice also holds the shared machine's scheduling hiccups).
    const double meanMs = totalMs / double(std::max<int64_t>(1, state.iterations()));
    state.counters["mean_slice_ms"] = meanMs;
    state.counters["worst_slice_ms"] = worstMs;
    state.counters["names_per_slice"] = double(steps) / double(std::max<int64_t>(1, state.iterations()));
    if (meanMs > CloudSaveManager::ANGGARAN_MS + 0.5) state.SkipWithError("slices run past their budget");
}
BENCHMARK(BM_OwnedWalkSlice)->Unit(benchmark::kMillisecond);

// The restore of a copy with 3,500 owned ids on a live manager: the longest frame of its
// stages (the core stage's walks yield at 4 ms).
void BM_RestoreFrame(benchmark::State& state) {
    Phone& p = phone();
    GameObject* go = GameObject::create("CloudSaveManagerHidup");
    auto* m = go->addComponent<CloudSaveManager>();
    FrameLoop::runFrames(1, 0.02f);
    SaveData copy;
    copy.playerMoney = 1000;
    copy.lastSync = "2026-12-29 10:00:00";
    for (int i = 0; i < 3500; ++i) copy.ownedIDs.push_back("OWNED_" + p.bikes[size_t(i % kBikes)] + "_part_x" + std::to_string(i));
    const std::string json = copy.ToJson();
    auto& prefs = PreferenceStore::shared();
    double worstMs = 0;
    int frames = 0;
    for (auto _ : state) {
        for (const auto& id : copy.ownedIDs) prefs.deleteKey(id);
        prefs.setInt("CLOUD_RESTORED_ONCE", 0);
        // The merge itself (parse, identity save) runs in the sign-in's frame; the stages follow.
        m->ApplyCloudData(json);
        double ms = 0;
        auto start = std::chrono::steady_clock::now();
        while (m->LagiRestore()) {
            start = std::chrono::steady_clock::now();
            FrameLoop::runFrames(1, 0.02f);
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["frames_per_restore"] = double(frames) / double(std::max<int64_t>(1, state.iterations()));
    destroy(go);
    FrameLoop::runFrames(1, 0.02f);
}
BENCHMARK(BM_RestoreFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A 1.5 MB snapshot's JSON on the worker: what the main thread spends is the hand-over and
// the polls, not the text.
void BM_SnapshotJsonOffMain(benchmark::State& state) {
    auto sd = std::make_shared<SaveData>();
    sd->liveryFiles.push_back({"Livery_BEAT.png", std::string(1'500'000, 'A')});
    double mainMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto task = WorkerPool::shared().run([sd] { return sd->ToJson().size(); });
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // One poll a frame: the frame's share is the hand-over or one poll, whichever is larger.
        double pollMs = 0;
        while (!task.isDone()) {
            const auto poll = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(task.isDone());
            pollMs = std::max(pollMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - poll).count());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        mainMs = std::max({mainMs, ms, pollMs});
        benchmark::DoNotOptimize(task.result());
    }
    state.counters["main_thread_ms"] = mainMs;
}
BENCHMARK(BM_SnapshotJsonOffMain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
