/*
 * Drives automatic cinematic camera work around a motorbike by playing timed lists of shots and
 * turning each moment of a shot into a camera pose and lens. UpdateOtomatis runs the frame: it
 * advances the shot clock, asks ShotBerikut for the next entry when time is up, lets MulaiShot
 * measure the bike's parts and nearby bikes, and feeds the result to HitungShot. HitungShot works
 * in the subject's own frame, and the update step converts to world space, smooths and applies it.
 * MulaiOtomatis has to reset the shared clocks and indices before a run. TickBingkaiIklan
 * separately draws the black fade whose strength the update step computes.
 */
#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

using Shot = CinematicCam::Shot;
using Part = CinematicCam::Part;
using A = CinematicCam::Adegan;

constexpr float D2R = Mathf::Deg2Rad;

// Neither this nor lerp3 clamps t, so a weight outside 0..1 extrapolates; shots that rescale u
// clamp it before passing it on.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
float sinD(float deg) { return std::sin(deg * D2R); }
size_t idx(Part p) { return static_cast<size_t>(p); }

// Indexed by the numeric value of Shot, so the order must match the enum exactly. A shot added to
// the enum needs its name at the same position here, or the log shows the wrong one.
const char* namaShot[] = {
    "Orbit", "GeserSamping", "GeserTele", "HeroRendah", "DorongMasuk", "TarikKeluar", "Vertigo", "DetailVelg",
    "VelgRendahArc", "PanRodaKeRoda", "DetailKnalpot", "KnalpotGeser", "MesinSamping", "BelakangNaik",
    "DetailStoplamp", "StoplampGeser", "DetailBatok", "BatokGeser", "TiltNaikDepan", "GarisBodi", "LewatKencang",
    "TrackSamping", "TrackDepan", "TrackRoda", "TrackBelakang", "PenutupHero", "PenutupJauh", "MuterPanjang",
    "HeroTahanAtas", "TahanDepan", "TahanBuntut", "TahanSamping", "BukaDetail", "BukaSapuRendah", "ProfilMundur",
    "RodaKnalpotRendah", "DepanSerongNaik", "SetangDepan", "BuntutSerong", "DepanRendahLebar", "HeroTanah",
    "RombLebar", "RombSapu", "RombMuter", "RombBelakang", "RombDepan",
};

}  // namespace

// Durations are in seconds at pace 1, and LajuShot stretches or shrinks them. The number after the
// duration is the sweep in degrees used by orbiting shots; 0 selects their default of 70.
const std::vector<A> CinematicCam::UrutanIklan = {
    {Shot::BukaDetail, Part::Batok, 7},          {Shot::GeserTele, Part::Batok, 6},
    {Shot::HeroRendah, Part::Batok, 6},          {Shot::ProfilMundur, Part::Batok, 5.5f, 0, true},
    {Shot::BatokGeser, Part::Batok, 5},          {Shot::DetailBatok, Part::Batok, 5},
    {Shot::TiltNaikDepan, Part::Batok, 5.5f},    {Shot::Orbit, Part::Batok, 6, 45, true},
    {Shot::DetailVelg, Part::VelgDepan, 5},      {Shot::VelgRendahArc, Part::VelgDepan, 5.5f},
    {Shot::PanRodaKeRoda, Part::VelgDepan, 6},   {Shot::DetailVelg, Part::VelgBelakang, 5, 0, true},
    {Shot::MesinSamping, Part::Mesin, 5.5f},     {Shot::DetailKnalpot, Part::Knalpot, 5},
    {Shot::KnalpotGeser, Part::Knalpot, 5.5f},   {Shot::BelakangNaik, Part::Knalpot, 6, 0, true},
    {Shot::DetailStoplamp, Part::Stoplamp, 5},   {Shot::StoplampGeser, Part::Stoplamp, 5},
    {Shot::GarisBodi, Part::Batok, 6},           {Shot::BuntutSerong, Part::Stoplamp, 5.5f, 0, true},
    {Shot::Orbit, Part::Batok, 6.5f, 110},       {Shot::Vertigo, Part::Batok, 6},
    {Shot::TarikKeluar, Part::Batok, 6},         {Shot::GeserSamping, Part::Batok, 5.5f, 0, true},
    {Shot::PenutupHero, Part::Batok, 7},         {Shot::PenutupJauh, Part::Batok, 7.5f, 0, true},
};
// The durations add up to 59 seconds at pace 1. The last entry sets both flags, so it fades out at
// its end and also enters with a fast swing.
const std::vector<A> CinematicCam::UrutanProdusor = {
    {Shot::BukaSapuRendah, Part::Batok, 6.5f},   {Shot::HeroTahanAtas, Part::Batok, 5.5f},
    {Shot::TahanDepan, Part::Batok, 5},          {Shot::TahanBuntut, Part::Stoplamp, 4.5f},
    {Shot::TahanSamping, Part::Batok, 5.5f, 0, true}, {Shot::ProfilMundur, Part::Batok, 5.5f},
    {Shot::RodaKnalpotRendah, Part::VelgBelakang, 4.5f}, {Shot::DepanSerongNaik, Part::Batok, 4.5f},
    {Shot::SetangDepan, Part::Batok, 4.5f},      {Shot::BuntutSerong, Part::Stoplamp, 4},
    {Shot::DepanRendahLebar, Part::Batok, 4.5f}, {Shot::HeroTanah, Part::Batok, 4.5f, 0, true, true},
};
const std::vector<A> CinematicCam::UrutanDetail = {
    {Shot::DetailBatok, Part::Batok, 4.5f},       {Shot::DetailVelg, Part::VelgDepan, 4.5f},
    {Shot::DetailKnalpot, Part::Knalpot, 4.5f},   {Shot::DetailVelg, Part::VelgBelakang, 4.5f},
    {Shot::DetailStoplamp, Part::Stoplamp, 4.5f}, {Shot::TarikKeluar, Part::Batok, 5.5f},
};
const std::vector<A> CinematicCam::UrutanZoom = {
    {Shot::DorongMasuk, Part::Batok, 5.5f},    {Shot::TarikKeluar, Part::VelgBelakang, 5.5f},
    {Shot::Vertigo, Part::Batok, 5.5f},        {Shot::DorongMasuk, Part::Stoplamp, 5.5f},
    {Shot::TarikKeluar, Part::Knalpot, 5.5f},  {Shot::DorongMasuk, Part::VelgDepan, 5.5f},
};
const std::vector<A> CinematicCam::UrutanJalan = {
    {Shot::TrackSamping, Part::Batok, 5.5f},    {Shot::TrackDepan, Part::Batok, 5},
    {Shot::TrackRoda, Part::VelgBelakang, 4.5f}, {Shot::TrackBelakang, Part::Stoplamp, 5},
    {Shot::LewatKencang, Part::Batok, 4.5f},    {Shot::DepanRendahLebar, Part::Batok, 5},
};

const char* CinematicCam::NamaShot(Shot s) {
    // Casting to an unsigned type lets one comparison reject negative values as well as values
    // past the table.
    const size_t i = static_cast<size_t>(s);
    return i < std::size(namaShot) ? namaShot[i] : "?";
}

// Unit direction on the ground plane in the bike's frame: 0 degrees is straight ahead (+z), 90 is
// +x and 180 is behind.
Vector3 CinematicCam::Arah(float deg) { return Vector3{sinD(deg), 0, std::cos(deg * D2R)}; }

