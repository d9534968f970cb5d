/*
 * Limits, compares, resets and copies the seat record, and packs it into bytes or reads it back.
 * Tables of member pointers drive most of this, so a new float field has to join the right tables.
 * The order of the byte tables is the layout that KeByte and DariByte share; moving an entry
 * changes what existing bytes mean. DariByte ends with Jepit, while KeByte writes the fields as
 * they stand.
 */
#include "game/seat/JokPapasSetelan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/seat/JokPapasKatalog.h"
#include "platform/math/Mathf.h"

namespace zup::game {
namespace {

using S = JokPapasSetelan;
using Medan = float S::*;

struct Batas {
    Medan medan;
    float lo, hi, bawaan;
};

// Every float field with its limits.
constexpr std::array<Batas, 36> kBatas{{
    {&S::papasDepan, -1, 1, 0},     {&S::papasBelakang, -1, 1, 0}, {&S::tebal, -1, 1, 0},
    {&S::lebar, -1, 1, 0},          {&S::buntut, -1, 1, 0},        {&S::cekung, -1, 1, 0},
    {&S::gembung, 0, 1, 0},         {&S::geserU, -0.5f, 0.5f, 0},  {&S::geserV, -0.5f, 0.5f, 0},
    {&S::skalaU, 0.5f, 2, 1},       {&S::skalaV, 0.5f, 2, 1},      {&S::putar, -180, 180, 0},
    {&S::bevel, 0, 1, 0},           {&S::lancipDepan, 0, 1, 0},    {&S::lancipBelakang, 0, 1, 0},
    {&S::tinggiDepan, -1, 1, 0},    {&S::lebarDepan, -1, 1, 0},    {&S::lebarDudukan, -1, 1, 0},
    {&S::undakTinggi, 0, 1, 0},     {&S::undakPosisi, -1, 1, 0},   {&S::undakTajam, 0, 1, 0},
    {&S::lebarBoncengan, -1, 1, 0}, {&S::punuk, 0, 1, 0},          {&S::halus, 0, 1, 0},
    {&S::rata, 0, 1, 0},            {&S::geserMaju, -1, 1, 0},     {&S::geserNaik, -1, 1, 0},
    {&S::miring, -1, 1, 0},         {&S::ukuran, -1, 1, 0},        {&S::posMaju, -1, 1, 0},
    {&S::posNaik, -1, 1, 0},        {&S::posSamping, -1, 1, 0},    {&S::posMiring, -1, 1, 0},
    {&S::ukPanjang, -1, 1, 0},      {&S::ukLebar, -1, 1, 0},       {&S::ukTebal, -1, 1, 0},
}};

// The shape group: the 20 fields a named model carries, then the four that only the record does.
constexpr std::array<Medan, 20> kBentukModel{
    &S::papasDepan,  &S::papasBelakang, &S::tebal,        &S::lebar,       &S::buntut,
    &S::cekung,      &S::gembung,       &S::bevel,        &S::lancipDepan, &S::lancipBelakang,
    &S::tinggiDepan, &S::lebarDepan,    &S::lebarDudukan, &S::undakTinggi, &S::undakPosisi,
    &S::undakTajam,  &S::lebarBoncengan, &S::punuk,       &S::halus,       &S::rata};
// SalinBentukDari and SamaBentuk leave these out, so copying a shape keeps the target's own
// values.
constexpr std::array<Medan, 4> kBentukLain{&S::geserMaju, &S::geserNaik, &S::miring, &S::ukuran};
constexpr std::array<Medan, 7> kPosisi{&S::posMaju,   &S::posNaik, &S::posSamping, &S::posMiring,
                                       &S::ukPanjang, &S::ukLebar, &S::ukTebal};

// The 16-bit cells from offset 1, in layout order.
constexpr std::array<Medan, S::JUMLAH_ANGKA> kAngka{
    &S::papasDepan,   &S::papasBelakang, &S::tebal,       &S::lebar,          &S::buntut,      &S::cekung,
    &S::gembung,      &S::geserU,        &S::geserV,      &S::skalaU,         &S::skalaV,      &S::putar,
    &S::bevel,        &S::lancipDepan,   &S::lancipBelakang, &S::tinggiDepan, &S::lebarDepan,  &S::lebarDudukan,
    &S::undakTinggi,  &S::undakPosisi,   &S::undakTajam,  &S::lebarBoncengan, &S::punuk};
constexpr std::array<int S::*, S::JUMLAH_KULIT> kKulit{&S::motif, &S::areaMotif, &S::warnaKulit, &S::warnaBenang,
                                                      &S::bahan};

// Degrees need the smaller factor to fit a signed 16-bit cell: 180 * 100 is 18000, while 180 *
// 1000 would pass 32767.
float skalaDari(Medan m) { return m == &S::putar ? 100.0f : 1000.0f; }

// Exact length of each accepted version (index = version).
constexpr std::array<int, 9> kPanjangVersi{0, 25, 31, 47, 52, 56, 62, 65, 79};

}  // namespace

bool JokPapasSetelan::BentukBawaan() const {
    for (Medan m : kBentukModel)
        if (this->*m != 0) return false;
    for (Medan m : kBentukLain)
        if (this->*m != 0) return false;
    return true;
}

bool JokPapasSetelan::PosisiBawaan() const {
    return std::all_of(kPosisi.begin(), kPosisi.end(), [this](Medan m) { return this->*m == 0; });
}

bool JokPapasSetelan::GambarBawaan() const {
    return geserU == 0 && geserV == 0 && putar == 0 && skalaU == 1 && skalaV == 1;
}

bool JokPapasSetelan::KulitBawaan() const { return motif == 0 && warnaKulit == 0 && warnaBenang == 0 && bahan == 0; }

// JokPapasSimpan::Simpan drops a record for which this holds, so a new field left out here would
// be lost when it is the only change.
bool JokPapasSetelan::Bawaan() const {
    return BentukBawaan() && GambarBawaan() && KulitBawaan() && PosisiBawaan() && jokLain.empty();
}

float JokPapasSetelan::Aman(float v, float lo, float hi, float fallback) {
    // This has to come before the clamp, which would let NaN through. Infinity takes the fallback
    // too, not the nearer limit: an infinite tebal becomes 0, not 1.
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

void JokPapasSetelan::Jepit() {
    for (const Batas& b : kBatas) this->*b.medan = Aman(this->*b.medan, b.lo, b.hi, b.bawaan);
    // A motif of 3 passes this clamp but ends as 0 below, while 9 is cut to 5 and so counts as the
    // picture.
    motif = std::clamp(motif, 0, 5);
    areaMotif = std::clamp(areaMotif, 0, 2);
    warnaKulit = std::clamp(warnaKulit, 0, 7);
    warnaBenang = std::clamp(warnaBenang, 0, 7);
    bahan = std::clamp(bahan, 0, 2);
    // Only the plain colour and the own picture exist, over the whole seat.
    if (motif != 5) motif = 0;
    areaMotif = 0;
    warnaBenang = 0;
}

void JokPapasSetelan::SalinDari(const JokPapasSetelan* sumber) {
    if (!sumber) return;
    // The assignment of the whole object overwrites idJok as well, so the id is kept aside and put
    // back.
    const std::string id = idJok;
    *this = *sumber;
    idJok = id;
}

void JokPapasSetelan::SalinBentukDari(const JokPapasSetelan* sumber) {
    if (!sumber) return;
    for (Medan m : kBentukModel) this->*m = sumber->*m;
}

// With this tolerance 0.500 matches 0.505 but not 0.510. NaN on either side fails the comparison
// and so counts as a difference.
bool JokPapasSetelan::SamaBentuk(const JokPapasSetelan* a, const JokPapasSetelan* b) {
    if (!a || !b) return false;
    return std::all_of(kBentukModel.begin(), kBentukModel.end(),
                       [&](Medan m) { return std::fabs(a->*m - b->*m) < 0.006f; });
}

void JokPapasSetelan::ResetBentuk() {
    for (Medan m : kBentukModel) this->*m = 0;
    for (Medan m : kBentukLain) this->*m = 0;
}

void JokPapasSetelan::ResetPosisi() {
    for (Medan m : kPosisi) this->*m = 0;
}

void JokPapasSetelan::ResetGambar() {
    geserU = geserV = putar = 0;
    // The neutral scale is 1; 0 would lie below the lower limit of 0.5.
    skalaU = skalaV = 1;
}

void JokPapasSetelan::ResetKulit() { motif = areaMotif = warnaKulit = warnaBenang = bahan = 0; }

// Packs the fields into bit ranges that stay apart only within the limits of Jepit. Motif 5 with
// warnaKulit 3 gives 5 + (3 << 5) = 101.
int32_t JokPapasSetelan::SidikKulit() const {
    int32_t sidik = motif | (warnaKulit << 5) | (warnaBenang << 10);
    if (areaMotif != 0) {
        // undakPosisi counts in steps of 0.05: 0.5 gives r = 10, stored as 30. Adding 20 turns
        // -20..20 into 0..40, so no negative number is shifted.
        const int r = Mathf::roundToInt(undakPosisi * 20.0f);
        sidik |= (areaMotif << 3) | ((r + 20) << 15);
    }
    return sidik;
}

// The low byte goes first: -250 is stored as 06 FF. Values beyond 16 bits stop at the end of the
// range and NaN becomes 0. A cell that does not fit in data is skipped, but pos still moves on.
void JokPapasSetelan::Tulis(std::vector<uint8_t>& data, int& pos, float nilai) {
    double bulat = std::nearbyint(static_cast<double>(nilai));  // halves to even
    if (std::isnan(bulat)) bulat = 0;
    const auto n = static_cast<int32_t>(std::clamp(bulat, -32768.0, 32767.0));
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(n));
    if (pos >= 0 && static_cast<size_t>(pos) + 1 < data.size()) {
        data[static_cast<size_t>(pos)] = static_cast<uint8_t>(u & 0xFF);
        data[static_cast<size_t>(pos) + 1] = static_cast<uint8_t>(u >> 8);
    }
    pos += 2;
}

float JokPapasSetelan::Baca(const std::vector<uint8_t>& data, int& pos) {
    float v = 0;
    if (pos >= 0 && static_cast<size_t>(pos) + 1 < data.size()) {
        // Going through int16_t brings the sign back: 06 FF is 0xFF06, read as -250.
        const auto u = static_cast<uint16_t>(data[static_cast<size_t>(pos)] | (data[static_cast<size_t>(pos) + 1] << 8));
        v = static_cast<float>(static_cast<int16_t>(u));
    }
    pos += 2;
    return v;
}

std::vector<uint8_t> JokPapasSetelan::KeByte() const {
    std::vector<uint8_t> b(PANJANG_BYTE, 0);
    b[0] = VERSI_BYTE;
    int pos = 1;
    for (Medan m : kAngka) Tulis(b, pos, this->*m * skalaDari(m));
    for (int S::*k : kKulit) b[static_cast<size_t>(pos++)] = static_cast<uint8_t>(this->*k & 0xFF);
    for (Medan m : {&S::halus, &S::rata, &S::geserMaju, &S::geserNaik, &S::miring, &S::ukuran})
        Tulis(b, pos, this->*m * 1000.0f);
    const int indeks = JokPapasKatalog::Indeks(jokLain);
    // The shift by one stores index -1 as 0 and leaves room for indices up to 254; DariByte
    // subtracts it again.
    b[static_cast<size_t>(pos++)] = static_cast<uint8_t>(std::clamp(indeks + 1, 0, 255));
    for (Medan m : kPosisi) Tulis(b, pos, this->*m * 1000.0f);
    return b;
}

std::optional<JokPapasSetelan> JokPapasSetelan::DariByte(const std::vector<uint8_t>& data) {
    if (data.empty()) return std::nullopt;
    const int versi = data[0];
    // The length must match the version exactly, so the unchecked byte reads further down stay
    // inside the data.
    if (versi < 1 || versi > VERSI_BYTE || static_cast<int>(data.size()) != kPanjangVersi[static_cast<size_t>(versi)])
        return std::nullopt;
    JokPapasSetelan s;
    int pos = 1;
    // Version 1 stops after putar and version 2 after lancipBelakang. Later versions append their
    // blocks, so the reads below must keep this order; fields a version lacks keep their initial
    // values.
    const int angka = versi == 1 ? JUMLAH_ANGKA_V1 : versi == 2 ? JUMLAH_ANGKA_V2 : JUMLAH_ANGKA;
    for (int i = 0; i < angka; ++i) {
        const Medan m = kAngka[static_cast<size_t>(i)];
        s.*m = Baca(data, pos) / skalaDari(m);
    }
    if (versi >= 4)
        for (int S::*k : kKulit) s.*k = data[static_cast<size_t>(pos++)];
    if (versi >= 5)
        for (Medan m : {&S::halus, &S::rata}) s.*m = Baca(data, pos) / 1000.0f;
    if (versi >= 6)
        for (Medan m : {&S::geserMaju, &S::geserNaik, &S::miring}) s.*m = Baca(data, pos) / 1000.0f;
    if (versi >= 7) {
        s.ukuran = Baca(data, pos) / 1000.0f;
        s.jokLain = JokPapasKatalog::KunciKe(static_cast<int>(data[static_cast<size_t>(pos++)]) - 1);
    }
    if (versi >= 8)
        for (Medan m : kPosisi) s.*m = Baca(data, pos) / 1000.0f;
    // A scaled cell can reach 32.767, far outside the field limits, so the record is limited
    // before it is returned.
    s.Jepit();
    return s;
}

}  // namespace zup::game
