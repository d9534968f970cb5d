/*
 * Builds the garage in the lobby scene and connects it to the catalogue, the limited-bike manager,
 * the modification menu and the stand hubs. installGarage runs once: it fills static hooks and
 * registers a scene handler, and that handler calls BangunGarasi on each single-mode load of the
 * lobby. BangunGarasi creates the manager, the screen and the menus, links them to each other and
 * only then activates them. The hooks look up the current singletons when called, so they keep
 * working as lobby scenes come and go.
 */
#include "game/garage/GarageInstall.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/LimitedMotorManager.h"
#include "game/economy/MotorLimitedUI.h"
#include "game/economy/RedeemInstall.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/mount/BikeInteraction.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/lobby/LobbyScene.h"
#include "game/garage/menus/GarageMenuScene.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/garage/showroom/GarasiShowroomZUP.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/ride/RideBody.h"
#include "game/shell/RaceAnimatedButton.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const Color kPanel{0.1f, 0.11f, 0.13f, 0.9f};

// Null while there is no garage manager or it has no active bike; callers have to handle both.
MotorModManager* motorDiGarasi() {
    GarageManager* g = GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

// Builds a main button that opens and closes the menu, plus one sub-button per destination. The
// finished menu is handed to the manager through raceMenuUI.
void menuBalap(Transform& akar, GarageManager& g) {
    RectTransform* wadah = ui::kotak(akar, "MenuBalap", {0.02f, 0.18f}, {0.14f, 0.62f});
    auto* menu = wadah->gameObject().addComponent<RaceAnimatedButton>();
    const Color aksen = ZupTemaUI::AksenTeksPutih(Color{0.85f, 0.35f, 0.1f, 1});
    Button* utama = ui::tombol(wadah->transform(), "BtnBalap", {0, 0}, {1, 0.25f}, ZupBahasa::T("BALAP"), aksen,
                               [menu] { menu->ToggleMenu(); });
    menu->tombolUtama = RectTransform::find(utama->gameObject());
    const std::pair<const char*, const char*> tujuan[] = {{"KOTA", "SCENEGAMEPLAY"}, {"SIRKUIT", "SceneGameplaySirkuit"}};
    // Sub-buttons are 0.22 high and start 0.25 apart, which leaves a gap of 0.03: the first spans
    // 0.30 to 0.52, the second 0.55 to 0.77. A third would end at 1.02, past the top of the
    // container.
    float y = 0.3f;
    for (auto [label, scene] : tujuan) {
        // The click handler captures its own string, because it runs long after this loop has
        // ended.
        const std::string target = scene;
        Button* sub = ui::tombol(wadah->transform(), std::string("BtnBalap ") + label, {0, y}, {1, y + 0.22f},
                                 ZupBahasa::T(label), aksen, [target] { ZupPindahScene::Muat(target); });
        menu->subButtons.push_back(RectTransform::find(sub->gameObject()));
        y += 0.25f;
    }
    g.raceMenuUI = menu;
}

}  // namespace

void PasangTurntable(GameObject& root) {
    // An existing rotator is kept, so running this twice on one template does not stack a second
    // one.
    if (root.getComponent<SimpleRotator>()) return;
    auto* r = root.addComponent<SimpleRotator>();
    // Without a MotorModManager on the same object, motorID keeps its default value.
    if (const MotorModManager* mm = root.getComponent<MotorModManager>()) r->motorID = mm->motorIDString;
}

