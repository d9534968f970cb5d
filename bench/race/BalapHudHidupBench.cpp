// The live race HUD's cost: a four-rider race (device tier 2) with the director's own clones
// riding the track path, seen from beside and behind them, drawn at 640 x 360 through the
// headless device, first with the HUD's standings, gap line, tags and reactions on, then with
// its four switches off; the two kinds of frame take turns and the best of each counts (budget
// 1.1). Then the HUD's own work is counted for allocations, frame by frame, once the race has
// run a second: none allowed in a frame where no tag or name was shown or hidden; those that
// were are reported apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapHudHidup.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapPenonton.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/CountAllocations.h"
#include "race/BalapUji.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudget = 1.1;
constexpr int kFrames = 20, kRounds = 3, kCounted = 300;
constexpr const char* kModel = "BenchMotor";

RenderDevice* gDevice = nullptr;
BalapDirektur* gDirektur = nullptr;
Transform* gKamera = nullptr;

/// The camera beside and behind the rivals, looking at their middle: the tags stand apart.
void ikutiLawan() {
    if (!gDirektur || !gKamera) return;
    Vector3 tengah;
    int n = 0;
    for (const auto* p : gDirektur->Lawan())
        if (p->T()) {
            tengah = tengah + p->T()->position();
            ++n;
        }
    if (n == 0) return;
    tengah = tengah * (1.0f / float(n));
    const Vector3 dari = tengah + Vector3(-16, 6, -14);
    gKamera->setPositionAndRotation(dari, Quaternion::lookRotation(tengah - dari));
}

double msPerFrame(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        ikutiLawan();
        FrameLoop::runFrames(1, kDt);
        RenderSystem::renderNow();
        gDevice->finish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void switches(bool on) {
    BalapHudHidup::pakaiLabel = BalapHudHidup::pakaiKlasemen = BalapHudHidup::pakaiSelisih =
        BalapHudHidup::pakaiReaksi = on;
}

void BM_LiveHudAgainstSwitchesOff(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    gDevice = device.get();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    BalapPenonton::perangkat = {};
    switches(true);
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    auto uji = bench::siapkanBalapUji(kModel, kDt);
    if (!uji) return state.SkipWithError("no test bike");
    RaceManager* rm = uji->rm;
    GameObject* cam = uji->kamera;

    double hidup = 1e9, mati = 1e9;
    long alokasi = 0;
    int tagTerlihat = 0, frameTag = 0, tagTerbanyak = 0, frameGanti = 0;
    long alokasiGanti = 0;
    size_t lawan = 0;
    bool adaHud = false;
    for (auto _ : state) {
        BalapDirektur* d = bench::mulaiBalapLurus(*rm, kDt);
        lawan = d->Lawan().size();
        auto* hud = d->UIBalap() ? dynamic_cast<BalapHudHidup*>(d->UIBalap()->HudHidup()) : nullptr;
        adaHud = hud != nullptr;
        if (!hud) break;
        gDirektur = d;
        gKamera = &cam->transform();
        for (int i = 0; i < 60; ++i) {  // past the first second: rows, tags and texts made
            ikutiLawan();
            FrameLoop::runFrames(1, kDt);
        }

        for (int r = 0; r < kRounds; ++r) {
            switches(true);
            hidup = std::min(hidup, msPerFrame(kFrames));
            switches(false);
            mati = std::min(mati, msPerFrame(kFrames));
        }
        switches(true);
        for (int i = 0; i < 10; ++i) {
            ikutiLawan();
            FrameLoop::runFrames(1, kDt);
        }
        for (const BalapHudHidup::Label& l : hud->label())
            if (l.tampil) ++tagTerlihat;

        // The HUD's own work only: the loop leaves it alone, each frame calls it by hand.
        hud->setEnabled(false);
        const float mulai = Time::unscaledTime();
        for (int i = 0; i < kCounted; ++i) {
            ikutiLawan();
            FrameLoop::runFrames(1, kDt);
            // A tag or name shown or hidden goes through the engine's activation pass, which
            // allocates; those frames are counted apart.
            uint64_t tanda = 0;
            for (size_t k = 0; k < hud->label().size() && k < 32; ++k) {
                const BalapHudHidup::Label& l = hud->label()[k];
                tanda |= uint64_t(l.tampil) << (2 * k);
                tanda |= uint64_t(l.nama && l.nama->gameObject().activeSelf()) << (2 * k + 1);
            }
            const long sebelum = bench::gAllocations.load();
            hud->update();
            hud->lateUpdate();
            const long baru = bench::gAllocations.load() - sebelum;
            uint64_t tandaBaru = 0;
            for (size_t k = 0; k < hud->label().size() && k < 32; ++k) {
                const BalapHudHidup::Label& l = hud->label()[k];
                tandaBaru |= uint64_t(l.tampil) << (2 * k);
                tandaBaru |= uint64_t(l.nama && l.nama->gameObject().activeSelf()) << (2 * k + 1);
            }
            if (tandaBaru != tanda) {
                ++frameGanti;
                alokasiGanti += baru;
            } else {
                alokasi += baru;
            }
            int n = 0;
            for (const BalapHudHidup::Label& l : hud->label()) n += l.tampil ? 1 : 0;
            frameTag += n > 0 ? 1 : 0;
            tagTerbanyak = std::max(tagTerbanyak, n);
        }
        state.counters["s_counted"] = Time::unscaledTime() - mulai;
        hud->setEnabled(true);
    }
    state.counters["ms_hud_on"] = hidup;
    state.counters["ms_hud_off"] = mati;
    state.counters["ratio"] = mati > 0 ? hidup / mati : 0;
    state.counters["within_budget"] = mati > 0 && hidup / mati <= kBudget ? 1 : 0;
    state.counters["ai_riders"] = double(lawan);
    state.counters["tags_shown"] = tagTerlihat;
    state.counters["hud_allocs"] = double(alokasi);
    state.counters["frames_tag_shown_or_hidden"] = frameGanti;
    state.counters["allocs_in_those_frames"] = double(alokasiGanti);
    state.counters["counted_frames_with_tags"] = frameTag;
    state.counters["most_tags_shown"] = tagTerbanyak;
    if (!adaHud) state.SkipWithError("the race UI carries no live HUD");
    else if (lawan != 4) state.SkipWithError("the field did not spawn four riders");
    else if (tagTerlihat == 0) state.SkipWithError("no rival tag in view");
    else if (alokasi > 0) state.SkipWithError("the live HUD allocated after the first second");
    switches(true);
    gDirektur = nullptr;
    gKamera = nullptr;
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
    GameplayManager::Instance = nullptr;
    gDevice = nullptr;
}
BENCHMARK(BM_LiveHudAgainstSwitchesOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
