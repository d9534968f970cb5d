// The room's own camera: the orbit round the clamped bike, taps, pinch and
// wheel, the close-up of a screen, and the bike pinned with its tremble.
#include <algorithm>
#include <cmath>

#include "game/dyno/DynoHitung.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoKarakter.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/SimpleRotator.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {
namespace {

// Turns touch and mouse input into an orbit round the bike and eases the camera along it.
// PasangKamera comes first: it takes over from the garage's camera and sets the starting orbit.
// GerakKamera changes only yaw, pitch, distance or the focused screen, and TerapkanKamera turns
// the orbit into a target pose. SetelahUpdate then pins the bike and moves the real camera towards
// that target, or towards PoseFokus while a screen is in focus. TerapkanProyeksiStrip finishes the
// frame by shifting the picture into the part of the view the tuning panel leaves free.
bool diAtasUI(int jari) {
    EventSystem* es = EventSystem::current();
    return es && es->isPointerOverGameObject(jari);
}

}  // namespace

// Switches the garage's camera, its script and the active listeners off, and notes their former
// state in members so that it can be put back.
void DynoRuang::PasangKamera(Transform* titikKamera, const Vector3& belakang, const Vector3& depan) {
    _garCam = findObjectOfType<GarageCamera>();
    Camera* kg = nullptr;
    if (GarageCamera* g = _garCam.get()) {
        kg = g->gameObject().getComponentInChildren<Camera>();
        _garCamNyala = g->enabled();
        g->setEnabled(false);
    }
    // The fallback has to be looked up before the new camera is created and given the same main
    // tag, or it could find that one.
    if (!kg) kg = Camera::main();
    _kamGarasi = kg;
    GameObject* go = GameObject::create("KameraDyno", &transform());
    go->setTag("MainCamera");
    Camera* k = go->addComponent<Camera>();
    if (kg) {
        // Every lens and pipeline setting of the garage's camera, but none of its hooks.
        static_cast<CameraData&>(*k) = static_cast<const CameraData&>(*kg);
        k->onBeginRender = nullptr;
        k->onEndRender = nullptr;
        // The copied settings can include fixed matrices, which would override the field of view
        // below and the camera's own movement.
        k->resetProjectionMatrix();
        k->resetWorldToCameraMatrix();
    }
    k->targetTexture = nullptr;
    k->clearFlags = ClearFlags::SolidColor;
    k->backgroundColor = Color{0.05f, 0.05f, 0.06f, 1};
    k->fieldOfView = 50;
    k->nearClipPlane = 0.05f;
    k->farClipPlane = 60;
    _kam = k;
    if (kg) {
        _kamGarasiNyala = kg->enabled();
        kg->setEnabled(false);
    }
    _dengarMati.clear();
    for (AudioListenerComponent* l : findObjectsOfType<AudioListenerComponent>()) {
        // Listeners that were already off are left out of the list, so putting things back will
        // not wake them. The room's own listener is added after the loop and therefore stays on.
        if (!l->enabled()) continue;
        l->setEnabled(false);
        _dengarMati.push_back(l);
    }
    go->addComponent<AudioListenerComponent>();

    const Vector3 sisi = Vector3::cross(Vector3::up(), _maju);
    _poros = (belakang + depan) * 0.5f + Vector3::up() * 0.55f;
    // Without a marker the view starts behind the pivot, well to one side and a little above it.
    const Vector3 awal = titikKamera ? titikKamera->position() : _poros - _maju * 1.5f + sisi * 2.8f + Vector3::up();
    const DynoHitung::Orbit o = DynoHitung::OrbitAwal(awal - _poros, _maju);
    _jarak = o.jarak;
    _yaw = o.yaw;
    _pitch = o.pitch;
    _seret = false;
    TerapkanKamera();
    // Jumps straight to the orbit pose. Otherwise SetelahUpdate would ease the camera in from
    // wherever the new object was created.
    go->transform().setPositionAndRotation(_orbitPos, _orbitRot);
}

