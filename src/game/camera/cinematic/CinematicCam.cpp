/*
 * Runs the show camera that films a bike: entering swaps it with the cameras and game UI in use,
 * and leaving puts them back. Buttons, gestures and mode changes mostly set target values; in
 * lateUpdate one mover per frame, chosen by mode_, eases the current values towards them and
 * writes the camera's pose. Entering must come before leaving, because leaving restores what
 * entering recorded: disabled cameras, the HUD's state and the other canvases' flags. Photo mode,
 * the custom path and the effects panel are reached through the callbacks in kait(), which are
 * tested before use. Spectating reuses the entry framing and then looks for a side from which the
 * rider can be seen.
 */
#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/shell/ZupPutarUI.h"
#include "game/camera/cinematic/CinematicCam.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>

#include "game/camera/CameraServices.h"
#include "game/camera/WalkingCameraHelpers.h"
#include "game/hud/core/ZupHudRapi.h"
#include <limits>
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/android/AndroidBridge.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Share of the remaining way to cover in this frame. Being exponential, two half steps cover as
// much as one whole step, so easing looks alike at any frame rate: dt 0.016 at rate 10 gives 1 -
// e^-0.16, about 0.15. A dt of zero gives 0.
float faktor(float dt, float rate) { return std::clamp(1 - std::exp(-dt * rate), 0.0f, 1.0f); }

// Alpha and touch are set separately because a group faded to nothing would still catch touches.
// Callers may pass a group that was never made; it is skipped.
void kelompok(CanvasGroup* g, float alpha, bool aktif) {
    if (!g) return;
    g->setAlpha(alpha);
    g->setBlocksRaycasts(aktif);
    g->setInteractable(aktif);
}

// Reuses a group already on the object, so repeated calls do not stack components.
CanvasGroup* grupDari(GameObject& go) {
    CanvasGroup* g = go.getComponent<CanvasGroup>();
    return g ? g : go.addComponent<CanvasGroup>();
}

}  // namespace

// The index is the mode number. SetMode clamps by this array's size, but the "/9" in its label,
// the % 9 in ToggleFreecam and the limit 8 in NamaModeKamera are written out and must change with
// it. The escaped bytes are a middle dot in UTF-8.
const std::array<const char*, 9> CinematicCam::NamaMode = {
    "MANUAL \xC2\xB7 PUTAR",         "MANUAL \xC2\xB7 TERBANG",   "SINEMA \xC2\xB7 IKLAN TV",
    "SINEMA \xC2\xB7 PRODUSER",      "SINEMA \xC2\xB7 DETAIL PART", "SINEMA \xC2\xB7 MUTER SAMPING",
    "SINEMA \xC2\xB7 ZOOM IN-OUT",   "SINEMA \xC2\xB7 IKUT JALAN", "SINEMA \xC2\xB7 CUSTOM",
};

// Made on first use, so a listener may subscribe at any time, even before a camera exists.
Event<bool>& CinematicCam::OnCinematicModeChanged() {
    static Event<bool> e;
    return e;
}

// One set of callbacks serves every show camera, which is why the hooks are handed the camera they
// act for.
CinematicCam::Kait& CinematicCam::kait() {
    static Kait k;
    return k;
}

// Only hits from UI graphics count, so a scene object under the finger does not block a gesture.
// The list is static to spare an allocation per call and is emptied before returning, so no hit is
// kept past the call; this also makes the method unfit for use from several threads.
bool CinematicCam::UIdiPosisi(float x, float y) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    static std::vector<RaycastResult> hasil;
    hasil.clear();
    PointerEventData ptr;
    ptr.position = Vector2(x, y);
    es->raycastAll(ptr, hasil);
    bool ada = false;
    for (const RaycastResult& r : hasil)
        if (r.source == RaycastSource::Graphic && r.gameObject) ada = true;
    hasil.clear();
    return ada;
}

// Clamped on reading as well as on writing: a stored value outside 0.05 to 0.6 can then neither
// make the thinned UI vanish nor leave it solid.
float CinematicCam::Tembus() {
    return std::clamp(PreferenceStore::shared().getFloat(KUNCI_TEMBUS, 0.2f), 0.05f, 0.6f);
}

void CinematicCam::SetTembus(float nilai) {
    PreferenceStore::shared().setFloat(KUNCI_TEMBUS, std::clamp(nilai, 0.05f, 0.6f));
    ZupSimpanPrefs::Minta();
}

// Goes by the camera's own flag rather than by whether its object is switched on.
bool CinematicCam::AdaYangAktif() {
    for (CinematicCam* c : findObjectsOfType<CinematicCam>(true))
        if (c->isActive) return true;
    return false;
}

void CinematicCam::start() {
    selfCam_ = getComponent<Camera>();
    // The lens may sit on a child instead of on this object; every later use of selfCam_ allows
    // for neither being there.
    if (!selfCam_) selfCam_ = getComponentInChildren<Camera>(true);
    if (Camera* c = selfCam_.get()) fovDasar_ = c->fieldOfView;
    // The orbit starts from the pose set in the scene, with target and current equal so that
    // nothing glides on the first frame.
    const Vector3 e = transform().eulerAngles();
    targetX = currentX = e.y;
    targetY = currentY = e.x;
    if (GameObject* u = uiControlsContainer.get()) uiControlsCG = grupDari(*u);
    if (Slider* s = sensitivitySlider.get()) {
        const float v = PreferenceStore::shared().getFloat(KUNCI_SENSITIF, 0.2f);
        s->setMinValue(0.15f);
        s->setMaxValue(1);
        // Set before the listener is added, and without notifying, so that loading the preference
        // does not save it again.
        s->setValueWithoutNotify(std::max(v, 0.15f));
        sensitivityMobile = v;
        // Mouse axes need a far larger factor than finger pixels: the default 0.2 gives 5 for the
        // mouse. OnSensitivityChanged keeps the same ratio.
        sensitivityPC = v * 25;
        // The slider may outlive this camera, so the listener holds a Ref and tests it on each
        // change.
        Ref<CinematicCam> self = this;
        s->onValueChanged().addListener([self](float x) {
            if (CinematicCam* c = self.get()) c->OnSensitivityChanged(x);
        });
    }
    if (GameObject* u = uiControlsContainer.get()) u->setActive(false);
    if (GameObject* b = btnUnhideUI.get()) b->setActive(false);
    // Outside filming the object sleeps. If masuk has already set isActive, it has to stay awake.
    if (!isActive) gameObject().setActive(false);
}

// Outside a room the first tagged bike is the player's. In a room several bikes can carry the tag,
// so only one with a local view qualifies. Null when none does.
Transform* CinematicCam::cariMotorPemain() const {
    for (GameObject* go : GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR)) {
        if (!CameraServices::diRoom()) return &go->transform();
        if (CameraServices::viewLokalAda(*go)) return &go->transform();
    }
    return nullptr;
}

void CinematicCam::ToggleCinematicMode() {
    if (isActive) keluar();
    else masuk();
}

// Everything left from the last session is reset first, then the scene is handed over. The calls
// that record a state must come before those that change it, since keluar restores from these
// records.
void CinematicCam::masuk() {
    isActive = true;
    gameObject().setActive(true);
    isControlsHidden = false;
    isFreecam = false;
    mode_ = 0;
    targetOffsetY = currentOffsetY = targetOffsetX = currentOffsetX = targetRoll = currentRoll = 0;
    isPortrait = false;
    ResetMainUmpet();
    kelompok(uiControlsCG.get(), 1, true);
    // A target chosen earlier is kept; only an empty one is looked up. Clearing followPivotInit_
    // makes the orbit start at the new bike instead of gliding there.
    if (!targetMotor) {
        targetMotor = cariMotorPemain();
        UpdateSpectateLabel();
        followPivotInit_ = false;
    }
    BingkaiAwal();
    if (!uiTurunMotor) uiTurunMotor = GameObject::findWithTag("PlayerUI");
    if (!mobileUIBasic) mobileUIBasic = GameObject::find("MobileUI_Basic");
    if (GameObject* m = mobileUIBasic.get(); m && !mobileUIBasicCG) mobileUIBasicCG = grupDari(*m);
    // DisableMainCamera takes the first enabled camera as the on-foot one only while this is
    // empty, so last session's choice must be dropped before the call.
    onFootCam.reset();
    HideOnFootUI(true);
    DisableMainCamera(true);
    Log::info("[Sinema] masuk");
    // Raised before the HUD's state is read below, so whatever listeners do to the HUD is part of
    // what leaving restores.
    OnCinematicModeChanged().raise(true);
    ZupHudRapi::Segarkan();
    GameObject* hud = uiGameplay.get();
    wasUiGameplayActive = hud && hud->activeSelf();
    if (hud) hud->setActive(false);
    kanvasLain_.clear();
    for (const std::string& nama : KanvasGameplayLain)
        if (GameObject* k = GameObject::find(nama)) kanvasLain_.emplace_back(k, k->activeSelf());
    // Hidden only after the loop has noted each canvas's state; the other way round, all would be
    // noted as off and stay off after leaving.
    tampilKanvasLain(false);
    kelompok(mobileUIBasicCG.get(), 0, false);
    if (GameObject* u = uiControlsContainer.get()) u->setActive(true);
    if (GameObject* b = btnUnhideUI.get()) b->setActive(true);
}

