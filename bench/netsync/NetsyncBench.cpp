// The modification list of a fully modified bike written and read, and a received 512 KB picture
// checked by the guard and decoded.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/catalogue/MotorModManager.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintType.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

// A bike of 60 slots with every part, colour and finish saved and the settings families filled.
MotorNetworkSync* motorPenuh() {
    Log::setConsoleEnabled(false);
    const auto root = std::filesystem::temp_directory_path() / "zup-bench-netsync";
    std::filesystem::create_directories(root);
    AppFolders::setSharedRoot(root);
    FrameLoop::reset();
    // The set-up runs afresh for every benchmark call in one process, so the scene is registered
    // only when an earlier call has not done it already.
    if (!SceneManager::hasScene("UjiSync")) SceneManager::registerScene("UjiSync", [](Scene) {});
    SceneManager::loadScene("UjiSync");
    FrameLoop::runFrames(1, 0.02f);
    PreferenceStore& p = PreferenceStore::shared();
    // Clears what an earlier call saved, so the list is built from the keys written below and its
    // length stays the same from run to run.
    p.deleteAll();
    GameObject* go = GameObject::create("BENCH(Clone)");
    auto* mm = go->addComponent<MotorModManager>();
    // This ID is part of each key saved below, so the two must match: slot keys start with BENCH_,
    // the tape and height keys end with _BENCH.
    mm->motorIDString = "BENCH";
    for (int i = 0; i < 60; ++i) {
        ModSlot s;
        s.partType = static_cast<MotorPartType>(i);
        s.defaultPartID = "PART_" + std::to_string(i);
        mm->modSlots.push_back(s);
        // The saved part differs from the slot's default, so each slot counts as changed: slot 7
        // has PART_7 as default and SAVED_7 as saved value.
        p.setString("BENCH_" + std::string(NamaTipe(s.partType)), "SAVED_" + std::to_string(i));
    }
    for (PaintType t : SemuaPaintType()) {
        p.setString(KunciCat::Warna("BENCH", t), "#12345678");
        p.setInt(KunciCat::Finish("BENCH", t), 1);
    }
    p.setString("LAKBAN_BENCH", std::string(2000, 'x'));
    p.setString("PADDOCKSET_BENCH_Paddock1", "1|2|3|4");
    p.setFloat("HEIGHT_F_BENCH", 0.25f);
    // Added last, when the manager, its slots and the saved values are already in place.
    return go->addComponent<MotorNetworkSync>();
}

void BM_BuildModData(benchmark::State& state) {
    MotorNetworkSync* s = motorPenuh();
    size_t n = 0;
    for (auto _ : state) {
        auto d = s->BuildModData();
        // An empty result counts as 0 entries, and the counter reports the last pass.
        n = d ? d->size() : 0;
        benchmark::DoNotOptimize(d);
    }
    state.counters["entries"] = double(n);
    FrameLoop::reset();
}
BENCHMARK(BM_BuildModData);

void BM_ProcessModData(benchmark::State& state) {
    MotorNetworkSync* s = motorPenuh();
    const auto daftar = *s->BuildModData();
    for (auto _ : state) {
        // Put back before each pass, so that every pass starts from the same state as the first.
        s->_rpcReceived = false;
        s->ProcessModData(daftar);
        // The frame runs with the clock stopped: work left for the next frame does not pile up,
        // and its cost stays out of the result.
        state.PauseTiming();
        FrameLoop::runFrames(1, 0.02f);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(daftar.size());
    FrameLoop::reset();
}
BENCHMARK(BM_ProcessModData);

// A noisy picture encoded at a quality that makes it about 512 KB.
std::string jpeg512() {
    pixel::Image img = pixel::Image::filled(1024, 1024, 0, 0, 0);
    uint32_t x = 12345;
    // The fixed seed and the wrapping 32-bit arithmetic give the same noise on each run, and noise
    // compresses badly, which keeps the file large.
    for (auto& b : img.pixels) b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    // Tries qualities 95, 90 and so on down to 10; the first result within the limit wins, so it
    // is the largest quality tried that fits. A failed encode just moves on to the next.
    for (int q = 95; q > 5; q -= 5) {
        auto j = ImageCodec::encodeJpeg(img, q);
        if (j && j->size() <= PenjagaGambar::kBytesMaks) return *j;
    }
    return {};
}

void BM_GambarAman(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const std::string j = jpeg512();
    for (auto _ : state) benchmark::DoNotOptimize(PenjagaGambar::GambarAman(j, "bench"));
    state.counters["KB"] = double(j.size() / 1024);
}
BENCHMARK(BM_GambarAman);

void BM_DecodeReceivedJpeg(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const std::string j = jpeg512();
    // One side is widened to 64 bits before the multiplication, so the pixel limit is not computed
    // in int.
    const ImageLimits batas{PenjagaGambar::kSisiMaks, int64_t(PenjagaGambar::kSisiMaks) * PenjagaGambar::kSisiMaks};
    for (auto _ : state) {
        auto img = ImageCodec::decode(j, batas);
        benchmark::DoNotOptimize(img);
    }
    state.counters["KB"] = double(j.size() / 1024);
}
BENCHMARK(BM_DecodeReceivedJpeg);

}  // namespace
}  // namespace zup::game
