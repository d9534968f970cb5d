#pragma once
// The AI racers' roster: who rides, how, in what outfit and on which bike. The
// offline race's AI field and the towing friend both draw from it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

struct PembalapAIDaftar {
    static constexpr const char* JALUR_RESOURCES = "Balap/PembalapAIDaftar";
    static constexpr int JUMLAH = 8;

    enum class Gaya : int { Rapi = 0, Agresif = 1, Nekat = 2 };
    enum class PilihMotor : int { Acak = 0, SamaPemain = 1, Tertentu = 2 };

    struct Profil {
        std::string nama;
        /// Empty: the director gives one from its own list.
        std::string julukan;
        Gaya gaya = Gaya::Rapi;
        std::string badan;
        std::string atasan;
        std::string bawahan;
        std::string rambut;
        std::string sepatu;
        /// Empty: no helmet.
        std::string helm;
        PilihMotor motor = PilihMotor::Acak;
        /// The bike id for Tertentu.
        std::string motorID;
        /// Not yet filled in by the authors; nothing reads it while riding.
        bool placeholder = true;
    };

    std::vector<Profil> profil = std::vector<Profil>(JUMLAH);

    /// The roster from the built-in resources, or none when it is missing or unreadable.
    static std::optional<PembalapAIDaftar> Muat();
    /// Reads a roster text; none when it is not a roster object. Unknown keys are ignored and a
    /// field of the wrong kind keeps its default.
    static std::optional<PembalapAIDaftar> DariJson(std::string_view teks);
};

}  // namespace zup::game
