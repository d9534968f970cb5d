// The wardrobe camera's cost: one frame of input and camera point (it must not
// allocate) and one search of the screen area no panel covers; the wardrobe
// screen's frame and its quick refresh (neither may allocate); the tabbed
// screen's clothing refresh over 20 cards and 8 colour dots (it must neither
// allocate nor change anything when nothing changed).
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
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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
// The wardrobe opened in rider mode on its clothes group, the rider (if any) on show.
GarageUIManager* bukaPakaian(ZupModifUI& modif, ZupLemariChar& l, KameraChar* rider) {
    GarageUIManager* ui = GarageUIManager::Instance.get();
    if (rider) ui->activeAvatar = &rider->transform();
    ui->currentMode = GarageMode::Avatar;
    PreferenceStore::shared().setString("EQUIPPED_Badan", "Cowok");
    modif.AturModeAvatar(true);
    modif.Buka();
    FrameLoop::runFrames(2, 0.02f);
    l.KeGrup(ZupLemariChar::Grup::Pakaian);
    FrameLoop::runFrames(2, 0.02f);
    return ui;
}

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
    // A scene without the tabbed screen keeps the item screen.
    ZupLemariChar::LAYAR_TAB = false;
    ZupLemariChar* l = ZupLemariChar::Pasang(*modif, nullptr);
    ZupLemariChar::LAYAR_TAB = true;
    GarageUIManager* ui = bukaPakaian(*modif, *l, rider);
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

// The tabbed screen on the clothes' top tab: 20 tops in the garage's list, 8 top colours.
ZupLemariChar* lemariTab() {
    KameraChar* rider = siapkan();
    GameObject::create("EconomyManager")->addComponent<EconomyManager>()->SetMoney(100'000);
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    auto tambah = [db](const char* nama, MotorPartType t, int n, const std::string& awalan) {
        auto d = std::make_shared<PartDatabase>();
        d->name = nama;
        d->category = t;
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<ModPartData>();
            p->id = awalan + std::to_string(i);
            p->partName = "Bangku " + std::to_string(i);
            p->partType = t;
            p->price = 1000 * (i + 1);
            p->warna = {0.05f * static_cast<float>(i), 0.4f, 0.6f, 1};
            d->items.push_back(p);
        }
        db->Daftarkan(d);
    };
    // The menu's chips open the garage's list, as in the game.
    ZupModifUI::bukaKategori = [](MotorPartType t) { GarageUIManager::Instance->OpenCategory(t); };
    tambah("BenchAtasan", MotorPartType::Atasan, 17, "ATASAN_BANGKU_");
    tambah("BenchWarnaBaju", MotorPartType::Warna_Baju, 5, "WARNA_BAJU_BANGKU_");
    auto* modif = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
    ZupLemariChar* l = ZupLemariChar::Pasang(*modif, nullptr);
    bukaPakaian(*modif, *l, rider);
    for (const ZupLemariChar::TabKat* t : l->TabTampil())
        if (!t->alat && t->tipe == MotorPartType::Atasan) l->KlikTabKat(t->idx);
    FrameLoop::runFrames(20, 0.02f);
    return l;
}

// What a refresh could change on the screen: the rows' texts, colours and shown flags, the dots' rings.
std::string keadaan(ZupLemariChar* l) {
    std::string s;
    for (const ZupLemariChar::Baris* b : l->BarisTampil()) {
        for (Text* t : {b->nama.get(), b->status.get()}) s += t ? t->text() + "|" : "-|";
        const Color c = b->bg ? b->bg->color() : Color{};
        s += std::to_string(c.r + c.g + c.b) + (b->bulat && b->bulat->gameObject().activeSelf() ? "+" : "-");
    }
    for (const ZupLemariChar::Bulat* d : l->PaletTampil()) s += d->cincin && d->cincin->gameObject().activeSelf() ? "o" : ".";
    if (RectTransform* r = l->panelKiri ? RectTransform::find(*l->panelKiri) : nullptr)
        s += std::to_string(r->offsetMin().x) + std::to_string(r->offsetMax().y);
    return s;
}

void BM_LemariSegarTabPakaian(benchmark::State& state) {
    ZupLemariChar* l = lemariTab();
    if (!ZupLemariChar::Aktif() || l->LayarIni() != ZupLemariChar::Layar::Tubuh || l->BarisTampil().size() != 20 ||
        l->PaletTampil().size() != 8) {
        state.SkipWithError("the wardrobe is not on a clothing tab of 20 cards and 8 dots");
        return;
    }
    l->MintaSegar();
    l->lateUpdate();
    const std::string sebelum = keadaan(l);
    bench::FramesWithoutAllocations(
        state, 5,
        [l] {
            l->MintaSegar();
            l->lateUpdate();
        },
        "the clothing tab's refresh allocated");
    if (keadaan(l) != sebelum) state.SkipWithError("the clothing tab's refresh changed an unchanged screen");
}
BENCHMARK(BM_LemariSegarTabPakaian)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game