// Works out distance, height and pitch so that the whole bike fits, leaving the yaw alone. Without
// a target it changes nothing.
void CinematicCam::BingkaiAwal() {
    Transform* m = targetMotor.get();
    if (!m) return;
    // The orbit turns about the bike's foot point: lift the aim to the middle of
    // bike and seated rider, and stand back far enough for both to fit the picture.
    constexpr float tinggi = 1.8f;
    // Length used when the wheels are not known. With both, it is the axle distance plus 0.7,
    // because the bike reaches beyond its axles.
    float panjang = 2.0f;
    const RodalajuBikeController* b = m->gameObject().getComponent<RodalajuBikeController>();
    if (!b) b = m->gameObject().getComponentInChildren<RodalajuBikeController>(true);
    if (b && b->bikeReferences.FrontWheel && b->bikeReferences.RearWheel)
        panjang = Vector3::distance(b->bikeReferences.FrontWheel->position(), b->bikeReferences.RearWheel->position()) + 0.7f;
    const Camera* c = selfCam_.get();
    const float setengahV = std::tan((c ? c->fieldOfView : 60.0f) * Mathf::Deg2Rad / 2);
    // Half the picture's width at distance 1. The aspect is kept at 0.3 or more, as a very narrow
    // picture would otherwise ask for a huge distance.
    const float setengahH = setengahV * (c ? std::max(c->aspect(), 0.3f) : 16.0f / 9.0f);
    // The tighter of height and length decides, with a 1.3 margin and a quarter length for the
    // part nearest the lens. At 60 degrees, 16:9 and length 2: height needs 0.9 / 0.577 = 1.56,
    // length 1 / 1.026 = 0.97, so 1.3 * 1.56 + 0.5 gives about 2.53 before the clamp.
    const float jarak = 1.3f * std::max(tinggi / 2 / setengahV, panjang / 2 / setengahH) + panjang / 4;
    targetDistance = currentDistance = std::clamp(jarak, minDistance, maxDistance);
    targetOffsetY = currentOffsetY = std::clamp(tinggi / 2, minOffsetY, maxOffsetY);
    // Looks down by 8 degrees. Target and current are set together throughout, so the framing is
    // there at once.
    targetY = currentY = 8;
}

// Undoes masuk. Photo mode closes first, while isActive and mode_ still describe the running
// session, and the object is switched off last.
void CinematicCam::keluar() {
    if (kait().tutupFoto) kait().tutupFoto(*this);
    isActive = false;
    if (Otomatis())
        if (Camera* c = selfCam_.get()) c->fieldOfView = fovDasar_;
    ResetMainUmpet();
    // Remembered because the custom hook is due only when leaving ModeCustom, yet runs when mode_
    // is already 0.
    const int lama = mode_;
    mode_ = 0;
    isFreecam = false;
    if (lama == ModeCustom && kait().tutupCustom) kait().tutupCustom(*this);
    LepasDorongOtomatis();
    DisableMainCamera(false);
    if (Behaviour* s = onFootScript.get()) {
        s->setEnabled(false);
        s->setEnabled(true);
    }
    RestoreCameraTarget();
    HideOnFootUI(false);
    if (GameObject* u = uiControlsContainer.get()) u->setActive(false);
    if (GameObject* b = btnUnhideUI.get()) b->setActive(false);
    if (GameObject* hud = uiGameplay.get()) hud->setActive(wasUiGameplayActive);
    tampilKanvasLain(true);
    // Emptied after use so that the next session starts from fresh records.
    kanvasLain_.clear();
    kelompok(mobileUIBasicCG.get(), 1, true);
    Log::info("[Sinema] keluar");
    // isActive is already false here, so a listener that asks the camera finds the filming over.
    OnCinematicModeChanged().raise(false);
    ZupHudRapi::Segarkan();
    gameObject().setActive(false);
}

// Calls have to come in pairs. A second disabling call would clear the list while its cameras are
// already off, and they would not be found again on enabling.
void CinematicCam::DisableMainCamera(bool disable) {
    if (disable) {
        disabledCams_.clear();
        for (Camera* c : Camera::allCameras()) {
            // Cameras that are already off are left out, so that leaving does not switch on
            // something the game had turned off.
            if (c == selfCam_.get() || !c->enabled()) continue;
            disabledCams_.push_back(c);
            if (!onFootCam) {
                onFootCam = c;
                onFootScript.reset();
                onFootAudio = c->getComponent<AudioListenerFollow>();
            }
        }
        // A second loop, so the walk above does not depend on whether switching a camera off
        // changes the list it runs over.
        for (auto& r : disabledCams_)
            if (Camera* c = r.get()) c->setEnabled(false);
        if (AudioListenerFollow* a = onFootAudio.get()) a->setEnabled(false);
        return;
    }
    for (auto& r : disabledCams_)
        if (Camera* c = r.get()) c->setEnabled(true);
    disabledCams_.clear();
    if (AudioListenerFollow* a = onFootAudio.get()) a->setEnabled(true);
}

// Points the on-foot camera back at the local walker. Each missing piece ends the method with a
// log line and leaves the camera as it is.
void CinematicCam::RestoreCameraTarget() {
    Camera* cam = onFootCam.get();
    if (!cam) {
        Log::warning("[Sinema] tidak ada kamera jalan untuk dikembalikan");
        return;
    }
    GameObject* walker = nullptr;
    for (GameObject* go : GameObject::findGameObjectsWithTag("Player")) {
        if (!go->activeInHierarchy()) continue;
        // In a room, other players' walkers carry the same tag and must not receive this camera.
        if (CameraServices::diRoom() && CameraServices::viewOrangLain(*go)) continue;
        // With PunyaInput unset nobody qualifies, so no walker is found and the camera keeps its
        // target.
        if (KitKameraJalan::PunyaInput && KitKameraJalan::PunyaInput(*go)) {
            walker = go;
            break;
        }
        Log::info("[Sinema] " + go->name() + " tanpa input jalan, dilewati");
    }
    if (!walker) {
        Log::warning("[Sinema] pemain jalan lokal tidak ditemukan, kamera tidak diarahkan");
        return;
    }
    if (KitKameraJalan::IkutiPemain) {
        KitKameraJalan::IkutiPemain(cam->gameObject(), walker->transform());
        // The follower may sit on the camera or on the top of its rig, so both objects are given
        // the walker, but one that is its own root only once.
        Transform& root = cam->transform().root();
        if (&root != &cam->transform()) KitKameraJalan::IkutiPemain(root.gameObject(), walker->transform());
    }
    if (KitKameraJalan::PasangKameraInput) KitKameraJalan::PasangKameraInput(*walker, *cam);
}

// The object itself stays active and is only made invisible and untouchable. The group is fetched
// once and reused.
void CinematicCam::HideOnFootUI(bool hide) {
    GameObject* ui = uiTurunMotor.get();
    if (!ui) return;
    if (!uiOnFootCG) uiOnFootCG = grupDari(*ui);
    kelompok(uiOnFootCG.get(), hide ? 0.0f : 1.0f, !hide);
}

