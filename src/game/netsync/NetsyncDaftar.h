#pragma once
// The entries of the modification list that the owner's live list and the
// spawn copy share, read from the keys and files their owners write, and the
// tidy pass that holds a spawn copy to its order and content.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

class MotorModManager;

class NetsyncDaftar {
public:
    /// "LIVERY_<type>:ACTIVE" or ":NONE" for the 12 livery types.
    static void EntriLivery(const MotorModManager* mm, std::vector<std::string>& e);
    /// "VELGW:" or "VELGWV:" and the six ratios (default 1) in the device's culture.
    static std::string EntriVelg(std::string_view awalan, const std::string& motorId);
    /// True when none of the six ratios differs from 1 (by more than rounding).
    static bool VelgSemuaSatu(std::string_view awalan, const std::string& motorId);
    /// "BANTEBAL:" front "|" rear (default 1, invariant).
    static std::string EntriBanTebal(const std::string& motorId);
    static bool BanTebalSatu(const std::string& motorId);
    /// The body bounce is the local player's (creator, owned or rented "premium3").
    static bool Premium3Owned();
    /// "PARGOYSET:" amplitude, frequency, duration (clamped) and the continuous flag.
    static std::string EntriPargoySet(const std::string& motorId);
    /// "STEER:" the grip offsets of the bike's file, zeros without one.
    static std::string EntriSteer(const std::string& motorId);
    /// The text a settings family ("PADDOCKSET", "BUSHSET", "UBSET", "LAKBANSET", "VELGORI",
    /// "JERIGEN", "BONCENGSET") sends for a bike id; none when it sends nothing.
    static std::optional<std::string> TeksSetelan(std::string_view key, const std::string& motorId);
    /// PADDOCKSET to JERIGEN in list order.
    static void EntriSetelan(const std::string& motorId, std::vector<std::string>& e);
    /// The spawn copy's part entries for run-time slot types the template lacks.
    static void EntriRuntimeSpawn(const MotorModManager& templat, const std::string& motorId,
                                  std::vector<std::string>& e);
    /// Puts a spawn copy's entries in list order and drops what it never carries: FINISH_,
    /// PARGOY, PARGOYSET, STEER, FLY, empty values and a second entry of one key.
    static void RapikanSpawn(std::vector<std::string>& e);
};

}  // namespace zup::game
