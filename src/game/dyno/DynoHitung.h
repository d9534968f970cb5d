#pragma once
// The dyno room's arithmetic with no scene behind it: fitting the clamp to a
// tyre, the camera's first orbit, drag rate, the close-up distance and the
// strip projection. Kept apart so each rule can be checked with numbers alone.
#include "platform/math/Vector3.h"

namespace zup::game::DynoHitung {

/// How the set's clamp was modelled (the fitting below relies on these measures).
inline constexpr float ModelSetengahBan = 0.06f;
inline constexpr float ModelTinggiPelat = 0.22f;
inline constexpr float ModelTinggiPalang = 0.18f;
inline constexpr float ModelRadiusBan = 0.28f;

/// Distance along the ground from the tyre's contact point to where a bar at the
/// model's bar height touches a tyre of radius r (r itself for a tyre no taller than the bar).
float KontakPalang(float r);

struct Penjepit {
    float geserDepan = 0;  ///< front bar shift along the forward axis
    float skalaPelat = 1;  ///< side plates' height scale
    float geserSisi = 0;   ///< each side plate moved outward (negative: inward)
};
/// The clamp fitted to a front wheel of that visual radius and tyre width (metres).
Penjepit HitungPenjepit(float radiusDepan, float lebarBan);

struct Orbit {
    float jarak = 3.2f;
    float yaw = 0;
    float pitch = 18;
};
/// The first orbit from the offset of the start point to the orbit centre, against the bike's forward.
Orbit OrbitAwal(const Vector3& offset, const Vector3& maju);
/// Where the orbit puts the camera, relative to its centre.
Vector3 ArahOrbit(const Vector3& maju, float yaw, float pitch);
/// Degrees a drag pixel turns the view on a screen of that height.
float LajuPutar(int tinggiLayar);
/// A press counts as a tap when short and still.
bool Ketukan(float lama, float jarak2);
/// Distance in front of a screen w x h so its larger span fills 72 % of the view.
float JarakFokus(float lebar, float tinggi, float fovDerajat, float aspek);

struct Strip {
    float fov = 50;    ///< field of view used
    float geser = 0;   ///< vertical lens shift
};
/// The strip projection at blend g (0..1) for a free strip from `bawah` to `atas` (0..1 of the screen).
Strip HitungStrip(float fovDerajat, float bawah, float atas, float g);
/// The same for a free strip kept as its centre (T + B - 1, in -1..1 screen units) and height.
Strip HitungStripPusat(float fovDerajat, float pusat, float tinggi, float g);
inline constexpr float STRIP_TAMPAK = 0.86f;
inline constexpr float STRIP_FOV_MAKS = 22;
inline constexpr float STRIP_TURUN = 0.12f;

/// The bike's tremble amplitude at a share n (0..1) of the rpm range.
inline float AmplitudoGetar(float n) { return 0.0006f + 0.0035f * n * n; }
/// The camera shake at n, with or without a screen in focus.
inline float Guncang(float n, bool fokus) { return n * n * (fokus ? 0.0008f : 0.0025f); }

/// @name The room's screens
///@{
/// Which local axes of a screen mesh are its depth, height and width: spans are the
/// world lengths along the local x, y, z; up* are those axes' world vertical parts.
struct SumbuLayar {
    int tebal = 0, tinggi = 1, lebar = 2;
};
SumbuLayar PilihSumbu(const Vector3& bentang, const Vector3& naik);
/// The canvas height for 800 units across a face w x h metres.
inline float TinggiKanvas(float lebar, float tinggi) { return 800 * tinggi / (lebar > 0.01f ? lebar : 0.01f); }
/// Canvas scale so that 800 units cover w metres under a set of lossy x scale s.
float SkalaKanvas(float lebar, float skalaSet);
/// The tap box's size: the mesh size, at least 3 cm in the world, with 8 % spare.
Vector3 UkuranKlik(const Vector3& ukuranMesh, const Vector3& skalaLossy);
/// Chart: the column of point i of 64 and the row of v on min..max (NaN at the bottom).
inline int XTitik(int i) { return 244 * i / 63 + 6; }
int YNilai(float v, float min, float max);
///@}

}  // namespace zup::game::DynoHitung