// Leaves the old mode before entering the new one: the custom path closes first, the flying or
// orbit values are then seeded from the camera's present pose, and the custom path opens last,
// once the lens has been reset.
void CinematicCam::SetMode(int m) {
    const int lama = mode_;
    mode_ = std::clamp(m, 0, static_cast<int>(NamaMode.size()) - 1);
    // Speed gathered in an earlier flight must not carry over into the next one.
    freecamVelocity_ = Vector3::zero();
    freecamHoldTime_ = 0;
    if (lama == ModeCustom && mode_ != ModeCustom && kait().tutupCustom) kait().tutupCustom(*this);
    if (mode_ == 1 || mode_ == ModeCustom) {
        isFreecam = true;
        // Flying starts from where the camera stands, so the switch shows no jump.
        freecamPosition = transform().position();
        AmbilArahKamera();
    } else {
        isFreecam = false;
        if (mode_ == 0) {
            // Coming from an automatic or custom mode, the orbit is rebuilt around the camera's
            // present place. From mode 0 or 1 only the shift of the aim is dropped.
            if (lama > 1) {
                AmbilAlihOrbit();
            } else {
                targetOffsetY = currentOffsetY = targetOffsetX = currentOffsetX = 0;
            }
        }
    }
    // Choosing the running mode again does not restart its shot.
    if (mode_ != lama && Otomatis()) MulaiOtomatis();
    // Modes above 1 may have changed the lens, so manual and custom modes get the base field of
    // view back.
    if (lama > 1 && (mode_ == ModeCustom || mode_ < 2))
        if (Camera* c = selfCam_.get()) c->fieldOfView = fovDasar_;
    if (lama != ModeCustom && mode_ == ModeCustom && kait().bukaCustom) kait().bukaCustom(*this);
    Log::info("[Sinema] mode " + std::to_string(mode_));
    // The record studio has its own panel; the mode label would only cover it.
    if (!kait().rekamBuka) TampilLabel(std::to_string(mode_ + 1) + "/9 \xC2\xB7 " + ZupBahasa::T(NamaMode[static_cast<size_t>(mode_)]));
}

// Level 0 shows the UI, 1 thins it and 2 hides it. Does nothing outside filming or before start
// has made the controls' group.
void CinematicCam::SetUmpet(int level) {
    if (!isActive || !uiControlsCG) return;
    umpet_ = std::clamp(level, 0, 2);
    isControlsHidden = level > 0;
    TerapkanUmpet();
    if (umpet_ > 0) SembunyiinPanelEfek(true);
    ToastUmpet();
    ZupHudRapi::Segarkan();
}

// Shown: each back as it was on entering; hidden: all off.
void CinematicCam::tampilKanvasLain(bool tampil) {
    for (auto& [k, aktif] : kanvasLain_)
        if (GameObject* g = k.get()) g->setActive(tampil && aktif);
}

// The HUD's group goes back to full because the same HUD serves the normal game, where a fade left
// over from filming would remain visible.
void CinematicCam::ResetMainUmpet() {
    main_ = false;
    umpet_ = 0;
    PakaiJoystik = true;
    isControlsHidden = false;
    kelompok(uiGameplayCG_.get(), 1, true);
}

// The one place that turns main_ and umpet_ into what is shown; call it after changing either.
// While playing, the game's UI takes the fade and the camera controls go; otherwise it is the
// reverse.
void CinematicCam::TerapkanUmpet() {
    if (!isActive) return;
    float f = FaktorTampil();
    if (main_ && umpet_ == 2) f = Tembus();  // playing: the game's controls never vanish
    // The camera controls also give way while the custom path plays or the recording panel is
    // open.
    const bool kontrol = !main_ && !kait().customDiputar && !kait().rekamBuka;
    kelompok(uiControlsCG.get(), kontrol ? f : 0.0f, kontrol);
    if (main_) {
        if (GameObject* hud = uiGameplay.get()) {
            // A HUD that was off when filming began stays off.
            if (wasUiGameplayActive) hud->setActive(true);
            uiGameplayCG_ = grupDari(*hud);
            kelompok(uiGameplayCG_.get(), f, true);
        }
        kelompok(mobileUIBasicCG.get(), f, true);
        kelompok(uiOnFootCG.get(), f, true);
        tampilKanvasLain(true);
    } else {
        // Restored to full before it is switched off, so it is not faint the next time something
        // turns it on.
        kelompok(uiGameplayCG_.get(), 1, true);
        if (GameObject* hud = uiGameplay.get()) hud->setActive(false);
        tampilKanvasLain(false);
        kelompok(mobileUIBasicCG.get(), 0, false);
        kelompok(uiOnFootCG.get(), 0, false);
    }
}

// Only hides: a call with false does nothing, since the panel is opened elsewhere.
void CinematicCam::SembunyiinPanelEfek(bool sembunyi) {
    if (sembunyi && kait().sembunyiPanelEfek) kait().sembunyiPanelEfek(*this);
}

// Renews the automatic push on each call. When the candidate changes or is gone, the old one is
// released first, so no bike keeps being pushed after the camera has let go of it.
void CinematicCam::DorongOtomatis() {
    TuntunMotorAntarmuka* calon = dorongOtomatis && TuntunMotorAntarmuka::Aktif ? TuntunMotorAntarmuka::Aktif() : nullptr;
    if (calon != dorongAuto_) LepasDorongOtomatis();
    if (!calon || !calon->aktif()) return;
    dorongAuto_ = calon;
    // The direction comes from the yaw alone, so the push stays level on a slope.
    calon->setTes(true, Quaternion::euler(0, calon->yaw(), 0) * Vector3::forward(), dorongLaju);
}

// May be called at any time: the pointer is cleared, so a second call finds nothing to release.
void CinematicCam::LepasDorongOtomatis() {
    if (dorongAuto_) dorongAuto_->setTes(false, Vector3::zero(), 0);
    dorongAuto_ = nullptr;
}

// Camera gestures apply only while the user is steering the camera: not while playing, recording,
// in an automatic shot or during playback of the custom path.
void CinematicCam::GesturGameplay() {
    if (!isActive || main_ || kait().rekamBuka) return;
    if (Otomatis() || (mode_ == ModeCustom && kait().customDiputar)) return;
    // The lobby studio reads the gestures itself, with its floor, and owns the double tap.
    if (const ModeFoto* f = getComponent<ModeFoto>(); f && f->uiRaycastStudio) return;
    // NaN stands for no floor; GesturStudio tests for it and skips its ground limits.
    GesturStudio(std::numeric_limits<float>::quiet_NaN());
    const auto& touches = Input::shared().touches();
    // Tested on the frame the finger lands, so holding the second tap does not fire it again.
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Began && touches[0].tapCount == 2 && !JariDiUI(touches[0]))
        KameraBalikAwal();
}

// The extra is added to defaultFOV and not to the present value, so calling twice with 5 still
// gives defaultFOV + 5. During a dolly the lens is left to the dolly, which then returns to the
// new value through fovBeforeDolly_.
void CinematicCam::ChangeFOV(float extra) {
    if (!selfCam_) selfCam_ = getComponent<Camera>();
    fovDasar_ = fovBeforeDolly_ = defaultFOV + extra;
    if (Camera* c = selfCam_.get(); c && !dollyActive_) {
        c->fieldOfView = fovDasar_;
        dollyReturning_ = false;
    }
}

// Moves only the targets, so the roll is eased in. The aim offsets keep their values here;
// TogglePortraitStudio is the variant that converts them.
void CinematicCam::TogglePortraitMode() {
    if (!isPortrait) {
        targetRoll = -90;
        targetDistance += 1.5f;
    } else {
        targetRoll = 0;
        targetDistance -= 1.5f;
    }
    isPortrait = !isPortrait;
}

// Built while inactive, so the font is in place before the text is first enabled. With a null font
// the text keeps the one it has.
Text* CinematicCam::BikinTeksUI(const std::string& name, Transform& parent, const std::shared_ptr<Font>& font) {
    GameObject* go = GameObject::create(name);
    go->setActive(false);
    go->addComponent<RectTransform>();
    go->transform().setParent(&parent, false);
    Text* t = go->addComponent<Text>();
    if (font) t->setFont(font);
    go->setActive(true);
    return t;
}

