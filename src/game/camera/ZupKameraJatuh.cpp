/*
 * Films a fall of the local rider by taking over the main camera's transform and, outside a room,
 * slowing time. Once a second update() looks up the player's bike, and the ragdoll events of that
 * bike alone start the shot through Jatuh() and end it through Bangkit(). While it runs, update()
 * drives the time scale and lateUpdate() places the camera. Every ending goes through Selesai(),
 * which also gives time back. The shot is timed in unscaled time, so its own slow motion does not
 * stretch it.
 */
#include "game/camera/ZupKameraJatuh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/camera/CameraDirector.h"
#include "game/camera/CameraServices.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

// The tolerance grows with the values: near 1 it is about 0.000001. The tiny second term lets two
// zeros compare as equal, which the strict less-than would otherwise deny.
bool kiraSama(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       8 * std::numeric_limits<float>::denorm_min());
}

float smooth01(float x) {
    const float a = Mathf::clamp01(x);
    return a * a * (3 - 2 * a);
}

// Unscaled, so the camera keeps its pace in slow motion, and capped at 0.05 s so a long frame does
// not make it leap.
float langkah() { return std::min(Time::unscaledDeltaTime(), 0.05f); }

// Counts t itself as below root. A null root matches nothing, so no collider is then ignored.
bool diBawah(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

}  // namespace

void ZupKameraJatuh::Pasang() {
    if (inst) return;
    GameObject* go = GameObject::create("ZupKameraJatuh (otomatis)");
    dontDestroyOnLoad(go);
    inst = go->addComponent<ZupKameraJatuh>();
}

// Falls in a straight line, holds, then eases back: t = 0.06 gives 0.625, 0.12 to 1.12 gives 0.25,
// 1.47 gives 0.625 again, and from 1.82 on it is 1.
float ZupKameraJatuh::SkalaWaktu(float t) {
    if (t < SLOWMO_MASUK) return 1 - (1 - SLOWMO_SKALA) * (t / SLOWMO_MASUK);
    if (t < SLOWMO_MASUK + SLOWMO_TAHAN) return SLOWMO_SKALA;
    if (t >= SLOWMO_MASUK + SLOWMO_TAHAN + SLOWMO_KELUAR) return 1;
    const float u = Mathf::clamp01((t - SLOWMO_MASUK - SLOWMO_TAHAN) / SLOWMO_KELUAR);
    return SLOWMO_SKALA + (1 - SLOWMO_SKALA) * (3 * u * u - 2 * u * u * u);
}

Vector3 ZupKameraJatuh::CekHalangan(const Vector3& fokus, const Vector3& mau, const Transform* root) {
    const Vector3 arah = mau - fokus;
    float d = arah.magnitude();
    if (d < 0.01f) return mau;
    const Vector3 dir = arah / d;
    std::array<RaycastHit, 12> kena;
    const int n = Physics::sphereCastAll(Ray{fokus, dir}, 0.25f, kena, d, ~(1u << 2), QueryTriggerInteraction::Ignore);
    float dekat = d;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = kena[static_cast<size_t>(i)];
        // A hit without a positive distance gives no point to stop at and would pull the camera to
        // its minimum.
        if (!h.collider || h.distance <= 0) continue;
        // Loose, physics-driven bodies don't block the view; static and kinematic ones do.
        if (h.body && !h.body->isKinematic()) continue;
        auto* owner = static_cast<Component*>(h.collider->userData());
        if (owner && diBawah(&owner->transform(), root)) continue;
        dekat = std::min(dekat, h.distance);
    }
    // A wall at 2 m puts the camera at 1.85 m; one at 0.5 m still leaves it at 0.6 m. With nothing
    // in the way it also stands 0.15 m short of the wanted point.
    return fokus + dir * std::max(dekat - 0.15f, 0.6f);
}

