/*
 * Converts part types to names and back, and sorts types into groups. One table, indexed by enum
 * value, serves name lookups in both directions, while number conversion only checks the range.
 * The seat test reads the spelling of the name, so renaming an entry can change which types count
 * as seats; the pipe test and the display list name their types outright.
 */
#include "game/catalogue/MotorPartType.h"

#include <array>

namespace zup::game {
namespace {

// The position is the enum value, so each name must stand in its type's place: value 6 gives
// "Stang". More names than kJumlahTipe would not compile; fewer would leave empty names at the
// end.
constexpr std::array<std::string_view, kJumlahTipe> kNama = {
    "ExhaustPipe", "BrakeDisc", "ShockDepan", "Silencer", "ShockBelakang", "SpakborDepan",
    "Stang", "Stoplamp", "Biled", "LampuDepan", "VelgDepan", "BanDepan",
    "VelgBelakang", "BanBelakang", "SpionKiri", "SpionKanan", "Behel", "SpakborBelakang",
    "Helm", "Atasan", "Bawahan", "Sepatu", "Tangki", "Tas",
    "Kacamata", "Muka", "Kopiah", "Rambut", "Stand", "PaddockSport",
    "Footstep", "Sein", "VerticalExhaustPipe", "Plat", "CoverCVT", "SubFrame",
    "BoncengAngin", "BoncengHelm", "Visor", "ModifBody", "Gantungan", "Mounting",
    "JokAerox", "JokAstrea", "JokBeat", "JokCbIcikiwir", "JokCbr250rr", "JokCopperTiger",
    "JokCrf150", "JokDragNovaDash", "JokFizr", "JokFizrRebah", "JokGlW9", "JokHarleyRoadGlide",
    "JokJupiterZ", "JokMioM3", "JokMioRebah", "JokMioSporty", "BoncengVelg", "BoncengKnalpot",
    "JokMxKingV2", "JokMxOld", "Handgrip", "Topi", "BoncengSilincer", "BelowExhaustPipe",
    "VExhaustPipeTrail", "Radiator", "FilterUdara", "Kaliper", "Arm_Matic", "Kepala_Motor",
    "Speedometer", "Tromol", "Magnet", "Winglet", "Kolong", "Swingarm",
    "Under_Bone", "Badan", "Warna_Kulit", "Warna_Rambut", "Warna_Mata", "Postur",
    "Warna_Alis", "Slot_Gaya", "Warna_Baju", "Warna_Celana", "Warna_Sepatu", "Jubah",
    "AksesorisChar", "Sarung_Tangan", "Masker", "Kalung", "Jam_Tangan", "BoncengBehel",
    "BoncengShock", "BoncengCakram", "JokSemua", "BenderaSpion", "JokXmax", "JokNinjaFrameDrag",
    "JokNinjaRROld", "JokNmaxOld", "JokNsrSp150", "JokPcx", "JokRevo", "JokRxKing",
    "JokSatria120", "JokSatriaFuFi150", "JokScoopy2017", "JokSepedaOntel", "JokSonic", "JokStylo160",
    "JokSupraKph", "JokTiger2000", "JokVario", "JokVario110Fi", "JokVarioRebah", "JokVesmet",
    "JokYz125", "JokZx25R", "Boshing", "Tutup_Tangki", "Karpet", "Ekspresi",
    "Pelindung_Mesin", "Rangka", "BushingDepan", "BungkusLakban", "BoncengBarang", "Breket_UnderBone",
    "Persneling",
};

}  // namespace

std::string_view NamaTipe(MotorPartType tipe) {
    const int i = static_cast<int>(tipe);
    // A cast enum can hold a number outside the table, so both ends are checked before indexing;
    // such a value gets an empty name.
    return i >= 0 && i < kJumlahTipe ? kNama[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<MotorPartType> TipeDariNama(std::string_view nama) {
    // Compares exactly, capitals and underscores included: "Arm_Matic" is found, "ArmMatic" is
    // not.
    for (size_t i = 0; i < kNama.size(); ++i)
        if (kNama[i] == nama) return static_cast<MotorPartType>(i);
    return std::nullopt;
}

std::optional<MotorPartType> TipeDariAngka(int angka) {
    if (angka < 0 || angka >= kJumlahTipe) return std::nullopt;
    return static_cast<MotorPartType>(angka);
}

bool TipeJok(MotorPartType tipe) {
    // JokSemua carries the prefix but is excluded by hand. JokBeat passes, BoncengVelg does not,
    // and an out-of-range value fails because its name is empty.
    return tipe != MotorPartType::JokSemua && NamaTipe(tipe).starts_with("Jok");
}

bool TipePipa(MotorPartType tipe) {
    switch (tipe) {
        case MotorPartType::ExhaustPipe:
        case MotorPartType::VerticalExhaustPipe:
        case MotorPartType::BelowExhaustPipe:
        case MotorPartType::VExhaustPipeTrail:
            return true;
        default:
            return false;
    }
}

const std::vector<MotorPartType>& TipeTampilan() {
    using T = MotorPartType;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<MotorPartType> daftar = {
        T::Badan, T::Helm, T::Atasan, T::Bawahan, T::Sepatu, T::Tas, T::Kacamata, T::Muka,
        T::Kopiah, T::Rambut, T::Topi, T::Warna_Kulit, T::Warna_Rambut, T::Warna_Mata, T::Postur, T::Warna_Alis,
        T::Warna_Baju, T::Warna_Celana, T::Warna_Sepatu, T::Jubah, T::AksesorisChar, T::Ekspresi};
    return daftar;
}

}  // namespace zup::game