// Works out where the camera should be, without moving it.
void DynoRuang::TerapkanKamera() {
    Vector3 pos = _poros + DynoHitung::ArahOrbit(_maju, _yaw, _pitch) * _jarak;
    // The position is held inside the set's box, in the set's own space so that a turned room
    // works too. A box with a diagonal under 0.1 counts as not measured. The distance itself is
    // not shortened, so the camera slides along a wall and returns to the full orbit once it is
    // clear.
    if (Transform* s = _statis.get(); s && _batasLokal.size().sqrMagnitude() > 0.01f) {
        Vector3 l = s->inverseTransformPoint(pos);
        const Vector3 lo = _batasLokal.min(), hi = _batasLokal.max();
        l = {Mathf::clamp(l.x, lo.x, hi.x), Mathf::clamp(l.y, lo.y, hi.y), Mathf::clamp(l.z, lo.z, hi.z)};
        pos = s->transformPoint(l);
    }
    _orbitPos = pos;
    _orbitRot = Quaternion::lookRotation(_poros - pos, Vector3::up());
}

void DynoRuang::Putar(const Vector2& geser) {
    const float a = DynoHitung::LajuPutar(Input::shared().screenHeight());
    _yaw += geser.x * a;
    // Vertical drag counts 60% and is reversed, while yaw has no limit. At 0.2 degrees a pixel, a
    // drag of (100, 50) adds 20 to yaw and takes 6 off pitch. The range 4 to 45 keeps the view
    // above the pivot and well short of straight down.
    _pitch = Mathf::clamp(_pitch - geser.y * a * 0.6f, 4.0f, 45.0f);
}

// Stands in front of the screen along its outward normal and looks back at it, at a distance
// fitted to its size and the lens. The index is not checked here; the caller has to keep it below
// _jumlahLayar.
void DynoRuang::PoseFokus(int i, Vector3& pos, Quaternion& rot) const {
    const Camera* k = _kam.get();
    const float f = k ? k->fieldOfView : 50;
    const float aspek = k ? k->aspect() : 16.0f / 9.0f;
    const float d = DynoHitung::JarakFokus(_layarLebar[i], _layarTinggi[i], f, aspek);
    pos = _layarPusat[i] + _layarNormal[i] * d;
    rot = Quaternion::lookRotation(_layarNormal[i] * -1.0f, _layarAtas[i]);
}