// Swaps whole-bike shots for versions that frame the group when other bikes are near. Close-ups of
// a part fall through unchanged, because they still concern the target bike alone.
Shot CinematicCam::ShotRombongan(Shot s) {
    switch (s) {
        case Shot::Orbit: case Shot::Vertigo: return Shot::RombMuter;
        case Shot::GeserSamping: case Shot::GeserTele: case Shot::TrackSamping: case Shot::TahanSamping: return Shot::RombSapu;
        case Shot::HeroRendah: case Shot::TrackDepan: case Shot::DepanRendahLebar: return Shot::RombDepan;
        case Shot::BelakangNaik: case Shot::TrackBelakang: return Shot::RombBelakang;
        case Shot::PenutupHero: case Shot::PenutupJauh: case Shot::HeroTahanAtas: case Shot::ProfilMundur: return Shot::RombLebar;
        default: return s;
    }
}

// Returns a pose relative to the subject centre for progress u in 0..1. F is the height to be
// framed at the look point, H the follow rate, clear the ground clearance and roll the tilt in
// degrees. Heights written as g + x mean x above the ground. Fields a case doesn't set keep the
// Bingkai defaults.
CinematicCam::Bingkai CinematicCam::HitungShot(Shot shot, Part part, float u, const MasukanShot& m) {
    const float s = m.s, th = m.theta, g = m.g, R = m.R, Q = m.Q, T = m.T;
    const Vector3 P = m.P, E = m.E, C = m.C;
    const float S = Halus(u), G = Gerak(u);
    // Half the diagonal of the group's footprint. Group shots scale their distance by it, so a
    // larger group pushes the camera further out.
    const float Rg = std::sqrt(m.Hx * m.Hx + m.Hz * m.Hz);
    // Moves from a to b, or from b to a when the pass is mirrored. For geser(2.4, -2.4) a normal
    // pass starts at 2.4 and a mirrored one at -2.4.
    auto geser = [&](float a, float b) {
        const float t = std::clamp(G, 0.0f, 1.0f);
        return m.balik ? b + (a - b) * t : a + (b - a) * t;
    };
    auto Lp = [&](Part p) { return m.L[idx(p)]; };
    auto Up = [&](Part p) { return m.U[idx(p)]; };
    // Viewing direction that suits each part. Exhaust and rear wheel are seen from the exhaust's
    // side R, lamps and front wheel from the shot's side s, and the engine from the side opposite
    // the exhaust.
    auto arahPart = [&](Part p) {
        switch (p) {
            case Part::Batok: return Arah((th / 2 + 25) * s);
            case Part::VelgDepan: return Arah(75 * s);
            case Part::VelgBelakang: return Arah(105 * R);
            case Part::Knalpot: return Arah(125 * R);
            case Part::Stoplamp: return Arah(180 - (th / 2 + 25) * s);
            default: return Arah(-95 * R);
        }
    };
    // Height needed for the group's width, seen from deg, to fit the picture. With Hx = 2 viewed
    // from the front at aspect 1.778 it is (4 + 0.9) / 1.778 = 2.76; a small group falls back to
    // minimum. Capping the divisor from below at 1.25 stops narrow screens from inflating the
    // result.
    auto Lg = [&](float deg, float minimum) {
        const float w = m.portrait ? 1 / m.aspek : m.aspek;
        return std::max(minimum, ((std::fabs(std::cos(deg * D2R)) * m.Hx + std::fabs(sinD(deg)) * m.Hz) * 2 + 0.9f) /
                                     std::max(w, 1.25f));
    };
    Bingkai b;
    b.pos = Vector3{0, g + 1, -3};
    const Vector3 up = Vector3::up();
    switch (shot) {
        case Shot::Orbit: {
            // With s = 1, th = 0 and k = 45 the angle is 30 degrees at G = 0 and 75 at G = 1.
            const float a = s * (th + 30) + s * G * (m.k > 0 ? m.k : 70);
            b.pos = Arah(a) * 3.6f + Vector3{0, g + 0.9f + 0.2f * sinD(180 * u), 0};
            b.H = 6;
            break;
        }
        case Shot::GeserSamping: {
            const float v = geser(2.4f, -2.4f);
            b = {.pos = {3.3f * s, g + 0.55f, v},
                 .look = {0, 0, 0.25f * v},
                 .F = 1.6f, .H = 10};
            break;
        }
        // A long-lens shot: framing 1.85 from 7.5 away needs only about 14 degrees, whereas
        // GeserSamping frames 1.6 from 3.3 at about 27, so the background looks flatter here.
        case Shot::GeserTele: {
            const float v = geser(3.2f, -3.2f);
            b = {.pos = {7.5f * s, g + 0.95f, v},
                 .look = {0, -0.05f, 0.12f * v},
                 .F = 1.85f};
            break;
        }
        case Shot::HeroRendah: {
            // The angle follows raw u for a steady turn while distance and framing follow the
            // curve S, so the arc keeps moving even where the push does not.
            const float a = s * (th / 2 + 28 + 18 * u);
            b = {.pos = Arah(a) * (3 - 0.7f * S) + Vector3{0, g + 0.16f, 0},
                 .look = {0, 0.25f, 0},
                 .F = 1.9f - 0.45f * S, .clear = 0.1f};
            break;
        }
        case Shot::DorongMasuk: {
            const Vector3 d = arahPart(part);
            // Distance and framing scale with part size Q, so small and large parts end up filling
            // a similar share of the picture. For Q = 0.6 the camera stops 1.72 away and frames
            // 1.02.
            b = {.pos = P + d * lerp(6, 1.2f * Q + 1, S) + Vector3{0, 0.6f - 0.48f * S, 0},
                 .look = P * Halus(std::clamp(1.3f * u, 0.0f, 1.0f)),
                 .F = lerp(2.3f, 1.7f * Q, Halus(std::clamp((u - 0.1f) / 0.9f, 0.0f, 1.0f))), .H = 10, .clear = 0.08f};
            break;
        }
        case Shot::TarikKeluar: {
            // The viewing direction turns up to 20 degrees during the pull, which bends what would
            // be a straight retreat into a slight arc.
            const Vector3 d = Quaternion::euler(0, 20 * s * u, 0) * arahPart(part);
            b = {.pos = lerp3(P, Vector3::zero(), S) + d * lerp(Q + 0.9f, 5.2f, S) + Vector3{0, 0.08f + 1.22f * S, 0},
                 .look = lerp3(P, Vector3::zero(), Halus(std::clamp(1.2f * u, 0.0f, 1.0f))),
                 .F = lerp(1.5f * Q, 2.2f, S), .H = 10, .clear = 0.08f};
            break;
        }
        // Only the distance changes and F stays fixed. Lensa then widens or narrows the lens to
        // hold the bike's size, so the background appears to stretch or shrink.
        case Shot::Vertigo: {
            const float a = s * (th + 60);
            // The sign of the random angle chooses the direction: positive closes in from 6.5 to
            // 2, otherwise the camera backs off from 2 to 6.5.
            const float r = th > 0 ? 6.5f - 4.5f * S : 2 + 4.5f * S;
            b.pos = Arah(a) * r + Vector3{0, g + 0.6f, 0};
            b.H = 12;
            break;
        }
        case Shot::DetailVelg: {
            // The rear wheel is filmed from the exhaust's side whichever side the shot was given;
            // the front wheel follows the shot's side.
            const float side = part == Part::VelgBelakang ? R : s;
            const float v = geser(0.55f, -0.45f);
            b = {.pos = {P.x + (0.55f * Q + 0.55f) * side, P.y + 0.04f * sinD(180 * u) - 0.05f * Q, P.z + v},
                 .look = {P.x, P.y, P.z + 0.15f * v},
                 .F = 1.25f * Q, .H = 10, .shake = 0.003f, .clear = 0.08f};
            break;
        }
        case Shot::VelgRendahArc: {
            const float v = geser(40, 95);
            b = {.pos = P + Arah(s * v) * (0.75f * Q + 0.55f) + Vector3{0, -0.3f * Q, 0},
                 .look = P + Vector3{0, 0.05f * Q, 0},
                 .F = 1.4f * Q, .H = 9, .clear = 0.05f};
            break;
        }
        case Shot::PanRodaKeRoda: {
            // Mirrored by hand because geser works from G while this move uses the curve S.
            const float t = m.balik ? 1 - S : S;
            b.look = lerp3(Lp(Part::VelgDepan), Lp(Part::VelgBelakang), t);
            // Built from the look point, so camera and aim travel together and the view angle
            // stays constant from wheel to wheel.
            b.pos = b.look + Vector3{1.55f * s, 0.06f, 0.15f};
            // Framing uses the larger wheel, so neither is cropped when their sizes differ.
            b.F = 1.45f * std::max(Up(Part::VelgDepan), Up(Part::VelgBelakang));
            b.H = 9;
            b.clear = 0.06f;
            break;
        }
        case Shot::DetailKnalpot:
            b = {.pos = {P.x + (0.95f - 0.45f * S) * R, P.y + 0.14f * S - 0.02f, P.z + 0.7f * S - 0.95f - 0.3f * Q},
                 .look = {P.x, P.y, P.z - 0.25f * Q},
                 .F = lerp(1.1f * Q, 0.7f * Q, S), .H = 10, .shake = 0.003f, .clear = 0.06f};
            break;
        case Shot::KnalpotGeser: {
            const float v = geser(0.5f * Q, -0.65f * Q);
            b = {.pos = {P.x + 0.6f * R, P.y - 0.02f, P.z + v},
                 .look = {P.x, P.y, P.z + 0.7f * v},
                 .F = 0.8f * Q, .H = 9, .clear = 0.05f};
            break;
        }
        case Shot::MesinSamping: {
            const float v = geser(-0.35f, 0.35f);
            // The minus sign places the camera on the side away from the exhaust, closing from 1.6
            // to 1.05.
            b = {.pos = {P.x - (1.6f - 0.55f * S) * R, P.y + 0.05f + 0.17f * S, P.z + v},
                 .look = P,
                 .F = lerp(1.7f * Q, 1.25f * Q, S), .H = 9, .clear = 0.06f};
            break;
        }
        case Shot::BelakangNaik: {
            // 35 degrees off straight behind, towards the exhaust: 145 degrees for R = 1 and 215
            // for R = -1.
            const float a = 180 - 35 * R;
            b = {.pos = Arah(a) * (2.7f - 0.5f * S) + Vector3{0, g + 0.15f + 1.1f * S, 0},
                 .look = lerp3(E, Vector3{0, 0.15f, -0.3f}, S),
                 .F = 1.15f + 0.5f * S, .clear = 0.08f};
            break;
        }
        case Shot::DetailStoplamp:
            b = {.pos = {P.x + (0.45f - 0.3f * S) * s, P.y + 0.46f * S - 0.4f, P.z - 1.4f + 0.65f * S},
                 .look = P,
                 .F = lerp(2.6f * Q + 0.3f, 1.6f * Q + 0.15f, S), .H = 10, .shake = 0.003f, .clear = 0.08f};
            break;
        case Shot::StoplampGeser: {
            const float x = s * geser(-0.6f, 0.6f);
            b = {.pos = {P.x + x, P.y + 0.1f, P.z - Q - 0.95f},
                 .look = {P.x + 0.2f * x, P.y, P.z},
                 .F = 1.8f * Q + 0.25f, .H = 9};
            break;
        }
        case Shot::DetailBatok:
            b = {.pos = {P.x + (0.6f - 0.42f * S) * s, P.y + 0.32f * S - 0.3f, P.z + 1.6f - 0.75f * S},
                 .look = P + Vector3{0, 0.02f, 0},
                 .F = lerp(2.4f * Q + 0.3f, 1.5f * Q + 0.1f, S), .H = 10, .shake = 0.003f, .clear = 0.08f};
            break;
        case Shot::BatokGeser: {
            const float x = s * geser(-0.45f, 0.45f);
            b = {.pos = {P.x + x, P.y + 0.05f, P.z + 0.6f * Q + 0.8f},
                 .look = {P.x + 0.3f * x, P.y, P.z},
                 .F = 1.35f * Q + 0.12f, .H = 9, .shake = 0.002f};
            break;
        }
        case Shot::TiltNaikDepan: {
            const float t = m.balik ? 1 - S : S;
            b.look = lerp3(Lp(Part::VelgDepan), Lp(Part::Batok), t);
            b.pos = b.look + Vector3{1.3f * s, 0.05f, 0.4f};
            // Blends between two part-based frame heights with the same t as the aim, so the
            // framing matches whichever part is in view.
            b.F = lerp(1.3f * Up(Part::VelgDepan), 1.7f * Up(Part::Batok) + 0.2f, t);
            b.H = 9;
            b.clear = 0.06f;
            break;
        }
        case Shot::GarisBodi: {
            const float v = geser(-1.15f, 1);
            b = {.pos = {s, g + 0.8f, v},
                 .look = {0, g + 0.7f, 0.3f + 0.6f * v},
                 .F = 0.9f, .H = 9, .shake = 0.002f};
            break;
        }
        case Shot::LewatKencang: {
            const float w = std::clamp(G, 0.0f, 1.0f);
            // Travels 9.5 units front to back in one shot; the high follow rate keeps the smoothed
            // position from trailing far behind that move.
            b = {.pos = {lerp(1.7f * s, 1.2f * s, w), g + 0.45f + 0.55f * w, 5 - 9.5f * w},
                 .F = 1.9f, .roll = -5 * s, .H = 16};
            break;
        }
        case Shot::TrackSamping:
            // The drift uses the running clock T instead of u, so its phase doesn't restart with
            // the shot.
            b = {.pos = {2.6f * s, g + 0.38f, 0.5f * std::sin(0.3f * T)},
                 .look = {0, 0, 0.35f},
                 .F = 1.55f, .shake = 0.004f};
            break;
        case Shot::TrackDepan:
            b = {.pos = {s * geser(1.3f, -0.3f), g + 0.75f, 4.3f},
                 .look = {0, 0.1f, 0},
                 .F = 1.75f, .shake = 0.004f};
            break;
        case Shot::TrackRoda: {
            const float v = geser(0.7f, -0.5f);
            b = {.pos = {P.x + 0.95f * R, P.y + 0.02f, P.z + v},
                 .look = lerp3(P, E, 0.4f),
                 .F = std::max(1.35f * Q, 0.8f), .shake = 0.004f, .clear = 0.06f};
            break;
        }
        case Shot::TrackBelakang:
            b = {.pos = {0.55f * s, g + 1.25f, -4.2f},
                 .look = {0, 0.05f, 1.2f},
                 .F = 2, .shake = 0.005f};
            break;
        case Shot::PenutupHero: {
            const float a = s * (38 - 16 * S);
            b = {.pos = Arah(a) * (3.4f - S) + Vector3{0, g + 0.22f, 0},
                 .look = {0, 0.28f, 0},
                 .F = 2 - 0.5f * S, .H = 6, .clear = 0.1f};
            break;
        }
        case Shot::PenutupJauh: {
            const float a = s * (35 + 20 * S);
            b = {.pos = Arah(a) * (3 + 3.5f * S) + Vector3{0, g + 0.6f + 0.5f * S, 0},
                 .look = {0, 0.1f - 0.08f * S, 0},
                 .F = 1.8f + S, .H = 5};
            break;
        }
        // Depends on T alone, so it has no end: at 13 degrees per unit of T a full turn takes
        // about 28. Height, distance and framing swing at different rates so that they drift apart
        // instead of repeating together.
        case Shot::MuterPanjang: {
            const float a = 13 * s * T;
            const float e = std::sin(0.15f * T + 1.2f);
            const float F0 = 1.75f + 0.45f * std::sin(0.19f * T + 0.5f);
            if (m.grup) {
                // For a group the circle is centred on the box centre C and widens with Rg; for a
                // single bike it is centred on the subject.
                b.pos = C + Arah(a) * (0.9f * std::sin(0.23f * T) + 1.45f * Rg + 2.6f) + Vector3{0, g + 0.9f + 0.12f * Rg + 0.5f * e, 0};
                b.look = C;
                b.F = Lg(a, F0);
            } else {
                b.pos = Arah(a) * (3.6f + 0.9f * std::sin(0.23f * T)) + Vector3{0, g + 0.85f + 0.6f * e, 0};
                b.F = F0;
            }
            b.H = 6;
            break;
        }
        case Shot::HeroTahanAtas: {
            // The minus sign puts the camera on the side opposite the one the sequence chose.
            const float a = -s * (th / 2 + 40);
            b = {.pos = Arah(a) * (3.1f - 0.25f * S) + Vector3{0, g + 1.7f, 0},
                 .look = {0, -0.05f, 0},
                 .F = 1.95f - 0.2f * S, .roll = 7 * s, .H = 6};
            break;
        }
        case Shot::TahanDepan: {
            const Vector3 B = Lp(Part::Batok);
            // Aims 45 percent of the way from the headlamp to a point 0.45 above the ground. With
            // the lamp at 0.85 and g = 0 that gives 0.67.
            b.look = {0.55f * B.x, B.y + 0.45f * (g + 0.45f - B.y), 0.91f * B.z};
            b.pos = {0.06f * s, b.look.y - 0.12f, B.z + 1.9f - 0.3f * S};
            b.F = 1.1f - 0.12f * S;
            b.H = 6;
            break;
        }
        case Shot::TahanBuntut: {
            const float x = s * geser(0.6f, 0.45f);
            b = {.pos = {P.x + x, P.y - 0.55f, P.z - 0.9f},
                 .look = {P.x, P.y - 0.12f, P.z + 0.15f},
                 .F = 0.9f, .H = 6, .clear = 0.08f};
            break;
        }
        case Shot::TahanSamping: {
            const float a = s * (th / 2 + 70);
            b = {.pos = Arah(a) * (3.4f - 0.4f * S) + Vector3{0, g + 0.45f, 0},
                 .look = {0, 0.05f, 0},
                 .F = 1.8f - 0.2f * S, .H = 6, .clear = 0.1f};
            break;
        }
        case Shot::BukaDetail: {
            const Vector3 B = Lp(Part::Batok);
            const float h = Up(Part::Batok);
            // Holds the close-up until u = 0.12, then runs the whole move in what remains.
            const float S2 = Halus(std::clamp((u - 0.12f) / 0.88f, 0.0f, 1.0f));
            const Vector3 awal = B + Arah(12 * s) * (0.6f * h + 0.55f) + Vector3{0, -0.04f, 0};
            const Vector3 akhir = Arah(s * (th / 2 + 34)) * 2.9f + Vector3{0, g + 0.4f, 0};
            // The sideways term is zero at both ends and largest halfway, so the path from the
            // lamp to the wide view curves outward without shifting either end point.
            b = {.pos = lerp3(awal, akhir, S2) + Arah(90 * s) * (0.35f * sinD(180 * S2)),
                 .look = lerp3(B, Vector3{0, 0.08f, 0}, Halus(std::clamp((u - 0.2f) / 0.7f, 0.0f, 1.0f))),
                 .F = lerp(1.15f * h + 0.08f, 1.7f, S2), .roll = 4 * s * (1 - S2), .H = 7, .shake = 0.002f,
                 .clear = 0.08f};
            break;
        }
        case Shot::BukaSapuRendah: {
            // Runs from behind the rear wheel to ahead of the front one using the measured
            // positions, so the sweep length follows the bike's wheelbase.
            const float z = lerp(Lp(Part::VelgBelakang).z - 0.5f, Lp(Part::VelgDepan).z + 1.5f, std::clamp(G, 0.0f, 1.0f));
            // A second phase from u = 0.55 on lifts the camera, widens the frame and levels the
            // tilt while the sweep is still going.
            const float S4 = Halus(std::clamp((u - 0.55f) / 0.45f, 0.0f, 1.0f));
            b = {.pos = {(1.35f + 0.4f * S4) * s, g + 0.12f + 0.18f * S4, z},
                 .look = {0, lerp(g + 0.32f, 0.05f, S4), lerp(z + 0.25f, 0, S4)},
                 .F = 0.85f + 0.75f * S4, .roll = -3 * s * (1 - S4), .H = 8, .shake = 0.002f, .clear = 0.07f};
            break;
        }
        case Shot::ProfilMundur:
            b = {.pos = {(2.6f + 0.8f * S) * s, g + 0.85f, 0.05f},
                 .look = {0, -0.05f, 0.05f},
                 .F = 1.45f + 0.3f * S, .H = 6};
            break;
        case Shot::RodaKnalpotRendah: {
            const float v = geser(-0.75f, -0.45f);
            b = {.pos = {P.x + 0.95f * R, P.y, P.z + v},
                 .look = lerp3(P, E, 0.5f),
                 .F = std::max(1.25f * Q, 0.85f), .H = 6, .clear = 0.06f};
            break;
        }
        case Shot::DepanSerongNaik: {
            const Vector3 B = Lp(Part::Batok);
            b = {.pos = B + Arah(35 * s) * 1.5f + Vector3{0, 0.45f * S - 0.55f, 0},
                 .look = lerp3((B + Lp(Part::Mesin)) * 0.5f, B, S),
                 .F = 1.1f - 0.15f * S, .H = 6, .clear = 0.08f};
            break;
        }
        case Shot::SetangDepan: {
            const Vector3 B = Lp(Part::Batok);
            b = {.pos = {0.05f * s, B.y + 0.25f, B.z + 1.8f - 0.25f * S},
                 .look = {0, B.y - 0.15f, B.z - 0.1f},
                 .F = 1 - 0.08f * S, .H = 6};
            break;
        }
        case Shot::BuntutSerong: {
            // Pivots on a point 45 percent of the way from the tail lamp to the rear wheel, so
            // both belong to the framing.
            const Vector3 M = lerp3(Lp(Part::Stoplamp), Lp(Part::VelgBelakang), 0.45f);
            const float a = 180 - R * geser(45, 35);
            b = {.pos = M + Arah(a) * (1.5f - 0.2f * S) + Vector3{0, -0.15f, 0},
                 .look = M,
                 .F = 0.95f - 0.1f * S, .H = 6, .clear = 0.08f};
            break;
        }
        case Shot::DepanRendahLebar: {
            const float a = s * (th / 2 + 32);
            b = {.pos = Arah(a) * (3 - 0.3f * S) + Vector3{0, g + 0.35f, 0},
                 .look = {0, 0.05f, 0},
                 .F = 1.85f - 0.15f * S, .H = 6, .clear = 0.1f};
            break;
        }
        case Shot::HeroTanah: {
            const float a = s * (th / 2 + 25 + 8 * u);
            b = {.pos = Arah(a) * (2.1f - 0.2f * S) + Vector3{0, g + 0.1f, 0},
                 .look = {0, 0.15f, 0},
                 .F = 1.45f - 0.1f * S, .H = 6, .clear = 0.07f};
            break;
        }
        case Shot::RombLebar: {
            const float a = s * (th / 2 + 32);
            b = {.pos = C + Arah(a) * ((1 - 0.1f * S) * (1.5f * Rg + 2.6f)) + Vector3{0, g + 0.5f + 0.06f * Rg, 0},
                 .look = C + Vector3{0, 0.1f, 0},
                 .F = (1.05f - 0.08f * S) * Lg(a, 1.9f), .H = 5, .clear = 0.1f};
            break;
        }
        case Shot::RombSapu:
            // The camera slides along the longer side of the group: across the front for a wide
            // one, along the flank for a long one. Each slide overshoots the box by 0.3 at both
            // ends.
            if (m.Hx >= m.Hz) {
                const float x = s * geser(-0.3f - m.Hx, m.Hx + 0.3f);
                b.pos = C + Vector3{x, g + 0.45f, m.Hz + 2.5f};
                b.look = C + Vector3{0.8f * x, 0.05f, 0};
            } else {
                const float v = geser(m.Hz + 0.3f, -0.3f - m.Hz);
                b.pos = C + Vector3{s * (m.Hx + 2.7f), g + 0.5f, v};
                b.look = C + Vector3{0, 0.05f, 0.8f * v};
            }
            b.F = 1.9f;
            b.clear = 0.1f;
            break;
        case Shot::RombMuter: {
            // Same angle formula as Orbit, so the sweep given in a sequence still applies after
            // the swap to the group version.
            const float a = s * (th + 30) + s * G * (m.k > 0 ? m.k : 70);
            b = {.pos = C + Arah(a) * (1.5f * Rg + 2.8f) + Vector3{0, g + 0.9f + 0.1f * Rg + 0.2f * sinD(180 * u), 0},
                 .look = C,
                 .F = Lg(a, 1.9f), .H = 5};
            break;
        }
        case Shot::RombBelakang: {
            const float a = 180 - s * geser(28, 10);
            b = {.pos = C + Arah(a) * (1.45f * Rg + 2.5f) + Vector3{0, g + 1.05f + 0.08f * Rg, 0},
                 .look = C + Vector3{0, 0.1f, 0},
                 .F = Lg(a, 1.9f), .H = 5, .shake = 0.003f};
            break;
        }
        case Shot::RombDepan: {
            // Crosses the centre line, from 20 degrees on the shot's side to 12 on the other.
            const float a = s * geser(20, -12);
            b = {.pos = C + Arah(a) * ((1 - 0.08f * S) * (1.4f * Rg + 2.5f)) + Vector3{0, g + 0.28f, 0},
                 .look = C + Vector3{0, 0.2f, 0},
                 .F = Lg(a, 1.85f), .H = 5, .shake = 0.003f, .clear = 0.1f};
            break;
        }
        default: break;
    }
    (void)up;
    return b;
}

