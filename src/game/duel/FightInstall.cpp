/*
 * Hooks brawling into the game and builds its screen parts. installFight supplies the current room
 * and a way to leave it, then registers two hooks: one dresses newly created walking characters,
 * the other builds the HUD when an online map loads. The two sides meet through object names: a
 * character's own bar component looks up "FightHUD", "BarHP" and "Isi", so renaming one of them
 * breaks that link. The builders test for existing parts first, so running them again adds no
 * second bar or HUD.
 */
#include "game/duel/FightInstall.h"

#include "game/duel/FightBodyTag.h"
#include "game/duel/FightCombo.h"
#include "game/duel/FightController.h"
#include "game/duel/FightHUD.h"
#include "game/duel/FightHealth.h"
#include "game/duel/FightKOPanel.h"
#include "game/duel/FightReward.h"
#include "game/mount/RiderSystem.h"
#include "game/online/KlienMabar.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const Color kPanel{0.08f, 0.09f, 0.12f, 0.92f};
const Color kMerah{0.86f, 0.22f, 0.2f, 1};
const Color kHijau{0.3f, 0.75f, 0.35f, 1};

// The fill grows sideways as its amount changes, while its anchors keep it stretched over the
// whole parent. The child name "Isi" matters: pasangPetarung finds the own health bar's fill by
// it.
Image* isiBar(Transform& induk, const Color& warna) {
    Image* isi = ui::gambar(induk, "Isi", {0, 0}, {1, 1}, warna);
    isi->setType(ImageType::Filled);
    isi->setFillMethod(FillMethod::Horizontal);
    isi->setFillOrigin(0);
    return isi;
}

// A bar over the name tag (placed by FightBodyTag), facing the camera.
void pasangBarDunia(GameObject& w) {
    // A character that already carries the bar is left as it is.
    if (w.transform().find("FightWorldBar")) return;
    RectTransform* rt = RectTransform::create("FightWorldBar", &w.transform());
    rt->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    rt->setSizeDelta({100, 12});
    rt->transform().setLocalPosition({0, 2.5f, 0});
    // The canvas is laid out in units of 100 by 12 and shrunk to world size: 100 * 0.008 = 0.8
    // wide and 12 * 0.008 = 0.096 high.
    rt->transform().setLocalScale(Vector3{1, 1, 1} * 0.008f);
    Image* latar = ui::gambar(rt->transform(), "Bar", {0, 0}, {1, 1}, Color{0, 0, 0, 0.7f});
    Image* isi = isiBar(latar->transform(), kMerah);
    // The component sits on the canvas while barRoot is the child below it, so switching barRoot
    // off leaves the component's own object active.
    auto* bar = rt->gameObject().addComponent<FightWorldBar>();
    bar->barRoot = &latar->gameObject();
    bar->hpFillImage = isi;
    // Calm rooms and untouched fighters show none.
    bar->alwaysShow = false;
}

// Runs on every walking character created in a room, the local player's and the others' alike.
void pasangPetarung(GameObject& w) {
    FightController::Pasang(w);
    pasangBarDunia(w);
    if (!w.getComponent<FightBodyTag>()) w.addComponent<FightBodyTag>();
    if (!w.getComponent<FightHUDBar>()) {
        auto* b = w.addComponent<FightHUDBar>();
        // The HUD may not exist when the character is created. The component is then added with
        // both fields unset, and nothing here fills them in later.
        if (GameObject* hud = GameObject::find("FightHUD"))
            if (Transform* isi = hud->transform().findDeep("BarHP")) {
                // Only the inner fill shows the health; the whole bar object, background included,
                // goes into hideWhenIdle.
                if (Transform* i = isi->find("Isi")) b->hpFillImage = i->gameObject().getComponent<Image>();
                b->hideWhenIdle = &isi->gameObject();
            }
    }
}

// x0 and x1 are fractions of the parent's width, and the button takes the parent's full height.
Button* tombol(Transform& induk, const char* nama, float x0, float x1, const char* label, Color warna,
               std::function<void()> klik) {
    return ui::tombol(induk, nama, {x0, 0}, {x1, 1}, label, ZupTemaUI::AksenTeksPutih(warna), std::move(klik));
}