// Must run with the lobby scene active, since it looks up "Main Camera" by name and creates its
// objects there. The order matters: objects are created inactive, filled in, linked, then switched
// on, the menu first and the manager second.
GarageManager* BangunGarasi() {
    // The floor the bike on show stands on.
    if (Collider* lantai = RidePhysics::addStatic(ColliderShape::box(Vector3{20, 0.2f, 20}), {Vector3{0, -0.1f, 0}, Quaternion::identity()}))
        (void)lantai;
    GameObject* titik = GameObject::create("TitikSpawnGarasi");
    // The garage's reflection probe around the bike on show; the showroom renders it once.
    GameObject* probeGo = GameObject::create("ReflectionProbeGarasi");
    // Sits one unit above the spawn point, so the 12 x 6 x 12 volume reaches from 2 below the
    // spawn point to 4 above it.
    probeGo->transform().setPosition(titik->transform().position() + Vector3{0, 1, 0});
    auto* probe = probeGo->addComponent<ReflectionProbeComponent>();
    probe->probe.size = Vector3{12, 6, 12};

    GameObject* go = GameObject::create("GarageManager");
    // Stays inactive until the texts, panels and menus below are assigned, so the manager does not
    // come to life with empty fields.
    go->setActive(false);
    auto* g = go->addComponent<GarageManager>();
    g->spawnPoint = &titik->transform();
    g->motorPrefabNames = {"Beat", "JupiterZ", "Cbr250rr", "RxKing"};
    g->motorGratisID = "BEAT";
    g->motorPemainBaruID = "BEAT";

    Canvas* kanvas = ui::kanvas("GarasiUI", 15);
    Transform& akar = kanvas->transform();
    const Color putih{1, 1, 1, 1};
    const Color kTombol = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    g->motorNameText = ui::teks(akar, "NamaMotor", {0.3f, 0.88f}, {0.7f, 0.96f}, "", 44, ZupTemaUI::Teks(putih));
    // The button handlers hold this reference instead of a raw pointer and test it on each click,
    // so a click after the manager is gone does nothing.
    Ref<GarageManager> ref = g;
    ui::tombol(akar, "BtnPrevMotor", {0.25f, 0.45f}, {0.30f, 0.57f}, "<", kTombol, [ref] {
        if (GarageManager* m = ref.get()) m->PrevMotor();
    });
    ui::tombol(akar, "BtnNextMotor", {0.70f, 0.45f}, {0.75f, 0.57f}, ">", kTombol, [ref] {
        if (GarageManager* m = ref.get()) m->NextMotor();
    });
    RectTransform* panel = ui::kotak(akar, "PanelBeli", {0.36f, 0.17f}, {0.64f, 0.33f});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    g->priceText = ui::teks(panel->transform(), "HargaMotor", {0.05f, 0.55f}, {0.95f, 0.95f}, "", 36,
                            ZupTemaUI::Koin(Color{1, 0.85f, 0.2f, 1}));
    ui::tombol(panel->transform(), "BtnBeliMotor", {0.1f, 0.08f}, {0.9f, 0.5f}, ZupBahasa::T("BELI MOTOR"),
               ZupTemaUI::AksenTeksPutih(Color{0.15f, 0.6f, 0.25f, 1}), [ref] {
                   if (GarageManager* m = ref.get()) m->BuyCurrentMotor();
               });
    // The manager receives the whole panel, so the price and the buy button are shown or hidden
    // together.
    g->buyPanel = &panel->gameObject();
    // A time-locked bike shows its countdown in place of the buy panel.
    RectTransform* kunci = ui::kotak(akar, "PanelLimited", {0.36f, 0.17f}, {0.64f, 0.33f});
    ui::gambar(kunci->transform(), "Latar", {0, 0}, {1, 1}, Color{150 / 255.0f, 90 / 255.0f, 220 / 255.0f, 1});
    Text* label = ui::teks(kunci->transform(), "Label", {0.05f, 0.55f}, {0.95f, 0.95f}, "", 30, {1, 1, 1, 1});
    Text* hitung = ui::teks(kunci->transform(), "Hitung", {0.05f, 0.08f}, {0.95f, 0.5f}, "", 30, {1, 1, 1, 1});
    // Starts hidden because it covers the same rectangle as the buy panel; both visible at once
    // would overlap.
    kunci->gameObject().setActive(false);
    GameObject* limitedGo = GameObject::create("MotorLimitedUI", &akar);
    // Inactive for the same reason as the manager: both panels and both texts have to be set
    // before MotorLimitedUI is switched on.
    limitedGo->setActive(false);
    auto* limited = limitedGo->addComponent<MotorLimitedUI>();
    limited->normalBuyPanel = &panel->gameObject();
    limited->lockedPanel = &kunci->gameObject();
    limited->labelText = label;
    limited->countdownText = hitung;
    // The buy panel holds a single button, BtnBeliMotor, so the first one found is the buy button.
    // Adding another button ahead of it would make the countdown disable the wrong one.
    if (auto tombol = panel->gameObject().getComponentsInChildren<Button>(true); !tombol.empty())
        limited->buyButtonToDisable = tombol.front();
    limitedGo->setActive(true);
    ui::tombol(akar, "BtnTestRide", {0.66f, 0.17f}, {0.78f, 0.27f}, ZupBahasa::T("TES RIDE"), kTombol, [ref] {
        if (GarageManager* m = ref.get()) m->GoToTestRide();
    });
    menuBalap(akar, *g);
    // The lobby's camera becomes the garage camera's rig; its scene pose is the lobby view.
    GameObject* menuGo = GameObject::create("GarageUIManager");
    menuGo->setActive(false);
    auto* menu = menuGo->addComponent<GarageUIManager>();
    menu->garageManager = g;
    BangunMenuGarasi(*menu);
    // Without an object of this name the garage is still built, but no GarageCamera is added and
    // the menu's garageCamera stays unset.
    if (GameObject* rig = GameObject::find("Main Camera")) {
        // A three-quarter view from the front left, looking slightly down.
        GameObject* view = GameObject::create("defaultView");
        // The yaw of 135 points along +x and -z, straight back at the spawn point from (-3.2,
        // 3.2). The horizontal distance is about 4.53, and a pitch of 16 degrees drops about 1.30
        // over it, so from a height of 1.6 the view centre passes about 0.3 above the spawn point.
        view->transform().setPositionAndRotation(titik->transform().position() + Vector3{-3.2f, 1.6f, 3.2f},
                                                 Quaternion::euler(16, 135, 0));
        auto* kamera = rig->addComponent<GarageCamera>();
        kamera->defaultView = &view->transform();
        kamera->spriteTombolKamera = SpriteLoader::load("HudZup/kotak_r20");
        kamera->ikonResetKamera = SpriteLoader::load("HudZup/ic_ulang");
        // The link is needed in both directions: GarageCamera accepts touches and shows the lobby
        // bike only if the menu's garageCamera is that very camera.
        menu->garageCamera = kamera;
        kamera->PakaiUi(menu);
    }
    // The modification menu's lobby buttons are the garage's modification buttons.
    if (ZupModifUI* modif = ZupModifUI::Instance.get()) g->modButtonsArea = modif->lobiBar;
    ZupBahasa::Daftar(&akar);
    // The menu is activated before the manager, so it is already live when the manager starts.
    // BangunLobi comes last because it works on both of them.
    menuGo->setActive(true);
    go->setActive(true);
    BangunLobi(*g, *menu);
    return g;
}

