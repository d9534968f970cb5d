#pragma once
// The livery slots of a bike. A slot's name is its text form in keys, file
// names, room entries and received pictures.
#include <array>
#include <optional>
#include <string_view>

namespace zup::game {

enum class LiveryType {
    Body_Halus = 0,
    Body_Kasar = 1,
    SpakborBelakang = 2,
    SpakborDepan = 3,
    Karpet = 4,
    Jok = 5,
    Behel = 6,
    CVT = 7,
    Plat_Nomor = 8,
    Ban_Ontel = 9,
    Rante = 10,
    Filter_Udara = 11,
};

constexpr int kJumlahLivery = 12;

/// Every slot in value order.
const std::array<LiveryType, kJumlahLivery>& SemuaLivery();
std::string_view NamaLivery(LiveryType type);
/// The slot of an exact name; none otherwise.
std::optional<LiveryType> LiveryDariNama(std::string_view nama);

}  // namespace zup::game
