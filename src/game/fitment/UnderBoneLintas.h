#pragma once
// Underbones, brackets and gear levers of other bikes: the garage's item list
// of the three categories for the bike on show (its own parts, then the other
// bikes' defaults, then the black reference brackets when it has no real
// bracket of its own), the line-up of an underbone or bracket made for
// another bike by the per-bike table "UnderBoneLintas", and whether a part
// was made for another bike.
//
//   {"baris": [{"motor": "JUPITERZ", "rot": {"x":0,"y":0,"z":0,"w":1}, "skala": 1}, ...]}
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;
struct ModPartData;
struct ModSlot;

class UnderBoneLintas {
public:
    struct Rot {
        float x = 0, y = 0, z = 0, w = 1;
    };
    /// One bike's underbone fitting against a reference shared by every row.
    struct Baris {
        std::string motor;
        Rot rot;
        float skala = 1;
    };
    using Peta_ = std::map<std::string, Baris, std::less<>>;

    static inline bool Aktif = true;
    static constexpr const char* RESOURCE = "UnderBoneLintas";
    static constexpr const char* AWALAN_UNDERBONE = "UnderBoneDefault_";
    static constexpr const char* AWALAN_BREKET = "Breket_UnderBoneDefault_";
    static constexpr const char* AWALAN_PERSNELING = "PersnelingDefault_";

    /// @name Types
    ///@{
    /// Underbone and bracket: lined up, and warned about in the garage.
    static bool Tipe(MotorPartType t);
    /// Those two and the gear lever: the lists filtered here.
    static bool TipeDaftar(MotorPartType t);
    ///@}

    /// @name Id families and bikes
    ///@{
    /// A bike's default underbone, bracket or gear lever.
    static bool Bawaan(const ModPartData* p);
    /// A bracket of the bike's own (not a default, not the empty bracket).
    static bool BreketAsli(const ModPartData* p);
    /// The black reference bracket ("Breket_UnderBone…_Vario125").
    static bool HitamAcuan(const ModPartData* p);
    /// Made for this bike: no bike list, or the bike is listed.
    static bool Cocok(const ModPartData* p, std::string_view motorId);
    /// Made for other bikes only.
    static bool DariMotorLain(const ModPartData* p, std::string_view motorId);
    ///@}

    /// The garage's list of a category: the bike's own parts in list order, then (for the three
    /// types) the other bikes' defaults of the type and, without a real bracket of its own, the
    /// reference brackets, sorted by name ignoring case.
    static std::vector<const ModPartData*> Saring(const std::vector<const ModPartData*>& semua, MotorPartType tipe,
                                                  std::string_view motorId);
    /// Lines a freshly fitted underbone or bracket made for another bike up by the two bikes' rows;
    /// nothing for gear levers, own parts or a bike without a row.
    static void Ratakan(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek);

    /// The table, built on first use and kept; a failed load is not tried again.
    static const Peta_& Peta();
    /// Reads a table text into the map (later rows of a bike replace earlier ones); false with the
    /// problem when the text is not a table.
    static bool Baca(std::string_view teks, Peta_& peta, std::string& error);
    /// Forgets the table (tests); the next use loads it again.
    static void Reset();
};

}  // namespace zup::game