namespace {

// The time-locked bikes reach the garage through its hooks.
void pasangLimited() {
    // This is a reference to the shared hook table. pasangStandHub and PasangKaitMenu fill other
    // entries of the same table, so none of them may replace it as a whole.
    GarageKait& k = GarageManager::kait();
    k.limitedTerkunci = [](const std::string& id) {
        LimitedMotorManager* l = LimitedMotorManager::Instance.get();
        return l && l->IsLocked(id);
    };
    k.limitedSisaWaktu = [](const std::string& id) {
        LimitedMotorManager* l = LimitedMotorManager::Instance.get();
        // The cast drops the fraction, so 59.9 seconds left is reported as 59. Without a
        // limited-bike manager the answer is zero, and limitedTerkunci reports the bike as
        // unlocked.
        return std::chrono::seconds(l ? int64_t(l->GetTimeRemaining(id).totalSeconds()) : 0);
    };
    k.limitedLangganan = [](std::function<void()> f) {
        // The subscriber gets the event token's id as an int and must keep it: limitedBerhenti
        // rebuilds the token from that number to remove the handler.
        return static_cast<int>(LimitedMotorManager::OnDataUpdated.add(std::move(f)).id);
    };
    k.limitedBerhenti = [](int id) { LimitedMotorManager::OnDataUpdated.remove(EventToken{static_cast<uint64_t>(id)}); };
    k.limitedUIRefresh = [](const std::string& id) {
        if (MotorLimitedUI* u = MotorLimitedUI::Instance.get()) u->Refresh(id);
    };
}

// The bike's stand hub (BikeInteraction) for the lobby pose and the photo poses.
void pasangStandHub() {
    GarageKait& k = GarageManager::kait();
    // Each hook captures this helper by value, because the hooks outlive this function. The helper
    // looks on the given object itself, not on its parents or children.
    auto hub = [](GameObject& m) { return m.getComponent<BikeInteraction>(); };
    k.ada = [hub](GameObject& m) { return hub(m) != nullptr; };
    k.paddockNaik = [hub](GameObject& m) {
        BikeInteraction* b = hub(m);
        return b && b->isPaddockActive;
    };
    k.standModel = [hub](GameObject& m) -> GameObject* {
        BikeInteraction* b = hub(m);
        return b ? b->standModel.get() : nullptr;
    };
    // A bike without a hub leans by zero degrees, so the caller needs no separate test; the rear
    // lift angle below works the same way.
    k.bodyLeanAngle = [hub](GameObject& m) {
        BikeInteraction* b = hub(m);
        return b ? b->bodyLeanAngle : 0.0f;
    };
    k.centerStandRearLiftAngle = [hub](GameObject& m) {
        BikeInteraction* b = hub(m);
        return b ? b->centerStandRearLiftAngle : 0.0f;
    };
    k.punyaPaddockGarasi = [hub](GameObject& m) {
        BikeInteraction* b = hub(m);
        return b && b->PunyaPaddockGarasi();
    };
    k.poseFotoGarasi = [hub](GameObject& m, bool samping, bool tengah, bool paddock) {
        if (BikeInteraction* b = hub(m)) b->PoseFotoGarasi(samping, tengah, paddock);
    };
}

}  // namespace