// Pace multiplier for the shot clock. A sensitivity of 0.2 with tempo 1 gives 1; the two clamps
// keep the product between 0.06 and 6, so the clock can't stop or run backwards.
float CinematicCam::LajuShot() const {
    return std::clamp(sensitivityMobile / 0.2f, 0.3f, 3.0f) * std::clamp(tempoSinema, 0.2f, 2.0f);
}

// Falls back to 16:9 when there is no camera or its aspect is near zero, because callers divide by
// the result.
float CinematicCam::AspekKamera() const {
    const Camera* c = selfCam_.get();
    return c && c->aspect() > 0.01f ? c->aspect() : 1.778f;
}

// Widens the framing on pictures narrower than LebarPortrait and never returns less than 1, so
// wide screens are left as designed.
float CinematicCam::FaktorLebar(float a, bool portrait) {
    const float w = portrait ? 1 / a : a;
    return std::max(1.0f, LebarPortrait / w);
}

// Turns part of the needed widening into extra distance instead of lens angle, taking 60 percent
// of the excess: a need of 2 gives a factor of 1.6. Near 1 it returns exactly 1.
float CinematicCam::FaktorMundur(float a, bool portrait) {
    const float mm = FaktorLebar(a, portrait);
    const float l = std::max(1.0f, portrait ? mm / a : mm);
    return l > 1.001f ? (l - 1) * 0.6f + 1 : 1.0f;
}