// The lookup by name keeps one HUD alive at a time, even when several online maps load in turn.
void bangunHud() {
    if (GameObject::find("FightHUD")) return;
    Canvas* c = ui::kanvas("FightHUD", 40);
    Transform& akar = c->transform();
    auto* tombolFight = c->gameObject().addComponent<FightMobileButtons>();
    // The click handlers hold this reference rather than the raw pointer, so a click after the
    // component is gone does nothing.
    Ref<FightMobileButtons> fb = tombolFight;

    RectTransform* panel = ui::kotak(akar, "PanelTombol", {0.44f, 0.62f}, {0.98f, 0.73f});
    tombolFight->buttonPanel = &panel->gameObject();
    // Turns a method of FightMobileButtons into a click handler that resolves the reference at
    // each click.
    auto ke = [fb](void (FightMobileButtons::*f)()) {
        return [fb, f] {
            if (FightMobileButtons* b = fb.get()) (b->*f)();
        };
    };
    // Five buttons of 0.18 and four gaps of 0.025 fill the row exactly: 0.9 + 0.1 = 1. A sixth
    // button means new fractions for all of them.
    tombol(panel->transform(), "BtnPunch", 0.0f, 0.18f, "PUKUL", kMerah, ke(&FightMobileButtons::OnPunch));
    tombol(panel->transform(), "BtnKick", 0.205f, 0.385f, "TENDANG", kMerah, ke(&FightMobileButtons::OnKick));
    tombol(panel->transform(), "BtnSpecial", 0.41f, 0.59f, "SPESIAL", Color{0.95f, 0.65f, 0.1f, 1}, ke(&FightMobileButtons::OnSpecial));
    // Blocking gets an empty click handler; FightBlockButton on the same object takes over the
    // input and needs its buttons field set to reach the fighter controls.
    Button* blok = tombol(panel->transform(), "BtnBlock", 0.615f, 0.795f, "TAHAN", Color{0.25f, 0.45f, 0.85f, 1}, {});
    blok->gameObject().addComponent<FightBlockButton>()->buttons = tombolFight;
    tombol(panel->transform(), "BtnDodge", 0.82f, 1.0f, "HINDAR", Color{0.35f, 0.35f, 0.4f, 1}, ke(&FightMobileButtons::OnDodge));
    // The row starts hidden. FightMobileButtons sits on the canvas, not on the row, so it stays
    // active and can show it.
    panel->gameObject().setActive(false);

    // The own health bar, shown in fight mode.
    Image* hp = ui::gambar(akar, "BarHP", {0.02f, 0.9f}, {0.26f, 0.94f}, Color{0, 0, 0, 0.7f});
    isiBar(hp->transform(), kHijau);
    hp->gameObject().setActive(false);

    Image* sp = ui::gambar(akar, "BarSpesial", {0.52f, 0.74f}, {0.78f, 0.775f}, Color{0, 0, 0, 0.7f});
    Image* spIsi = isiBar(sp->transform(), Color{0.3f, 0.6f, 1, 1});
    // Anchors from 1 to 2.2 put the label above the bar, 1.2 times the bar's height.
    Text* siap = ui::teks(sp->transform(), "Siap", {0, 1}, {1, 2.2f}, "SPESIAL SIAP!", 22, Color{1, 0.85f, 0.2f, 1});
    siap->gameObject().setActive(false);
    auto* sb = sp->gameObject().addComponent<FightSpecialBar>();
    sb->barRoot = &sp->gameObject();
    sb->fillImage = spIsi;
    sb->colorTarget = spIsi;
    sb->readyLabel = &siap->gameObject();
    sb->pulseTarget = &sp->transform();
    // Called once all fields are set, so that awake finds them filled.
    sb->awake();

    auto* combo = c->gameObject().addComponent<FightCombo>();
    combo->toastTemplate = &FightCombo::BuatTemplat(akar);
    // The template is also shared statically, since toasts are raised through the static
    // FightCombo::ShowToast.
    FightCombo::SharedTemplate = combo->toastTemplate;

    // The victim's choice after the knock-out.
    RectTransform* koAkar = ui::kotak(akar, "FightKOPanel", {0, 0}, {1, 1});
    Image* koPanel = ui::gambar(koAkar->transform(), "Panel", {0.3f, 0.3f}, {0.7f, 0.7f}, ZupTemaUI::Panel(kPanel));
    // Makes the panel take touches that would otherwise reach what lies under it.
    koPanel->setRaycastTarget(true);
    Text* info = ui::teks(koPanel->transform(), "Info", {0.05f, 0.45f}, {0.95f, 0.92f}, "", 30, Color{1, 1, 1, 1});
    Button* respawn = ui::tombol(koPanel->transform(), "BtnRespawn", {0.06f, 0.08f}, {0.48f, 0.32f}, "Respawn",
                                 ZupTemaUI::SuksesTeksPutih(kHijau), {});
    Button* lobby = ui::tombol(koPanel->transform(), "BtnLobby", {0.52f, 0.08f}, {0.94f, 0.32f}, "LOBBY",
                               ZupTemaUI::MerahTeksPutih(kMerah), {});
    // The component goes on the full-screen parent and hides only the inner panel, so its own
    // object stays active while the choice is hidden.
    auto* ko = koAkar->gameObject().addComponent<FightKOPanel>();
    ko->panel = &koPanel->gameObject();
    ko->infoLabel = info;
    ko->btnRespawn = respawn;
    // The label is kept because Show replaces the text "Respawn" with one that carries the price.
    ko->btnRespawnLabel = respawn->gameObject().getComponentInChildren<Text>(true);
    ko->btnLobby = lobby;
    // Has to follow the assignments: awake adds listeners only to the buttons it finds at that
    // moment, and without them both buttons would stay dead.
    ko->awake();
}

// Null when there is no client or the client is outside a room, so callers must test the result.
const NetRoom* roomGame() {
    NetClient* c = KlienMabar::adaKlien();
    return c && c->inRoom() ? c->room() : nullptr;
}

}  // namespace

// Each call appends to both hook lists, so call it once, before the first online map loads and the
// first character is created.
void installFight() {
    FightController::RoomSaatIni = &roomGame;
    FightReward::kait().keluarRoom = [] {
        if (NetClient* c = KlienMabar::adaKlien(); c && c->inRoom()) c->leaveRoom();
    };
    // Objects made from other templates pass through untouched.
    ZupNetObjectFactory::pemasang().push_back([](GameObject& go, const NetInstantiateInfo& info) {
        if (info.templatePath == RiderSystem::TEMPLAT_PEJALAN) pasangPetarung(go);
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // Additive loads add to the running map and need no HUD of their own.
        if (mode != LoadSceneMode::Single) return;
        if (ShellScenes::IsOnline(scene.name())) bangunHud();
    });
}

}  // namespace zup::game
