/*
 * Converts livery slots to and from their text names by using the enum value as an index into one
 * table.
 */
#include "game/paint/LiveryType.h"

namespace zup::game {
namespace {

// Order must follow the enum values, since both lookups go by position: value 9 gives "Ban_Ontel",
// and that text gives 9 back.
constexpr std::array<std::string_view, kJumlahLivery> kNama{
    "Body_Halus", "Body_Kasar", "SpakborBelakang", "SpakborDepan", "Karpet",  "Jok",
    "Behel",      "CVT",        "Plat_Nomor",      "Ban_Ontel",    "Rante",   "Filter_Udara"};

}  // namespace

const std::array<LiveryType, kJumlahLivery>& SemuaLivery() {
    static const std::array<LiveryType, kJumlahLivery> semua = [] {
        std::array<LiveryType, kJumlahLivery> a{};
        for (int i = 0; i < kJumlahLivery; ++i) a[static_cast<size_t>(i)] = static_cast<LiveryType>(i);
        return a;
    }();
    return semua;
}

// A value outside 0 to 11 yields an empty view.
std::string_view NamaLivery(LiveryType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kJumlahLivery ? kNama[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<LiveryType> LiveryDariNama(std::string_view nama) {
    for (int i = 0; i < kJumlahLivery; ++i)
        if (kNama[static_cast<size_t>(i)] == nama) return static_cast<LiveryType>(i);
    return std::nullopt;
}

}  // namespace zup::game
