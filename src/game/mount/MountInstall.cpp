/*
 * Hooks the mount feature into the game through callbacks, then creates the rider system and its
 * HUD when a gameplay scene loads. The button actions keep no pointer to a rider system or bike;
 * they look up RiderSystem::Instance or TuntunMotor::Aktif at the press and do nothing when it is
 * empty. Building the HUD also hands the rider system the objects it later shows and hides, so the
 * system has to exist first. Bikes get their components through the template hook, not through the
 * scene hook.
 */
#include "game/mount/MountInstall.h"

#include <tuple>

#include "game/camera/WalkingCameraHelpers.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "game/mount/TuntunMotor.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/ui/VirtualJoystick.h"

namespace zup::game {
namespace {


// Null while no rider system is registered, so callers check the result.
RiderSystem* rs() { return RiderSystem::Instance.get(); }

void tombol(Transform& induk, const char* nama, Vector2 a, Vector2 b, const char* label, std::function<void()> klik) {
    ui::tombol(induk, nama, a, b, label, ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 0.9f}), std::move(klik));
}

// Runs f on the bike in reach and does nothing when there is none. During a push RiderSystem keeps
// bikeInRange on the pushed bike, so the stand and seat buttons act on that one.
template <class F>
void diHub(F f) {
    RiderSystem* r = rs();
    BikeInteraction* b = r ? r->bikeInRange.get() : nullptr;
    if (b) f(*b);
}

void bangunHud(RiderSystem& sistem) {
    // Riding: the get-off button in the bike feature panel. A riding scene that
    // lays out its own HUD carries the button; only a bare scene gets ours.
    const auto turun = [] {
        if (RiderSystem* r = rs()) r->TurunMotor();
    };
    // A scene panel counts only if it has a TurunMotor child with a Button. Otherwise p goes back
    // to null and the block below builds a panel of its own, so there is a get-off button either
    // way.
    Transform* p = nullptr;
    if (GameObject* adaPanel = GameObject::find("PanelFiturMotor")) {
        p = &adaPanel->transform();
        Transform* t = p->find("TurunMotor");
        Button* b = t ? t->gameObject().getComponent<Button>() : nullptr;
        if (b) b->onClick().addListener(turun);
        else p = nullptr;
    }
    if (!p) {
        Canvas* kanvas = ui::kanvas("Canvas", 30);
        ui::kotak(kanvas->transform(), "PanelFiturMotor", {0.8f, 0.45f}, {0.98f, 0.6f});
        p = kanvas->transform().find("PanelFiturMotor");
        tombol(*p, "TurunMotor", {0, 0}, {1, 1}, "TURUN", turun);
    }
    // The whole panel is registered, not just its button, so RiderSystem::tampilUi can switch it
    // with the riding state.
    sistem.mobileControlBikeElements.push_back(&p->gameObject());
    // The scene's other riding controls go away on foot too: steering and pedals, gear buttons, speedometer.
    if (Transform* kanvas = p->parent())
        for (const char* nama : {"Mobile Input Buttons RDL Pro", "PANELOPERGIGI", "SpeedoUIFIX"})
            if (Transform* t = kanvas->find(nama)) sistem.mobileControlBikeElements.push_back(&t->gameObject());

    // Walking: the controls under the walking root.
    Canvas* jalan = ui::kanvas("MobileUI_Basic", 31);
    Transform& j = jalan->transform();
    // Uses the same screen rectangle as the built-in TURUN panel. They can share it because
    // tampilUi turns the riding controls and the walking root on in turn.
    tombol(j, "NaikMotor", {0.8f, 0.45f}, {0.98f, 0.6f}, "NAIK", [] {
        if (RiderSystem* r = rs()) r->NaikMotor();
    });
    tombol(j, "Btn_Tuntun", {0.8f, 0.28f}, {0.98f, 0.42f}, "TUNTUN", [] {
        if (RiderSystem* r = rs()) r->TombolTuntun();
    });
    tombol(j, "Btn_GasTuntun", {0.6f, 0.28f}, {0.78f, 0.42f}, "GAS", [] {
        // A toggle, not a hold: one press opens the throttle and the next closes it.
        // TuntunMotor::Lepas also clears it, so a new push starts with the throttle closed.
        if (TuntunMotor* t = TuntunMotor::Aktif.get()) t->gas = !t->gas;
    });
    tombol(j, "Jump", {0.8f, 0.1f}, {0.98f, 0.25f}, "LOMPAT", [] {
        RiderSystem* r = rs();
        GameObject* w = r ? r->activePlayerInstance.get() : nullptr;
        if (auto* walker = w ? w->getComponent<OnFootWalker>() : nullptr) walker->jump();
    });
    tombol(j, "SprintButton", {0.6f, 0.1f}, {0.78f, 0.25f}, "LARI", [] {
        RiderSystem* r = rs();
        GameObject* w = r ? r->activePlayerInstance.get() : nullptr;
        // The speed itself is the state, with 3 as the dividing line: 2.5 is not above 3 and
        // becomes 4.5, and the next press finds 4.5 and goes back to 2.5. A new walking or running
        // speed must stay on its own side of 3.
        if (auto* walker = w ? w->getComponent<OnFootWalker>() : nullptr) walker->speed = walker->speed > 3 ? 2.5f : 4.5f;
    });
    // The car's call and enter buttons: the car system shows them and binds their actions.
    for (auto [nama, label, x] : {std::tuple{"Btn_SpawnMobil", "PANGGIL MOBIL", 0.8f}, std::tuple{"Btn_NaikMobil", "NAIK MOBIL", 0.6f}}) {
        tombol(j, nama, {x, 0.62f}, {x + 0.18f, 0.74f}, label, [] {});
        j.find(nama)->gameObject().setActive(false);
    }
    // Filled by the cinema camera and the ride-height features; hidden until then.
    for (const char* nama : {"CrouchButton", "ModeSinem"}) {
        tombol(j, nama, {0.6f, 0.45f}, {0.78f, 0.6f}, nama, [] {});
        j.find(nama)->gameObject().setActive(false);
    }
    ui::kotak(j, "Panel_Terbang", {0.02f, 0.7f}, {0.2f, 0.82f});
    tombol(*j.find("Panel_Terbang"), "Btn_AturTerbangZUP", {0, 0}, {1, 1}, "TERBANG", [] {});
    j.find("Panel_Terbang")->gameObject().setActive(false);
    ui::kotak(j, "BUKAJOKDANSTD", {0.4f, 0.02f}, {0.78f, 0.14f});
    Transform* fitur = j.find("BUKAJOKDANSTD");
    tombol(*fitur, "Btn_Standar", {0, 0}, {0.24f, 1}, "STANDAR", [] { diHub([](BikeInteraction& b) { b.ToggleSideStand(); }); });
    tombol(*fitur, "Btn_StandarTengah", {0.25f, 0}, {0.49f, 1}, "TENGAH",
           [] { diHub([](BikeInteraction& b) { b.ToggleCenterStand(); }); });
    tombol(*fitur, "Btn_Paddock", {0.5f, 0}, {0.74f, 1}, "PADDOCK", [] { diHub([](BikeInteraction& b) { b.TogglePaddock(); }); });
    tombol(*fitur, "Btn_Jok", {0.75f, 0}, {1, 1}, "JOK", [] { diHub([](BikeInteraction& b) { b.ToggleJok(); }); });
    // The stick: bottom left, its knob in the middle.
    ui::kotak(j, "Joystick", {0.04f, 0.06f}, {0.2f, 0.34f});
    Transform* stik = j.find("Joystick");
    ui::gambar(*stik, "Latar", {0, 0}, {1, 1}, ZupTemaUI::Kartu(Color{0.1f, 0.12f, 0.16f, 0.5f}));
    ui::gambar(*stik, "Knob", {0.35f, 0.35f}, {0.65f, 0.65f}, ZupTemaUI::Aksen(Color{1.0f, 0.69f, 0.0f, 0.9f}));
    auto* joy = stik->gameObject().addComponent<VirtualJoystick>();
    // The Knob image must exist before this lookup, so the stick's pictures are created first.
    joy->knob = RectTransform::find(stik->find("Knob")->gameObject());
    sistem.walkingUI = &jalan->gameObject();
    // RiderSystem::cariMotorDekat shows this button and the feature panel only while a bike is in
    // reach.
    sistem.tombolNaik = &j.find("NaikMotor")->gameObject();
    sistem.panelFitur = &fitur->gameObject();
    // The root starts hidden and first appears when tampilUi(false) puts the player on foot.
    jalan->gameObject().setActive(false);
}