// Converts a framed height at distance D into a field of view. F = 2 at D = 4 gives 2 *
// atan(0.25), about 28 degrees, then scaled by the user's base zoom. The distance floor avoids
// dividing by zero, and the final clamp keeps the lens within 6 to 75 degrees.
float CinematicCam::Lensa(float F, float D) const {
    if (isPortrait) F /= AspekKamera();
    const float fov = 2 * std::atan((F / 2) / std::max(D, 0.2f)) * Mathf::Rad2Deg *
                      std::clamp(fovDasar_ / std::max(defaultFOV, 1.0f), 0.6f, 1.6f);
    return std::clamp(fov, 6.0f, 75.0f);
}

// Returns the cached active instance if it still is one. Otherwise it searches the scene at most
// once per second of unscaled time, so frequent callers don't pay for a search each time; between
// searches the answer is null.
CinematicCam* CinematicCam::YangAktif() {
    static Ref<CinematicCam> cache;
    static float cariLagi = 0;
    if (CinematicCam* c = cache.get(); c && c->isActive) return c;
    cache.reset();
    if (Time::unscaledTime() < cariLagi) return nullptr;
    cariLagi = Time::unscaledTime() + 1;
    for (CinematicCam* c : findObjectsOfType<CinematicCam>(true))
        if (c->isActive) {
            cache = c;
            return c;
        }
    return nullptr;
}

