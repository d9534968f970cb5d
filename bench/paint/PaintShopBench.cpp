// The paint shop's per-frame work on a bike of 60 paintable renderers: one
// blink frame and one focus-follow frame, neither of which may allocate.
#include <benchmark/benchmark.h>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/PaintablePart.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

// 60 renderers over six zones, some solid, one zone with a saved colour; every part highlighted.
GaragePaintManager* siapkan() {
    // Both benchmarks run in one process, so the frame loop, resources, shell and preferences are
    // all cleared first. The content root is set after Resources::reset and the saved colour is
    // written after deleteAll; in the other order the resets could undo them.
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
    // The scene is registered on the first call only; the second benchmark finds it already there.
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    FrameLoop::runFrames(1, 0.02f);
    // The key is made of the motorIDString set below and the name of one zone,
    // ShockBlkg_TutupTabung. It is stored before any part exists, so the colour is there whenever
    // a part of that zone looks for it.
    PreferenceStore::shared().setString("COLOR_SUPERMOTO_SPESIAL_ShockBlkg_TutupTabung", "#FF8800FF");
    GameObject* motorGo = GameObject::create("SUPERMOTO(Clone)");
    motorGo->setActive(false);
    auto* motor = motorGo->addComponent<MotorModManager>();
    motor->motorIDString = "SUPERMOTO_SPESIAL";
    const PaintType zona[] = {PaintType::Body, PaintType::Rangka, PaintType::ShockBlkg_TutupTabung,
                              PaintType::CVTBillet_Warna12, PaintType::Tangki, PaintType::Shock_Depan_Oranye};
    // One cube mesh is shared by the 60 parts, while each renderer gets its own material.
    auto mesh = MeshPrimitives::create(PrimitiveType::Cube);
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::create("Part" + std::to_string(i), &motorGo->transform());
        go->transform().setLocalPosition({0.05f * static_cast<float>(i), 0, 0});
        go->addComponent<MeshFilter>()->sharedMesh = mesh;
        go->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("Lit"));
        auto* p = go->addComponent<PaintablePart>();
        // Six zones over 60 parts give ten parts per zone. Because six is even, a zone is wholly
        // solid or wholly not: parts 0, 6 and 12 are Body and solid, parts 1, 7 and 13 are Rangka
        // and not solid.
        p->partType = zona[i % 6];
        p->catSolid = i % 2 == 0;
        // Called by hand once the renderer has been added, as the bike object is inactive and
        // stays so.
        p->IsiRenderer();
    }
    GameObject* garasi = GameObject::create("Garasi");
    garasi->setActive(false);
    auto* g = garasi->addComponent<GarageManager>();
    g->currentActiveMotor = motor;
    GameObject* kamGo = GameObject::create("KameraGarasi");
    kamGo->setActive(false);
    GameObject* pos = GameObject::create("PosisiCat");
    pos->transform().setPosition({0, 1, -5});
    auto* toko = GameObject::create("Toko")->addComponent<GaragePaintManager>();
    toko->garageManager = g;
    toko->garageCamera = kamGo->addComponent<GarageCamera>();
    toko->paintModeCameraPos = &pos->transform();
    toko->jumlahKedip = 1000;
    FrameLoop::runFrames(2, 0.02f);
    // Highlighting comes last, after the garage, camera and camera position are assigned and two
    // frames have run. Both benchmarks measure the state this call leaves behind.
    toko->HighlightPartsForTypes({std::begin(zona), std::end(zona)});
    return toko;
}

void BM_PaintShopBlinkFrame(benchmark::State& state) {
    GaragePaintManager* toko = siapkan();
    // A shop with fewer parts, or one that is not blinking, would give a time that looks good but
    // measures less work.
    if (toko->Highlighted().size() != 60 || !toko->Berkedip()) {
        state.SkipWithError("the shop did not highlight the 60 parts");
        return;
    }
    float w = 0;
    // The blink value changes on every call, climbing by 0.1 to about 0.9 and then returning to 0,
    // so a frame never repeats the value just drawn. The variable is captured by reference and
    // outlives the measuring call.
    bench::FramesWithoutAllocations(
        state, 5, [toko, &w] { toko->GambarKedip(w = w > 0.9f ? 0.0f : w + 0.1f); }, "a blink frame allocated");
}
BENCHMARK(BM_PaintShopBlinkFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintShopFocusFrame(benchmark::State& state) {
    GaragePaintManager* toko = siapkan();
    if (!toko->FokusAktif()) {
        state.SkipWithError("the shop does not follow the highlight");
        return;
    }
    // update is called directly instead of through the frame loop, which keeps the work of other
    // components out of the time.
    bench::FramesWithoutAllocations(state, 5, [toko] { toko->update(); }, "a focus-follow frame allocated");
}
BENCHMARK(BM_PaintShopFocusFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game