void CinematicCam::bikinLabel() {
    GameObject* go = GameObject::create("LabelModeKamera");
    go->addComponent<RectTransform>();
    go->transform().setParent(&transform(), false);
    Canvas* c = go->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(300);
    CanvasScaler* s = go->addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setMatchWidthOrHeight(1);
    CanvasGroup* g = go->addComponent<CanvasGroup>();
    // The label must not take touches, or UIdiPosisi would count it as UI and gestures beginning
    // under it would be lost.
    g->setBlocksRaycasts(false);
    g->setInteractable(false);
    g->setAlpha(0);
    labelGroup_ = g;
    GameObject* latar = GameObject::create("Latar");
    RectTransform* lr = latar->addComponent<RectTransform>();
    latar->transform().setParent(&go->transform(), false);
    lr->setAnchorMin(Vector2(0.5f, 1));
    lr->setAnchorMax(Vector2(0.5f, 1));
    lr->setPivot(Vector2(0.5f, 1));
    lr->setAnchoredPosition(Vector2(0, -150));
    Image* img = latar->addComponent<Image>();
    img->setColor(Color{0.02f, 0.07f, 0.18f, 0.75f});
    img->setRaycastTarget(false);
    // The layout takes the text's preferred size plus padding and the fitter applies it to the
    // plate, so the plate follows the length of each message.
    auto* h = latar->addComponent<HorizontalLayoutGroup>();
    h->setPadding(RectOffset{36, 36, 12, 12});
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(false);
    h->setChildForceExpandHeight(false);
    auto* fit = latar->addComponent<ContentSizeFitter>();
    fit->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::shared_ptr<Font> font;
    // Borrows the font of some text already in the scene; if there is none, BikinTeksUI leaves the
    // default.
    if (Text* any = findObjectOfType<Text>()) font = any->font();
    Text* t = BikinTeksUI("Teks", latar->transform(), font);
    t->setFontSize(44);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(Color::white());
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setRaycastTarget(false);
    label_ = t;
}

// The label is built on first use. A new message replaces the old one and restarts the time,
// counted in unscaled seconds so that it also runs out while the game is paused.
void CinematicCam::TampilLabel(const std::string& text) {
    if (!label_) bikinLabel();
    labelText_ = text;
    if (Text* t = label_.get()) t->setText(text);
    if (CanvasGroup* g = labelGroup_.get()) g->setAlpha(1);
    labelSampai_ = Time::unscaledTime() + 1.6f;
    Log::info("[Sinema] label " + text);
}

// Without this the smoothed speed would carry the camera on after the buttons are released.
void CinematicCam::HentiTerbang() {
    freecamVelocity_ = Vector3::zero();
    freecamHoldTime_ = 0;
}

// The time is zeroed as well, or update would write the alpha again on the next frame.
void CinematicCam::SembunyiLabel() {
    if (CanvasGroup* g = labelGroup_.get()) g->setAlpha(0);
    labelSampai_ = 0;
}

float CinematicCam::labelAlpha() const {
    const CanvasGroup* g = labelGroup_.get();
    return g ? g->alpha() : 0.0f;
}

void CinematicCam::update() {
    if (!fotoBeku) GesturGameplay();
    if (labelSampai_ > 0) {
        const float sisa = labelSampai_ - Time::unscaledTime();
        // Solid until the last 0.35 seconds, then fading evenly: with 0.175 left the alpha is 0.5.
        if (CanvasGroup* g = labelGroup_.get()) g->setAlpha(std::clamp(sisa / 0.35f, 0.0f, 1.0f));
        if (sisa <= 0) labelSampai_ = 0;
    }
}

// Runs after update, so gestures read there reach the pose in the same frame. The first call also
// runs while filming is off or frozen.
void CinematicCam::lateUpdate() {
    TickBingkaiIklan();
    if (!isActive || fotoBeku) return;
    // Must be asked before isFreecam: SetMode sets that flag for ModeCustom too, and the free
    // flight would otherwise take over the custom path.
    if (mode_ == ModeCustom) {
        if (kait().updateCustom) kait().updateCustom(*this);
    } else if (Otomatis()) {
        UpdateOtomatis();
    } else if (isFreecam) {
        UpdateFreecam();
    } else if (targetMotor) {
        UpdateOrbitCam();
    }
}

// Manual orbit and fly.

void CinematicCam::OnSensitivityChanged(float v) {
    // The same lower limit as the slider's; near zero the camera could hardly be turned.
    v = std::max(v, 0.15f);
    sensitivityMobile = v;
    sensitivityPC = v * 25;
    PreferenceStore::shared().setFloat(KUNCI_SENSITIF, v);
    ZupSimpanPrefs::Minta();
}

// Asked several times in a frame, so the answer is worked out once per frame and kept. It covers
// the mouse (pointer -1) and the first finger.
bool CinematicCam::IsPointerOverUI() {
    if (uiBlockedFrame_ == Time::frameCount()) return uiBlockedCache_;
    uiBlockedFrame_ = Time::frameCount();
    uiBlockedCache_ = false;
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    const auto& touches = Input::shared().touches();
    if (es->isPointerOverGameObject(-1)) uiBlockedCache_ = true;
    else if (!touches.empty()) uiBlockedCache_ = es->isPointerOverGameObject(touches.front().fingerId);
    return uiBlockedCache_;
}

// Turns a drag into new target angles. One finger only, because two belong to zooming and panning,
// and nothing while playing, when touches steer the game. The deltas are already per frame, so dt
// is not applied.
void CinematicCam::lookInput() {
    if (main_) return;
    const Input& in = Input::shared();
    float b = 0, c = 0;
    const auto& touches = in.touches();
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved && !IsPointerOverUI()) {
        b = touches[0].deltaPosition.x * sensitivityMobile;
        c = touches[0].deltaPosition.y * sensitivityMobile;
    } else if (touches.empty() && (in.getMouseButton(0) || in.getMouseButton(1)) && !IsPointerOverUI()) {
        b = in.getAxis("Mouse X") * sensitivityPC;
        c = in.getAxis("Mouse Y") * sensitivityPC;
    }
    if (b == 0 && c == 0) return;
    if (!isPortrait) {
        targetX += b;
        targetY -= c;
    } else {
        // In portrait the camera is rolled by -90 degrees, so the screen's axes swap: a drag of 10
        // across the screen turns the yaw by 10 when upright, but the pitch by -10 here.
        targetX -= c;
        targetY -= b;
    }
}

