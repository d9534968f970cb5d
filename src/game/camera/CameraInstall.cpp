/*
 * Wires the cameras into the game and builds the camera objects and buttons of a riding scene.
 * installCamera registers the follow-camera template, fills the hook tables that the HUD and
 * GameplayManager call later, and adds its listeners once. From then on a loaded gameplay scene
 * leads to pasangKameraGameplay, which sets up the HUD canvas, the director and the free camera,
 * then hands the canvas to pasangSinema for the show camera. The follow camera itself is not made
 * there: it appears when the buatKamera hook runs and copies the template that bangunTemplate
 * fills.
 */
#include "game/camera/CameraInstall.h"

#include "game/camera/CameraDirector.h"
#include "game/camera/CameraServices.h"
#include "game/camera/CameraSpeedEffect.h"
#include "game/camera/FreeCamMode.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/camera/ZupKameraJatuh.h"
#include "game/camera/cinematic/CinemaInstall.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/KameraSinemaCine.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// True while the listeners of installCamera are in place; a frame loop reset turns it off again.
bool terpasang = false;

// Key V cycles the camera modes (the desktop twin of "TombolModeKamera").
class KameraPintasan : public Behaviour {
public:
    void update() override {
        // getKeyDown answers only in the frame the key goes down, so holding V steps one mode on
        // instead of one per frame.
        if (Input::shared().getKeyDown(KeyCode::V))
            if (CameraDirector* d = CameraDirector::Instance.get()) d->CycleMode();
    }
};

// Fills the empty root of the follow-camera template. The volume must exist before the orbit
// camera and the autofocus are given it, and each effect must be emplaced here: an effect absent
// from the profile cannot be driven later, since CameraAutoFocus::start gives up without a depth
// of field.
void bangunTemplate(GameObject& root) {
    root.setName("FreeOrbitCamera");
    auto* cam = root.addComponent<Camera>();
    cam->renderPostProcessing = true;
    root.addComponent<AudioListenerFollow>();
    auto* vol = root.addComponent<VolumeComponent>();
    VolumeProfile& p = vol->profile();
    p.vignette.emplace();
    p.vignette->intensity.override(0.2f);
    p.vignette->smoothness.override(0.4f);
    p.chromaticAberration.emplace();
    // Chromatic aberration and motion blur are present at strength 0, so they show nothing until
    // something raises them.
    p.chromaticAberration->intensity.override(0);
    p.motionBlur.emplace();
    p.motionBlur->intensity.override(0);
    p.depthOfField.emplace();
    p.depthOfField->mode.override(DepthOfFieldMode::Bokeh);
    // Only a starting distance: CameraAutoFocus moves this value towards what its ray hits.
    p.depthOfField->focusDistance.override(10);
    p.depthOfField->aperture.override(8);
    p.depthOfField->focalLength.override(35);
    auto* orbit = root.addComponent<FreeOrbitCamera>();
    orbit->postProcessVolume = vol;
    auto* fokus = root.addComponent<CameraAutoFocus>();
    fokus->globalVolume = vol;
}

