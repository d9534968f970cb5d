#pragma once
// The rim and tyre side of the room sync: the "VELGW:", "VELGWV:",
// "BANTEBAL:" and "VELGORI:" entries of a bike's modification list. The room
// copy builder asks Entri(id, false); the spawn copy Entri(id, true); a
// receiver hands each entry to Terima.
#include <string>
#include <vector>

namespace zup {
class GameObject;
}

namespace zup::game {

class VelgWidthNet {
public:
    /// "VELGW:" and the six stored tyre ratios (device culture, unclamped).
    static std::string EntriVelgW(const std::string& motorId);
    /// "VELGWV:" and the six stored rim ratios (device culture, unclamped).
    static std::string EntriVelgWV(const std::string& motorId);
    /// "BANTEBAL:" and the two stored thickness values (culture-independent).
    static std::string EntriBanTebal(const std::string& motorId);
    /// The bike's entries: the room copy carries the three scale entries always; the spawn copy
    /// each only when one of its values is not 1; both carry "VELGORI:" when there is a saved text.
    static void Entri(const std::string& motorId, bool spawn, std::vector<std::string>& entri);
    /// Hands one entry's value (after "NAME:") to the bike; false when the name is not ours or
    /// the entry was ignored (too few fields, no adjuster).
    static bool Terima(GameObject& motor, const std::string& nama, const std::string& nilai);
    /// Reads this feature's entries of a modification list (entries joined by "||").
    static void ProsesDaftar(GameObject& motor, const std::string& daftar);
};

}  // namespace zup::game
