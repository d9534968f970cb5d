// The screen area the garage menus leave free: measured with the free-area
// finder (spread over frames), eased, and locked in the lobby view so a panel
// opening for a moment never moves the camera; and the aiming that puts the
// subject at that area's centre.
#include <algorithm>
#include <cmath>

#include "game/garage/camera/GarageCamera.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

// Turns screen-area readings into the rectangle and aim angles that the framing code works with.
// PerbaruiArea drives the flow: it takes one complete reading at first, then scans in slices, and
// passes acceptable results to TerimaArea. That method sets areaTuju, directly outside the lobby
// and through a lock inside it, and area then eases towards areaTuju. ArahkanKeArea reads the
// eased area, so it depends on PerbaruiArea having run, and on lens tangents such as those from
// BacaLensa.
float sekarang() { return Time::unscaledTime(); }
float derajat(float rad) { return rad * 57.29577951308232f; }
float radian(float deg) { return deg * 0.017453292519943295f; }

}  // namespace

bool GarageCamera::MiripArea(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) < 0.02f && std::fabs(a.y - b.y) < 0.02f && std::fabs(a.width - b.width) < 0.02f &&
           std::fabs(a.height - b.height) < 0.02f;
}

// True when a covers b, with 0.02 of slack at each edge so that measuring jitter does not count as
// a loss.
bool GarageCamera::MemuatArea(const Rect& a, const Rect& b) {
    return a.x <= b.x + 0.02f && a.y <= b.y + 0.02f && a.x + a.width >= b.x + b.width - 0.02f &&
           a.y + a.height >= b.y + b.height - 0.02f;
}

bool GarageCamera::AreaLayak(const Rect& r) { return r.width * r.height >= 0.12f; }

// The upper bound rejects a nearly empty screen: a full 1 by 1 area gives 1.0 and must not become
// the lobby lock.
bool GarageCamera::AreaLobiLayak(const Rect& r) {
    const float luas = r.width * r.height;
    return luas >= 0.12f && luas < 0.8f;
}

float GarageCamera::RasioLayar(float w, float h, float tanV, float tanH) {
    return std::clamp((std::max(w, 0.01f) / tanH) / (std::max(h, 0.01f) / tanV), 0.2f, 5.0f);
}

// Half the length of a box with half extents e along the unit axis k: e (1, 0.5, 2) on k (0.6, 0,
// 0.8) gives 0.6 + 1.6 = 2.2.
float GarageCamera::Proyeksi(const Vector3& e, const Vector3& k) {
    return std::fabs(e.x * k.x) + std::fabs(e.y * k.y) + std::fabs(e.z * k.z);
}

float GarageCamera::BacaLensa(float& tanV, float& tanH) {
    if (!lensa) lensa = gameObject().getComponentInChildren<Camera>(false);
    Camera* c = lensa.get();
    const float fov = c ? c->fieldOfView : 60.0f;
    float aspek = c ? c->aspect() : 0;
    // Written as a negation so that a NaN aspect also takes the fallback.
    if (!(aspek > 0.01f)) aspek = 1.777f;
    tanV = std::tan(radian(fov / 2));
    tanH = aspek * tanV;
    return fov;
}

// Expects a as the unit direction from subject to camera. The camera looks back along it, then
// turns away from the area's centre so the subject lands there: a centre at x 0.7 gives sx 0.4,
// and with tanH 1 the yaw drops by about 21.8 degrees.
Quaternion GarageCamera::ArahkanKeArea(const Vector3& a, float tanV, float tanH) const {
    const float sx = std::clamp(area.x + area.width / 2 - 0.5f, -0.4f, 0.4f) * 2;
    const float sy = std::clamp(area.y + area.height / 2 - 0.5f, -0.4f, 0.4f) * 2;
    const float yaw = derajat(std::atan2(-a.x, -a.z)) - derajat(std::atan(sx * tanH));
    const float pitch =
        std::clamp(derajat(std::atan(sy * tanV)) - derajat(std::asin(std::clamp(-a.y, -1.0f, 1.0f))), -89.0f, 89.0f);
    return Quaternion::euler(pitch, yaw, 0);
}

void GarageCamera::TerimaArea(const Rect& r, bool lobi) {
    if (!lobi) {
        areaTuju = r;
        return;
    }
    if (!adaAreaKunciLobi) {
        areaTuju = r;
        if (sekarang() - masukLobiSejak >= 1.5f) {
            kunciLobi = r;
            kunciLobiW = Input::shared().screenWidth();
            kunciLobiH = Input::shared().screenHeight();
            adaAreaKunciLobi = true;
            adaCalonLobi = false;
        }
        return;
    }
    // A locked area is replaced only by a larger one that contains it and stays similar for 3 s; a
    // smaller or shifted reading also drops the candidate.
    if (MiripArea(r, kunciLobi) || !MemuatArea(r, kunciLobi)) {
        adaCalonLobi = false;
    } else if (!adaCalonLobi || !MiripArea(r, calonLobi)) {
        calonLobi = r;
        calonLobiSejak = sekarang();
        adaCalonLobi = true;
    } else if (sekarang() - calonLobiSejak >= 3.0f) {
        kunciLobi = r;
        adaCalonLobi = false;
    }
    areaTuju = kunciLobi;
}

bool GarageCamera::PerbaruiArea(bool lobi) {
    bool baru = false;
    if (lobi) {
        if (adaAreaKunciLobi) {
            // The fallback is applied once, so readings accepted before the lock are not
            // overwritten each frame.
            areaTuju = kunciLobi;
        } else if (!adaAreaLobiSementara) {
            areaTuju = AreaLobiCadangan;
            adaAreaLobiSementara = true;
        }
    }
    if (!adaArea) {
        const Rect r = pemindai.Hitung(jarakDariUI);
        if (lobi) {
            if (AreaLobiLayak(r)) {
                TerimaArea(r, true);
            } else if (!adaAreaKunciLobi) {
                areaTuju = AreaLobiCadangan;
            }
        } else {
            if (AreaLayak(r)) {
                TerimaArea(r, false);
            } else {
                areaTuju = AreaBebasUI::LayarPenuh;
            }
        }
        adaArea = true;
        area = areaTuju;
        cekBingkai = sekarang() + 0.4f;
        return true;
    }
    if (pemindai.SedangMemindai()) {
        Rect r;
        if (pemindai.Lanjut(2, jarakDariUI, r)) {
            // A rejected reading keeps the old target, yet still schedules the next scan and
            // returns true.
            if (lobi ? AreaLobiLayak(r) : AreaLayak(r)) TerimaArea(r, lobi);
            float tunggu;
            if (lobi && adaAreaKunciLobi) {
                tunggu = 2.0f;
            } else {
                tunggu = sekarang() - waktuFokus < 3.0f ? 0.4f : 1.0f;
            }
            cekBingkai = sekarang() + tunggu;
            baru = true;
        }
    } else if (sekarang() >= cekBingkai) {
        pemindai.Mulai();
    }
    // Exponential easing keeps the speed independent of frame rate; capping the step at 0.1 s
    // limits one slow frame to about 45% of the remaining distance.
    const float k = std::clamp(1.0f - std::exp(-6.0f * std::min(Time::unscaledDeltaTime(), 0.1f)), 0.0f, 1.0f);
    area.x += (areaTuju.x - area.x) * k;
    area.y += (areaTuju.y - area.y) * k;
    area.width += (areaTuju.width - area.width) * k;
    area.height += (areaTuju.height - area.height) * k;
    return baru;
}

}  // namespace zup::game