void CinematicCam::MulaiOtomatis() {
    autoT_ = 0;
    // Starts from the pose and zoom the camera has now, leaving valid values in place until the
    // first shot sets its own.
    autoRot_ = transform().rotation();
    autoFov_ = selfCam_ ? selfCam_->fieldOfView : fovDasar_;
    autoMiring_ = 0;
    scInit = false;
    // ShotBerikut increments before reading, so -1 makes the first shot entry 0.
    urutIdx_ = -1;
    putaran_ = 0;
    // Treats the run as following a closed act, so the first shot opens from black.
    tutupSebelum_ = true;
    fokusAutoAda_ = false;
    hitamTuju_ = 0;
    sabetMasuk_ = false;
    // Equal duration and elapsed time count as expired, which makes the next update request a shot
    // at once.
    shotDur_ = shotJalan_ = 0;
    shotSisi_ = Random::shared().value() < 0.5f ? -1.0f : 1.0f;
    // With no group recorded, the first measurement jumps to its result instead of easing from old
    // values.
    gAda_ = false;
    gCari_ = 0;
    romb_.clear();
}

// gaya is the mode minus 2: mode 2 plays UrutanIklan, 3 UrutanProdusor, 4 UrutanDetail and 6
// UrutanZoom. Mode 5 takes its own branch in UpdateOtomatis.
void CinematicCam::ShotBerikut(int gaya) {
    const std::vector<Adegan>& u = gaya == 0   ? UrutanIklan
                                   : gaya == 1 ? UrutanProdusor
                                   : gaya == 2 ? UrutanDetail
                                   : gaya == 4 ? UrutanZoom
                                               : UrutanJalan;
    if (++urutIdx_ >= static_cast<int>(u.size())) {
        urutIdx_ = 0;
        ++putaran_;
    }
    // Sides alternate shot by shot, and adding the pass count flips them on the next round: entry
    // 0 gets +1 in pass 0 and -1 in pass 1.
    shotSisi_ = (urutIdx_ + putaran_) % 2 == 1 ? -1.0f : 1.0f;
    balik_ = putaran_ % 2 == 1;
    const Adegan& a = u[static_cast<size_t>(urutIdx_)];
    // Must read tutupSebelum_ before the next line overwrites it, since a shot opens from black
    // only if the one before it closed.
    bukaBabak_ = tutupSebelum_;
    tutupBabak_ = tutupSebelum_ = a.tutup;
    sabetMasuk_ = a.sabet;
    MulaiShot(a.shot, a.part, a.dur, a.k);
}