void DynoRuang::GerakKamera() {
    if (!_kam) return;
    const Input& in = Input::shared();
    const float kini = Time::unscaledTime();
    // Taps, whether or not a screen is in focus.
    bool ketuk = false;
    Vector2 posKetuk;
    if (in.touchCount() == 1) {
        const Touch t = in.getTouch(0);
        if (t.phase == TouchPhase::Began) {
            _tekanPos = t.position;
            _tekanWaktu = kini;
            // A press that starts on the UI can never become a tap on the room, wherever it is
            // released.
            _tekanSah = !diAtasUI(t.fingerId);
        } else if (t.phase == TouchPhase::Ended && _tekanSah) {
            ketuk = DynoHitung::Ketukan(kini - _tekanWaktu, (t.position - _tekanPos).sqrMagnitude());
            posKetuk = t.position;
        }
    } else if (in.touchCount() >= 2) {
        // A second finger cancels the tap, so lifting the fingers after a pinch does not select a
        // screen.
        _tekanSah = false;
    } else if (in.getMouseButtonDown(0)) {
        _tekanPos = in.mousePosition();
        _tekanWaktu = kini;
        _tekanSah = !diAtasUI(-1);
    } else if (in.getMouseButtonUp(0) && _tekanSah) {
        ketuk = DynoHitung::Ketukan(kini - _tekanWaktu, (in.mousePosition() - _tekanPos).sqrMagnitude());
        posKetuk = in.mousePosition();
    }
    if (ketuk) {
        _tekanSah = false;
        Ketuk(posKetuk);
    }
    // Tested after the tap on purpose: a tap may just have opened a screen, and the orbit has to
    // stay still from this frame on.
    if (_fokus >= 0) {
        _seret = false;
        return;
    }
    if (in.touchCount() >= 2) {
        const Touch a = in.getTouch(0), b = in.getTouch(1);
        const float d = (a.position - b.position).magnitude();
        const bool baru = a.phase == TouchPhase::Began || b.phase == TouchPhase::Began;
        if (!baru && _cubitLama > 1) {
            // Spreading the fingers moves closer. At distance 3, going from 200 to 300 pixels
            // gives 3 * 200 / 300 = 2. The floor of 1 avoids dividing by zero when the fingers
            // meet.
            _jarak = Mathf::clamp(_jarak * _cubitLama / std::max(d, 1.0f), 1.6f, 4.6f);
            _cubitLama = d;
            _seret = false;
            TerapkanKamera();
            return;
        }
        // A finger that has just landed only sets the reference span; zooming against the old one
        // would make the view jump.
        if (baru) _cubitLama = d;
        // The finger left over after a pinch does not drag until it is pressed again.
        _seret = false;
        return;
    }
    _cubitLama = 0;
    if (in.touchCount() == 1) {
        const Touch t = in.getTouch(0);
        if (t.phase == TouchPhase::Began) {
            _seret = !diAtasUI(t.fingerId);
            _posSentuhLama = t.position;
        } else if (t.phase == TouchPhase::Moved && _seret) {
            Putar(t.position - _posSentuhLama);
            _posSentuhLama = t.position;
            TerapkanKamera();
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            _seret = false;
        }
        // Keeps a touch from also being handled by the mouse code below.
        return;
    }
    bool berubah = false;
    if (in.getMouseButtonDown(0)) {
        _seret = !diAtasUI(-1);
        _posSentuhLama = in.mousePosition();
    } else if (in.getMouseButton(0) && _seret) {
        const Vector2 geser = in.mousePosition() - _posSentuhLama;
        // Moves under 0.1 pixel are not applied, and the reference point stays put, so slow
        // movement adds up instead of getting lost.
        if (geser.sqrMagnitude() > 0.01f) {
            Putar(geser);
            _posSentuhLama = in.mousePosition();
            berubah = true;
        }
    }
    if (in.getMouseButtonUp(0)) _seret = false;
    const float roda = in.mouseScrollDelta().y;
    if (std::fabs(roda) > 0.01f) {
        // One wheel step changes the distance by a tenth of itself: 3 becomes 2.7.
        _jarak = Mathf::clamp(_jarak * (1 - 0.1f * roda), 1.6f, 4.6f);
        berubah = true;
    }
    if (berubah) TerapkanKamera();
}

