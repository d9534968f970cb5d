/*
 * Turns the JSON settings of a car template into configured components. Pasang registers a
 * callback for each kind name through daftar; when a template names that kind, the callback finds
 * or adds the component, wraps the JSON in a SetelanMobil and hands both to a baca function.
 * Fields start from the component's present values or a local default, and values that depend on
 * each other go through locals so they can be checked before being stored. BacaBadan stands apart:
 * it reads the body block into a CarRig directly and needs no registration.
 */
#include "game/cars/CarTemplateKinds.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "game/cars/CarBedSync.h"
#include "game/cars/CarCinematicToggle.h"
#include "game/cars/CarDoorAnimator.h"
#include "game/cars/CarRemoteEngineSound.h"
#include "game/cars/CarRig.h"
#include "game/cars/CarStabilizer.h"
#include "game/cars/CarTouchButton.h"
#include "game/cars/FreeOrbitCar.h"
#include "game/cars/SetelanMobil.h"
#include "game/cars/SetelanRoda.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleSound.h"

namespace zup::game {

namespace {

// Shared upper bound, ten million, for wheel spring and damper and for the drive's torques.
constexpr float BESAR = 1e7f;

// One row of a number table: a JSON key, where the result goes, and its range. The pointers own
// nothing, so the target must outlive the bacaAngka call; callers point either at component fields
// or at their own locals.
struct Angka {
    const char* kunci;
    float* tujuan;
    float min, max;
};

// Reads the rows in order, each against its own range only. A relation between two rows, such as a
// minimum and a maximum, has to be checked by the caller afterwards.
void bacaAngka(SetelanMobil& s, std::initializer_list<Angka> daftar) {
    for (const Angka& a : daftar) s.angka(a.kunci, *a.tujuan, a.min, a.max);
}

// One kind: the component is added and its settings read; a bad setting is logged, never fatal.
template <class T>
void daftar(const char* jenis, std::function<void(SetelanMobil&, T&)> baca) {
    // The callback copies the jenis pointer, not its text, so the name must stay alive as long as
    // the registration does. The string literals passed by Pasang do.
    TemplateNodes::TambahKomponen(jenis, [jenis, baca](const JsonValue& setelan, GameObject& go, std::string& error) {
        // Reusing a component already on the object means a kind read twice updates the same one
        // instead of stacking a second.
        T* c = go.getComponent<T>();
        if (!c) c = go.addComponent<T>();
        // The comma stores the message in error first, then yields false as the return value.
        if (!c) return error = "could not be added", false;
        SetelanMobil s(setelan, go, jenis);
        if (baca) baca(s, *c);
        // Comes after the reader, once every key that the kind understands has been asked for.
        s.selesai();
        return true;
    });
}

// Held until the car is made: the template has no body for the wheel to sit on.
void bacaRoda(SetelanMobil& s, WheelCollider& w) {
    // The settings are parked in a SetelanRoda beside the wheel and the WheelCollider itself is
    // left unwritten. Its fields are optionals, so a setting the template never gave stays
    // distinguishable from one given as zero.
    auto* r = w.gameObject().getComponent<SetelanRoda>();
    if (!r) r = w.gameObject().addComponent<SetelanRoda>();
    const std::pair<const char*, std::optional<float>*> kunci[] = {
        {"radius", &r->radius}, {"suspensionDistance", &r->suspensionDistance}, {"spring", &r->spring},
        {"damper", &r->damper}, {"targetPosition", &r->targetPosition}, {"mass", &r->mass}};
    // Rows pair with kunci by index, so a new setting must be inserted at the same place in both
    // tables. For example, row 5 bounds mass to 0.1 through 1000.
    const float rentang[][2] = {{0.05f, 3}, {0, 2}, {0, BESAR}, {0, BESAR}, {0, 1}, {0.1f, 1000}};
    for (size_t i = 0; i < std::size(kunci); ++i) {
        // -1 lies below every minimum in the table and marks "nothing read". If it survives the
        // read, the optional stays empty; a spring of 0 passes the check, since its minimum is 0,
        // and is stored as a real value.
        float nilai = -1;
        s.angka(kunci[i].first, nilai, rentang[i][0], rentang[i][1]);
        if (nilai >= rentang[i][0]) *kunci[i].second = nilai;
    }
}

// Maps a template's clip name to a clip supplied by CarRig. Null means the name is unknown, which
// bacaSuara reports as a rejected setting. The match is exact, case included.
std::shared_ptr<AudioClip> klipBuatan(const std::string& nama) {
    if (nama == "MobilMesin") return CarRig::SuaraMesin();
    if (nama == "MobilBan") return CarRig::SuaraBan();
    return nullptr;
}

// Configures a sound source. A missing or unknown clip name leaves the clip as it was, and the
// remaining settings are still applied.
void bacaSuara(SetelanMobil& s, AudioSourceComponent& a) {
    std::string klip;
    s.teks("clip", klip);
    if (!klip.empty()) {
        if (auto c = klipBuatan(klip)) a.setClip(std::move(c));
        else s.tolak("clip", "names no car sound '" + klip + "' (MobilMesin or MobilBan)");
    }
    // The voice is reached through getters and setters, so its present values are copied to
    // locals, offered to the reader and written back below. A setting that isn't given therefore
    // writes back what was already there.
    AudioSource& v = a.voice();
    bool loop = v.loop();
    float volume = v.volume(), ruang = v.spatialBlend(), dekat = v.minDistance(), jauh = v.maxDistance(),
          doppler = v.dopplerLevel();
    s.saklar("playOnAwake", a.playOnAwake);
    s.saklar("loop", loop);
    bacaAngka(s, {{"volume", &volume, 0, 1},
                  {"spatialBlend", &ruang, 0, 1},
                  {"minDistance", &dekat, 0, 10000},
                  {"maxDistance", &jauh, 0, 10000},
                  {"doppler", &doppler, 0, 5}});
    // Each distance can be within its own range and still contradict the other. With minDistance
    // 50 and maxDistance 10, the setting is rejected and the maximum is raised to 50, so the pair
    // stored below stays ordered.
    if (jauh < dekat) {
        s.tolak("maxDistance", "must not be under minDistance");
        jauh = dekat;
    }
    std::string turun;
    // An empty text keeps the current rolloff mode; only a non-empty, unrecognised word is
    // rejected.
    s.teks("rolloff", turun);
    if (turun == "linear") v.setRolloffMode(AudioRolloff::Linear);
    else if (turun == "logarithmic") v.setRolloffMode(AudioRolloff::Logarithmic);
    else if (!turun.empty()) s.tolak("rolloff", "must be linear or logarithmic");
    a.setLoop(loop);
    a.setVolume(volume);
    a.setSpatialBlend(ruang);
    v.setMinDistance(dekat);
    v.setMaxDistance(jauh);
    v.setDopplerLevel(doppler);
}

// Links the drive to its four wheels and its light objects, then reads its tuning. The lower
// bounds of maxSpeed, reverseRatio and the gear ratios lie above zero, unlike the torques, where
// zero is a legal setting.
void bacaDrive(SetelanMobil& s, VehicleDrive& d) {
    s.komponen("frontLeft", d.frontLeft, "WheelCollider");
    s.komponen("frontRight", d.frontRight, "WheelCollider");
    s.komponen("rearLeft", d.rearLeft, "WheelCollider");
    s.komponen("rearRight", d.rearRight, "WheelCollider");
    s.objek("brakeLights", d.brakeLights);
    s.objek("handbrakeLight", d.handbrakeLight);
    bacaAngka(s, {{"maxSteerAngle", &d.maxSteerAngle, 0, 80},
                  {"motorTorque", &d.motorTorque, 0, BESAR},
                  {"brakeTorque", &d.brakeTorque, 0, BESAR},
                  {"handbrakeTorque", &d.handbrakeTorque, 0, BESAR},
                  {"coastTorque", &d.coastTorque, 0, BESAR},
                  {"maxSpeed", &d.maxSpeed, 1, 200},
                  {"reverseRatio", &d.reverseRatio, 0.01f, 10},
                  {"driftStiffness", &d.driftStiffness, 0, 1}});
    s.daftarAngka("gearRatios", d.gearRatios, 0.01f, 10, false);
    // The enabled state sits behind a getter and setter, so it travels through a local; without
    // the key the drive keeps its present state.
    bool nyala = d.enabled();
    s.saklar("enabled", nyala);
    d.setEnabled(nyala);
}

void bacaSuaraMobil(SetelanMobil& s, VehicleSound& v) {
    // Defaults to a drive on the same object, looked up at this moment, so it is null if none has
    // been added there yet. The "drive" setting read next can name another.
    v.drive = v.gameObject().getComponent<VehicleDrive>();
    s.komponen("drive", v.drive, "VehicleDrive");
    s.komponen("engineSource", v.engineSource, "AudioSource");
    s.komponen("tyreSource", v.tyreSource, "AudioSource");
    bacaAngka(s, {{"maxVolume", &v.maxVolume, 0, 1}, {"idlePitch", &v.idlePitch, 0.1f, 3}, {"topPitch", &v.topPitch, 0.1f, 3}});
}

void bacaStabil(SetelanMobil& s, CarStabilizer& c) {
    s.vektor("centerOfMassOffset", c.centerOfMassOffset);
    bacaAngka(s, {{"angularDrag", &c.angularDrag, 0, 100}, {"overrideMass", &c.overrideMass, 0, 100000}});
}

void bacaLapisan(SetelanMobil& s, VehicleLayerApplier& l) {
    s.teks("layerName", l.layerName);
    s.daftarAngka("reapplyAt", l.reapplyAt, 0, 600, true);
}

void bacaPintu(SetelanMobil& s, CarDoorAnimator& p) {
    s.transform("leftDoor", p.leftDoor);
    s.transform("rightDoor", p.rightDoor);
    s.transform("middleDoor", p.middleDoor);
    // The pairs hold pointers into the component, so each read lands in the door's own field. Side
    // doors take two numbers per pose, while the middle door below takes a single X value for
    // closed and open.
    for (auto [kunci, tujuan] : {std::pair{"leftClosed", &p.leftClosed}, std::pair{"leftOpen", &p.leftOpen},
                                 std::pair{"rightClosed", &p.rightClosed}, std::pair{"rightOpen", &p.rightOpen}})
        s.vektor2(kunci, *tujuan, -100, 100);
    bacaAngka(s, {{"middleClosedX", &p.middleClosedX, -360, 360},
                  {"middleOpenX", &p.middleOpenX, -360, 360},
                  {"duration", &p.duration, 0.01f, 10},
                  {"maxTapDistance", &p.maxTapDistance, 0, 1000}});
    s.saklar("smoothStep", p.smoothStep);
}

void bacaSuaraSalinan(SetelanMobil& s, CarRemoteEngineSound& c) {
    bacaAngka(s, {{"maxVolume", &c.maxVolume, 0, 1}, {"smooth", &c.smooth, 0, 100}});
}

void bacaPutarRoda(SetelanMobil& s, RemoteWheelSpin& r) {
    s.transform("bodyToTrack", r.bodyToTrack);
    s.daftarTransform("wheelMeshes", r.wheelMeshes);
    s.angka("wheelRadius", r.wheelRadius, 0.05f, 3);
    // Read into a copy so that a zero axis, which gives no direction to spin around, never
    // replaces the component's own. The length is only tested, not normalised: (0, 0.5, 0) is
    // stored as it stands.
    Vector3 sumbu = r.spinAxis;
    s.vektor("spinAxis", sumbu);
    if (sumbu.magnitude() < 1e-4f) s.tolak("spinAxis", "must not be zero");
    else r.spinAxis = sumbu;
}

void bacaKamera(SetelanMobil& s, Camera& c) { s.angka("depth", c.depth, -100, 100); }

void bacaOrbit(SetelanMobil& s, FreeOrbitCar& f) {
    // The template root is the default target; the assignment must come before the "target" read,
    // or it would overwrite the object the template named.
    f.target = &s.akar().transform();
    s.transform("target", f.target);
    s.vektor("targetOffset", f.targetOffset);
    s.teks("touchZoneName", f.touchZoneName);
    bacaAngka(s, {{"carMaxSpeed", &f.carMaxSpeed, 1, 200},
                  {"xSpeed", &f.xSpeed, 0, 2000},
                  {"ySpeed", &f.ySpeed, 0, 2000},
                  {"pinchSensitivity", &f.pinchSensitivity, 0, 1},
                  {"dampening", &f.dampening, 0, 100},
                  {"zoomDampening", &f.zoomDampening, 0, 100},
                  {"fovSmoothSpeed", &f.fovSmoothSpeed, 0, 100},
                  {"maxDistancePullback", &f.maxDistancePullback, 0, 50},
                  {"pullbackSmoothSpeed", &f.pullbackSmoothSpeed, 0, 100},
                  {"maxLookAhead", &f.maxLookAhead, 0, 50},
                  {"lookAheadSmoothSpeed", &f.lookAheadSmoothSpeed, 0, 100},
                  {"autoAlignMinSpeedRatio", &f.autoAlignMinSpeedRatio, 0, 1},
                  {"autoAlignSmoothSpeed", &f.autoAlignSmoothSpeed, 0, 100},
                  {"autoAlignIdleDelay", &f.autoAlignIdleDelay, 0, 60},
                  {"maxVignetteIntensity", &f.maxVignetteIntensity, 0, 1},
                  {"maxChromaticIntensity", &f.maxChromaticIntensity, 0, 1},
                  {"maxMotionBlurIntensity", &f.maxMotionBlurIntensity, 0, 1},
                  {"fxSmoothSpeed", &f.fxSmoothSpeed, 0, 100}});
    s.saklar("autoAlignBehindCar", f.autoAlignBehindCar);
    s.saklar("enableSpeedFX", f.enableSpeedFX);
    // Ranges that hold together: min <= distance <= max, and the pitch and view limits in order.
    float jarak = f.distance, dekat = f.minDistance, jauh = f.maxDistance;
    // The three distances are accepted or refused together. With distance 12, minDistance 3 and
    // maxDistance 10, the check 12 <= 10 fails and the component keeps all three earlier values. A
    // template giving only one of them is checked against the component's existing other two.
    bacaAngka(s, {{"distance", &jarak, 0.5f, 100}, {"minDistance", &dekat, 0.5f, 100}, {"maxDistance", &jauh, 0.5f, 100}});
    if (dekat <= jarak && jarak <= jauh) f.distance = jarak, f.minDistance = dekat, f.maxDistance = jauh;
    else s.tolak("distance", "must lie between minDistance and maxDistance");
    float bawah = f.yMinLimit, atas = f.yMaxLimit;
    // Same all-or-nothing rule for the pitch limits, where equal values are allowed. The range
    // stops at 89 degrees, short of looking straight up or down.
    bacaAngka(s, {{"yMinLimit", &bawah, -89, 89}, {"yMaxLimit", &atas, -89, 89}});
    if (bawah <= atas) f.yMinLimit = bawah, f.yMaxLimit = atas;
    else s.tolak("yMinLimit", "must not be above yMaxLimit");
    float fov = f.baseFOV, fovMaks = f.maxFOV;
    // Equal values pass here too, giving a view angle with no room to widen. If the pair is
    // refused, both old angles remain.
    bacaAngka(s, {{"baseFOV", &fov, 1, 179}, {"maxFOV", &fovMaks, 1, 179}});
    if (fov <= fovMaks) f.baseFOV = fov, f.maxFOV = fovMaks;
    else s.tolak("baseFOV", "must not be above maxFOV");
}

// The screen canvases of the game: overlay, scaled against 1920 x 1080 with a raycaster.
void bacaKanvas(SetelanMobil& s, Canvas& c) {
    // Starts from 0, not from the canvas's present order, so a canvas without an "order" setting
    // is put at 0.
    int urutan = 0;
    s.bulat("order", urutan, -1000, 1000);
    GameObject& go = c.gameObject();
    RectTransform::of(go);
    c.setRenderMode(RenderMode::ScreenSpaceOverlay);
    c.setSortingOrder(urutan);
    auto* sk = go.getComponent<CanvasScaler>();
    if (!sk) sk = go.addComponent<CanvasScaler>();
    sk->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    sk->setReferenceResolution(Vector2(1920, 1080));
    sk->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Halfway between matching width and matching height, so neither dimension alone decides the
    // scale.
    sk->setMatchWidthOrHeight(0.5f);
    if (!go.getComponent<GraphicRaycaster>()) go.addComponent<GraphicRaycaster>();
}

// A rectangle of its parent between two anchors, as the game's screens place them.
void bacaKotak(SetelanMobil& s, GameObject& go) {
    // The defaults span the whole parent, so an element without anchors fills it.
    Vector2 a{0, 0}, b{1, 1};
    s.vektor2("anchorMin", a, 0, 1);
    s.vektor2("anchorMax", b, 0, 1);
    RectTransform& rt = RectTransform::of(go);
    // With both offsets at zero the edges lie exactly on the anchors. Anchors (0.8, 0.1) and
    // (0.95, 0.3) in a 1920 x 1080 parent give a rectangle 288 wide and 216 high.
    rt.setAnchors(a, b);
    rt.setOffsetMin(Vector2(0, 0));
    rt.setOffsetMax(Vector2(0, 0));
}

void bacaGambar(SetelanMobil& s, Image& img) {
    bacaKotak(s, img.gameObject());
    // White is written when no colour is given, replacing whatever the image had before.
    Color w{1, 1, 1, 1};
    s.warna("color", w);
    img.setColor(w);
}

// A themed button with its caption "Label".
void bacaTombol(SetelanMobil& s, Button& b) {
    GameObject& go = b.gameObject();
    bacaKotak(s, go);
    Color w{0.12f, 0.14f, 0.18f, 0.8f};
    s.warna("color", w);
    auto* img = go.getComponent<Image>();
    if (!img) img = go.addComponent<Image>();
    // The template's colour passes through the theme first, so the colour shown is the theme's
    // answer to w and not necessarily w itself.
    img->setColor(ZupTemaUI::AksenTeksPutih(w));
    std::string label;
    float ukuran = 30;
    s.teks("label", label);
    s.angka("fontSize", ukuran, 14, 200);
    Text* t = ui::teks(go.transform(), "Label", Vector2(0, 0), Vector2(1, 1), label, 40,
                       ZupTemaUI::TeksDiAksen(Color{1, 1, 1, 1}));
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    // Set last, after the creation size and the theme's text style, so that the template's
    // fontSize is the one that holds.
    t->setFontSize(ukuran);
}

void bacaTombolMobil(SetelanMobil& s, CarTouchButton& b) {
    using A = CarTouchButton::CarAction;
    // These spellings are what templates write, so renaming one breaks the templates that use it.
    // A new CarAction can be chosen from a template only after it gets a row here.
    static const std::pair<const char*, A> nama[] = {
        {"Gas", A::Gas},           {"Rem", A::Rem},           {"BelokKiri", A::BelokKiri},
        {"BelokKanan", A::BelokKanan}, {"RemTangan", A::RemTangan}, {"GigiNaik", A::GigiNaik},
        {"GigiTurun", A::GigiTurun}, {"NyalainMesin", A::NyalainMesin}};
    std::string aksi;
    s.teks("action", aksi);
    // No action given keeps the button's default. An unknown name is rejected and also leaves the
    // default in place.
    if (!aksi.empty()) {
        bool kenal = false;
        for (const auto& [n, a] : nama)
            if (aksi == n) b.action = a, kenal = true;
        if (!kenal) s.tolak("action", "names no car action '" + aksi + "'");
    }
    s.saklar("debugLog", b.debugLog);
}

void bacaSinema(SetelanMobil& s, CarCinematicToggle& c) {
    s.komponen("cinematicButton", c.cinematicButton, "Button");
    s.daftarObjek("hideOnCinematic", c.hideOnCinematic);
    s.daftarObjek("showOnCinematic", c.showOnCinematic);
}

}  // namespace

// Must run before a car template is read, since the kinds exist only once registered. The strings
// are the template vocabulary and may differ from the class: "AudioSource" makes an
// AudioSourceComponent and "TombolLayar" a Button. A kind registered with {} has no reader; its
// component is simply added.
void CarTemplateKinds::Pasang() {
    daftar<WheelCollider>("WheelCollider", bacaRoda);
    daftar<AudioSourceComponent>("AudioSource", bacaSuara);
    daftar<VehicleDrive>("VehicleDrive", bacaDrive);
    daftar<VehicleSound>("VehicleSound", bacaSuaraMobil);
    daftar<CarStabilizer>("CarStabilizer", bacaStabil);
    daftar<VehicleLayerApplier>("VehicleLayerApplier", bacaLapisan);
    daftar<CarBedSync>("CarBedSync", {});
    daftar<CarDoorAnimator>("CarDoorAnimator", bacaPintu);
    daftar<CarRemoteEngineSound>("CarRemoteEngineSound", bacaSuaraSalinan);
    daftar<RemoteWheelSpin>("RemoteWheelSpin", bacaPutarRoda);
    daftar<Camera>("Camera", bacaKamera);
    daftar<FreeOrbitCar>("FreeOrbitCar", bacaOrbit);
    daftar<AudioListenerFollow>("AudioListenerFollow", {});
    daftar<Canvas>("KanvasLayar", bacaKanvas);
    daftar<Image>("GambarLayar", bacaGambar);
    daftar<Button>("TombolLayar", bacaTombol);
    daftar<CarTouchButton>("CarTouchButton", bacaTombolMobil);
    daftar<CarCinematicToggle>("CarCinematicToggle", bacaSinema);
}

// Fills the rig's body fields, whose present values act as the defaults. A block that is not an
// object draws a warning, but the function carries on through the same reads.
void CarTemplateKinds::BacaBadan(const JsonValue& badan, CarRig& rig) {
    GameObject& root = rig.gameObject();
    if (!badan.isObject()) Log::warning("[Rigidbody] " + root.name() + ": 'body' must be an object; the default body is used.");
    SetelanMobil s(badan, root, "Rigidbody");
    s.angka("mass", rig.massaBadan, 1, 100000);
    s.saklar("kinematic", rig.badanKinematik);
    // Without a "box" block the rig's collider size and centre stay untouched. The block gets its
    // own reader, so it is finished separately from the body's.
    if (const JsonValue* kotak = s.bagian("box")) {
        SetelanMobil k(*kotak, root, "BoxCollider");
        Vector3 ukuran = rig.ukuranKotak;
        k.vektor("size", ukuran);
        // The smallest axis decides: (2, 0, 4) has a minimum of 0, so the whole size is refused
        // and the rig keeps its earlier one. The centre is still read after such a refusal.
        if (std::min({ukuran.x, ukuran.y, ukuran.z}) <= 0) k.tolak("size", "must be above zero on every axis");
        else rig.ukuranKotak = ukuran;
        k.vektor("center", rig.tengahKotak);
        k.selesai();
    }
    s.selesai();
}

}  // namespace zup::game