// Prepares a shot. The group has to be found and measured first, because its presence decides the
// final shot and side; the parts are then measured once, and their values stay fixed for the
// shot's duration.
void CinematicCam::MulaiShot(Shot s, Part p, float dur, float k) {
    // Saved because UkurRombongan overwrites gAda_. If a group was already tracked, the call with
    // dt = 0 refreshes the counts but leaves the smoothed box where it is.
    const bool adaTadi = gAda_;
    CariRombongan();
    UkurRombongan(0, !adaTadi);
    if (gAda_) {
        s = ShotRombongan(s);
        // Moves the camera to the side with fewer neighbouring bikes, so they are less likely to
        // block the view. A tie keeps the chosen side.
        if ((shotSisi_ > 0 && gKanan_ > gKiri_) || (shotSisi_ <= 0 && gKiri_ > gKanan_)) shotSisi_ = -shotSisi_;
    }
    shot_ = s;
    part_ = p;
    shotDur_ = dur;
    shotJalan_ = 0;
    shotK_ = k;
    shotSudut_ = Random::shared().range(-12.0f, 12.0f);
    // Measures all the parts, not just p, because several shots travel between two parts or aim at
    // the exhaust as well.
    for (int i = 0; i < 6; ++i) UkurPart(static_cast<Part>(i), pL_[static_cast<size_t>(i)], pU_[static_cast<size_t>(i)]);
    knalpotLokal_ = pL_[idx(Part::Knalpot)];
    // An exhaust exactly on the centre line counts as +1, so the sign is never zero and side
    // offsets don't collapse.
    knalpotSisi_ = knalpotLokal_.x >= 0 ? 1.0f : -1.0f;
    partLokal_ = pL_[idx(p)];
    partUkuran_ = pU_[idx(p)];
    // Tells the next update to cut straight to the new pose instead of gliding there from the last
    // shot.
    shotBaru_ = true;
    Log::info(std::string("[Sinema] shot ") + NamaShot(s));
}

// Rebuilds the list of neighbouring bikes, at most 16, from tagged objects and then from
// MotorTambahan. The next scan is due two seconds later in unscaled time.
void CinematicCam::CariRombongan() {
    gCari_ = Time::unscaledTime() + 2;
    romb_.clear();
    Transform* m = targetMotor.get();
    if (!m) return;
    // Compares squared distance on the ground plane, so a height difference doesn't exclude a
    // bike.
    auto dekat = [m](const Transform& t) {
        const Vector3 d = t.position() - m->position();
        return d.x * d.x + d.z * d.z <= JarakRombongan * JarakRombongan;
    };
    // Checks both directions up the hierarchy, so a tag on a parent or child of the target doesn't
    // make the bike its own neighbour.
    auto keluarga = [m](const Transform& t) {
        for (const Transform* p = &t; p; p = p->parent())
            if (p == m) return true;
        for (const Transform* p = m; p; p = p->parent())
            if (p == &t) return true;
        return false;
    };
    for (GameObject* go : GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR)) {
        if (romb_.size() >= 16) break;
        if (!go->activeInHierarchy() || keluarga(go->transform())) continue;
        if (dekat(go->transform())) romb_.push_back(&go->transform());
    }
    // Walks backwards so that erasing a dead reference doesn't shift entries still to be visited.
    for (size_t i = MotorTambahan.size(); i-- > 0;) {
        Transform* t = MotorTambahan[i].get();
        if (!t) {
            MotorTambahan.erase(MotorTambahan.begin() + static_cast<long>(i));
            continue;
        }
        if (romb_.size() > 15 || !t->gameObject().activeInHierarchy()) continue;
        // A bike can be both tagged and registered; listing it once keeps it from being counted
        // twice on a side.
        if (std::find_if(romb_.begin(), romb_.end(), [t](const Ref<Transform>& r) { return r.get() == t; }) != romb_.end())
            continue;
        if (dekat(*t)) romb_.push_back(t);
    }
}

// Fits a box in the subject's frame around the target and its neighbours, then eases the stored
// centre and half sizes towards it. One neighbour at x = 2 extends the right edge to 2.8, giving
// centre x 1.175 and half width 1.625.
void CinematicCam::UkurRombongan(float dt, bool langsung) {
    // Starts from the target bike's own footprint, so the box has a real size even with no
    // neighbours.
    float x0 = -0.45f, x1 = 0.45f, z0 = -1.05f, z1 = 1.05f;
    int kanan = 0, kiri = 0, n = 0;
    const Quaternion inv = Quaternion::inverse(Quaternion::lookRotation(sf_, Vector3::up()));
    for (const auto& r : romb_) {
        const Transform* t = r.get();
        // A bike may disappear or be switched off between scans, so each entry is checked again
        // here.
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const Vector3 l = inv * (t->position() - sc_);
        // Drops bikes more than 16 units away, which would otherwise stretch the box until the
        // scan removes them.
        if (l.x * l.x + l.z * l.z > 256) continue;
        ++n;
        x0 = std::min(x0, l.x - 0.8f);
        x1 = std::max(x1, l.x + 0.8f);
        z0 = std::min(z0, l.z - 1.05f);
        z1 = std::max(z1, l.z + 1.05f);
        // Only bikes roughly alongside count towards a side, and those within 0.4 of the centre
        // line count for neither.
        if (std::fabs(l.z) < 2.5f && std::fabs(l.x) < 4.5f) {
            if (l.x > 0.4f) ++kanan;
            else if (l.x < -0.4f) ++kiri;
        }
    }
    gKanan_ = kanan;
    gKiri_ = kiri;
    gAda_ = n > 0;
    // Exponential easing gives the same speed at any frame rate; at dt = 0.016 it covers about 4
    // percent of the gap.
    const float f = langsung ? 1.0f : std::clamp(1 - std::exp(-2.5f * dt), 0.0f, 1.0f);
    gC_ += (Vector3{(x0 + x1) / 2, 0, (z0 + z1) / 2} - gC_) * f;
    gHx_ += ((x1 - x0) / 2 - gHx_) * f;
    gHz_ += ((z1 - z0) / 2 - gHz_) * f;
}

