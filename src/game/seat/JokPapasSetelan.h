#pragma once
// The custom seat record: how the seat mesh is reshaped, where the seat sits,
// which other bike's seat gives its shape and how its skin looks. Stored as
// JSON (keys in field order), sent to the room as a 79-byte compact form whose
// older, shorter versions are still read.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace zup::game {

class JokPapasSetelan {
public:
    /// @name Byte form
    ///@{
    static constexpr int VERSI_BYTE = 8;
    static constexpr int JUMLAH_ANGKA_V1 = 12;
    static constexpr int JUMLAH_ANGKA_V2 = 15;
    static constexpr int JUMLAH_ANGKA = 23;
    static constexpr int JUMLAH_KULIT = 5;
    static constexpr int BYTE_V5 = 4;
    static constexpr int BYTE_V6 = 6;
    static constexpr int BYTE_V7 = 3;
    static constexpr int BYTE_V8 = 14;
    /// Length of the version-8 form.
    static constexpr int PANJANG_BYTE = 1 + JUMLAH_ANGKA * 2 + JUMLAH_KULIT + BYTE_V5 + BYTE_V6 + BYTE_V7 + BYTE_V8;
    ///@}

    /// Seat part id the record belongs to; "bawaan" stands for the bike's own seat.
    std::string idJok;
    float papasDepan = 0;
    float papasBelakang = 0;
    float tebal = 0;
    float lebar = 0;
    float buntut = 0;
    float cekung = 0;
    float gembung = 0;
    float geserU = 0;
    float geserV = 0;
    float skalaU = 1;
    float skalaV = 1;
    /// Picture rotation, degrees.
    float putar = 0;
    float bevel = 0;
    float lancipDepan = 0;
    float lancipBelakang = 0;
    float tinggiDepan = 0;
    float lebarDepan = 0;
    float lebarDudukan = 0;
    float undakTinggi = 0;
    float undakPosisi = 0;
    float undakTajam = 0;
    float lebarBoncengan = 0;
    float punuk = 0;
    /// 0 plain colour, 5 the player's own picture.
    int motif = 0;
    int areaMotif = 0;
    int warnaKulit = 0;
    int warnaBenang = 0;
    int bahan = 0;
    float halus = 0;
    float rata = 0;
    float geserMaju = 0;
    float geserNaik = 0;
    float miring = 0;
    float ukuran = 0;
    /// Seat catalogue key of the source shape; empty for the bike's own seat.
    std::string jokLain;
    float posMaju = 0;
    float posNaik = 0;
    float posSamping = 0;
    float posMiring = 0;
    float ukPanjang = 0;
    float ukLebar = 0;
    float ukTebal = 0;

    /// @name Predicates (exact comparisons)
    ///@{
    bool BentukBawaan() const;
    bool PosisiBawaan() const;
    bool GambarBawaan() const;
    /// Motif, skin, thread and material all 0 (the motif area is not looked at).
    bool KulitBawaan() const;
    /// The whole record is default (idJok and the motif area are not looked at).
    bool Bawaan() const;
    ///@}

    /// Brings every field inside its limits; skins become plain or picture over the whole seat.
    void Jepit();
    /// The value limited to lo..hi, or fallback when it is not finite.
    static float Aman(float v, float lo, float hi, float fallback);

    /// @name Copies and resets (none touches idJok; the resets leave jokLain too)
    ///@{
    /// Every field but idJok; nothing for none.
    void SalinDari(const JokPapasSetelan* sumber);
    /// The 20 shape fields a named model carries; nothing for none.
    void SalinBentukDari(const JokPapasSetelan* sumber);
    /// Both exist and every model shape field differs by less than 0.006.
    static bool SamaBentuk(const JokPapasSetelan* a, const JokPapasSetelan* b);
    void ResetBentuk();
    void ResetPosisi();
    void ResetGambar();
    void ResetKulit();
    ///@}

    /// Fingerprint of what changes the generated skin texture.
    int32_t SidikKulit() const;

    /// @name Compact byte form
    ///@{
    /// The version-8 form (79 bytes); the fields are written as they are (no Jepit).
    std::vector<uint8_t> KeByte() const;
    /// A record from any accepted version, already limited; none for anything else.
    static std::optional<JokPapasSetelan> DariByte(const std::vector<uint8_t>& data);
    /// Writes one 16-bit cell (the value already scaled) at pos and advances it by 2.
    static void Tulis(std::vector<uint8_t>& data, int& pos, float nilai);
    /// Reads one 16-bit cell at pos (still scaled) and advances it by 2.
    static float Baca(const std::vector<uint8_t>& data, int& pos);
    ///@}

    static constexpr auto jsonFields() {
        using S = JokPapasSetelan;
        return std::tuple{
            jsonField("idJok", &S::idJok),
            jsonField("papasDepan", &S::papasDepan),
            jsonField("papasBelakang", &S::papasBelakang),
            jsonField("tebal", &S::tebal),
            jsonField("lebar", &S::lebar),
            jsonField("buntut", &S::buntut),
            jsonField("cekung", &S::cekung),
            jsonField("gembung", &S::gembung),
            jsonField("geserU", &S::geserU),
            jsonField("geserV", &S::geserV),
            jsonField("skalaU", &S::skalaU),
            jsonField("skalaV", &S::skalaV),
            jsonField("putar", &S::putar),
            jsonField("bevel", &S::bevel),
            jsonField("lancipDepan", &S::lancipDepan),
            jsonField("lancipBelakang", &S::lancipBelakang),
            jsonField("tinggiDepan", &S::tinggiDepan),
            jsonField("lebarDepan", &S::lebarDepan),
            jsonField("lebarDudukan", &S::lebarDudukan),
            jsonField("undakTinggi", &S::undakTinggi),
            jsonField("undakPosisi", &S::undakPosisi),
            jsonField("undakTajam", &S::undakTajam),
            jsonField("lebarBoncengan", &S::lebarBoncengan),
            jsonField("punuk", &S::punuk),
            jsonField("motif", &S::motif),
            jsonField("areaMotif", &S::areaMotif),
            jsonField("warnaKulit", &S::warnaKulit),
            jsonField("warnaBenang", &S::warnaBenang),
            jsonField("bahan", &S::bahan),
            jsonField("halus", &S::halus),
            jsonField("rata", &S::rata),
            jsonField("geserMaju", &S::geserMaju),
            jsonField("geserNaik", &S::geserNaik),
            jsonField("miring", &S::miring),
            jsonField("ukuran", &S::ukuran),
            jsonField("jokLain", &S::jokLain),
            jsonField("posMaju", &S::posMaju),
            jsonField("posNaik", &S::posNaik),
            jsonField("posSamping", &S::posSamping),
            jsonField("posMiring", &S::posMiring),
            jsonField("ukPanjang", &S::ukPanjang),
            jsonField("ukLebar", &S::ukLebar),
            jsonField("ukTebal", &S::ukTebal),
        };
    }
};

}  // namespace zup::game
