// The online-play screen's room list rebuilt from 500 listed rooms (rows reused), and one door tap
// resolved among 20 doors of a map.

#include <benchmark/benchmark.h>

#include <string>

#include "game/online/KlienMabar.h"
#include "game/shell/ZupBarisMabar.h"
#include "game/online/ZupMabarUI.h"
#include "game/online/ZupPintuSentuh.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace {

using namespace zup;
using namespace zup::game;

// The rebuild is called directly on the component, without running a frame, so the time covers
// only ZupMabarUI's own pass over the rooms.
void BM_RoomListRebuild500(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    GameObject* akar = GameObject::create("Akar");
    auto* ui = akar->addComponent<ZupMabarUI>();
    // Row template and container only: the rebuild's own work.
    GameObject* wadah = GameObject::create("IsiRoom", &akar->transform());
    GameObject* templat = GameObject::create("BarisRoom", &akar->transform());
    templat->addComponent<ZupBarisMabar>();
    templat->setActive(false);
    ui->isiRoom = &wadah->transform();
    ui->barisRoom = templat;
    // This must be the same text as the AppID property given to the rooms below, so that the rooms
    // belong to the app the client is set up for.
    KlienMabar::klien().settings().appId = "app-1";
    for (int i = 0; i < 500; ++i) {
        RoomInfo r;
        r.name = "ROOM " + std::to_string(i);
        // Counts cycle from 1 to 9: room 8 has 9 players and room 9 is back to 1. With a maximum
        // of 10, no room is full.
        r.playerCount = i % 9 + 1;
        r.maxPlayers = 10;
        r.isOpen = r.isVisible = true;
        r.customProperties = {{"AppID", NetValue("app-1")}, {"Map", NetValue("InGameMabar")}, {"Rusuh", NetValue(i % 2 == 0)}};
        // Rooms go straight into the UI's own map, with no network involved. The names are unique,
        // so 500 entries remain.
        ui->_room[r.name] = r;
    }
    for (auto _ : state) {
        ui->BangunUlangRoom();
        benchmark::DoNotOptimize(ui->_cocok.size());
    }
    destroyImmediate(akar);
    FrameLoop::reset();
}
BENCHMARK(BM_RoomListRebuild500)->Unit(benchmark::kMicrosecond);

void BM_DoorTapAmong20(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition(Vector3(0, 1.2f, -10));
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::create("Pintu_" + std::to_string(i));
        // Doors stand in four rows of five: x runs from -12 to 12 in steps of 6, z from 0 to 24 in
        // steps of 8. Door 2 lands at (0, 1.2, 0), with doors 7, 12 and 17 straight behind it as
        // seen from the camera.
        go->transform().setPosition(Vector3(float(i % 5) * 6 - 12, 1.2f, float(i / 5) * 8));
        go->transform().setLocalScale(Vector3(3, 2.4f, 0.2f));
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        go->addComponent<MeshRenderer>();
        GameObject* buka = GameObject::create("buka", &go->transform());
        go->addComponent<ZupPintuSentuh>()->buka = &buka->transform();
    }
    FrameLoop::runFrames(2, 0.02f);
    Camera* c = cam->getComponent<Camera>();
    c->syncFromScene();
    // The tap is aimed at the centre of door 2 by projecting that point to the screen, so it stays
    // right if the screen size changes.
    const Vector3 titik = c->worldToScreenPoint(Vector3(0, 1.2f, 0));
    // One untimed tap comes first: a miss would time a search that finds nothing, so the benchmark
    // is skipped with an error instead.
    if (!ZupPintuSentuh::PintuDiKetuk(Vector2(titik.x, titik.y), 35)) state.SkipWithError("the tap hits no door");
    for (auto _ : state) benchmark::DoNotOptimize(ZupPintuSentuh::PintuDiKetuk(Vector2(titik.x, titik.y), 35));
    FrameLoop::reset();
}
BENCHMARK(BM_DoorTapAmong20)->Unit(benchmark::kMicrosecond);

}  // namespace