// Order matters: input changes the targets, the clamps bound them, easing moves the current
// values, and the lens and pose are computed from those last.
void CinematicCam::UpdateOrbitCam() {
    Transform* motor = targetMotor.get();
    if (!motor) return;
    const float dt = Time::deltaTime();
    const float kk = k();
    lookInput();
    const float s = dt * buttonMoveSpeed * kk;
    if (!isPortrait) {
        if (isHoldingLeft) targetX -= s;
        if (isHoldingRight) targetX += s;
        if (isHoldingUp) targetY += s;
        if (isHoldingDown) targetY -= s;
    } else {
        // The same axis swap as in lookInput, so a button still moves the picture the way its
        // arrow points on the turned phone.
        if (isHoldingUp) targetX -= s;
        if (isHoldingDown) targetX += s;
        if (isHoldingLeft) targetY += s;
        if (isHoldingRight) targetY -= s;
    }
    if (isHoldingZoomIn) targetDistance -= dt * kk * buttonZoomSpeed;
    if (isHoldingZoomOut) targetDistance += dt * kk * buttonZoomSpeed;
    Camera* cam = selfCam_.get();
    if (isHoldingDollyIn || isHoldingDollyOut) {
        if (!dollyActive_ && cam) {
            fovBeforeDolly_ = cam->fieldOfView;
            // Half the picture's height at the subject. Keeping it constant while the distance
            // changes holds the subject's size and shifts only the background. Taken once when the
            // hold begins, along with the lens to go back to.
            dollyK_ = currentDistance * std::tan(cam->fieldOfView * Mathf::Deg2Rad / 2);
            dollyActive_ = true;
        }
        if (isHoldingDollyIn) targetDistance -= dt * dollySpeed;
        if (isHoldingDollyOut) targetDistance += dt * dollySpeed;
        dollyReturning_ = false;
    } else if (dollyActive_) {
        dollyActive_ = false;
        dollyReturning_ = true;
    }
    if (isHoldingOffsetUp) targetOffsetY += dt * kk * buttonOffsetSpeed;
    if (isHoldingOffsetDown) targetOffsetY -= dt * kk * buttonOffsetSpeed;
    if (isHoldingOffsetRight) targetOffsetX += dt * kk * buttonOffsetSpeed;
    if (isHoldingOffsetLeft) targetOffsetX -= dt * kk * buttonOffsetSpeed;
    // Portrait depends on a roll of exactly -90, so the roll buttons are ignored there.
    if (!isPortrait) {
        if (isHoldingRollLeft) targetRoll += dt * kk * buttonRollSpeed;
        if (isHoldingRollRight) targetRoll -= dt * kk * buttonRollSpeed;
    }
    targetY = std::clamp(targetY, -20.0f, 80.0f);
    targetDistance = std::clamp(targetDistance, minDistance, maxDistance);
    targetOffsetY = std::clamp(targetOffsetY, minOffsetY, maxOffsetY);
    targetOffsetX = std::clamp(targetOffsetX, minOffsetX, maxOffsetX);
    const Input& in = Input::shared();
    if (const float w = in.mouseScrollDelta().y; w != 0) targetDistance += w * -5;
    if (!main_ && in.touchCount() == 2) {
        const Touch& a = in.touches()[0];
        const Touch& b = in.touches()[1];
        // The fingers' spacing before this frame, found by taking back their movement. Spreading
        // them by 40 pixels brings the camera 2 units closer.
        const float sebelum = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
        targetDistance += (sebelum - (a.position - b.position).magnitude()) * 0.05f;
    }
    const float fr = faktor(dt, rotationDamping), fz = faktor(dt, zoomDamping), fo = faktor(dt, offsetDamping);
    currentX += (targetX - currentX) * fr;
    currentY += (targetY - currentY) * fr;
    currentRoll += (targetRoll - currentRoll) * fr;
    currentDistance += (targetDistance - currentDistance) * fz;
    currentOffsetY += (targetOffsetY - currentOffsetY) * fo;
    currentOffsetX += (targetOffsetX - currentOffsetX) * fo;
    if (cam) {
        if (dollyActive_) {
            // Solves dollyK_ for the lens: starting at distance 4 and 60 degrees it is 2.31, so at
            // distance 2 the field opens to about 98 degrees. The floor of 0.05 guards the
            // division.
            cam->fieldOfView =
                std::clamp(2 * std::atan(dollyK_ / std::max(currentDistance, 0.05f)) * Mathf::Rad2Deg, 5.0f, 100.0f);
        } else if (dollyReturning_) {
            cam->fieldOfView += faktor(dt, dollyReturnSpeed) * (fovBeforeDolly_ - cam->fieldOfView);
            // Easing alone never quite arrives, so the last bit is snapped and the return ends.
            if (std::fabs(cam->fieldOfView - fovBeforeDolly_) < 0.05f) {
                cam->fieldOfView = fovBeforeDolly_;
                dollyReturning_ = false;
            }
        }
    }
    const Quaternion R = Quaternion::euler(currentY, currentX, currentRoll);
    const Vector3 P = motor->position();
    if (!followPivotInit_) {
        followPivot_ = P;
        followPivotInit_ = true;
    } else if (Vector3::distance(followPivot_, P) > 8 || followSmoothing <= 0.01f) {
        followPivot_ = P;
    } else {
        followPivot_ += (P - followPivot_) * faktor(dt, followSmoothing);
    }
    // Upright, the aim is raised along the world's up, so tilting does not move it. In portrait
    // the offset follows the picture's own up, which lies sideways in the world.
    const Vector3 u = isPortrait ? R * Vector3::up() : Vector3::up();
    const Vector3 r = R * Vector3::right();
    // The camera steps back along its own view axis, which keeps the shifted pivot in the middle
    // of the picture.
    transform().setPositionAndRotation(
        followPivot_ + u * currentOffsetY + r * currentOffsetX + R * Vector3{0, 0, -currentDistance}, R);
}

// The extra speed grows with the square of the hold time, so short taps stay fine: halfway up the
// ramp with a multiplier of 3 the factor is 1 + 0.25 * 2 = 1.5. A ramp of 0.01 or less gives full
// speed at once.
float CinematicCam::KecepatanTerbang(float held) const {
    const float a = freecamRampDuration > 0.01f ? std::clamp(held / freecamRampDuration, 0.0f, 1.0f) : 1.0f;
    return freecamMoveSpeed * k() * (1 + std::min(a * a, 1.0f) * (freecamSprintMultiplier - 1));
}

void CinematicCam::UpdateFreecam() {
    const float dt = Time::deltaTime();
    const float kk = k();
    lookInput();
    // Kept short of straight up and down, where a heading is no longer defined.
    targetY = std::clamp(targetY, -89.0f, 89.0f);
    const float fr = faktor(dt, rotationDamping);
    currentX += (targetX - currentX) * fr;
    currentY += (targetY - currentY) * fr;
    currentRoll += (targetRoll - currentRoll) * fr;
    transform().setRotation(Quaternion::euler(currentY, currentX, currentRoll));
    // The roll is left out, so a tilted picture does not tilt the flight path.
    const Quaternion Q = Quaternion::euler(currentY, currentX, 0);
    const Vector3 f = Q * Vector3::forward(), r = Q * Vector3::right();
    Vector3 m;
    if (isHoldingUp || isHoldingForward) m += f;
    if (isHoldingDown || isHoldingBackward) m -= f;
    if (isHoldingLeft) m -= r;
    if (isHoldingRight) m += r;
    if (isHoldingOffsetUp) m += Vector3::up();
    if (isHoldingOffsetDown) m -= Vector3::up();
    if (isHoldingOffsetLeft) m -= r;
    if (isHoldingOffsetRight) m += r;
    if (isHoldingRollLeft) targetRoll += dt * kk * buttonRollSpeed;
    if (isHoldingRollRight) targetRoll -= dt * kk * buttonRollSpeed;
    const float z = std::max(freecamZoomSpeedMul, 0.01f);
    if (isHoldingZoomIn) m += f * z;
    if (isHoldingZoomOut) m -= f * z;
    const bool gerak = m.sqrMagnitude() > 0.0001f;
    // Releasing all movement buttons restarts the speed ramp.
    freecamHoldTime_ = gerak ? freecamHoldTime_ + dt : 0;
    // Normalised, so holding two directions together is not faster than one.
    const Vector3 mau = gerak ? m.normalized() * KecepatanTerbang(freecamHoldTime_) : Vector3::zero();
    if (freecamMoveSmoothing > 0.01f) freecamVelocity_ += (mau - freecamVelocity_) * faktor(dt, freecamMoveSmoothing);
    else freecamVelocity_ = mau;
    if (freecamVelocity_.sqrMagnitude() > 0.000001f) freecamPosition += freecamVelocity_ * dt;
    if (const float w = Input::shared().mouseScrollDelta().y; w != 0) freecamPosition += f * w * freecamMoveSpeed * kk * 2;
    transform().setPosition(freecamPosition);
}

// Steps through all nine modes, with 8 going back to 0, or just switches between orbit and flight.
void CinematicCam::ToggleFreecam() {
    if (pakaiModeOtomatis) SetMode((mode_ + 1) % 9);
    else SetMode(isFreecam ? 0 : 1);
}

void CinematicCam::AmbilArahKamera() {
    const Vector3 e = transform().eulerAngles();
    // Euler angles run from 0 to 360, so a view slightly upward reads as 350; it becomes -10
    // before the clamp, which would otherwise turn it into 80.
    float pitch = e.x > 180 ? e.x - 360 : e.x;
    pitch = std::clamp(pitch, -20.0f, 80.0f);
    targetX = currentX = e.y;
    targetY = currentY = pitch;
}

