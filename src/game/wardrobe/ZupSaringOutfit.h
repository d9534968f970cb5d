#pragma once
// Which rider items a body may wear, and the order an item list shows them in.
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/ModPartData.h"

namespace zup::game {

class ZupSaringOutfit {
public:
    /// The group of a body id: its catalogue entry's, else Cewek for "Cewek", else Cowok.
    static TipeBadan GrupBadan(const std::string& badanId);
    /// Whether the entry, listed under that type, is offered to that body of that group.
    static bool Boleh(const ModPartData* d, MotorPartType tipe, const std::string& badanId, TipeBadan grup);
    /// Sorts one type's list: empty entry, one-body items, free, paid by price, "Custom", events.
    static void Urutkan(std::vector<const ModPartData*>& daftar, MotorPartType tipe);

    static bool Tercantum(const ModPartData& d, const std::string& badanId);
    static bool BawaanBadan(const ModPartData& d, const std::string& badanId);
    static bool Event(const ModPartData& d);
    static int Peringkat(const ModPartData& d);
    /// Negative, zero or positive as a sorts before, with or after b, numbers read as numbers.
    static int NamaAlami(std::string_view a, std::string_view b);
};

}  // namespace zup::game
