// What the garage camera frames: the lobby bike fitted into the free screen
// area (held still while the bike turns), a part of the bike held upright
// and filling that area (locked once settled), and objects or parts seen from
// the lobby's orbit angle.
#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/camera/RendererGarasi.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

// Each framing here takes a pose through posisi and rotasi and rewrites it in place, after finding
// a unit direction a that points from the subject to the camera. It turns the subject's extent
// across the view into a distance with the lens tangents tanV and tanH and the free area's share
// of the screen, then limits that distance by a wall raycast. Boxes and wall distances are cached
// between frames and renewed on timers, on a changed area or on a changed yaw, so the flags that
// request a new measurement matter as much as the geometry. The framings also leave porosPutar and
// pemindai.rasioObjek behind as shared state.
float derajat(float rad) { return rad * 57.29577951308232f; }
float radian(float deg) { return deg * 0.017453292519943295f; }

// Brings an angle into the range above -180 up to 180, so 190 becomes -170. Rounding can turn a
// tiny negative input into exactly 360; the last line maps that to 0.
float wrap(float d) {
    float w = d - 360.0f * std::floor(d / 360.0f);
    w = std::clamp(w, 0.0f, 360.0f);
    return w > 180.0f ? w - 360.0f : w;
}

float yawArah(const Vector3& v) { return derajat(std::atan2(v.x, v.z)); }
float sekarang() { return Time::unscaledTime(); }

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vector3 normal(const Vector3& v) {
    const float l = v.magnitude();
    return l > 1e-6f ? v / l : Vector3{};
}