void DynoRuang::SetelahUpdate(float dt, float dtAsli) {
    Transform* m = _motor.get();
    if (!m) return;
    // Another script moving the bike is undone in this same frame.
    const float d = std::fabs(Quaternion::dot(m->rotation(), _motorPasangRot));
    // Close to a dot product of 1 the arc cosine magnifies rounding errors, so turns under roughly
    // 0.16 degrees count as none.
    const float sudut = d > 0.999999f ? 0.0f : 2 * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
    // The bike is compared with the pose written here last time, tremble included. The position
    // limit is 0.001 units, squared.
    if (sudut > 0.02f || (m->position() - _motorPasang).sqrMagnitude() > 0.000001f) {
        SimpleRotator::HentikanSemua();
        if (!_sudahLogPutar) {
            _sudahLogPutar = true;
            Log::warning(
                "[Dyno] ada script lain yang menggerakkan motor di ruang dyno → dikunci balik (cek SimpleRotator / "
                "GarageManager)");
        }
    }
    // The engine's tremble.
    const float n = Mathf::clamp01((_rpm - _rpmIdle) / std::max(_rpmMaks - _rpmIdle, 1.0f));
    // The noise position is accumulated at 22 to 62 a second. Multiplying total time by the rate
    // would make the tremble leap whenever rpm changes.
    _getarT += dt * (n * 40 + 22);
    const float p1 = Mathf::perlinNoise(_getarT, 0.3f) - 0.5f;
    const float p2 = Mathf::perlinNoise(0.7f, _getarT) - 0.5f;
    const float p3 = Mathf::perlinNoise(0.8f * _getarT, 5.1f) - 0.5f;
    const float b = DynoHitung::AmplitudoGetar(n);
    const Vector3 sisi = Vector3::cross(Vector3::up(), _maju);
    // Starts from the resting pose, not from last frame's, so the tremble cannot make the bike
    // wander. The result is stored for the next frame's check.
    _motorPasang = _motorPos + (sisi * p1 + Vector3::up() * p2) * (2 * b);
    _motorPasangRot = Quaternion::angleAxis(p3 * b * 120, _maju) * _motorRot;
    m->setPositionAndRotation(_motorPasang, _motorPasangRot);
    if (DynoKarakter* kar = _kar.get()) kar->Pose(_gas, dt);

    Camera* k = _kam.get();
    if (!k) return;
    Vector3 tujuan = _orbitPos;
    Quaternion tujuanRot = _orbitRot;
    if (_fokus >= 0 && _fokus < _jumlahLayar) PoseFokus(_fokus, tujuan, tujuanRot);
    Transform& kt = k->transform();
    // Covers the same ground at any frame rate: about 11% of the way per frame at 60 frames a
    // second, and 90% after a third of a second.
    const float t = Mathf::clamp01(1 - std::exp(-7 * dtAsli));
    Vector3 pos = kt.position() + (tujuan - kt.position()) * t;
    const Quaternion rot = Quaternion::slerp(kt.rotation(), tujuanRot, t);
    const float s = DynoHitung::Guncang(n, _fokus >= 0);
    if (s > 0)
        pos = pos + (kt.right() * (Mathf::perlinNoise(1.3f * _getarT, 9) - 0.5f) +
                     kt.up() * (Mathf::perlinNoise(3, 1.3f * _getarT) - 0.5f)) *
                        (2 * s);
    kt.setPositionAndRotation(pos, rot);
    TerapkanProyeksiStrip(dtAsli);
}

void DynoRuang::TerapkanProyeksiStrip(float dtAsli) {
    Camera* k = _kam.get();
    if (!k) return;
    // The free band between the tuning computer's compact strip and its header.
    float target = 0;
    if (DynoSetelanUI* s = _setelan.get()) {
        float bawah = 0, atas = 1;
        if (s->AreaBebas(bawah, atas)) {
            target = 1;
            // The edges run from 0 to 1, the centre from -1 to 1. A band from 0.3 to 0.9 has
            // height 0.6 and centre 0.2. Both values survive the panel closing, so the picture
            // eases back from the same band.
            _stripTinggi = atas - bawah;
            _stripPusat = atas + bawah - 1;
        }
    }
    // A full change takes a third of a second.
    _geserStrip = Mathf::moveTowards(_geserStrip, target, 3 * dtAsli);
    if (_geserStrip <= 0.001f) {
        if (_proyeksiDiubah) {
            // Done once on the way back, so the camera builds its projection from its own lens
            // settings again.
            k->resetProjectionMatrix();
            _proyeksiDiubah = false;
        }
        return;
    }
    const DynoHitung::Strip st = DynoHitung::HitungStripPusat(k->fieldOfView, _stripPusat, _stripTinggi, _geserStrip);
    Matrix4x4 p = Matrix4x4::perspective(st.fov, k->aspect(), k->nearClipPlane, k->farClipPlane);
    // This entry is multiplied by depth and then divided by it, so it moves the whole picture up
    // or down by a fixed amount without tilting the view.
    p(1, 2) = st.geser;
    k->setProjectionMatrix(p);
    _proyeksiDiubah = true;
}

}  // namespace zup::game