// Rebuilds the orbit so that it continues from the camera's present place. The pivot is set
// directly, which keeps UpdateOrbitCam from gliding in from an old one.
void CinematicCam::AmbilAlihOrbit() {
    if (Camera* c = selfCam_.get()) c->fieldOfView = fovDasar_;
    Transform* motor = targetMotor.get();
    if (!motor) return;
    const Vector3 P = motor->position();
    followPivot_ = P;
    followPivotInit_ = true;
    AmbilArahKamera();
    const Vector3 c = isPortrait ? P : P + Vector3::up() * 0.6f;
    targetDistance = currentDistance = std::clamp(Vector3::distance(transform().position(), c), minDistance, maxDistance);
    targetOffsetY = currentOffsetY = std::clamp(c.y - P.y, minOffsetY, maxOffsetY);
    targetOffsetX = currentOffsetX = 0;
}

// Tells whether the user is steering by hand. While playing the answer is no, since the same
// touches ride the bike.
bool CinematicCam::AdaInputManual() {
    if (main_) return false;
    if (isHoldingLeft || isHoldingRight || isHoldingUp || isHoldingDown || isHoldingZoomIn || isHoldingZoomOut ||
        isHoldingOffsetUp || isHoldingOffsetDown || isHoldingOffsetLeft || isHoldingOffsetRight || isHoldingDollyIn ||
        isHoldingDollyOut || isHoldingForward || isHoldingBackward)
        return true;
    const Input& in = Input::shared();
    if (in.touchCount() == 2) return true;
    if (in.touchCount() == 1 && in.touches()[0].phase == TouchPhase::Moved && !IsPointerOverUI()) return true;
    // A held mouse button is not enough; the mouse has to move as well.
    return (in.getMouseButton(0) || in.getMouseButton(1)) && !IsPointerOverUI() &&
           std::fabs(in.getAxis("Mouse X")) + std::fabs(in.getAxis("Mouse Y")) > 0.01f;
}

float CinematicCam::TanahY(const Vector3& p, float fallback) {
    std::array<RaycastHit, 16> hits;
    // Starts 1 above the point and reaches 10 below it, so ground higher than 1 above is not seen.
    // Layer 2 and triggers are left out.
    const int n = Physics::raycastAll(Ray{p + Vector3::up(), Vector3::down()}, hits, 11, ~(1u << 2),
                                      QueryTriggerInteraction::Ignore);
    float best = Mathf::Infinity, y = fallback;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[static_cast<size_t>(i)];
        // Colliders with a rigid body are things that can move, such as the bike itself, and do
        // not count as ground.
        if (!h.collider || h.body) continue;
        // The nearest hit is searched for, so the order in which the hits arrive does not matter.
        if (h.distance < best) {
            best = h.distance;
            y = h.point.y;
        }
    }
    return y;
}

// The lowest float marks "no ground", because 0 is a valid height. With ground at 2 and a minimum
// of 0.5, a point at 1.8 is lifted to 2.5; without ground it stays put.
Vector3 CinematicCam::JagaTanah(Vector3 p, float minimum) {
    const float lowest = std::numeric_limits<float>::lowest();
    const float g = TanahY(p, lowest);
    if (g != lowest) p.y = std::max(p.y, g + minimum);
    return p;
}

// Pulls the camera position b towards the subject a when something fixed stands between them. A
// sphere is cast instead of a ray, so the picture does not graze a corner.
Vector3 CinematicCam::HindarTembok(const Vector3& a, const Vector3& b) {
    const float d = Vector3::distance(a, b);
    if (d < 0.8f) return b;
    const Vector3 dir = (b - a) / d;
    std::array<RaycastHit, 16> hits;
    const int n = Physics::sphereCastAll(Ray{a, dir}, 0.2f, hits, d, ~(1u << 2), QueryTriggerInteraction::Ignore);
    float g = Mathf::Infinity;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[static_cast<size_t>(i)];
        // Hits within 0.6 lie around the subject itself, and bodies move; neither should pull the
        // camera in.
        if (h.distance < 0.6f || !h.collider || h.body) continue;
        g = std::min(g, h.distance);
    }
    // Stops 0.15 short of the wall but never nearer than 0.8: on a path of 5, a wall at 3 gives
    // 2.85 and one at 0.7 gives 0.8.
    if (g < d) return a + dir * std::max(g - 0.15f, 0.8f);
    return b;
}

// Studio hooks and cinema settings.

std::string CinematicCam::NamaModeKamera() const { return ZupBahasa::T(NamaMode[static_cast<size_t>(std::clamp(mode_, 0, 8))]); }

float CinematicCam::FaktorTampil() const { return umpet_ == 0 ? 1.0f : umpet_ == 1 ? Tembus() : 0.0f; }

// A preference that was never stored counts as on.
bool CinematicCam::GetarHantu() { return PreferenceStore::shared().getInt(KUNCI_GETAR, 1) == 1; }

void CinematicCam::SetGetarHantu(bool on) {
    PreferenceStore::shared().setInt(KUNCI_GETAR, on ? 1 : 0);
    ZupSimpanPrefs::Minta();
}

// Asks Android's vibrator service, through the current activity, for a 25 millisecond pulse. If
// the activity or the service cannot be had there is simply no pulse. The Java references are
// released after use.
void CinematicCam::GetarHalus() {
    AndroidBridge& bridge = AndroidBridge::shared();
    const JavaResult act = bridge.getStatic(AndroidBridge::kPlayerClass, "currentActivity");
    const JavaRef* activity = act.as<JavaRef>();
    if (!activity || !*activity) return;
    const JavaResult svc = (*activity)->call("getSystemService", JavaArgs{std::string("vibrator")});
    if (const JavaRef* vib = svc.as<JavaRef>(); vib && *vib) {
        (*vib)->call("vibrate", JavaArgs{std::int64_t{25}});
        (*vib)->dispose();
    }
    (*activity)->dispose();
}

void CinematicCam::ToastUmpet() {
    const char* teks = umpet_ == 0 ? "UI TAMPIL" : umpet_ == 1 ? "UI TIPIS" : "UI HANTU \xC2\xB7 KETUK POJOK KANAN ATAS BUAT BALIK";
    TampilLabel(ZupBahasa::T(teks));
}

void CinematicCam::SetMain(bool on) {
    const bool bisa = isActive && FITUR_MAIN;
    bool berubah = false;
    // Going back to camera control is possible at any time; starting to play needs an active
    // camera and the feature switched on.
    if (!bisa || !on) {
        if (!main_) return;
        main_ = false;
        berubah = true;
        TampilLabel(ZupBahasa::T("ATUR KAMERA"));
    } else {
        if (main_) return;
        main_ = true;
        berubah = true;
        TampilLabel(ZupBahasa::T("MAIN SAMBIL NGEFILM"));
    }
    if (!berubah) return;
    if (main_) SembunyiinPanelEfek(true);
    // Comes after main_ has changed, because the choice of which UI to show is read from it.
    TerapkanUmpet();
    ZupHudRapi::Segarkan();
}

// Resets only targets, so the camera eases back. The viewing angles stay, and the distance changes
// only in the manual orbit.
void CinematicCam::KameraBalikAwal() {
    targetOffsetX = targetOffsetY = 0;
    targetRoll = isPortrait ? -90.0f : 0.0f;
    if (mode_ == 0) targetDistance = 3.5f;
    TampilLabel(ZupBahasa::T("KAMERA BALIK AWAL"));
}

// Derives orbit values from a camera position and an aim height. With the bike at the origin,
// height 1 and the camera at (0, 1, -4), yaw and pitch come out 0 and the distance 4.
void CinematicCam::MulaiDariPose(const Vector3& P, float h) {
    Transform* motor = targetMotor.get();
    if (!motor) return;
    const Vector3 B = motor->position();
    Vector3 d = B + Vector3::up() * h - P;
    // A camera practically on its aim point gives no direction to look in, so the bike's heading
    // is used.
    if (d.sqrMagnitude() < 0.01f) d = motor->forward();
    const Vector3 e = Quaternion::lookRotation(d, Vector3::up()).eulerAngles();
    float pitch = e.x > 180 ? e.x - 360 : e.x;
    pitch = std::clamp(pitch, -20.0f, 80.0f);
    targetX = currentX = e.y < 0 ? e.y + 360 : e.y;
    targetY = currentY = pitch;
    targetRoll = currentRoll = 0;
    targetDistance = currentDistance = std::clamp(d.magnitude(), minDistance, maxDistance);
    followPivot_ = B;
    followPivotInit_ = true;
    targetOffsetX = currentOffsetX = 0;
    targetOffsetY = currentOffsetY = std::clamp(h, minOffsetY, maxOffsetY);
}

