#pragma once
// The paint zones of a bike: every paintable surface names one. A zone's text
// name is its form everywhere (keys, room entries, slot records, the group asset).
#include <array>
#include <optional>
#include <string_view>

namespace zup::game {

enum class PaintType : int {
    Body, RimFront_Ring, RimFront_Spoke, RimRear_Ring, RimRear_Spoke, CVT,
    BODYKASAR, Spinner, Baut, Behel, Rangka, Mesin,
    Selang, Rante, Mesin2, AsRoda, Body2, Jok,
    Mounting, HandGrip, Segitiga, AsShock, SwingArm, Tangki,
    Bagasi, SpakborBelakang, SpakborDepan, BarEnd, BoxFilter, BanDepan,
    BanBelakang, BodyRakDepan, BodySamping, BodySayap, SiripSayap, BodyTamengDepan,
    CoverLampDepan, TamengDasi, CoverBodyBelakang, CoverDepanAtas, CoverLampDepanBawah, CoverSambungan,
    CoverTangki, DekDepan, DekDepanLutut, DekPijakan, SiripBodySamping, SiripSambungan,
    DekSampingBawah, SpakborBRear, Stang, BatokDepan, BatokKepalaBelakang, BatokKepalaDepan,
    CoverSpeedo, KarpetPijakan, CoverKipas, Hugger, TutupTangki, Visor,
    BakCvt, VeloScope, CVTBillet_Warna1, CVTBillet_Warna2, CVTBillet_Warna3, CVTBillet_Warna4,
    CVTBillet_Warna5, CVTBillet_Warna6, CVTBillet_Warna7, CVTBillet_Warna8, CVTBillet_Warna9, CVTBillet_Warna10,
    CVTBillet_Warna11, CVTBillet_Warna12, CVTBillet_Warna13, CVTBillet_Warna14, CVTBillet_Warna15, CVTBillet_Baut,
    BodyBawah, Roller, BodySambungan, Frame, Std2, StdSamping,
    SpakborSampingKasar, SpakborKasar, CoverLampBelakang, BodyBatokBelakang, FrameLampDepan, Ring_Kanan,
    Ring_Kiri, Hub, Ring_JariJari1, Ring_JariJari2, Fork, Busing,
    DownTube, FreeWheel, HeadSet, HeadTube, MiddleTube, MIddleTubeDown,
    RearDownTube, RearTopTube, Saddle, BesiSaddle, SeatPost, SeatPostClamp,
    TopTube, CrankSetKanan, CrankSetKiri, PedalsKiri, PedalsKanan, Gear,
    Stem, MiddleHB, TutupBoxFilter, Cover_Radiator_Warna1, Cover_Radiator_Warna2, Cover_Radiator_Warna3,
    Cover_Radiator_Warna4, Cover_Radiator_Warna5, Cover_Radiator_Warna6, Under_Bone_Warna1, Under_Bone_Warna2, Under_Bone_Warna3,
    Under_Bone_Warna4, Under_Bone_Warna5, Under_Bone_Warna6, ShockBlkg_Per, ShockBlkg_BadanBawah, ShockBlkg_BadanAtas,
    ShockBlkg_Dudukan, ShockBlkg_Penyetel, ShockBlkg_Tabung, ShockBlkg_TutupTabung, ShockBlkg_Selang, ShockBlkg_MataAtas,
    ShockBlkg_MataBawah, ShockBlkg_As, ShockBlkg_Baut, ShockBlkg_Logo, BushingDepan, BushingBelakang,
    Borgol_Warna, Borgol_Silver, Shock_Depan_Hitam, Shock_Depan_Krom, Shock_Depan_Silver, Shock_Depan_Karbon,
    Shock_Depan_Merah, Shock_Depan_Hijau, Shock_Depan_Abu, Shock_Depan_Emas, Shock_Depan_Oranye,
};

inline constexpr int JUMLAH_PAINT_TYPE = 155;

/// The zone's name exactly as stored; empty for a value outside the list.
std::string_view NamaPaintType(PaintType t);
/// The zone of an exact name (letter case counts); none for any other text.
std::optional<PaintType> PaintTypeDariNama(std::string_view nama);
/// Every zone in value order.
const std::array<PaintType, JUMLAH_PAINT_TYPE>& SemuaPaintType();

}  // namespace zup::game
