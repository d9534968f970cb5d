/*
 * Connects the rider wardrobe to the garage by filling callback hooks and preparing objects in the
 * lobby scene. installWardrobe assigns the hooks at once and registers a scene listener; that
 * listener prepares the garage after each single-mode load of the lobby. The hooks hold no rider
 * or garage: they look both up on every call, so they follow whatever activeAvatar points to at
 * that moment. Preparation therefore has to set activeAvatar before rider-dependent hooks can do
 * anything useful.
 */
#include "game/wardrobe/WardrobeInstall.h"

#include <algorithm>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganManager.h"
#include "game/shell/AreaBebasUI.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "game/wardrobe/AturOutfitPanelUI.h"
#include "game/wardrobe/KameraChar.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/SlotGayaPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "game/wardrobe/ZupSaringOutfit.h"
#include "game/catalogue/ModItemUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

using T = MotorPartType;

GarageUIManager* garasi() { return GarageUIManager::Instance.get(); }

// Gives null when the garage, its active avatar or the AvatarCustomizer component is absent, so
// callers have one check to make.
AvatarCustomizer* rider() {
    GarageUIManager* ui = garasi();
    Transform* t = ui ? ui->activeAvatar.get() : nullptr;
    return t ? t->gameObject().getComponent<AvatarCustomizer>() : nullptr;
}

GarageCamera* kamera() {
    GarageUIManager* ui = garasi();
    return ui ? ui->garageCamera.get() : nullptr;
}

// A panel whose root carries the marker never counts as covering the rider.
void tandaiAkar(Component* c) {
    // Climbs to the object directly below the nearest Canvas, or to the top of the hierarchy if no
    // Canvas is above. With Canvas > A > B > c, the marker lands on A.
    if (!c) return;
    Transform* t = &c->transform();
    while (t->parent() && !t->parent()->gameObject().getComponent<Canvas>()) t = t->parent();
    // Tested first so that marking two components under one root adds a single marker.
    if (!t->gameObject().getComponent<ZupAbaikanKameraChar>()) t->gameObject().addComponent<ZupAbaikanKameraChar>();
}

// Closing the colour panel does not touch its card in the item list, so the card is hidden by a
// separate call.
void tutupPanel() {
    PosturPanelUI::Tutup();
    AturOutfitPanelUI::Tutup();
    SlotGayaPanelUI::Tutup();
    WarnaPanelUI::Tutup();
    WarnaPanelUI::SembunyikanKartu();
}

void isiKaitRider() {
    GarageUIKait& k = GarageUIManager::kait();
    // Collects the part types of all character rails in first-seen order, each once: rails holding
    // {A, B} and {B, C} give A, B, C. Without a menu instance the list is empty.
    k.avatarSlots = [] {
        std::vector<MotorPartType> out;
        if (ZupModifUI* m = ZupModifUI::Instance.get())
            for (const auto& rail : m->railChar)
                for (const auto& p : rail.parts)
                    if (std::find(out.begin(), out.end(), p.type) == out.end()) out.push_back(p.type);
        return out;
    };
    k.applyPart = [](MotorPartType t) {
        if (AvatarCustomizer* a = rider()) a->ApplyPart(t);
    };
    k.getCameraFocus = [](MotorPartType t) -> Transform* {
        AvatarCustomizer* a = rider();
        return a ? a->GetCameraFocus(t) : nullptr;
    };
    // Without a rider this answers false, while the two punyaWarna hooks below answer true: an
    // absent rider rules out no colour slot.
    k.punyaEkspresi = [] {
        AvatarCustomizer* a = rider();
        return a && a->PunyaEkspresi();
    };
    k.isWarna = [](MotorPartType t) { return AvatarCustomizer::IsWarna(t); };
    k.isWarnaOutfit = [](MotorPartType t) { return AvatarCustomizer::IsWarnaOutfit(t); };
    k.punyaWarnaBadan = [](MotorPartType t) {
        AvatarCustomizer* a = rider();
        return !a || a->PunyaWarnaBadan(t);
    };
    k.punyaWarnaOutfit = [](MotorPartType t) {
        AvatarCustomizer* a = rider();
        return !a || a->PunyaWarnaOutfit(t);
    };
    k.badanUtuhAktif = [] { return AvatarCustomizer::BadanUtuhAktif(rider()); };
    // The body's group is worked out from badan on each call, so the caller passes just the body
    // name.
    k.outfitBoleh = [](const ModPartData& d, MotorPartType t, const std::string& badan) {
        return ZupSaringOutfit::Boleh(&d, t, badan, ZupSaringOutfit::GrupBadan(badan));
    };
    k.urutkanOutfit = [](std::vector<const ModPartData*>& daftar, MotorPartType t) { ZupSaringOutfit::Urutkan(daftar, t); };
}