bool CinematicCam::JariDiUI(const Touch& t) { return UIdiPosisi(t.position.x, t.position.y); }

void CinematicCam::GesturStudio(float floor) {
    if (!isActive) return;
    const Input& in = Input::shared();
    Vector2 pan;
    float pinch = 0;
    const auto& touches = in.touches();
    if (touches.size() == 2 && (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved) &&
        !JariDiUI(touches[0]) && !JariDiUI(touches[1])) {
        const float H = static_cast<float>(std::max(in.screenHeight(), 1));
        // The average of both fingers as a share of the screen's height, so it does not depend on
        // resolution: both moving 54 pixels on a 1080 screen give 0.05.
        pan = (touches[0].deltaPosition + touches[1].deltaPosition) * (0.5f / H);
        const float sebelum = ((touches[0].position - touches[0].deltaPosition) -
                               (touches[1].position - touches[1].deltaPosition)).magnitude();
        pinch = ((touches[0].position - touches[1].position).magnitude() - sebelum) / H;
    }
    // Is NaN when there is no floor; each use below stands behind a test of floor.
    const float y0 = floor + JarakAmanLantai;
    if (Otomatis()) return;
    if (mode_ == 0) {
        if (pan.sqrMagnitude() >= 1e-10f) {
            // Grows with the distance, so the picture follows the fingers about equally near and
            // far. The offsets move against the fingers, which makes the subject go with them.
            // Pinching is left out here because UpdateOrbitCam already reads it.
            const float kk = std::max(targetDistance, 1.0f) * KaliGeserStudio;
            targetOffsetX = std::clamp(targetOffsetX - pan.x * kk, minOffsetX, maxOffsetX);
            targetOffsetY = std::clamp(targetOffsetY - pan.y * kk, minOffsetY, maxOffsetY);
        }
        if (!std::isnan(floor))
            if (Transform* motor = targetMotor.get()) {
                // How much the offset raises the aim. In portrait the camera's right axis points
                // down, so the height comes from the X offset, shortened by the pitch.
                const float e = isPortrait ? -targetOffsetX * std::cos(targetY * Mathf::Deg2Rad) : targetOffsetY;
                // The lowest pitch that keeps the camera above the limit, from height = bike +
                // offset + distance * sin(pitch). With a limit of 0.3, the bike at 0, an offset of
                // 0.9 and distance 3, the sine is -0.2 and the pitch may go down to about -11.5
                // degrees. The clamp keeps asin defined.
                const float rendah =
                    std::asin(std::clamp((y0 - motor->position().y - e) / std::max(targetDistance, 0.1f), -1.0f, 1.0f)) *
                    Mathf::Rad2Deg;
                targetY = std::max(targetY, rendah);
            }
        return;
    }
    if (mode_ == 1 || mode_ == ModeCustom) {
        const Quaternion R = Quaternion::euler(currentY, currentX, 0);
        if (pan.sqrMagnitude() >= 1e-10f) freecamPosition += (R * Vector3::right() * pan.x + Vector3::up() * pan.y) * -KaliTerbangStudio;
        if (pinch != 0) freecamPosition += R * Vector3::forward() * pinch * KaliTerbangStudio;
        if (!std::isnan(floor)) freecamPosition.y = std::max(freecamPosition.y, y0);
    }
}

void CinematicCam::TogglePortraitStudio() {
    const float c = std::cos(targetY * Mathf::Deg2Rad);
    // Both are read before either is overwritten, as each new offset comes from the other axis.
    const float X = targetOffsetX, Y = targetOffsetY;
    if (!isPortrait) {
        targetRoll = -90;
        targetDistance += 1.5f;
        targetOffsetY = std::clamp(X, minOffsetY, maxOffsetY);
        // Projects the raised aim onto the camera's right axis after the roll. At pitch 60 a
        // height of 1 becomes -0.5, and switching back gives 0.5 / 0.5 = 1 again. On the way back
        // the divisor is at least 0.2, so a steep view does not blow the offset up.
        targetOffsetX = std::clamp(-Y * c, minOffsetX, maxOffsetX);
    } else {
        targetRoll = 0;
        targetDistance -= 1.5f;
        targetOffsetX = std::clamp(Y, minOffsetX, maxOffsetX);
        targetOffsetY = std::clamp(-X / std::max(c, 0.2f), minOffsetY, maxOffsetY);
    }
    isPortrait = !isPortrait;
}

// Subject and spectating.

std::vector<GameObject*> CinematicCam::MotorTontonan() {
    std::vector<GameObject*> bikes = GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR);
    // Other players' bikes come through the room without the player tag.
    for (BikeNetworkSetup* s : findObjectsOfType<BikeNetworkSetup>()) {
        GameObject& go = s->gameObject();
        const BikeNetView* v = BikeNetView::of(go);
        // Keeps only active bikes of other players with a valid view id; the own bike already came
        // with the tag.
        if (!v || v->viewId() <= 0 || v->isMine() || !go.activeInHierarchy()) continue;
        // A remote bike that does carry the tag must not be listed twice, or cycling would stop at
        // it twice.
        if (std::find(bikes.begin(), bikes.end(), &go) == bikes.end()) bikes.push_back(&go);
    }
    // Copies of one model share a name: the view id keeps the order the same every time.
    const auto idView = [](GameObject* g) {
        const BikeNetView* v = BikeNetView::of(*g);
        return v ? v->viewId() : 0;
    };
    std::sort(bikes.begin(), bikes.end(), [&](GameObject* a, GameObject* b) {
        if (a->name() != b->name()) return a->name() < b->name();
        return idView(a) < idView(b);
    });
    return bikes;
}

void CinematicCam::CycleSpectate(int d) {
    std::vector<GameObject*> bikes = MotorTontonan();
    if (bikes.empty()) return;
    // Stays -1 when the present target is not in the list, so a step forward then begins at the
    // first bike.
    int a = -1;
    for (size_t i = 0; i < bikes.size(); ++i)
        if (&bikes[i]->transform() == targetMotor.get()) a = static_cast<int>(i);
    const int n = static_cast<int>(bikes.size());
    // The remainder keeps its sign in C++, hence the added n: with 3 bikes, stepping back from 0
    // gives -1, then 2.
    const int i = ((a + d) % n + n) % n;
    targetMotor = &bikes[static_cast<size_t>(i)]->transform();
    targetOffsetY = targetOffsetX = 0;
    // Another rider is framed whole, as the own bike is on entering: at the foot point and the
    // last distance only a wheel and a leg would fill the picture.
    BingkaiAwal();
    // Must follow BingkaiAwal, whose distance, pitch and height it uses as the starting point.
    const bool jelas = PilihSisiBebas();
    followPivotInit_ = false;
    UpdateSpectateLabel();
    Log::info("[CinematicCam] nonton " + std::to_string(i + 1) + "/" + std::to_string(n) + ": " +
              (spectateLabel ? spectateLabel->text() : bikes[static_cast<size_t>(i)]->name()) +
              (jelas ? " (terlihat jelas)" : " (tertutup dari semua sisi)"));
}

// World box around the parts being drawn. Empty when nothing is drawn, in which case the bike
// hides no one.
std::optional<Bounds> CinematicCam::KotakMotor(const GameObject& motor) {
    std::optional<Bounds> b;
    const Vector3 akar = motor.transform().position();
    const auto tambah = [&](const Bounds& k) {
        // Parts not yet placed (a remote copy's rider before his first pose) stand at the origin.
        if ((k.center - akar).sqrMagnitude() > 9) return;
        if (b) b->encapsulate(k);
        else b = k;
    };
    for (const MeshRenderer* r : motor.getComponentsInChildren<MeshRenderer>(false))
        if (r->isRendering()) tambah(r->bounds());
    // A skinned rider has no box of his own: his bones, with the flesh around them.
    for (const SkinnedMeshRenderer* r : motor.getComponentsInChildren<SkinnedMeshRenderer>(false))
        if (r->isRendering())
            for (const Ref<Transform>& t : r->boneTransforms)
                if (const Transform* tulang = t.get()) tambah(Bounds(tulang->position(), Vector3{0.3f, 0.3f, 0.3f}));
    return b;
}