void PasangKaitMenu() {
    // The modification menu's categories open the garage's item list; closing it puts an unpaid
    // preview back and returns to the lobby view.
    ZupModifUI::bukaKategori = [](MotorPartType tipe) {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->OpenCategory(tipe);
    };
    ZupModifUI::batalPratinjau = [] {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->CancelPreview();
    };
    // A tool opened from the menu takes the part list's place. A previewed part stays on the
    // bike (the placement editor bends a tried-on pipe) until the rail changes or the menu closes.
    ZupModifUI::tutupKategori = [] {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->OnCloseCategory();
    };
    ZupModifUI::setelahTutup = [] {
        // From avatar mode, closing the menu switches back to the bike; in any other mode it
        // closes the open category.
        if (GarageUIManager* m = GarageUIManager::Instance.get()) {
            if (m->currentMode == GarageMode::Avatar) {
                m->SwitchMode(GarageMode::Motor);
            } else {
                m->OnCloseCategory();
            }
        }
        // Ownership is checked last, after the menu has changed mode or closed its category, so
        // the check sees the garage in its final state.
        if (GarageManager* g = GarageManager::Instance.get()) g->CheckOwnership();
    };
    ModItemUI::OnItemClicked = [](MotorPartType tipe, const ModPartData* d) {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->OnItemClicked(tipe, d);
    };
    // An empty id stands for no answer, given when the menu does not exist.
    ModItemUI::idDipakai = [](MotorPartType tipe) {
        GarageUIManager* m = GarageUIManager::Instance.get();
        return m ? m->IdDipakai(tipe) : std::string{};
    };
    // With no menu present the garage counts as being in bike mode.
    CatalogueServices::modeMotorDiGarasi = [] {
        GarageUIManager* m = GarageUIManager::Instance.get();
        return !m || m->currentMode == GarageMode::Motor;
    };
    GarageManager::kait().onCloseCategory = [] {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->OnCloseCategory();
    };
    GarageManager::kait().generateCategoryButtons = [] {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->GenerateCategoryButtons();
    };
    GarageManager::kait().updateRotatorState = [] {
        if (GarageUIManager* m = GarageUIManager::Instance.get()) m->UpdateRotatorState();
    };
    // Runs with the id of a bike so that a tried-on part does not stay on it. The preview is
    // reverted only if it belongs to that bike: a preview pending for "BEAT" is left alone when
    // the call names another id.
    GarageManager::kait().sebelumGanti = [](const std::string& motorId) {
        GarageUIManager* m = GarageUIManager::Instance.get();
        if (m && m->isPreviewing && m->pendingPreviewMotorID == motorId)
            m->RevertPreviewToOriginal(m->pendingPreviewType, motorId);
    };
}

// Call once only. A second call would add a second scene handler, and every lobby load would then
// build two garages. The hooks are set before the handler is added, so they are ready when the
// first garage is built.
void installGarage() {
    LewatiKartuBeliSementara();
    pasangLimited();
    pasangStandHub();
    // Appended to the list, so callbacks already registered for finished templates are kept.
    BikeTemplates::SetelahBangun().push_back(PasangTurntable);
    // Both motorSaatIni hooks ask for the bike on each call, since the carousel changes it. The
    // item cards need just the id and get an empty string when there is no bike.
    ZupModifUI::motorSaatIni = [] { return motorDiGarasi(); };
    ModItemUI::motorSaatIni = [] {
        MotorModManager* m = motorDiGarasi();
        return m ? m->motorIDString : std::string{};
    };
    PasangKaitMenu();
    GarasiShowroomZUP::Boot();
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // Additive loads are ignored, so laying another scene over the lobby does not build a
        // second garage.
        if (mode != LoadSceneMode::Single || scene.name() != ShellScenes::LOBI) return;
        BangunGarasi();
    });
}

}  // namespace zup::game
