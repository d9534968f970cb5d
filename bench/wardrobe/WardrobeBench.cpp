// The wardrobe camera's cost: one frame of input and camera point (it must not
// allocate) and one search of the screen area no panel covers; the wardrobe
// screen's frame and its quick refresh (neither may allocate).
#include <benchmark/benchmark.h>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/menus/GarageMenuScene.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/ShellReset.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EconomyManager.h"
#include "game/wardrobe/KameraChar.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScreen.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

// The rider framed for its helmet beside the garage's item list.
KameraChar* siapkan() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
    UiScreen::setSize(1920, 1080);
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    FrameLoop::runFrames(1, 0.02f);
    GameDatabaseManager::Pastikan();
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    GameObject* ui = GameObject::create("GarageUIManager");
    ui->setActive(false);
    BangunMenuGarasi(*ui->addComponent<GarageUIManager>());
    ui->setActive(true);
    GameObject* rider = RiderTemplate::Spawn({}, Quaternion::identity());
    GameObject* go = GameObject::create("Main Camera");
    go->addComponent<Camera>();
    auto* kamera = go->addComponent<GarageCamera>();
    kamera->defaultView = &GameObject::create("defaultView")->transform();
    FrameLoop::runFrames(2, 0.02f);
    auto* avatar = rider->getComponent<AvatarCustomizer>();
    kamera->SetFocus(KameraChar::Fokus(avatar, MotorPartType::Helm, kamera, nullptr));
    return avatar->gameObject().getComponent<KameraChar>();
}

void BM_KameraCharFrame(benchmark::State& state) {
    KameraChar* k = siapkan();
    k->update();
    if (!k->enabled()) {
        state.SkipWithError("the garage camera does not follow the wardrobe camera");
        return;
    }
    // Called straight, the clock stands still: the timed frame is the input and the point,
    // not the twice-a-second area search or the outfit measure.
    bench::FramesWithoutAllocations(state, 5, [k] { k->update(); }, "the wardrobe camera allocated in a frame");
}
BENCHMARK(BM_KameraCharFrame)->Unit(benchmark::kMicrosecond);

void BM_KameraCharFreeArea(benchmark::State& state) {
    KameraChar* k = siapkan();
    for (auto _ : state) benchmark::DoNotOptimize(k->HitungAreaBebas(0.02f));
}
BENCHMARK(BM_KameraCharFreeArea)->Unit(benchmark::kMicrosecond);

// The wardrobe on its item screen with 20 category cards and a priced top previewed.
ZupLemariChar* lemariItem() {
    KameraChar* rider = siapkan();
    GameObject::create("EconomyManager")->addComponent<EconomyManager>()->SetMoney(100'000);
    auto* modif = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
    // Ten clothing categories and ten tools.
    for (int i = 0; i < 10; ++i) {
        auto alat = std::make_shared<ZupModifUI::ToolEntry>();
        alat->label = "Alat " + std::to_string(i);
        modif->railChar[0].tools.push_back(alat);
    }
    ZupLemariChar* l = ZupLemariChar::Pasang(*modif, nullptr);
    GarageUIManager* ui = GarageUIManager::Instance.get();
    if (rider) ui->activeAvatar = &rider->transform();
    ui->currentMode = GarageMode::Avatar;
    PreferenceStore::shared().setString("EQUIPPED_Badan", "Cowok");
    modif->AturModeAvatar(true);
    modif->Buka();
    FrameLoop::runFrames(2, 0.02f);
    l->KeGrup(ZupLemariChar::Grup::Pakaian);
    FrameLoop::runFrames(2, 0.02f);
    ui->OnItemClickedLangsung(MotorPartType::Atasan, GameDatabaseManager::Instance->GetPartByID("ATASAN_RACING"));
    FrameLoop::runFrames(20, 0.02f);
    return l;
}

void BM_LemariFrame(benchmark::State& state) {
    ZupLemariChar* l = lemariItem();
    if (!ZupLemariChar::Aktif() || l->KartuSemua().size() < 20) {
        state.SkipWithError("the wardrobe is not on a 20-card item screen");
        return;
    }
    // Called straight, the clock stands still: no refresh falls due.
    bench::FramesWithoutAllocations(state, 5, [l] { l->lateUpdate(); }, "a wardrobe frame allocated");
}
BENCHMARK(BM_LemariFrame)->Unit(benchmark::kMicrosecond);

void BM_LemariSegarItem(benchmark::State& state) {
    ZupLemariChar* l = lemariItem();
    if (!ZupLemariChar::Aktif() || l->KartuSemua().size() < 20) {
        state.SkipWithError("the wardrobe is not on a 20-card item screen");
        return;
    }
    bench::FramesWithoutAllocations(
        state, 5,
        [l] {
            l->MintaSegar();
            l->lateUpdate();
        },
        "the item screen's refresh allocated");
}
BENCHMARK(BM_LemariSegarItem)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game