void ZupKameraJatuh::awake() {
    // A duplicate leaves before it subscribes, so a fall is not handled twice.
    if (ZupKameraJatuh* other = inst.get(); other && other != this) {
        destroy(this);
        return;
    }
    inst = this;
    fixedAsli_ = Time::fixedDeltaTime();
    Ref<ZupKameraJatuh> self = this;
    tokenScene_ = SceneManager::sceneLoaded().add([self](Scene, LoadSceneMode) {
        if (ZupKameraJatuh* k = self.get()) {
            k->Selesai();
            k->Lepas();
        }
    });
    tokenJatuh_ = RagdollEvents::onRagdollActivated().add([self](GameObject& motor, GameObject& ragdoll) {
        if (ZupKameraJatuh* k = self.get(); k && k->dengar_ && k->motor_.get() == &motor) k->Jatuh(motor, ragdoll);
    });
    tokenBangkit_ = RagdollEvents::onBikeReEnabled().add([self](GameObject& motor) {
        if (ZupKameraJatuh* k = self.get(); k && k->dengar_ && k->motor_.get() == &motor) k->Bangkit(motor);
    });
}

void ZupKameraJatuh::onDestroy() {
    pulihkanWaktu();
    SceneManager::sceneLoaded().remove(tokenScene_);
    RagdollEvents::onRagdollActivated().remove(tokenJatuh_);
    RagdollEvents::onBikeReEnabled().remove(tokenBangkit_);
    if (inst.get() == this) inst.reset();
}

void ZupKameraJatuh::Lepas() {
    dengar_ = false;
    motor_.reset();
}

void ZupKameraJatuh::update() {
    langkahSlowmo();
    if (Time::unscaledTime() < cariBerikut_) return;
    cariBerikut_ = Time::unscaledTime() + 1;
    if (!FITUR_AKTIF) {
        if (aktif_) Selesai();
        return;
    }
    RodalajuBikeController* c = CameraServices::ResolveLocalBike();
    GameObject* motor = nullptr;
    if (c && CameraServices::MotorPemain(&c->gameObject())) {
        // Without a tagged ancestor the controller's own object is used. The loop doesn't stop at
        // the first match, so the outermost tagged object wins.
        motor = &c->gameObject();
        // The bike's root: the object tagged as the player's bike above the controller.
        for (Transform* t = &c->transform(); t; t = t->parent())
            if (t->gameObject().compareTag("PlayerMotor")) motor = &t->gameObject();
    }
    if (motor != motor_.get()) {
        Lepas();
        motor_ = motor;
        dengar_ = motor != nullptr;
    }
}