// Gives a part's centre in the bike's frame and its size. Preset values go in first and are
// replaced only by what can be measured, so callers get usable numbers even without a target or
// with parts not found.
void CinematicCam::UkurPart(Part p, Vector3& centre, float& size) {
    Transform* m = targetMotor.get();
    const float g = sTanah_ - sc_.y;
    // Row i in these three tables belongs to the Part with numeric value i. Heights here are
    // measured from the ground, which is why g is added below.
    static const Vector3 asal[6] = {{0, 0.85f, 0.8f}, {0, 0.3f, 0.65f}, {0, 0.3f, -0.65f},
                                    {0.22f, 0.35f, -0.45f}, {0, 0.85f, -0.85f}, {0, 0.32f, -0.2f}};
    // Smallest and largest accepted size per part. A lamp mesh measuring 0.05 in the Stoplamp row
    // is raised to 0.12, so the framing can't become extreme.
    static const float batas[6][2] = {{0.2f, 0.8f}, {0.35f, 0.9f}, {0.35f, 0.9f}, {0.25f, 1}, {0.12f, 0.6f}, {0.3f, 0.9f}};
    static const float cadangan[6] = {0.4f, 0.6f, 0.6f, 0.55f, 0.3f, 0.6f};
    const size_t i = idx(p);
    centre = asal[i] + Vector3{0, g, 0};
    size = cadangan[i];
    if (!m) return;
    // The name search walks the bike's hierarchy, so its results are kept for three seconds or
    // until the target changes. The measurements for one shot can then share a single search.
    if (cariUntuk_.get() != m || Time::unscaledTime() >= cariLagi_) {
        cariUntuk_ = m;
        cariLagi_ = Time::unscaledTime() + 3;
        auto cari = [m](const char* nama) -> Transform* {
            Transform* t = m->findDeep(nama);
            return t && t->gameObject().activeInHierarchy() ? t : nullptr;
        };
        cKnalpot_ = cari("Mount_Silencer");
        if (!cKnalpot_) cKnalpot_ = cari("Mount_ExhaustPipe");
        cStoplamp_ = cari("Mount_Stoplamp");
        cMesin_ = cari("Mesin");
    }
    const Quaternion inv = Quaternion::inverse(Quaternion::lookRotation(sf_, Vector3::up()));
    auto pakai = [&](const Vector3& dunia) {
        // A point more than 3 units from the subject is not believed, and the preset centre stays.
        if (Vector3::distance(dunia, sc_) <= 3) centre = inv * (dunia - sc_);
    };
    // Merges the bounds of a part's enabled meshes and reports the longest edge as its size.
    // Returns false with c and u untouched when nothing usable is found, so the caller can try
    // another source.
    auto ukur = [&](Transform* t, Vector3& c, float& u) {
        if (!t || !t->gameObject().activeInHierarchy()) return false;
        bool any = false;
        Bounds box;
        for (MeshRenderer* r : t->gameObject().getComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled || r->gameObject().name() == "LapisKilapFoto") continue;
            r->syncFromScene();
            const Bounds b = r->bounds();
            // Skips any mesh whose box diagonal exceeds 3, since it would swallow the part's real
            // extent.
            if (b.size().magnitude() > 3) continue;
            // The first box replaces the default one instead of being merged with it, which keeps
            // an arbitrary starting box out of the result.
            if (!any) box = b;
            else box.encapsulate(b);
            any = true;
        }
        if (!any) return false;
        c = box.center;
        u = std::max({box.size().x, box.size().y, box.size().z});
        return true;
    };
    Vector3 c;
    float u = 0;
    const RodalajuBikeController* ctl = m->gameObject().getComponentInChildren<RodalajuBikeController>(true);
    const std::optional<LampuMotor> lampu = CariLampu ? CariLampu(m->gameObject()) : std::nullopt;
    auto ukurMesh = [&](const MeshRendererData* r) {
        if (!r || !r->enabled) return false;
        const Bounds b = r->bounds();
        c = b.center;
        u = std::max({b.size().x, b.size().y, b.size().z});
        return true;
    };
    switch (p) {
        case Part::Batok: {
            // A mesh gives both position and size; a bare lamp transform gives only a position, so
            // a fixed size goes with it.
            if (lampu && ukurMesh(lampu->meshUtama)) {
                pakai(c);
                size = std::clamp(u, batas[i][0], batas[i][1]);
            } else if (lampu && lampu->lampuUtama) {
                pakai(lampu->lampuUtama->position());
                size = 0.35f;
            }
            break;
        }
        case Part::VelgDepan:
        case Part::VelgBelakang: {
            Transform* roda = ctl ? (p == Part::VelgDepan ? ctl->bikeReferences.FrontWheel.get() : ctl->bikeReferences.RearWheel.get())
                                  : nullptr;
            if (ukur(roda, c, u)) {
                pakai(c);
                size = std::clamp(u, batas[i][0], batas[i][1]);
            } else if (roda) {
                pakai(roda->position());
                size = 0.6f;
            }
            break;
        }
        case Part::Stoplamp: {
            // The named mount is tried first and the lamp's mesh second; c and u hold the values
            // of whichever succeeded.
            if (ukur(cStoplamp_.get(), c, u) || (lampu && ukurMesh(lampu->meshRem))) {
                pakai(c);
                size = std::clamp(u, batas[i][0], batas[i][1]);
            } else if (lampu && lampu->lampuRem) {
                pakai(lampu->lampuRem->position());
                size = 0.25f;
            }
            break;
        }
        case Part::Knalpot:
        case Part::Mesin: {
            Transform* t = p == Part::Knalpot ? cKnalpot_.get() : cMesin_.get();
            if (ukur(t, c, u)) {
                pakai(c);
                size = std::clamp(u, batas[i][0], batas[i][1]);
            }
            break;
        }
    }
}

// Gathers the inputs HitungShot reads into one snapshot, so the shot formulas work from a fixed
// set of values.
CinematicCam::MasukanShot CinematicCam::masukan() const {
    MasukanShot m;
    m.s = shotSisi_;
    m.theta = shotSudut_;
    m.k = shotK_;
    m.T = autoT_;
    // Ground height relative to the subject centre. With the centre at 1.0 and the ground at 0.5
    // this is -0.5, so g + 0.16 lands 0.16 above the ground.
    m.g = sTanah_ - sc_.y;
    m.balik = balik_;
    m.P = partLokal_;
    m.Q = partUkuran_;
    m.E = knalpotLokal_;
    m.R = knalpotSisi_;
    m.L = pL_;
    m.U = pU_;
    m.C = gC_;
    m.Hx = gHx_;
    m.Hz = gHz_;
    m.aspek = AspekKamera();
    m.portrait = isPortrait;
    m.grup = gAda_;
    return m;
}