float sumbuTerbesar(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

// --- Lobby bike ------------------------------------------------------------------------------

Vector3 GarageCamera::ArahKeliling(const Quaternion& q, const Vector3& v) const {
    // The result is a unit vector from the subject towards the camera: the reversed horizontal
    // view direction, turned by yawLobi and then raised by the elevation. If q looks almost
    // straight up or down, the heading comes from v, and if v is vertical too, from -Z.
    const Vector3 f = q * Vector3::forward();
    Vector3 h{-f.x, 0, -f.z};
    if (f.x * f.x + f.z * f.z < 0.0001f) h = Vector3{v.x, 0, v.z};
    if (h.sqrMagnitude() < 0.0001f) h = Vector3{0, 0, -1};
    h = h.normalized();
    if (yawLobi != 0) h = Quaternion::angleAxis(yawLobi, Vector3::up()) * h;
    // A camera looking down has negative f.y, so f.y = -0.5 gives 30 degrees. The cap of 60 keeps
    // the result away from vertical, which the callers need: they cross it with up to get the
    // screen's right axis.
    float e = derajat(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
    e = std::clamp(std::max(e, sudutAtasLobi), 0.0f, 60.0f);
    return h * std::cos(radian(e)) + Vector3::up() * std::sin(radian(e));
}

// Measures the box in the bike's local space, so it stays valid while the bike turns and
// BingkaiMotorLobi can carry its centre back to the world each frame. If no renderer passes the
// filters, adaKotakLobi stays false and the previous numbers must not be used.
void GarageCamera::HitungKotakMotor(const Transform& motor) {
    adaKotakLobi = false;
    rendererMotor.clear();
    const Matrix4x4 keLokal = motor.worldToLocalMatrix();
    const Vector3 asal = motor.position();
    bool ada = false;
    Vector3 mn, mx;
    for (Component* c : rendergarasi::semua(motor.gameObject())) {
        if (!rendergarasi::menggambar(c)) continue;
        const Bounds b = rendergarasi::batasDunia(c);
        const Vector3 ukuran = b.size();
        // Very large or distant renderers would inflate the box and push the camera away. The
        // accepted ones are also remembered for JarakPasMotor, so both methods work on the same
        // set.
        if (ukuran.x > 4 || ukuran.y > 4 || ukuran.z > 4) continue;
        const Vector3 d = b.center - asal;
        if (std::fabs(d.y) > 3 || std::sqrt(d.x * d.x + d.z * d.z) > 3) continue;
        rendererMotor.push_back(c);
        Vector3 sudut[8];
        rendergarasi::sudut(c, sudut);
        for (const Vector3& p : sudut) {
            const Vector3 l = keLokal.multiplyPoint3x4(p);
            if (!ada) {
                mn = mx = l;
                ada = true;
            }
            mn = Vector3::min(mn, l);
            mx = Vector3::max(mx, l);
        }
    }
    if (!ada) return;
    lobiPusatLokal = (mn + mx) * 0.5f;
    const Vector3 h = (mx - mn) * 0.5f;
    // The floor of 0.05 keeps a flat bike box from having a zero half extent.
    lobiSetengahLokal = Vector3{std::max(h.x, 0.05f), std::max(h.y, 0.05f), std::max(h.z, 0.05f)};
    adaKotakLobi = true;
}

float GarageCamera::JarakPasMotor(const Vector3& C, const Vector3& r, const Vector3& u, const Vector3& l, float bx,
                                  float by) const {
    // For a camera at C - l * D looking along l, a corner q has depth D + dot(q, l), and it fits
    // when its sideways offset is at most bx times that depth. Solving for D gives the formula
    // below. A corner 0.6 to the side and 0.4 nearer the camera, with bx = 0.5, needs 0.6 / 0.5 +
    // 0.4 = 1.6. The largest need wins, and it is never below 0.5.
    float hasil = 0.5f;
    for (const auto& ref : rendererMotor) {
        Component* c = ref.get();
        // The list can be older than the scene, so renderers that have since gone, been hidden or
        // been deactivated are passed over.
        if (!c || !rendergarasi::menggambar(c) || !c->gameObject().activeInHierarchy()) continue;
        Vector3 sudut[8];
        rendergarasi::sudut(c, sudut);
        for (const Vector3& p : sudut) {
            const Vector3 q = p - C;
            const float perlu = std::max(std::fabs(Vector3::dot(q, r)) / bx, std::fabs(Vector3::dot(q, u)) / by) -
                                Vector3::dot(q, l);
            hasil = std::max(hasil, perlu);
        }
    }
    return hasil;
}

// False means posisi and rotasi are unchanged: there is no bike, no measured box, or the incoming
// camera sits within 0.05 of the box centre.
bool GarageCamera::BingkaiMotorLobi(Vector3& posisi, Quaternion& rotasi) {
    MotorModManager* motor = MotorLobi();
    if (!motor) return false;
    const Transform& b = motor->transform();
    SembunyikanCharLobi(&motor->transform());
    pemindai.simetrisX = motorTengahLayarLobi;
    if (motorTengahLayarLobi) pemindai.rasioObjek = RASIO_MOTOR_LOBI;
    const long long frame = Time::frameCount();
    // Three or more frames since the last call count as entering the lobby anew, so the entry time
    // restarts.
    if (frame - frameLobi >= 3) masukLobiSejak = sekarang();
    frameLobi = frame;
    Input& in = Input::shared();
    // An area locked for another screen size is dropped before PerbaruiArea is called below.
    if (adaAreaKunciLobi && (in.screenWidth() != kunciLobiW || in.screenHeight() != kunciLobiH)) {
        adaAreaKunciLobi = false;
        masukLobiSejak = sekarang();
    }
    const bool areaBaru = PerbaruiArea(true);
    // A new bike discards the old lock and box, and setting cekKotakLobi to now makes the box
    // measurement happen in this same call. Zoom is reset only when an earlier bike was replaced.
    // The NaN yaw stops the first heading from being taken for a turn.
    if (motorLobi.get() != motor) {
        if (adaMotorLobi) zoomLobi = 1;
        motorLobi = motor;
        adaMotorLobi = true;
        adaKotakLobi = false;
        cekKotakLobi = sekarang();
        waktuMotorLobi = sekarang();
        adaKunciLobi = false;
        yawLobiTerakhir = std::numeric_limits<float>::quiet_NaN();
    }
    const bool diatur = kameraBebas && (naikLobi != 0 || zoomLobi != 1);
    // Once the player has adjusted height or zoom and the bike has been there for 3 seconds, the
    // periodic measurement stops, so it no longer shifts the chosen view.
    const bool mapan = diatur && sekarang() - waktuMotorLobi >= 3;
    bool refit = areaBaru;
    if (!mapan && sekarang() >= cekKotakLobi) {
        // Measurements come every 0.5 seconds during a bike's first 3 seconds, then every 2
        // seconds.
        cekKotakLobi = sekarang() + (sekarang() - waktuMotorLobi < 3 ? 0.5f : 2.0f);
        HitungKotakMotor(b);
        refit = true;
    }
    if (!adaKotakLobi) return false;
    const float y = YawDari(b);
    // Each change of heading extends the hold by 0.4 seconds, so the pose stays locked until the
    // bike has been still that long. The wrapped difference keeps a step across 180 degrees from
    // looking like a full turn.
    if (!std::isnan(yawLobiTerakhir) && std::fabs(wrap(yawLobiTerakhir - y)) > 0.01f) putarLobiSampai = sekarang() + 0.4f;
    yawLobiTerakhir = y;
    if (adaKunciLobi && sekarang() < putarLobiSampai) {
        posisi = lobiPosKunci;
        rotasi = lobiRotKunci;
        // Remembers that a fit was skipped, so one can follow when the turning ends.
        hitungLobiLagi = true;
        return true;
    }
    const float g = std::fabs(wrap(yawLobiKamTerakhir - yawLobi));
    yawLobiKamTerakhir = yawLobi;
    if (g > 0.001f) putarKamLobiSampai = sekarang() + 0.4f;
    // While the camera's own yaw changes, dPasLobi is kept and only the wall distance is renewed;
    // otherwise the camera would move in and out with the bike's changing silhouette. The fit is
    // made up for once the yaw has rested for 0.4 seconds, unless the view counts as settled.
    bool penuh = true;
    if (!adaKunciLobi) {
        hitungLobiLagi = false;
        refit = true;
    } else if (sekarang() < putarKamLobiSampai) {
        hitungLobiLagi = true;
        penuh = false;
    } else if (!mapan && hitungLobiLagi) {
        hitungLobiLagi = false;
        refit = true;
    }
    const Vector3 C = b.transformPoint(lobiPusatLokal);
    porosPutar = C;
    adaPorosPutar = true;
    const Vector3 v = posisi - C;
    const float d = v.magnitude();
    if (d < 0.05f) return false;
    const Vector3 a = ArahKeliling(rotasi, v);
    float tanV = 0, tanH = 0;
    BacaLensa(tanV, tanH);
    // The incoming pose sets the scale: the camera may go back to jarakMaksKali times its
    // distance, and a factor below 1 counts as 1.
    const float jauhMaks = d * std::max(jarakMaksKali, 1.0f);
    if (penuh && refit) {
        const float w = std::clamp(area.width, 0.2f, 1.0f), h = std::clamp(area.height, 0.2f, 1.0f);
        const float isi = std::clamp(isiMotorLobi, 0.4f, 0.95f);
        const Vector3 r = normal(Vector3::cross(a, Vector3::up()));
        const Vector3 u = Vector3::cross(r, a);
        // The bounds are shares of the half screen: with isi 0.8, a free width of 0.5 and tanH 1,
        // the corners must stay within 0.4 times their depth to each side.
        dPasLobi = JarakPasMotor(C, r, u, -a, isi * w * tanH, isi * h * tanV);
        if (!motorTengahLayarLobi) {
            float W = 0, H = 0;
            const Vector3 sx = b.right() * lobiSetengahLokal.x * b.lossyScale().x;
            const Vector3 sy = b.up() * lobiSetengahLokal.y * b.lossyScale().y;
            const Vector3 sz = b.forward() * lobiSetengahLokal.z * b.lossyScale().z;
            // Adding up the absolute projections of the three half axes gives the half width and
            // half height of the turned box on screen. This is skipped for a centred bike, whose
            // ratio was fixed above.
            for (const Vector3& hi : {sx, sy, sz}) {
                W += std::fabs(Vector3::dot(hi, r));
                H += std::fabs(Vector3::dot(hi, u));
            }
            pemindai.rasioObjek = RasioLayar(W, H, tanV, tanH);
        }
        // The ray reaches past the farthest allowed distance by the wall margin, so a wall just
        // behind that spot still limits D.
        jarakBebasLobi = JarakBebasTembok(C, a, jarakDariTembok + jauhMaks, &b);
    } else if (!penuh && g > 0.001f) {
        jarakBebasLobi = JarakBebasTembok(C, a, jarakDariTembok + jauhMaks, &b);
    }
    float D = std::clamp(dPasLobi, 0.5f, jauhMaks);
    // With a fit of 4, a wall at 3.5 and a margin of 0.3, D becomes 3.2. The floor of 0.5 wins
    // even when the wall is closer.
    D = std::min(D, std::max(jarakBebasLobi - jarakDariTembok, 0.5f));
    dLobiTerakhir = D;
    const Vector3 r = normal(Vector3::cross(a, Vector3::up()));
    const float pusatX = area.x + area.width / 2, pusatY = area.y + area.height / 2;
    // The horizontal offset is in half screens: an area centred at 0.7 gives 0.4. With D = 3 and
    // tanH = 1 the camera then slides 1.2 against r, which moves the bike that far towards r on
    // screen without changing the viewing direction.
    const float sx = std::clamp(pusatX - 0.5f, -0.4f, 0.4f) * 2;
    posisi = C + a * D - r * (tanH * D * sx);
    const float sy = std::clamp(pusatY - 0.5f, -0.4f, 0.4f) * 2;
    // The vertical offset is made by tilting instead of sliding. A positive pitch looks down, so
    // an area centred above the middle adds pitch and lifts the bike: sy 0.2 with tanV 0.5 adds
    // about 5.7 degrees to the elevation of a.
    const float pitch =
        std::clamp(derajat(std::atan(sy * tanV)) - derajat(std::asin(std::clamp(-a.y, -1.0f, 1.0f))), -89.0f, 89.0f);
    const float yaw = derajat(std::atan2(-a.x, -a.z));
    rotasi = Quaternion::euler(pitch, yaw, 0);
    // This pose is what the early return above hands back while the bike turns.
    lobiPosKunci = posisi;
    lobiRotKunci = rotasi;
    adaKunciLobi = true;
    return true;
}

// --- Parts and objects ---------------------------------------------------------------------------

void GarageCamera::HitungKotakPart() {
    // Builds a world-aligned box around the enabled renderers under porosPart, leaving out those
    // too far away or too large. When nothing qualifies, adaKotak stays false and the callers fall
    // back to the part's position.
    adaKotak = false;
    Transform* poros = porosPart.get();
    if (!poros) return;
    bool ada = false;
    Bounds kotak;
    for (Component* c : rendergarasi::semua(poros->gameObject())) {
        MeshRendererData* d = rendergarasi::data(c);
        if (!d || !d->enabled) continue;
        const Bounds b = rendergarasi::batasDunia(c);
        if ((b.center - poros->position()).magnitude() > BATAS_JAUH_PART) continue;
        const Vector3 s = b.size();
        if (s.x > BATAS_UKURAN_PART || s.y > BATAS_UKURAN_PART || s.z > BATAS_UKURAN_PART) continue;
        if (!ada) {
            kotak = b;
            ada = true;
        } else {
            kotak.encapsulate(b);
        }
    }
    if (!ada) return;
    // A stand's foot inside the box is where the part meets the floor: the framing starts there.
    const GarageKait& k = GarageManager::kait();
    // The hook is optional. NaN stands for no foot height and fails the isfinite test, which
    // leaves the box whole.
    const float kaki = k.kakiPaddockDi ? k.kakiPaddockDi(poros->gameObject()) : std::nanf("");
    if (std::isfinite(kaki) && kaki > kotak.min().y && kaki < kotak.max().y) {
        const Vector3 mn{kotak.min().x, kaki, kotak.min().z}, mx = kotak.max();
        // A box from 0 to 1 with a foot at 0.2 becomes 0.8 high, centred at 0.6.
        kotak = Bounds((mn + mx) * 0.5f, mx - mn);
    }
    // The centre is stored in the part's space so that it follows the part, while the size stays
    // as measured along the world axes.
    pusatKotakLokal = poros->inverseTransformPoint(kotak.center);
    ukuranKotak = kotak.size();
    adaKotak = true;
}

// Compares the largest axes. Against a locked 0.4, a new 0.6 is a ratio of 1.5 and is tolerated,
// while 0.7 gives 1.75 and counts as different. A locked size of almost zero is replaced by
// anything measurable, without dividing by it.
bool GarageCamera::UkuranBedaJauh(const Vector3& baru, const Vector3& kunci) {
    const float b = sumbuTerbesar(baru), k = sumbuTerbesar(kunci);
    if (k < 0.001f) return b > 0.001f;
    const float rasio = b / k;
    return rasio > 1.55f || rasio < 0.65f;
}

// The tolerance is a fifth of the largest locked axis but at least 0.06 in world units: 0.1 for a
// part of 0.5, and 0.06 for a part of 0.2.
bool GarageCamera::PusatBedaJauh() const {
    Transform* poros = porosPart.get();
    if (!poros) return false;
    const Vector3 beda = poros->transformVector(pusatKotakLokal - pusatKunciLokal);
    return beda.magnitude() > std::max(0.06f, 0.2f * sumbuTerbesar(ukuranKunci));
}

Vector3 GarageCamera::pusatKotakDunia() const {
    Transform* poros = porosPart.get();
    return poros ? poros->transformPoint(pusatKotakLokal) : Vector3{};
}

void GarageCamera::ukuranLayar(const Vector3& setengah, const Vector3& a, const Vector3& r, const Vector3& u,
                               const Quaternion& balik, float& W, float& H, float& Dp) const {
    // The box stays on the axes it was measured along, so the view axes are turned back into that
    // frame by balik before projecting. Dp is the extent along the line of sight.
    W = Proyeksi(setengah, balik * r);
    H = Proyeksi(setengah, balik * u);
    Dp = Proyeksi(setengah, balik * (-a));
}

bool GarageCamera::lensaDekat(float& near) {
    float tv = 0, th = 0;
    BacaLensa(tv, th);
    Camera* c = lensa.get();
    // near is written in both cases, which BingkaiPartKebut relies on when it ignores the returned
    // flag.
    near = c ? c->nearClipPlane : 0.1f;
    return c != nullptr;
}

void GarageCamera::HitungPoseTegak(Vector3& posisi, Quaternion& rotasi) {
    Transform* B = motorAcuan.get();
    if (!B) return;
    const Vector3 fb = B->forward();
    // A bike pointing straight up or down has no heading to stand it up by, so only the roll is
    // removed.
    if (fb.x * fb.x + fb.z * fb.z < 0.000001f) {
        rotasi = BuangRoll(rotasi);
        return;
    }
    const Vector3 h = Vector3{fb.x, 0, fb.z}.normalized();
    Koreksi k;
    // k is the rigid move that would stand the bike upright on its current heading, with the
    // part's position (or the bike's) as the fixed point. The bike itself is not moved; the camera
    // pose is.
    k.q = Quaternion::lookRotation(h) * Quaternion::inverse(B->rotation());
    const Vector3 p = porosPart ? porosPart->position() : B->position();
    k.t = p - k.q * p;
    // Adds a turn about the vertical through pusat, after what k already does. The translation
    // must be updated with the rotation, or the centre would drift.
    auto putar = [&k](float sudut, const Vector3& pusat) {
        const Quaternion R = Quaternion::angleAxis(sudut, Vector3::up());
        k.q = R * k.q;
        k.t = pusat + R * k.t - R * pusat;
    };
    if (bisaDiputar && !ikutPutaranMotor) {
        // Cancels the turning since the focus began: a heading of 30 then and 75 now adds -45.
        const float a = wrap(yawSaatFokus - yawArah(h));
        if (std::fabs(a) > 0.01f) putar(a, B->position());
    }
    if (putarKameraBukanMotor) {
        Vector3 c = B->position();
        if (porosPart) c = (bingkaiBebasUI && adaKotak) ? pusatKotakDunia() : porosPart->position();
        // The centre goes through k first, since the orbit turn is applied on top of the
        // correction and must leave this corrected point in place.
        porosPutar = k.apply(c);
        adaPorosPutar = true;
        if (std::fabs(yawFokus) > 0.01f) putar(yawFokus, porosPutar);
    }
    posisi = k.apply(posisi);
    rotasi = k.q * rotasi;
    if (porosPart) {
        if (kameraModifKebut) {
            BingkaiPartKebut(posisi, rotasi, k);
        } else if (bingkaiBebasUI) {
            BingkaiAreaBebas(posisi, rotasi, k);
        }
    }
    rotasi = BuangRoll(rotasi);
}

// Works in two phases: until the lock, area and box are measured freely; afterwards the area
// glides to areaTuju and the box changes only on a clear difference. Small changes in the part
// therefore don't make the camera breathe.
void GarageCamera::BingkaiPartKebut(Vector3& posisi, Quaternion& rotasi, const Koreksi& k) {
    const float dt = std::min(Time::unscaledDeltaTime(), 0.1f);
    if (adaKunciPart) {
        // The exponential makes the glide independent of frame rate: about 9.5 percent of the
        // remaining way at 60 frames per second.
        const float e = 1.0f - std::exp(-6.0f * dt);
        area.x += (areaTuju.x - area.x) * e;
        area.y += (areaTuju.y - area.y) * e;
        area.width += (areaTuju.width - area.width) * e;
        area.height += (areaTuju.height - area.height) * e;
        if (sekarang() >= cekPartLagi) {
            cekPartLagi = sekarang() + 0.25f;
            HitungKotakPart();
            if (adaKotak && (!adaKotakKunci || UkuranBedaJauh(ukuranKotak, ukuranKunci) || PusatBedaJauh())) {
                ukuranKunci = ukuranKotak;
                pusatKunciLokal = pusatKotakLokal;
                adaKotakKunci = true;
                ukurTembok = true;
            } else {
                // HitungKotakPart has just overwritten the working box, so the locked values must
                // be put back when the difference is small.
                ukuranKotak = ukuranKunci;
                pusatKotakLokal = pusatKunciLokal;
                adaKotak = adaKotakKunci;
            }
        }
    } else {
        pemindai.simetrisX = false;
        const bool baru = PerbaruiArea(false);
        if (mintaKotak || baru) {
            mintaKotak = false;
            HitungKotakPart();
            ukurTembok = true;
        }
        // The lock waits for 1.2 seconds of focus and for the scan to finish, so a half-measured
        // area is not frozen.
        if (sekarang() - waktuFokus > 1.2f && !pemindai.SedangMemindai()) {
            adaKunciPart = true;
            ukuranKunci = ukuranKotak;
            pusatKunciLokal = pusatKotakLokal;
            adaKotakKunci = adaKotak;
            cekPartLagi = sekarang() + 0.5f;
        }
    }
    // posisi has already been corrected by k, so the subject's centre must be too.
    const Vector3 C = k.apply(adaKotak ? pusatKotakDunia() : porosPart->position());
    const Vector3 v = posisi - C;
    const float g = v.magnitude();
    if (g < 0.05f) return;
    const Vector3 a = v / g;
    float tanV = 0, tanH = 0;
    BacaLensa(tanV, tanH);
    float b = 0, Dp = 0;
    if (adaKotak) {
        Vector3 r = Vector3::cross(a, Vector3::up());
        // Seen from straight above or below, the cross product vanishes and the camera's own right
        // axis takes over.
        r = r.sqrMagnitude() < 0.000001f ? rotasi * Vector3::right() : r.normalized();
        const Vector3 u = Vector3::cross(r, a);
        float W = 0, H = 0;
        ukuranLayar(ukuranKotak * 0.5f, a, r, u, Quaternion::inverse(k.q), W, H, Dp);
        const float isi = std::clamp(isiPartKebut, 0.3f, 0.95f);
        const float w = std::clamp(area.width, 0.2f, 1.0f), h = std::clamp(area.height, 0.2f, 1.0f);
        // Half extents are divided by the usable share of the view. With H = 0.2, isi 0.8, h 0.5
        // and tanV 0.5 the height needs 1.0, and a Dp of 0.3 adds 0.15; the larger need of height
        // and width decides.
        b = 0.5f * Dp + std::max(std::max(H, 0.03f) / (isi * h * tanV), std::max(W, 0.03f) / (isi * w * tanH));
        pemindai.rasioObjek = RasioLayar(W, H, tanV, tanH);
    } else {
        b = std::max(jarakPartMin * 1.6f, 0.9f);
        pemindai.rasioObjek = 0;
    }
    float near = 0.1f;
    lensaDekat(near);
    // Dp is the half depth, so this keeps the front of the box 0.08 beyond the near plane.
    const float terdekat = std::max(jarakPartMin, Dp + near + 0.08f);
    const float terjauh = std::max(terdekat, std::max(g, 1.2f) * std::max(jarakMaksKali, 1.0f));
    float D = std::clamp(b, terdekat, terjauh);
    // The raycast is repeated only after a new measurement or a changed orbit yaw.
    if (ukurTembok || yawFokus != yawTembokPart) {
        ukurTembok = false;
        yawTembokPart = yawFokus;
        jarakBebas = JarakBebasTembok(C, a, terjauh + jarakDariTembok, motorAcuan.get());
    }
    // A wall may pull the camera inside terdekat, but not below 60 percent of it.
    D = std::min(D, std::max(terdekat * 0.6f, jarakBebas - jarakDariTembok));
    posisi = C + a * D;
    rotasi = ArahkanKeArea(a, tanV, tanH);
}

// Unlike BingkaiPartKebut, this keeps no lock and never comes nearer than the incoming distance g;
// it can only back away to make the part fit.
void GarageCamera::BingkaiAreaBebas(Vector3& posisi, Quaternion& rotasi, const Koreksi& k) {
    pemindai.simetrisX = false;
    const bool baru = PerbaruiArea(false);
    if (mintaKotak || baru) {
        mintaKotak = false;
        HitungKotakPart();
        ukurTembok = true;
    }
    const Vector3 C = k.apply(adaKotak ? pusatKotakDunia() : porosPart->position());
    const Vector3 v = posisi - C;
    const float g = v.magnitude();
    if (g < 0.05f) return;
    const Vector3 a = v / g;
    float tanV = 0, tanH = 0;
    BacaLensa(tanV, tanH);
    const float w = std::clamp(area.width, 0.2f, 1.0f), h = std::clamp(area.height, 0.2f, 1.0f);
    float b;
    if (adaKotak) {
        Vector3 r = Vector3::cross(a, Vector3::up());
        r = r.sqrMagnitude() < 0.000001f ? rotasi * Vector3::right() : r.normalized();
        const Vector3 u = Vector3::cross(r, a);
        float W = 0, H = 0, Dp = 0;
        ukuranLayar(ukuranKotak * 0.5f, a, r, u, Quaternion::inverse(k.q), W, H, Dp);
        const float isi = std::clamp(isiArea, 0.3f, 0.95f);
        b = 0.5f * Dp + std::max(std::max(H, 0.03f) / (isi * h * tanV), std::max(W, 0.03f) / (isi * w * tanH));
        pemindai.rasioObjek = RasioLayar(W, H, tanV, tanH);
    } else {
        // Without a box, the distance grows as the free area shrinks: 0.8 by 0.9 gives about 1.18
        // times g, and small areas stop at 1.25.
        b = g * std::min(1.0f / std::sqrt(w * h), 1.25f);
        pemindai.rasioObjek = 0;
    }
    const float terjauh = g * std::max(jarakMaksKali, 1.0f);
    float D = std::clamp(b, g, terjauh);
    if (ukurTembok || yawFokus != yawTembokPart) {
        ukurTembok = false;
        yawTembokPart = yawFokus;
        jarakBebas = JarakBebasTembok(C, a, terjauh + jarakDariTembok, motorAcuan.get());
    }
    // g has the last word, even when the wall limit is shorter.
    D = std::max(g, std::min(D, jarakBebas - jarakDariTembok));
    posisi = C + a * D;
    rotasi = ArahkanKeArea(a, tanV, tanH);
}

void GarageCamera::FokusDariSudut(const Vector3& C, const Vector3& s, const Transform* motor, bool ukur, Vector3& posisi,
                                  Quaternion& rotasi) {
    // Without a default view there is no orbit angle, and the pose stays as it came.
    if (!defaultView) return;
    const Vector3 a = ArahKeliling(defaultView->rotation(), Vector3::back());
    porosPutar = C;
    adaPorosPutar = true;
    float tanV = 0, tanH = 0;
    BacaLensa(tanV, tanH);
    const float w = std::clamp(area.width, 0.2f, 1.0f), h = std::clamp(area.height, 0.2f, 1.0f);
    const Vector3 r = normal(Vector3::cross(a, Vector3::up()));
    const Vector3 u = Vector3::cross(r, a);
    float W = 0, H = 0, Dp = 0;
    // The identity is right here because this view uses no upright correction: C and s are plain
    // world values.
    ukuranLayar(s * 0.5f, a, r, u, Quaternion::identity(), W, H, Dp);
    pemindai.rasioObjek = RasioLayar(W, H, tanV, tanH);
    const float isi = std::clamp(isiFokus, 0.2f, 0.95f);
    const float b = 0.5f * Dp + std::max(std::max(H, 0.03f) / (h * tanV * isi), std::max(W, 0.03f) / (w * tanH * isi));
    const float terdekat = std::max(jarakFokusMin, 0.3f);
    // The last lobby distance, when there is one, is the far limit, so focusing does not go
    // farther out than the bike view did, unless terdekat demands it.
    const float akhir = dLobiTerakhir > 0.1f ? dLobiTerakhir : terdekat * std::max(jarakMaksKali, 1.0f);
    const float terjauh = std::max(terdekat, akhir);
    float D = std::clamp(b, terdekat, terjauh);
    if (ukur || yawLobi != yawTembokFokus) {
        yawTembokFokus = yawLobi;
        jarakBebas = JarakBebasTembok(C, a, terjauh + jarakDariTembok, motor);
    }
    D = std::min(D, std::max(jarakBebas - jarakDariTembok, 0.3f));
    posisi = C + a * D;
    rotasi = ArahkanKeArea(a, tanV, tanH);
}

void GarageCamera::FokusPartDariSudut(Vector3& posisi, Quaternion& rotasi) {
    pemindai.simetrisX = false;
    const bool baru = PerbaruiArea(false);
    bool ukur = false;
    if (baru || mintaKotak) {
        mintaKotak = false;
        if (porosPart) HitungKotakPart();
        ukur = true;
    }
    Transform* B = motorAcuan.get();
    // The centre falls back from the box to the part's position, then to the bike's, then to the
    // origin; a missing box counts as a cube of 0.3.
    Vector3 C = B ? B->position() : Vector3{};
    if (porosPart) C = adaKotak ? pusatKotakDunia() : porosPart->position();
    const Vector3 s = adaKotak ? ukuranKotak : Vector3{0.3f, 0.3f, 0.3f};
    FokusDariSudut(C, s, B, ukur, posisi, rotasi);
}

}  // namespace zup::game