void ZupKameraJatuh::Jatuh(GameObject& motor, GameObject& ragdoll) {
    if (!FITUR_AKTIF) return;
    if (CameraDirector* d = CameraDirector::Instance.get(); d && d->Mode() == CameraDirector::CamMode::FreeCam) return;
    if (CinematicCam::AdaYangAktif()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // Tries the hips under either name, then any rigidbody, then the ragdoll itself, so there is
    // always something to follow.
    Transform* badan = ragdoll.transform().findDeep("mixamorig:Hips");
    if (!badan) badan = ragdoll.transform().findDeep("Hips");
    if (!badan) {
        if (auto* rb = ragdoll.getComponentInChildren<Rigidbody>(true)) badan = &rb->transform();
    }
    if (!badan) badan = &ragdoll.transform();
    akarRagdoll_ = &ragdoll.transform();
    badan_ = badan;
    cam_ = &cam->transform();
    aktif_ = true;
    mulai_ = Time::unscaledTime();
    posKam_ = cam->transform().position();
    fokus_ = badan->position();
    fokusV_ = Vector3::zero();
    const Vector3 keBadan = badan->position() - posKam_;
    jarakAwal_ = std::clamp(keBadan.magnitude(), 2.0f, 8.0f);
    const Vector3 datar{keBadan.x, 0, keBadan.z};
    // The heading from camera to body: an offset of (3, 0, 3) gives 45 degrees. When the camera is
    // almost straight above, that offset is too short to trust and the camera's own yaw is used.
    float yaw = datar.magnitude() > 0.1f ? std::atan2(datar.x, datar.z) * Mathf::Rad2Deg : cam->transform().eulerAngles().y;
    if (yaw < 0) yaw += 360;
    yaw_ = yaw + (Random::shared().value() < 0.5f ? -25.0f : 25.0f);
    pitch_ = 14;
    // Starts only from normal speed, so a pause or another slowdown is left alone. A second fall
    // while time is already slowed skips this too and keeps the fixed step saved first.
    if (PAKAI_SLOWMO && !CameraServices::diRoom() && kiraSama(Time::timeScale(), 1)) {
        slowmo_ = true;
        fixedAsli_ = Time::fixedDeltaTime();
        skalaTerakhir_ = 1;
    }
    Log::info("[KameraJatuh] mulai");
}

void ZupKameraJatuh::Bangkit(GameObject&) { Selesai(); }

// May be called when no shot is running, as on each scene load; then it only clears references.
void ZupKameraJatuh::Selesai() {
    const bool tadi = aktif_;
    aktif_ = false;
    badan_.reset();
    akarRagdoll_.reset();
    pulihkanWaktu();
    if (tadi) Log::info("[KameraJatuh] selesai");
}

void ZupKameraJatuh::pulihkanWaktu() {
    if (!slowmo_) return;
    slowmo_ = false;
    // Sets the scale to 1 only if it is still the one written here, so a pause made in the
    // meantime survives. The fixed step is restored either way.
    if (kiraSama(Time::timeScale(), skalaTerakhir_)) Time::setTimeScale(1);
    Time::setFixedDeltaTime(fixedAsli_);
}

void ZupKameraJatuh::langkahSlowmo() {
    if (!slowmo_) return;
    if (!kiraSama(Time::timeScale(), skalaTerakhir_)) {
        // Someone else changed time: theirs wins.
        slowmo_ = false;
        Time::setFixedDeltaTime(fixedAsli_);
        return;
    }
    const float t = Time::unscaledTime() - mulai_;
    if (t >= SLOWMO_MASUK + SLOWMO_TAHAN + SLOWMO_KELUAR) {
        pulihkanWaktu();
        return;
    }
    const float s = SkalaWaktu(t);
    Time::setTimeScale(s);
    // The physics step shrinks with the scale to keep motion smooth: 0.02 * 0.25 = 0.005, still 50
    // steps per real second.
    Time::setFixedDeltaTime(s * fixedAsli_);
    skalaTerakhir_ = s;
}

void ZupKameraJatuh::lateUpdate() {
    if (!aktif_) return;
    Transform* cam = cam_.get();
    Transform* badan = badan_.get();
    if (!cam || !badan || !badan->gameObject().activeInHierarchy()) {
        Selesai();
        return;
    }
    const float dt = langkah();
    const float t = Time::unscaledTime() - mulai_;
    fokus_ = Vector3::smoothDamp(fokus_, badan->position() + Vector3::up() * 0.25f, fokusV_, 0.12f, Mathf::Infinity, dt);
    const float a = smooth01(t / 0.7f);
    yaw_ += dt * PUTAR * a;
    pitch_ += Mathf::clamp01(0.6f * dt) * (22 - pitch_);
    // Closes in from the starting distance to 3 m within 0.7 s, then drifts out to 4.3 m between
    // 1.5 s and 7.5 s. From 6 m, t = 0.35 gives 4.5 m and t = 4.5 gives 3.65 m.
    const float r = jarakAwal_ + a * (JARAK_DEKET - jarakAwal_) + (JARAK_JAUH - JARAK_DEKET) * Mathf::clamp01((t - 1.5f) / 6);
    const Vector3 belakang = Quaternion::euler(pitch_, yaw_, 0) * Vector3::back();
    const Vector3 mau = CekHalangan(fokus_, fokus_ + belakang * r, akarRagdoll_.get());
    // The exponential makes the glide the same at any frame rate.
    posKam_ = Vector3::lerp(posKam_, mau, Mathf::clamp01(1 - std::exp(-6 * dt)));
    Vector3 getar;
    if (t < 0.4f) getar = Random::shared().insideUnitSphere() * (0.09f * (1 - t / 0.4f));
    // The shake is added to the output and not to posKam_, so it can't build up. It fades from 9
    // cm to nothing in 0.4 s.
    cam->setPosition(posKam_ + getar);
    const Vector3 lihat = (fokus_ - cam->position()).normalized();
    if (lihat.sqrMagnitude() > 0)
        cam->setRotation(Quaternion::slerp(cam->rotation(), Quaternion::lookRotation(lihat, Vector3::up()),
                                           1 - std::exp(-10 * dt)));
}

}  // namespace zup::game