// Fills the hook tables with functions that look their object up when called. Nothing here needs a
// camera to exist yet, and running it again just assigns the same answers.
void pasangKait() {
    CinematicCam::kait().tutupFoto = [](CinematicCam& c) {
        if (ModeFoto* f = c.getComponent<ModeFoto>()) f->TutupFoto();
    };
    ZupHudRapi::Layanan& hud = ZupHudRapi::layanan();
    hud.lagiSinema = [] { return CinematicCam::AdaYangAktif(); };
    pasangKameraSinemaHud();  // the HUD's riding camera button opens the show camera through it
    hud.kameraNyetir = [] { return FreeCamMode::KameraNyetir(); };
    hud.kameraSopir = [] { return kameraSopirAktif(); };
    GameplayManager::Kait& k = GameplayManager::kait();
    // Ready means that a follow camera exists, is active in the scene and does not sit under a
    // view owned by another player. Without that last test, a camera belonging to someone else in
    // the room would pass as this player's.
    k.kameraSiap = [] {
        FreeOrbitCamera* f = FreeOrbitCamera::Instance.get();
        return f && f->gameObject().activeInHierarchy() && !CameraServices::viewOrangLain(f->gameObject());
    };
    // Makes the follow camera. The template is registered first because both ways of creating it
    // go by its path.
    k.buatKamera = [] {
        daftarTemplateKamera();
        const GameplayManager::Kait& kk = GameplayManager::kait();
        GameObject* go = nullptr;
        // In a room the camera goes through the network hook. If that hook returns null there is
        // no second try with a local copy: the error below is logged and no camera is made.
        // Outside a room, or with no network hook set, the template is copied 3 up and 8 back,
        // pitched 15 degrees.
        if (kk.diRoom && kk.diRoom() && kk.buatJaringan)
            go = kk.buatJaringan(TEMPLATE_KAMERA_IKUT, Vector3::zero(), Quaternion::identity(), {});
        else if (GameObject* t = Resources::loadTemplate(TEMPLATE_KAMERA_IKUT))
            go = instantiate(*t, Vector3{0, 3, -8}, Quaternion::euler(15, 0, 0));
        if (!go) {
            Log::error("[FreeOrbitCamera] kamera ikut gagal dibuat");
            return;
        }
        // Switched on before the old camera is switched off, so the swap never passes through a
        // moment with both inactive.
        go->setActive(true);
        // The room maps' stand-in camera (it shows the map until the spawn) gives way: drawn under the
        // follow camera it would still take the walk and the screen's taps by its name.
        if (GameObject* lama = GameObject::find("Main Camera"); lama && lama != go && !lama->getComponent<FreeOrbitCamera>())
            lama->setActive(false);
        auto* f = go->getComponent<FreeOrbitCamera>();
        if (!f) return;
        // Instance is set before InitCamera runs, so whatever asks for the follow camera from then
        // on gets this one.
        FreeOrbitCamera::Instance = f;
        f->InitCamera();
    };
    // Points the follow camera at a bike. It needs buatKamera to have run before; without a camera
    // it only logs, and the target is not remembered for later.
    k.arahkanKamera = [](GameObject& motor) {
        if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get()) {
            f->SetTarget(&motor.transform());
        } else {
            Log::warning("[Gameplay] FreeOrbitCamera tidak ada, kamera tidak diarahkan ke motor");
        }
    };
}

// A pad button held down: the handler hears true on press and false on release.
void tombolTahan(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label,
                 std::function<void(bool)> tahan) {
    const Color warna = ZupTemaUI::Kartu(Color{0.15f, 0.17f, 0.22f, 0.85f});
    // The click handler is empty because a click comes only on release; the two listeners below
    // need the press and the release as separate events. Each keeps its own copy of tahan, so the
    // caller's function may go out of scope.
    Button* t = ui::tombol(induk, nama, a, b, label, warna, [] {});
    auto* trig = t->gameObject().addComponent<EventTrigger>();
    trig->addListener(EventTriggerType::PointerDown, [tahan](BaseEventData&) { tahan(true); });
    trig->addListener(EventTriggerType::PointerUp, [tahan](BaseEventData&) { tahan(false); });
}

