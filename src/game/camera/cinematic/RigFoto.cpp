// Photo mode's orbit rig: pivot, yaw, pitch and distance in the subject's
// frame, fed by gestures that drain smoothly, and the hold on the ridden bike.
#include "game/camera/cinematic/ModeFoto.h"
#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/photo/ZupFotoHasil.h"
#include "game/ride/BikeInputProvider.h"
#include "game/shell/ZupBahasa.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// The z Euler angle, 0..360, of a rotation relative to the level look along its forward.
float rollDari(const Quaternion& rot) {
    const Vector3 f = rot * Vector3::forward();
    // Undoing the level look along the same forward leaves a rotation about z alone, so its z
    // angle is the roll.
    const Quaternion rel = Quaternion::inverse(Quaternion::lookRotation(f, Vector3::up())) * rot;
    float z = rel.eulerAngles().z;
    if (z < 0) z += 360;
    return z;
}

// Signed angle in degrees from a to b, from their cross and dot products. It is positive when b
// lies counterclockwise of a with y up: (1,0) to (0,1) gives 90.
float sudutBertanda(Vector2 a, Vector2 b) {
    const float d = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Mathf::Rad2Deg;
    return std::clamp(d, -180.0f, 180.0f);
}

}  // namespace

// The rig's pivot, yaw and pitch are stored in this frame, so with a subject they follow its
// position and heading. If the choice of frame changes, the stored values mean something else
// until RigDariKamera derives them again.
ModeFoto::Rangka ModeFoto::RangkaCustom() const {
    const CinematicCam* c = cam_.get();
    if (c && c->targetMotor && c->scInit && !customDunia)
        return Rangka{c->sc(), Quaternion::lookRotation(c->sf(), Vector3::up())};
    return Rangka{};
}

// The subject is prepared before RigDariKamera because the frame and the distance depend on it.
// The camera's current roll goes into fotoRollDasar, which TerapRigFoto puts back, and rkMiring is
// zeroed.
void ModeFoto::MulaiRigFoto() {
    putar2_ = false;
    if (CinematicCam* c = cam_.get()) {
        c->scInit = false;
        if (c->targetMotor) c->SiapinSubjek(0.02f);
    }
    RigDariKamera();
    rkMiring = 0;
    GesturReset();
    fotoRollDasar = 0;
    const Vector3 f = transform().forward();
    // Within about 6 degrees of straight up or down the level look has no stable heading, so the
    // roll stays 0.
    if (std::fabs(Vector3::dot(f, Vector3::up())) < 0.995f) fotoRollDasar = rollDari(transform().rotation());
    TampilLabel(ZupBahasa::T("Geser layar = puter kamera") + " \xC2\xB7 " + ZupBahasa::T("2 jari = geser / zoom"));
}