// Tests two sight lines. Other bikes count by their boxes, everything else by its colliders, and
// the subject's own colliders are let through.
bool CinematicCam::RiderTerlihat(const Vector3& dari, const Transform& motor, const std::vector<Bounds>& motorLain) {
    // The rider's seat and head: both must show.
    for (const float tinggi : {0.7f, 1.4f}) {
        const Vector3 ke = motor.position() + Vector3::up() * tinggi;
        const float d = Vector3::distance(dari, ke);
        if (d < 0.01f) continue;
        const Ray sinar{dari, (ke - dari) / d};
        for (const Bounds& k : motorLain)
            if (float jarak = 0; k.contains(dari) || (k.intersectRay(sinar, jarak) && jarak < d)) return false;
        std::array<RaycastHit, 32> hits;
        const int n = Physics::raycastAll(sinar, hits, d, ~0u, QueryTriggerInteraction::Ignore);
        for (int i = 0; i < n; ++i) {
            const Collider* c = hits[static_cast<size_t>(i)].collider;
            // Relies on a collider's user data being null or a pointer to its Component. One
            // without an owner counts as an obstacle.
            const auto* pemilik = c ? static_cast<const Component*>(c->userData()) : nullptr;
            if (c && !(pemilik && pemilik->transform().isChildOf(motor))) return false;
        }
    }
    return true;
}

// Keeps the present view if the rider shows. Otherwise it tries eight sides at full, three quarter
// and half distance and takes the first clear one; if none is clear, it changes nothing and
// returns false.
bool CinematicCam::PilihSisiBebas() {
    const Transform* m = targetMotor.get();
    if (!m) return true;
    std::vector<Bounds> lain;
    for (GameObject* b : MotorTontonan())
        if (&b->transform() != m)
            if (const auto k = KotakMotor(*b)) lain.push_back(*k);
    const Vector3 P = m->position() + Vector3::up() * currentOffsetY;
    const auto dari = [&](float yaw, float jarak) {
        return P + Quaternion::euler(currentY, yaw, 0) * Vector3{0, 0, -jarak};
    };
    if (RiderTerlihat(dari(currentX, currentDistance), *m, lain)) return true;
    // The rider's own heading first: behind him at a quarter, then the sides, then the front.
    Vector3 f = m->forward();
    f.y = 0;
    // Yaw of the bike's level heading: facing +X gives 90. A bike pointing straight up or down has
    // none, so the present yaw serves instead.
    const float arah = f.sqrMagnitude() > 1e-4f ? std::atan2(f.x, f.z) * Mathf::Rad2Deg : currentX;
    const float jauh = currentDistance;
    for (const float jarak : {jauh, jauh * 0.75f, jauh * 0.5f}) {
        // UpdateOrbitCam would push such a distance back to the minimum, to a spot that was not
        // tested. The starting distance is always tried.
        if (jarak < minDistance && jarak != jauh) continue;
        for (const float sisi : {30.0f, -30.0f, 0.0f, 90.0f, -90.0f, 150.0f, -150.0f, 180.0f}) {
            if (!RiderTerlihat(dari(arah + sisi, jarak), *m, lain)) continue;
            targetX = currentX = arah + sisi;
            targetDistance = currentDistance = jarak;
            return true;
        }
    }
    return false;
}

void CinematicCam::UpdateSpectateLabel() {
    Text* t = spectateLabel.get();
    if (!t) return;
    // A nickname comes from another player: shown as typed, never read as markup.
    t->setRichText(false);
    Transform* m = targetMotor.get();
    if (!m) {
        t->setText("");
        return;
    }
    // The object's name stands in when there is no network view or the nickname is empty.
    std::string nama = m->gameObject().name();
    if (const BikeNetView* v = BikeNetView::of(m->gameObject()))
        if (const std::string nick = v->ownerNickname(); !nick.empty()) nama = nick;
    t->setText(nama);
}

// Prepares a smoothed centre, heading, side direction, speed and ground height of the subject for
// the frame.
void CinematicCam::SiapinSubjek(float dt) {
    Transform* m = targetMotor.get();
    if (!m) return;
    // A new subject fetches its bike controller once and clears scInit, so its values start fresh
    // and are not blended with the previous one's.
    if (m != subjek_.get()) {
        subjek_ = m;
        subjBike_ = m->gameObject().getComponent<RodalajuBikeController>();
        if (!subjBike_) subjBike_ = m->gameObject().getComponentInChildren<RodalajuBikeController>(true);
        scInit = false;
    }
    Vector3 C = m->position() + Vector3::up() * 0.6f;
    const Transform* sumber = m;
    if (RodalajuBikeController* b = subjBike_.get()) {
        const BikeReferences& r = b->bikeReferences;
        // The middle between the axles stays put on the bike when it pitches; without both wheels
        // the point 0.6 above the root is used.
        if (r.FrontWheel && r.RearWheel) C = (r.FrontWheel->position() + r.RearWheel->position()) * 0.5f + Vector3::up() * 0.3f;
        if (r.Rotator) sumber = r.Rotator.get();
    }
    Vector3 F = sumber->forward();
    F.y = 0;
    F = F.sqrMagnitude() > 0.0001f ? F.normalized() : Vector3::forward();
    // A jump of more than 8 (64 squared) is taken over at once with speed 0. Read as movement, 20
    // units in 0.02 seconds would be a speed of 1000.
    if (!scInit || (C - sc_).sqrMagnitude() > 64) {
        sc_ = C;
        sf_ = F;
        sLaju_ = 0;
        scInit = true;
    } else {
        const Vector3 lama = sc_;
        sc_ = lama + (C - lama) * std::clamp(1 - std::exp(-followSmoothing * dt), 0.0f, 1.0f);
        sf_ = Vector3::slerp(sf_, F, 1 - std::exp(-4 * dt)).normalized();
        // Measured on the smoothed centre and smoothed again. The test keeps a paused frame from
        // dividing by zero.
        if (dt > 0) sLaju_ += std::clamp(1 - std::exp(-3 * dt), 0.0f, 1.0f) * ((sc_ - lama).magnitude() / dt - sLaju_);
    }
    sr_ = Vector3::cross(Vector3::up(), sf_).normalized();
    sTanah_ = TanahY(sc_, sc_.y - 0.6f);
}

void CinematicButtonTrigger::start() {
    Button* b = getComponent<Button>();
    if (!b) return;
    b->onClick().addListener([] {
        // Looked up on each click, inactive ones included, because the camera's object is switched
        // off outside filming.
        if (CinematicCam* c = findObjectOfType<CinematicCam>(true)) c->ToggleCinematicMode();
        else Log::error("WOY! Gak ada object CinematicCam di scene!");
    });
}

// Lobby studio services.

void CinematicCam::JedaHDStudio(bool jeda) {
    CinemaLook* l = getComponent<CinemaLook>();
    // Repeating the same request does nothing; a second pause would otherwise store the already
    // cleared wish and the HD look would not come back.
    if (!l || jeda == hdDitahan_) return;
    hdDitahan_ = jeda;
    if (jeda) {
        hdMauTadi_ = l->HdMau();
        if (l->HdNyala()) l->MatikanHD();
        // The wish is cleared too, since the per-frame switch would turn the look on again.
        // Resuming restores only the wish and leaves the switching on to it.
        l->setHdMau(false);
    } else {
        l->setHdMau(hdMauTadi_);
    }
}

void CinematicCam::AturTanpaLantaiStudio(bool tanpa) {
    ModeFoto* f = getComponent<ModeFoto>();
    if (!f) return;
    f->tanpaLantaiStudio = tanpa;
    const CinemaLook* l = getComponent<CinemaLook>();
    // With the photo panel closed and the HD look off, storing the flag is enough; otherwise the
    // contact shadow and wet floor are redone at once under the new setting.
    if (!f->FotoBuka() && !(l && l->HdNyala())) return;
    f->HapusBayanganKontak();
    f->BikinBayanganKontak();
    f->TerapinBasah();
}

void CinematicCam::PutarUIStudio(bool putar) {
    // Inactive panels are included, so one that is opened later is already turned the right way.
    for (ZupPutarUI* p : gameObject().getComponentsInChildren<ZupPutarUI>(true)) p->Terapkan(putar);
}

}  // namespace zup::game