// The show camera (off until asked), its control panel and the riding HUD's switch.
void pasangSinema(GameObject& hud) {
    GameObject* kamera = GameObject::create("KameraSinema");
    // Looking slightly down: the manual orbit starts from this pitch.
    kamera->transform().setRotation(Quaternion::euler(15, 0, 0));
    auto* cam = kamera->addComponent<Camera>();
    cam->fieldOfView = 24;
    cam->renderPostProcessing = true;
    kamera->addComponent<AudioListenerFollow>();
    auto* sinema = kamera->addComponent<CinematicCam>();
    // The button handlers capture these Refs, not the raw pointers, and ask them at every press;
    // when one gives null the press does nothing.
    Ref<CinematicCam> s = sinema;
    Ref<ModeFoto> foto = kamera->addComponent<ModeFoto>();

    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    Canvas* cinem = ui::kanvas("CanvasCinem", 20);
    GameObject* panel = &ui::kotak(cinem->transform(), "PanelControls", Vector2(0, 0), Vector2(1, 1))->gameObject();
    Transform& p = panel->transform();
    ui::tombol(p, "KeluarCinem", Vector2(0.02f, 0.86f), Vector2(0.14f, 0.96f), ZupBahasa::T("KELUAR"), warna, [s] {
        if (CinematicCam* c = s.get()) c->ToggleCinematicMode();
    });
    ui::tombol(p, "BtnPlus (1)", Vector2(0.86f, 0.86f), Vector2(0.98f, 0.96f), ZupBahasa::T("MODE"), warna, [s] {
        if (CinematicCam* c = s.get()) c->ToggleFreecam();
    });
    ui::tombol(p, "BtnFotoHD", Vector2(0.74f, 0.74f), Vector2(0.84f, 0.84f), ZupBahasa::T("FOTO"), warna, [foto] {
        if (ModeFoto* f = foto.get()) f->FotoHD();
    });
    // The scene names its pad, zoom and target buttons so; the cinema HUD finds them by these names.
    auto pad = [&](const char* nama, Vector2 a, Vector2 b, const char* label, bool CinematicCam::*flag) {
        tombolTahan(p, nama, a, b, label, [s, flag](bool on) {
            if (CinematicCam* c = s.get()) c->*flag = on;
        });
    };
    pad("BtnUP", Vector2(0.08f, 0.26f), Vector2(0.14f, 0.36f), "^", &CinematicCam::isHoldingUp);
    pad("BtnDown", Vector2(0.08f, 0.04f), Vector2(0.14f, 0.14f), "v", &CinematicCam::isHoldingDown);
    pad("BtnLeft", Vector2(0.02f, 0.15f), Vector2(0.08f, 0.25f), "<", &CinematicCam::isHoldingLeft);
    pad("BtnRight", Vector2(0.14f, 0.15f), Vector2(0.20f, 0.25f), ">", &CinematicCam::isHoldingRight);
    pad("BtnPlus", Vector2(0.86f, 0.26f), Vector2(0.98f, 0.36f), "+", &CinematicCam::isHoldingZoomIn);
    pad("BtnMinus", Vector2(0.86f, 0.04f), Vector2(0.98f, 0.14f), "-", &CinematicCam::isHoldingZoomOut);
    ui::tombol(p, "BtnLeft (2)", Vector2(0.30f, 0.86f), Vector2(0.38f, 0.96f), "<", warna, [s] {
        if (CinematicCam* c = s.get()) c->SpectatePrev();
    });
    ui::tombol(p, "BtnLeft (1)", Vector2(0.62f, 0.86f), Vector2(0.70f, 0.96f), ">", warna, [s] {
        if (CinematicCam* c = s.get()) c->SpectateNext();
    });
    sinema->spectateLabel = ui::teks(p, "LabelSpectate", Vector2(0.38f, 0.86f), Vector2(0.62f, 0.96f), "", 30,
                                     ZupTemaUI::Teks(Color::white()));
    // A child of the canvas and not of the panel, unlike the other controls, so it stays reachable
    // when the panel is switched off.
    Button* sembunyi = ui::tombol(cinem->transform(), "TombolHideUI", Vector2(0.72f, 0.86f), Vector2(0.84f, 0.96f),
                                  ZupBahasa::T("UI"), warna, [s] {
                                      if (CinematicCam* c = s.get()) c->ToggleHideUI();
                                  });
    pasangLookSinema(*kamera, p);
    // Hands the camera the objects it works with: its control panel, the button that hides and
    // shows it, and the riding HUD. The panel and the button must have been built by now.
    sinema->uiControlsContainer = panel;
    sinema->btnUnhideUI = &sembunyi->gameObject();
    // The return below skips only the making of a HUD button, so anything each scene needs has to
    // be set up above it.
    sinema->uiGameplay = &hud;
    // A scene with its own riding HUD has the button; the HUD binds it to the show camera.
    if (hud.transform().find("PanelFiturMotor/ModeCinematic")) return;
    Transform* adaFitur = hud.transform().find("PanelFiturMotor");
    // The feature panel is reused when the HUD has one. Otherwise a box over the whole canvas
    // takes its place, so the button's anchors are then fractions of the screen.
    Transform& fitur = adaFitur ? *adaFitur : ui::kotak(hud.transform(), "PanelFiturMotor", Vector2(0, 0), Vector2(1, 1))->transform();
    Button* mode = ui::tombol(fitur, "ModeCinematic", Vector2(0.86f, 0.74f), Vector2(0.98f, 0.84f),
                              ZupBahasa::T("SINEMA"), warna, [] {});
    // The button's own handler is empty; this component is what ties it to the show camera.
    mode->gameObject().addComponent<CinematicButtonTrigger>();
}

}  // namespace

bool kameraSopirAktif() {
    if (CameraDirector* d = CameraDirector::Instance.get()) return d->Mode() == CameraDirector::CamMode::FPV;
    // cek is the time of the next search, or -1 before the first one. A search at 10 s sets it to
    // 12: calls until then only read the flags of the controllers already found, and a clock
    // reading below 10 searches at once. A controller added in between is therefore noticed up to
    // 2 s late.
    static float cek = -1;
    static std::vector<Ref<DriverCameraController>> sopir;
    const float now = Time::unscaledTime();
    // A clock that went back is a fresh run.
    if (cek < 0 || now >= cek || now < cek - 2) {
        cek = now + 2;
        sopir.clear();
        for (DriverCameraController* c : findObjectsOfType<DriverCameraController>(false)) sopir.emplace_back(c);
    }
    for (const auto& c : sopir)
        if (c && c->isDriverCamActive) return true;
    return false;
}