// Derives pivot, distance, yaw and pitch from where the camera stands now. Pending gesture motion
// is dropped first so that it can't act on the new rig.
void ModeFoto::RigDariKamera() {
    HalusKosong();
    const Rangka r = RangkaCustom();
    const Quaternion qi = Quaternion::inverse(r.q);
    const Vector3 p = qi * (transform().position() - r.o);
    const Vector3 f = qi * transform().forward();
    const CinematicCam* c = cam_.get();
    float d = 4;
    // Depth of the subject along the view, not the straight distance: a subject 6 ahead and 2 to
    // the side gives 6. One behind or nearer than 0.8 falls back to 3.5.
    if (c && c->scInit) d = Vector3::dot(f, qi * (c->sc() - r.o) - p);
    if (d < 0.8f) d = 3.5f;
    rkJarak = std::clamp(d, JarakMin, JarakMax);
    // The pivot sits on the view axis, so the camera keeps its aim even when the subject is off
    // centre.
    rkPusat = p + f * rkJarak;
    rkYaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // Positive pitch looks down, hence the minus: a forward y of -0.5 gives 30. The inner clamp
    // keeps rounding just past 1 from making asin return NaN.
    rkPitch = std::clamp(-std::asin(std::clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, -80.0f, 85.0f);
    if (std::fabs(Vector3::dot(transform().forward(), Vector3::up())) < 0.995f) {
        float roll = rollDari(transform().rotation());
        // Maps 0..360 to -180..180, so a roll of 350 becomes -10 and is stored as a tilt of 10.
        if (roll > 180) roll -= 360;
        rkMiring = std::clamp(-roll, -45.0f, 45.0f);
    }
}

void ModeFoto::AmbilUlangRigFoto() {
    if (CinematicCam* c = cam_.get()) {
        c->scInit = false;
        if (c->targetMotor) c->SiapinSubjek(0.02f);
    }
    RigDariKamera();
    rkMiring = 0;
}

void ModeFoto::TerapRigFoto() {
    const Rangka r = RangkaCustom();
    const Vector3 P = r.o + r.q * rkPusat;
    const Vector3 D = r.q * (Quaternion::euler(rkPitch, rkYaw, 0) * Vector3::forward());
    Vector3 C = P - D * rkJarak;
    const CinematicCam* c = cam_.get();
    // Raising the camera off the ground changes its line to the pivot, so the look direction is
    // worked out again below from the final position.
    if (c && c->scInit) C.y = std::max(C.y, c->sTanah() + JarakAmanLantai);
    fotoPosKini = C;
    transform().setPosition(C);
    Vector3 L = P - C;
    if (L.sqrMagnitude() <= 1e-6f) L = D;
    // fotoRot0 holds the aim and the base roll without the user's tilt, which lets AturMiringFoto
    // change the tilt without placing the camera again.
    fotoRot0 = Quaternion::lookRotation(L, Vector3::up()) * Quaternion::angleAxis(fotoRollDasar, Vector3::forward());
    transform().setRotation(fotoRot0 * Quaternion::angleAxis(-fotoMiring, Vector3::forward()));
}

void ModeFoto::GesturFoto() {
    ZupFotoHasil* h = hasilUI_.get();
    if (!kamera() || (h && h->AdaPopup())) {
        HalusKosong();
        return;
    }
    const Input& in = Input::shared();
    // With the bike only braked, time still runs, so the rig is taken anew from the camera as each
    // gesture starts. This must come before GesturBaca, which overwrites the finger count tested
    // here.
    if (rem_) {
        const bool sentuhBaru = in.touchCount() > 0 && in.touches()[0].phase == TouchPhase::Began && gJariTadi_ == 0;
        if (sentuhBaru || in.getMouseButtonDown(0) || in.getMouseButtonDown(1) || in.getMouseButtonDown(2))
            AmbilUlangRigFoto();
    }
    GesturBaca([](float x, float y) { return CinematicCam::UIdiPosisi(x, y); }, true);
    // Unscaled time keeps gestures working while TahanMotorFoto holds the time scale at 0.
    const Tarikan t = GesturTarik(Time::unscaledDeltaTime());
    bool berubah = false;
    if (t.yaw != 0 || t.pitch != 0) {
        rkYaw += t.yaw;
        rkPitch += t.pitch;
        berubah = true;
    }
    if (t.zoom != 0) {
        // Zoom is a logarithm, so equal gestures scale the distance by equal ratios at any range.
        rkJarak = std::clamp(rkJarak * std::exp(t.zoom), JarakMin, JarakMax);
        berubah = true;
    }
    if (t.geser.sqrMagnitude() >= 1e-10f) {
        if (Camera* k = kamera()) rkFov = k->fieldOfView;
        GeserRig(t.geser);
        berubah = true;
    }
    if (t.miring != 0) {
        fotoMiring = std::clamp(fotoMiring + t.miring, -MiringMaks, MiringMaks);
        putar2_ = true;
        berubah = true;
    }
    // Waits until the fingers are up and the glide has drained; a tilt under 2.5 degrees then
    // snaps to level, and the slider catches up.
    if (in.touchCount() == 0 && putar2_ && !GesturMeluncur()) {
        putar2_ = false;
        if (std::fabs(fotoMiring) < 2.5f) {
            fotoMiring = 0;
            berubah = true;
        }
        if (Slider* s = slMiring_.get()) s->setValueWithoutNotify(fotoMiring);
        SegarkanFotoV2();
    }
    if (!berubah) return;
    rkPitch = std::clamp(rkPitch, -80.0f, 85.0f);
    TerapRigFoto();
    if (putar2_)
        if (Text* tx = txtMiring_.get()) tx->setText(TeksMiring(fotoMiring));
}

// Adds this frame's input to the h totals, which GesturTarik later drains, and returns whether it
// added any. k makes a swipe across the full screen width turn DerajatPerLayar degrees, with the
// width taken as at least 400.
bool ModeFoto::GesturBaca(const std::function<bool(float, float)>& diUI, bool bolehMiring) {
    const Input& in = Input::shared();
    const float k = DerajatPerLayar / static_cast<float>(std::max(in.screenWidth(), 400));
    const auto& ts = in.touches();
    const int n = static_cast<int>(ts.size());
    bool berubah = false;
    if (n == 0) {
        gJariUI_ = gDua_ = gPutarOn_ = false;
        gJariTadi_ = 0;
    } else {
        // A touch that begins on the UI blocks the whole gesture until every finger is lifted.
        for (const Touch& t : ts)
            if (t.phase == TouchPhase::Began && diUI && diUI(t.position.x, t.position.y)) gJariUI_ = true;
        // The frame in which the finger count changes adds no motion. Going from one finger to two
        // also restarts the dead zones.
        if (n != gJariTadi_) {
            if (n >= 2 && gJariTadi_ <= 1) {
                gGeserOn_ = gCubitOn_ = gPutarOn_ = false;
                gGeserJalan_ = gCubitAkum_ = gPutarAkum_ = 0;
            }
            gJariTadi_ = n;
            return false;
        }
        if (gJariUI_) return false;
        if (n == 1) {
            const Vector2 d = ts[0].deltaPosition;
            // After a two-finger gesture, the finger left on the screen doesn't orbit, which
            // avoids a swing as the hand lifts.
            if (gDua_ || d.sqrMagnitude() == 0) return false;
            hYaw += k * d.x;
            hPitch -= k * d.y;
            return true;
        }
        gDua_ = true;
        const Vector2 a = ts[0].position, b = ts[1].position, da = ts[0].deltaPosition, db = ts[1].deltaPosition;
        // u is the gap between the fingers before this frame's movement and v the gap now.
        // Spreading from 200 to 220 pixels gives ln(200/220), about -0.095, which shortens the
        // distance.
        const Vector2 u = (a - da) - (b - db), v = a - b;
        if (u.magnitude() > 20 && v.magnitude() > 20) {
            const float s = std::log(u.magnitude() / v.magnitude());
            gCubitAkum_ += std::fabs(s);
            if (gCubitAkum_ > CubitZonaMati) gCubitOn_ = true;
            if (gCubitOn_ && std::fabs(s) > 0.0005f) {
                hZoom += CubitLunak * s;
                berubah = true;
            }
        }
        // Averaging cancels opposite movements, so a symmetric pinch doesn't pan.
        const Vector2 m = (da + db) * 0.5f;
        gGeserJalan_ += m.magnitude();
        const float dpi = in.dpi() > 0 ? in.dpi() : 320.0f;
        if (gGeserJalan_ > std::max(0.04f * dpi, 8.0f)) gGeserOn_ = true;
        if (gGeserOn_ && m.sqrMagnitude() > 0.01f) {
            hGeser += m;
            berubah = true;
        }
        if (bolehMiring && u.magnitude() > 80 && v.magnitude() > 80) {
            const float d = sudutBertanda(u, v);
            if (std::fabs(d) < 30) {
                // The sum is signed, so jitter back and forth cancels and doesn't leave the dead
                // zone. Jumps of 30 degrees or more are ignored.
                gPutarAkum_ += d;
                if (std::fabs(gPutarAkum_) > PutarZonaMati) gPutarOn_ = true;
                if (gPutarOn_ && std::fabs(d) > 0.05f) {
                    hMiring -= d;
                    berubah = true;
                }
            }
        }
        return berubah;
    }
    // The mouse, with no finger down.
    const Vector2 pos = in.mousePosition();
    Vector2 gerak = pos - gMouseTadi_;
    if (in.getMouseButtonDown(0) || in.getMouseButtonDown(1) || in.getMouseButtonDown(2)) {
        gMouseUI_ = diUI && diUI(pos.x, pos.y);
        // Movement made before the press must not count as a drag.
        gerak = Vector2(0, 0);
    }
    gMouseTadi_ = pos;
    if (!gMouseUI_ && gerak.sqrMagnitude() > 0) {
        if (in.getMouseButton(0)) {
            hYaw += k * gerak.x;
            hPitch -= k * gerak.y;
            berubah = true;
        } else if (in.getMouseButton(1) || in.getMouseButton(2)) {
            hGeser += gerak;
            berubah = true;
        }
    }
    const float roda = in.mouseScrollDelta().y;
    if (roda != 0 && !(diUI && diUI(pos.x, pos.y))) {
        // One unit of wheel multiplies the distance by 0.88 once drained, so 4 becomes 3.52.
        hZoom += roda * std::log(0.88f);
        return true;
    }
    return berubah;
}

// Takes the share a of what is left, or all of it once the remainder would fall below eps. The
// total thus reaches exactly 0, which GesturMeluncur relies on.
float ModeFoto::Kuras(float& sisa, float a, float eps) {
    const float ambil = a * sisa;
    if (std::fabs(sisa - ambil) < eps) {
        const float semua = sisa;
        sisa = 0;
        return semua;
    }
    sisa -= ambil;
    return ambil;
}

ModeFoto::Tarikan ModeFoto::GesturTarik(float dt) {
    // The exponential makes the drain independent of frame rate, up to the 0.05 second cap on a
    // step.
    const float a = 1 - std::exp(-HalusK * std::min(dt, 0.05f));
    Tarikan t;
    t.yaw = Kuras(hYaw, a, 0.002f);
    t.pitch = Kuras(hPitch, a, 0.002f);
    t.miring = Kuras(hMiring, a, 0.002f);
    t.zoom = Kuras(hZoom, a, 0.00005f);
    const Vector2 ambil = hGeser * a;
    const Vector2 sisa = hGeser - ambil;
    if (sisa.sqrMagnitude() < 0.0025f) {
        t.geser = hGeser;
        hGeser = Vector2(0, 0);
    } else {
        t.geser = ambil;
        hGeser = sisa;
    }
    return t;
}

void ModeFoto::GeserRig(Vector2 d) {
    const float H = static_cast<float>(std::max(Input::shared().screenHeight(), 200));
    // World size of one pixel at the pivot's distance. At distance 4, fov 40 and height 1080 it is
    // about 0.0027, so a 100 pixel drag moves the pivot 0.27. Subtracting makes the scene follow
    // the finger.
    const float s = 2 * rkJarak * std::tan(rkFov * Mathf::Deg2Rad / 2) / H;
    const Quaternion qi = Quaternion::inverse(RangkaCustom().q);
    const Vector3 r = qi * transform().right(), u = qi * transform().up();
    rkPusat -= (r * d.x + u * d.y) * s;
}

void ModeFoto::GesturReset() {
    HalusKosong();
    gGeserOn_ = gCubitOn_ = gPutarOn_ = gJariUI_ = gMouseUI_ = false;
    const Input& in = Input::shared();
    // Starting from the current fingers and mouse position keeps a touch already held from
    // counting as new and the mouse from jumping.
    gJariTadi_ = in.touchCount();
    gDua_ = gJariTadi_ > 1;
    gMouseTadi_ = in.mousePosition();
    gCubitAkum_ = gPutarAkum_ = gGeserJalan_ = 0;
}

void ModeFoto::HalusKosong() {
    hYaw = hPitch = hZoom = hMiring = 0;
    hGeser = Vector2(0, 0);
}

bool ModeFoto::GesturMeluncur() const {
    return hYaw != 0 || hPitch != 0 || hZoom != 0 || hMiring != 0 || hGeser.x != 0 || hGeser.y != 0;
}

void ModeFoto::AturLensaFoto(float v) {
    Camera* k = kamera();
    if (render_ || !k) return;
    fotoLensa = v;
    k->fieldOfView = v;
}

void ModeFoto::AturMiringFoto(float v) {
    if (render_ || !kamera()) return;
    // Under 1.5 degrees the tilt snaps to level. Only the rotation is set, since rolling about the
    // view axis leaves the position alone.
    if (std::fabs(v) < 1.5f) v = 0;
    fotoMiring = v;
    transform().setRotation(fotoRot0 * Quaternion::angleAxis(-v, Vector3::forward()));
    SegarkanFotoV2();
}

void ModeFoto::LurusFoto() {
    if (Slider* s = slMiring_.get()) s->setValueWithoutNotify(0);
    AturMiringFoto(0);
}

bool ModeFoto::LagiMabar() { return tesMabar || (layanan().diRoom && layanan().diRoom()); }

GameObject* ModeFoto::MotorDinaikin() const {
    if (uiRaycastStudio || !layanan().motorDinaikin) return nullptr;
    return layanan().motorDinaikin();
}

// In a room the bike is braked and time runs on; otherwise time and audio stop, with their earlier
// state saved first. Without a ridden bike both flags stay false.
void ModeFoto::TahanMotorFoto() {
    pause_ = rem_ = false;
    if (!MotorDinaikin()) return;
    std::string label;
    if (LagiMabar()) {
        rem_ = true;
        BikeInputProvider::RemFoto = true;
        label = "Motor direm dulu";
    } else {
        pause_ = true;
        // A time scale already at 0 is saved as 1, so the saved value is never a stopped clock.
        timeScaleTadi_ = Time::timeScale() <= 0 ? 1.0f : Time::timeScale();
        AudioListener& l = AudioEngine::shared().listener();
        audioTadi_ = l.paused();
        Time::setTimeScale(0);
        l.setPaused(true);
        label = "PAUSE";
    }
    Log::info("[Foto] tahan motor: " + label);
    TampilLabel(ZupBahasa::T(label) + " \xC2\xB7 " + ZupBahasa::T("Geser layar = puter kamera"));
}

}  // namespace zup::game