void CinematicCam::UpdateOtomatis() {
    // Losing the target or any manual input ends automatic mode before anything else moves.
    if (!targetMotor || AdaInputManual()) {
        SetMode(0);
        return;
    }
    const float dt = Time::deltaTime();
    // With time stopped the camera holds its pose, and the smoothing below gets no zero step.
    if (dt <= 0) return;
    // Script clocks use the paced time s, while smoothing uses plain dt, so a faster tempo doesn't
    // make the camera stiffer.
    const float s = dt * LajuShot();
    autoT_ += s;
    SiapinSubjek(dt);
    DorongOtomatis();
    if (Time::unscaledTime() >= gCari_) CariRombongan();
    UkurRombongan(dt, false);
    // Mode 5 stays on one endless shot. Its elapsed time isn't advanced here, so the nominal
    // duration of 1 never runs out.
    if (mode_ == 5) {
        if (shot_ != Shot::MuterPanjang || shotDur_ <= 0) MulaiShot(Shot::MuterPanjang, Part::Batok, 1, 0);
    } else {
        shotJalan_ += s;
        if (shotDur_ <= shotJalan_) ShotBerikut(mode_ - 2);
    }
    const float u = std::clamp(shotJalan_ / std::max(shotDur_, 0.01f), 0.0f, 1.0f);
    if (mode_ == 2 || mode_ == 3) {
        // Darkens over the last 0.45 of a closing shot and clears over the first 0.6 of an opening
        // one. With 0.225 left the screen is half black; if both overlap, the darker value wins.
        const float tutup = tutupBabak_ ? 1 - std::clamp((shotDur_ - shotJalan_) / 0.45f, 0.0f, 1.0f) : 0.0f;
        const float buka = 1 - std::clamp(shotJalan_ / 0.6f, 0.0f, 1.0f);
        hitamTuju_ = bukaBabak_ ? std::max(tutup, buka) : tutup;
    } else {
        hitamTuju_ = 0;
    }
    Bingkai b = HitungShot(shot_, part_, u, masukan());
    b.H *= otomatisHalus / 3.5f;
    const float a = AspekKamera();
    // Backs away along the view line, so the angle on the subject stays the same on narrow
    // screens.
    b.pos = b.look + (b.pos - b.look) * FaktorMundur(a, isPortrait);
    b.F *= FaktorLebar(a, isPortrait);
    const Quaternion Q = Quaternion::lookRotation(sf_, Vector3::up());
    const Quaternion Qi = Quaternion::inverse(Q);
    const Vector3 Aw = sc_ + Q * b.look;
    Vector3 Pw = abaikanTembokStudio ? sc_ + Q * b.pos : HindarTembok(sc_, sc_ + Q * b.pos);
    // Runs after the wall handling so that the clearance applies to the corrected point.
    Pw = JagaTanah(Pw, b.clear);
    // Smoothing happens in the bike's frame. Easing the world position would make the camera trail
    // behind a moving bike.
    const Vector3 Pl = Qi * (Pw - sc_);
    const bool baru = shotBaru_;
    shotBaru_ = false;
    if (baru) autoLokal_ = Pl;
    else autoLokal_ += (Pl - autoLokal_) * std::clamp(1 - std::exp(-dt * b.H), 0.0f, 1.0f);
    // Checked again because the eased point lies between poses and is not the one tested above.
    const Vector3 X = JagaTanah(sc_ + Q * autoLokal_, b.clear);
    // Stored without shake, so the focus point and the lens distance stay steady while only the
    // aim wobbles.
    fokusAuto_ = Aw;
    fokusAutoAda_ = true;
    Vector3 aim = Aw;
    if (b.shake > 0) {
        // Noise is centred by subtracting 0.5, so a shake of 0.003 moves the aim by about 0.03 at
        // most. Different inputs per axis keep the axes from moving in step.
        aim.x += 20 * b.shake * (Mathf::perlinNoise(autoT_ * 0.9f, 0.1f) - 0.5f);
        aim.y += 20 * b.shake * (Mathf::perlinNoise(0.3f, autoT_ * 0.9f) - 0.5f);
        aim.z += 20 * b.shake * (Mathf::perlinNoise(autoT_ * 0.7f, 0.7f) - 0.5f);
    }
    Vector3 d = aim - X;
    // A camera sitting on its aim point has no view direction, so the bike's forward direction
    // stands in.
    if (d.sqrMagnitude() <= 0.0001f) d = sf_;
    const Quaternion Tr = Quaternion::lookRotation(d, Vector3::up());
    if (baru) {
        // A swing entry starts 70 degrees off target and is then pulled in by the faster turn rate
        // used during the first 0.5 of the shot.
        autoRot_ = sabetMasuk_ ? Tr * Quaternion::euler(0, -70 * shotSisi_, 0) : Tr;
        autoMiring_ = b.roll;
    } else {
        const float r = sabetMasuk_ && shotJalan_ < 0.5f ? 14.0f : b.H + 3;
        autoRot_ = Quaternion::slerp(autoRot_, Tr, 1 - std::exp(-dt * r));
        autoMiring_ += std::clamp(1 - std::exp(-4 * dt), 0.0f, 1.0f) * (b.roll - autoMiring_);
    }
    if (!isPortrait) {
        if (isHoldingRollLeft) targetRoll += dt * buttonRollSpeed * sensitivityMobile * 5;
        if (isHoldingRollRight) targetRoll -= dt * buttonRollSpeed * sensitivityMobile * 5;
    }
    currentRoll += (targetRoll - currentRoll) * std::clamp(1 - std::exp(-dt * rotationDamping), 0.0f, 1.0f);
    // Uses the distance after wall handling and smoothing, so the framed height holds even when
    // the camera was pushed closer.
    autoFov_ = Lensa(b.F, Vector3::distance(X, fokusAuto_));
    // The user's roll and the shot's tilt are added only here, so neither feeds back into the
    // smoothed rotation.
    transform().setPositionAndRotation(X, autoRot_ * Quaternion::euler(0, 0, currentRoll + autoMiring_));
    if (Camera* c = selfCam_.get()) c->fieldOfView = autoFov_;
}

// Keeps the full-screen black layer in step with hitamTuju_. The layer is created the first time
// it is needed and hidden, not destroyed, when the fade is zero.
void CinematicCam::TickBingkaiIklan() {
    if (dorongAuto_ && (!isActive || ((mode_ < 2 || mode_ == ModeCustom) && !kait().customDiputar))) LepasDorongOtomatis();
    const float hitam = isActive && (mode_ == 2 || mode_ == 3) && iklanFadeBabak ? hitamTuju_ : 0.0f;
    if (hitam <= 0) {
        if (GameObject* g = bingkaiGo_.get(); g && g->activeSelf()) g->setActive(false);
        return;
    }
    if (!bingkaiGo_) {
        GameObject* go = GameObject::create("FadeIklanTV");
        go->addComponent<RectTransform>();
        go->transform().setParent(&transform(), false);
        Canvas* c = go->addComponent<Canvas>();
        c->setRenderMode(RenderMode::ScreenSpaceOverlay);
        // The low order draws the black beneath overlay canvases with a higher order, so those
        // stay visible during a fade.
        c->setSortingOrder(-100);
        GameObject* fade = GameObject::create("Fade");
        RectTransform* r = fade->addComponent<RectTransform>();
        fade->transform().setParent(&go->transform(), false);
        // Anchors at opposite corners with zero size delta stretch the image over the whole canvas
        // at any resolution.
        r->setAnchorMin(Vector2(0, 0));
        r->setAnchorMax(Vector2(1, 1));
        r->setSizeDelta(Vector2(0, 0));
        Image* img = fade->addComponent<Image>();
        img->setColor(Color{0, 0, 0, 0});
        // The layer covers the entire screen, so it must not take touches meant for the controls.
        img->setRaycastTarget(false);
        bingkaiGo_ = go;
        layarHitam_ = img;
    }
    bingkaiGo_->setActive(true);
    if (Image* img = layarHitam_.get()) img->setColor(Color{0, 0, 0, hitam});
}

}  // namespace zup::game