void isiKaitLemari() {
    GarageUIKait& k = GarageUIManager::kait();
    k.tutupPanelLemari = tutupPanel;
    k.bukaPanelPostur = [] { PosturPanelUI::Buka(garasi(), rider()); };
    // The card is placed only for a rider with fiturWarna set; the garage's own item template
    // serves as the pattern to clone.
    k.pasangKartuWarna = [](MotorPartType t) {
        GarageUIManager* ui = garasi();
        AvatarCustomizer* a = rider();
        if (ui && a && a->fiturWarna) WarnaPanelUI::PasangKartu(ui, a, t, ui->itemTemplate.get());
    };
    // With no item chosen, a null rider is passed on too, even if one is on show.
    k.setelahKlikItem = [](MotorPartType t, const ModPartData* d) {
        AturOutfitPanelUI::SegarkanTombol(garasi(), d ? rider() : nullptr, t, d);
    };
    // The focus point is returned only when it is the one KameraChar itself owns. Any other result
    // becomes null, so the caller can tell the wardrobe's point from a different transform.
    k.fokusChar = [](MotorPartType t, Transform* sebelumnya) -> Transform* {
        AvatarCustomizer* a = rider();
        Transform* titik = KameraChar::Fokus(a, t, kamera(), sebelumnya);
        KameraChar* kc = a ? a->gameObject().getComponent<KameraChar>() : nullptr;
        return kc && titik && titik == kc->Titik() ? titik : nullptr;
    };
    k.fokusAwalChar = [] { return KameraChar::FokusAwal(rider(), kamera()); };
    k.setelahGantiMode = [](GarageMode mode) {
        if (ZupModifUI* m = ZupModifUI::Instance.get()) m->AturModeAvatar(mode == GarageMode::Avatar);
        Log::info(std::string("[Garage] mode ") + (mode == GarageMode::Avatar ? "karakter" : "motor"));
    };
    // The menu and the slot panel ask their questions through these static callbacks; the slot
    // panel counts an unset lemariAktif as not active.
    ZupModifUI::lebarSlotGaya = [] { return SlotGayaPanelUI::LebarTampil(); };
    SlotGayaPanelUI::lemariAktif = [] { return ZupLemariChar::Aktif(); };
    SlotGayaPanelUI::lemariTampilGaya = [] { return ZupLemariChar::TampilGaya(); };
    // The garage passenger chip, with the four seats on, goes to the wardrobe's pillion screen.
    BoncenganManager::mintaBukaBonceng = [] { ZupLemariChar::MintaBukaBonceng(); };
}

// The two mode buttons sit in the menu's top bar, left of its close button.
void tombolMode(GarageUIManager& ui) {
    // Without a menu instance or its main object no buttons are made, and the garage's button
    // references stay as they were.
    ZupModifUI* m = ZupModifUI::Instance.get();
    GameObject* isi = m ? m->main.get() : nullptr;
    if (!isi) return;
    Transform& akar = isi->transform();
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    // The button callbacks keep a Ref instead of the raw reference, so a tap after the garage is
    // gone finds null and does nothing.
    Ref<GarageUIManager> self = &ui;
    ui.btnSwitchToAvatar = ui::tombol(akar, "BtnModeKarakter", {0.64f, 0.9f}, {0.76f, 0.98f}, "KARAKTER", warna, [self] {
        if (GarageUIManager* g = self.get()) g->SwitchMode(GarageMode::Avatar);
    });
    ui.btnSwitchToMotor = ui::tombol(akar, "BtnModeMotor", {0.77f, 0.9f}, {0.89f, 0.98f}, "MOTOR", warna, [self] {
        if (GarageUIManager* g = self.get()) g->SwitchMode(GarageMode::Motor);
    });
    // Only the button for the other mode can be tapped: in Motor mode KARAKTER is enabled and
    // MOTOR is not.
    ui.btnSwitchToAvatar->setInteractable(ui.currentMode == GarageMode::Motor);
    ui.btnSwitchToMotor->setInteractable(ui.currentMode == GarageMode::Avatar);
}

// The lobby rider is the garage's rider on show, turning on its own turntable.
void riderDiGarasi(GarageUIManager& ui) {
    // The rider is found by object name. Renaming it in the scene leaves activeAvatar unchanged
    // and skips the turntable.
    GameObject* r = GameObject::find("RiderLobi");
    if (!r) return;
    ui.activeAvatar = &r->transform();
    auto* putar = r->getComponent<SimpleRotator>();
    // An existing rotator is reused, so a rider never gets a second one here.
    if (!putar) putar = r->addComponent<SimpleRotator>();
    putar->modelToRotate = &r->transform();
    // The turntable starts out running only if the garage is already in Avatar mode.
    putar->setEnabled(ui.currentMode == GarageMode::Avatar);
    ui.avatarRotator = putar;
}

// The rider comes first because rider() reads activeAvatar, which riderDiGarasi sets.
void siapkanGarasi() {
    GarageUIManager* ui = garasi();
    if (!ui) return;
    riderDiGarasi(*ui);
    tombolMode(*ui);
    SlotGayaPanelUI::Pasang(ui);
    if (ZupModifUI* m = ZupModifUI::Instance.get()) ZupLemariChar::Pasang(*m, ModItemUI::MuatIkon("Ikon/Badan/Cowok"));
    for (const char* nama : {"ZUP_LiveryBaju", "ZUP_LiveryCelana"})
        if (GameObject* p = GameObject::find(nama)) tandaiAkar(&p->transform());
}

}  // namespace

// Meant to be called once: the hooks would merely be assigned again, but a second call would add a
// second scene listener and prepare the garage twice per load.
void installWardrobe() {
    isiKaitRider();
    isiKaitLemari();
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // Additive loads and other scenes are ignored, so nothing is built twice on top of a lobby
        // that is already open.
        if (mode != LoadSceneMode::Single || scene.name() != ShellScenes::LOBI) return;
        siapkanGarasi();
    });
}

}  // namespace zup::game
