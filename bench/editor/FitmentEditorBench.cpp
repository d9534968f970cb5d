// An open placement editor's frame with twenty selected, outlined pieces: the orbit, the hold buttons'
// pass, the texts and the outline's draws, idle, with a move held down, and with the outline drawn
// through the render system's one-frame queue. Once warmed up none may allocate.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentInstall.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/FitmentSorot.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/ui/Text.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

long gambar = 0;

Text* teks(const char* nama) { return GameObject::create(nama)->addComponent<Text>(); }

// A camera, a local bike whose one part holds twenty box pieces, and the editor open with all of them
// selected.
FitmentManager* editorTerbuka() {
    Log::setConsoleEnabled(false);
    const auto root = std::filesystem::temp_directory_path() / "zup-bench-fitment-editor";
    std::filesystem::create_directories(root);
    AppFolders::setSharedRoot(root);
    FrameLoop::reset();
    Physics::reset();
    installPenempatan();
    if (!SceneManager::hasScene("UjiEditor")) SceneManager::registerScene("UjiEditor", [](Scene) {});
    SceneManager::loadScene("UjiEditor");
    FrameLoop::runFrames(1, 0.02f);
    FitmentManager::diAtasUi = [](int, Vector2) { return false; };
    GameObject* k = GameObject::create("Main Camera");
    k->setTag("MainCamera");
    Camera* kamera = k->addComponent<Camera>();
    k->transform().setPosition({3, 1, 0});
    k->transform().lookAt({0, 0.5f, 0});
    GameObject* motor = GameObject::create("MotorBench");
    auto* mm = motor->addComponent<MotorModManager>();
    mm->motorIDString = "BENCH";
    GameObject* mount = GameObject::create("Mount", &motor->transform());
    GameObject* item = GameObject::create("ITEM", &mount->transform());
    ModSlot s;
    s.partType = MotorPartType::SpionKiri;
    s.mountPoint = &mount->transform();
    s.currentObject = item;
    s.currentPartID = "ITEM";
    mm->modSlots.push_back(s);
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::create("Bagian" + std::to_string(i), &item->transform());
        g->transform().setLocalPosition({0.05f * static_cast<float>(i % 5), 0.6f + 0.05f * static_cast<float>(i / 5), 0});
        g->transform().setLocalScale({0.04f, 0.04f, 0.04f});
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        g->addComponent<MeshRenderer>();
        g->addComponent<BoxCollider>()->setTrigger(true);
        g->addComponent<FitmentPart>();
    }
    // The draws go to a sink: the render system's one-frame queue builds a record per draw, which is
    // the renderer's cost, not the editor's.
    FitmentSorot::gambarkan = [](const std::shared_ptr<Mesh>&, int, const Matrix4x4&, const std::shared_ptr<Material>&,
                                 const MaterialPropertyBlock*, int, Camera*) { ++gambar; };
    auto* fm = GameObject::create("FitmentManager")->addComponent<FitmentManager>();
    fm->cam = kamera;
    fm->selectedNameText = teks("Nama");
    fm->instructionText = teks("Petunjuk");
    fm->multiSelectLabel = teks("Multi");
    fm->positionText = teks("Posisi");
    fm->rotationText = teks("Rotasi");
    FrameLoop::runFrames(2, 0.02f);
    fm->ToggleFitmentMode(true);
    fm->SelectAllParts();
    FrameLoop::runFrames(30, 0.02f);
    return fm;
}

// The editor's own share of a frame (the frame loop around it is not the editor's).
void editorFrame(FitmentManager& fm) {
    fm.update();
    fm.lateUpdate();
}

void BM_OpenEditorIdleFrame(benchmark::State& state) {
    FitmentManager* fm = editorTerbuka();
    if (fm->PartTerpilih().size() != 20) state.SkipWithError("the twenty pieces are not selected");
    zup::bench::FramesWithoutAllocations(state, 30, [fm] { editorFrame(*fm); },
                                         "an idle open editor's frame allocated");
    fm->ToggleFitmentMode(false);
    FrameLoop::reset();
    Physics::reset();
}
BENCHMARK(BM_OpenEditorIdleFrame);

// A move held down: a hold button steps every frame and a press button repeats within its run, so the
// pieces and the coordinate texts change every frame.
void BM_OpenEditorHeldMoveFrame(benchmark::State& state) {
    FitmentManager* fm = editorTerbuka();
    if (fm->PartTerpilih().size() != 20) state.SkipWithError("the twenty pieces are not selected");
    fm->HoldGeserY_Atas(true);
    zup::bench::FramesWithoutAllocations(
        state, 30,
        [fm] {
            fm->GeserX_Kanan();
            editorFrame(*fm);
        },
        "a held move's frame allocated");
    fm->HoldGeserY_Atas(false);
    fm->ToggleFitmentMode(false);
    FrameLoop::reset();
    Physics::reset();
}
BENCHMARK(BM_OpenEditorHeldMoveFrame);

// The outline's draws queued in the render system's one-frame records, whole frames of the frame loop:
// a frame with the editor open and its twenty pieces outlined allocates no more than one with it closed
// (the frame loop's own share), so the queue reuses its records.
void BM_OpenEditorOutlineQueuedFrame(benchmark::State& state) {
    FitmentManager* fm = editorTerbuka();
    FitmentSorot::gambarkan = nullptr;
    auto hitung = [](int frames) {
        FrameLoop::runFrames(30, 0.02f);
        const long before = zup::bench::gAllocations.load();
        FrameLoop::runFrames(frames, 0.02f);
        return zup::bench::gAllocations.load() - before;
    };
    long terbuka = 0, frames = 0;
    for (auto _ : state) {
        terbuka += hitung(60);
        frames += 60;
    }
    if (RenderSystem::queuedMeshes() == 0) state.SkipWithError("nothing was queued");
    fm->ToggleFitmentMode(false);
    const long tertutup = hitung(60) * state.iterations();
    state.counters["allocs_per_frame_open"] = static_cast<double>(terbuka) / static_cast<double>(frames);
    state.counters["allocs_per_frame_closed"] = static_cast<double>(tertutup) / static_cast<double>(frames);
    if (terbuka > tertutup) state.SkipWithError("the open editor's queued outline draws allocated");
    FrameLoop::reset();
    Physics::reset();
}
BENCHMARK(BM_OpenEditorOutlineQueuedFrame);

}  // namespace
}  // namespace zup::game
