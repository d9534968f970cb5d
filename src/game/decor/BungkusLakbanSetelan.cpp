/*
 * Forces the tape settings into their ranges, blends the wrinkle factor along a surface and
 * converts the record to and from JSON text. DariTeks ends in Rapikan, so a record read from text
 * is already in range, while KeTeks writes the values as they stand. Kerut expects tidied values
 * but still guards its height argument and its lower bound.
 */
#include "game/decor/BungkusLakbanSetelan.h"

#include <algorithm>
#include <cmath>

#include "platform/json/JsonRecord.h"

namespace zup::game {
namespace {

// The finite test comes first because std::clamp would let NaN through. Infinity also takes the
// default, not the nearest bound: a tape width of 0.5 becomes 0.12, an infinite one 0.07.
float rapi(float v, float lo, float hi, float bawaan) {
    if (!std::isfinite(v)) return bawaan;
    return std::clamp(v, lo, hi);
}

Vector2 rapi2(Vector2 v, float lo, float hi, Vector2 bawaan) {
    return {rapi(v.x, lo, hi, bawaan.x), rapi(v.y, lo, hi, bawaan.y)};
}

// A component that is NaN takes its default; an infinite one makes the vector count as zero,
// since infinity over infinity would turn the length clamp into NaN.
Vector3 batasPanjang(Vector3 v, float maks) {
    for (float* c : {&v.x, &v.y, &v.z})
        if (std::isnan(*c)) *c = 0;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return {0, 0, 0};
    // Squared in double, since a component such as 1e30 would overflow a float here.
    const double p = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (!std::isfinite(p)) return {0, 0, 0};
    if (p <= maks) return v;
    // Scaling keeps the direction: {0.6, 0, 0} with a limit of 0.3 gives k = 0.5 and {0.3, 0, 0}.
    const float k = static_cast<float>(maks / p);
    return {v.x * k, v.y * k, v.z * k};
}

}  // namespace

void BungkusLakbanSetelan::Rapikan() {
    jenis = std::clamp(jenis, 0, 3);
    gaya = std::clamp(gaya, 0, 2);
    geserKantong = batasPanjang(geserKantong, 0.3f);
    skalaKantong = rapi(skalaKantong, 0.5f, 1.6f, 1);
    lebarKantong = rapi(lebarKantong, 0.5f, 1.6f, 1);
    tebalKantong = rapi(tebalKantong, 0.5f, 1.6f, 1);
    tinggiKantong = rapi(tinggiKantong, 0.5f, 1.6f, 1);
    geserLantai = batasPanjang(geserLantai, 0.3f);
    panjangLantai = rapi(panjangLantai, 0.4f, 1.3f, 1);
    lebarLantai = rapi(lebarLantai, 0.6f, 1.4f, 1);
    tebalLantai = rapi(tebalLantai, 0.4f, 2.5f, 1);
    // Neither the length of this list nor the size of its finite values is limited.
    for (float& l : lekuk)
        if (!std::isfinite(l)) l = 0;
    transparan = rapi(transparan, 0.15f, 1, 1);
    jumlahLilitan = std::clamp(jumlahLilitan, 1, 10);
    lebarPita = rapi(lebarPita, 0.03f, 0.12f, 0.07f);
    sudutSilang = rapi(sudutSilang, 5, 45, 26);
    kerut = rapi(kerut, KERUT_MIN, KERUT_MAKS, 1);
    miringKantong = rapi2(miringKantong, -MIRING, MIRING, {0, 0});
    miringLantai = rapi2(miringLantai, -MIRING, MIRING, {0, 0});
    tarikAtas = batasPanjang(tarikAtas, TARIK);
    tarikBawah = batasPanjang(tarikBawah, TARIK);
    // Afterwards there are exactly five entries: a short list is padded with zero vectors, a long
    // one cut.
    if (tarikLantai.size() != static_cast<size_t>(TITIK_LANTAI)) tarikLantai.resize(TITIK_LANTAI, Vector3{0, 0, 0});
    for (Vector3& t : tarikLantai) t = batasPanjang(t, TARIK);
    if (std::isnan(kerutLantai)) kerutLantai = -9;
    // Values at or below -1.5 mean "no own factor" and stay untouched; the rest are clamped, so
    // -1.2 becomes -1 and 9 becomes 5.
    if (kerutLantai > -1.5f) kerutLantai = std::min(kerutLantai, KERUT_MAKS);
    if (kerutLantai > -1.5f) kerutLantai = std::max(kerutLantai, KERUT_MIN);
    kerutUjungKantong = rapi2(kerutUjungKantong, KERUT_MIN, KERUT_UJUNG_MAKS, {1, 1});
    kerutUjungLantai = rapi2(kerutUjungLantai, KERUT_MIN, KERUT_UJUNG_MAKS, {1, 1});
}

float BungkusLakbanSetelan::Kerut(int bagian, float f) const {
    if (bagian >= 2 || bagian < 0) return kerut;
    const float dasar = bagian == 1 && AdaKerutLantai() ? kerutLantai : kerut;
    const Vector2 ujung = bagian == 1 ? kerutUjungLantai : kerutUjungKantong;
    const float t = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
    // Smoothstep from ujung.y at the bottom to ujung.x at the top. With dasar 2, ujung {3, 1} and
    // f 0.5, h is 0.5 and the result 2 * (1 + 2 * 0.5) = 4.
    const float h = t * t * (3 - 2 * t);
    return std::max(dasar * (ujung.y + (ujung.x - ujung.y) * h), -1.0f);
}

std::string BungkusLakbanSetelan::KeTeks() const { return toJson(*this); }

std::optional<BungkusLakbanSetelan> BungkusLakbanSetelan::DariTeks(std::string_view teks) {
    if (teks.empty()) return std::nullopt;
    auto v = JsonValue::parse(teks);
    // Valid JSON that is not an object, such as a list or a bare number, is turned away here.
    if (!v || !v->isObject()) return std::nullopt;
    BungkusLakbanSetelan s;
    if (!fromJson(teks, s)) return std::nullopt;
    s.Rapikan();
    return s;
}

}  // namespace zup::game