void daftarTemplateKamera() {
    if (!Resources::hasTemplate(TEMPLATE_KAMERA_IKUT)) Resources::registerTemplate(TEMPLATE_KAMERA_IKUT, bangunTemplate);
}

// Builds the scene's camera setup once. The director doubles as the mark that it is done: while
// one exists, another call returns without adding a second set of buttons.
void pasangKameraGameplay() {
    if (CameraDirector::Instance) return;
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    // The riding HUD canvas: the scene's own when it lays one out.
    GameObject* adaHud = GameObject::find("Canvas");
    // Only a "Canvas" at the top of the hierarchy is taken for the riding HUD. One nested under
    // another object, or one without a Canvas component, is passed over and a new canvas is made.
    Canvas* c = adaHud && !adaHud->transform().parent() ? adaHud->getComponent<Canvas>() : nullptr;
    if (!c) c = ui::kanvas("Canvas", 5);
    Transform& akar = c->transform();
    // Orbit and pinch begin in this area; buttons over it keep their touches.
    Image* zona = ui::gambar(akar, FreeOrbitCamera::NAMA_ZONA, Vector2(0.25f, 0.2f), Vector2(1, 0.8f), Color{1, 1, 1, 0});
    zona->setRaycastTarget(true);
    zona->transform().setAsFirstSibling();
    Text* label = ui::teks(akar, "LabelModeKamera", Vector2(0.35f, 0.9f), Vector2(0.65f, 0.97f),
                           ZupBahasa::T("Kamera: Normal"), 28, ZupTemaUI::Teks(Color::white()));

    auto* director = GameObject::create("CameraDirector")->addComponent<CameraDirector>();
    director->modeLabel = label;
    director->gameObject().addComponent<KameraPintasan>();
    auto* bebas = GameObject::create("FreeCamMode")->addComponent<FreeCamMode>();

    // Captured by the buttons below in place of the raw pointer, and checked at each press.
    Ref<CameraDirector> d = director;
    ui::tombol(akar, "kamerasupir", Vector2(0.31f, 0.86f), Vector2(0.41f, 0.96f), ZupBahasa::T("STANG"), warna, [] {});
    ui::tombol(akar, "TombolModeKamera", Vector2(0.19f, 0.86f), Vector2(0.29f, 0.96f), ZupBahasa::T("KAMERA"), warna, [d] {
        if (CameraDirector* x = d.get()) x->CycleMode();
    });
    Button* free = ui::tombol(akar, "TombolFreeCam", Vector2(0.19f, 0.74f), Vector2(0.29f, 0.84f), ZupBahasa::T("BEBAS"),
                              warna, [d] {
                                  if (CameraDirector* x = d.get()) x->SetFreeCam();
                              });
    // Shares its rectangle with "TombolFreeCam". FreeCamMode keeps one of the two visible: its
    // start hides this one, and entering and leaving the free camera swaps them.
    Button* balik = ui::tombol(akar, "TombolBalikFreeCam", Vector2(0.19f, 0.74f), Vector2(0.29f, 0.84f),
                               ZupBahasa::T("KEMBALI"), warna, [d] {
                                   if (CameraDirector* x = d.get()) x->SetThirdPerson();
                               });
    bebas->freeCamButtonObject = &free->gameObject();
    bebas->backButtonObject = &balik->gameObject();
    // A panel that is not found is left out of the list. The riding panel must be listed even if
    // it stays visible in the free camera, because FreeCamMode looks for it by name in this list
    // alone.
    if (GameObject* menu = GameObject::find("MenuZup")) bebas->panelsToHide.push_back(menu);
    if (GameObject* nyetir = GameObject::find(FreeCamMode::PANEL_NYETIR)) bebas->panelsToHide.push_back(nyetir);
    pasangSinema(c->gameObject());
}

// The template and the hooks are renewed on every call, which is harmless because they overwrite
// or check first. The steps after the flag append to lists, so a second pass would make each
// listener run twice.
void installCamera() {
    daftarTemplateKamera();
    pasangKait();
    if (terpasang) return;
    terpasang = true;
    FrameLoop::resetDone().add([] { terpasang = false; });
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        // The check keeps a bike whose template already brings a driver camera from getting a
        // second one.
        if (!root.getComponent<DriverCameraController>()) root.addComponent<DriverCameraController>();
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (ShellScenes::IsGameplay(scene.name())) pasangKameraGameplay();
    });
    StartupHooks::addBeforeFirstScene([] {
        // The feature switch is read when the hook runs, just before the first scene, not while
        // installing.
        if (ZupKameraJatuh::FITUR_AKTIF) ZupKameraJatuh::Pasang();
    });
}

}  // namespace zup::game