// The cameras reach the on-foot kit's follow camera through these answers.
OnFootCamera* kameraKit() {
    // A follow camera that is switched off counts as none. Zoom requests are then dropped, for
    // example while riding with the built-in cameras, since SaatNaik disables the component.
    OnFootCamera* f = findObjectOfType<OnFootCamera>();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

}  // namespace

void isiKitKameraJalan() {
    KitKameraJalan::Zoom = [](float dekat) {
        // The two sides use opposite signs: a request of 0.5 reaches the follow camera as -0.5.
        if (OnFootCamera* f = kameraKit()) f->zoom(-dekat);
    };
    KitKameraJalan::PunyaInput = [](GameObject& walker) { return walker.getComponent<OnFootWalker>() != nullptr; };
    KitKameraJalan::IkutiPemain = [](GameObject& kamera, Transform& walker) {
        if (auto* f = kamera.getComponent<OnFootCamera>()) f->target = &walker;
    };
    KitKameraJalan::PasangKameraInput = [](GameObject& walker, Camera& kamera) {
        if (auto* w = walker.getComponent<OnFootWalker>()) w->camera = &kamera.transform();
    };
}

// Meant to run once. The template and scene hooks are appended to lists, so a second call would
// register both again.
void installMount() {
    isiKitKameraJalan();
    // The walking HUD reads the push and the bike controls the switch turns on and off.
    tetanggaJalan().tuntunAktif = [] { return static_cast<bool>(TuntunMotor::Aktif); };
    tetanggaJalan().kontrolMotor = [] {
        std::vector<GameObject*> out;
        if (RiderSystem* r = rs())
            for (const auto& g : r->mobileControlBikeElements) out.push_back(g.get());
        // An entry can be null when its control no longer exists, so readers must check each one,
        // as tampilUi does.
        return out;
    };
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        // A root that already carries either component keeps it, along with its settings; no
        // second copy is added.
        if (!root.getComponent<BikeInteraction>()) root.addComponent<BikeInteraction>();
        if (!root.getComponent<TuntunMotor>()) root.addComponent<TuntunMotor>();
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        // Menus and other non-gameplay scenes get nothing. A scene loaded while a rider system is
        // alive is skipped too, which prevents a second system and a second HUD.
        if (!ShellScenes::IsGameplay(scene.name()) || RiderSystem::Instance) return;
        auto* sistem = GameObject::create("RiderSystem (otomatis)")->addComponent<RiderSystem>();
        bangunHud(*sistem);
        // The scene's walking zoom: wheel and a two-finger pinch clear of the stick and buttons.
        if (!findObjectOfType<MobilePCZoom>()) GameObject::create("MobilePCZoom")->addComponent<MobilePCZoom>();
    });
}

}  // namespace zup::game
