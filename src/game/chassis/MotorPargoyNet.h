#pragma once
// The body bounce's side of the room sync: the room copy's "PARGOY:" and
// "PARGOYSET:" entries (never in the spawn copy) and their receivers, which
// add the bounce to a remote bike that lacks it.
#include <string>
#include <vector>

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorPargoy;

class MotorPargoyNet {
public:
    /// "PARGOY:1" then "PARGOYSET:amp|freq|lama|1 or 0" (invariant numbers) when premium tier 3
    /// is available and the bounce is on; "PARGOY:0" alone otherwise.
    static std::vector<std::string> EntriRoom(const std::string& motorId);
    /// One received entry by name ("PARGOY" or "PARGOYSET"); false when it is not this feature's
    /// or was ignored.
    static bool Terima(GameObject& bike, const std::string& nama, const std::string& nilai);
    /// Reads this feature's entries of a modification list (entries joined by "||").
    static void ProsesDaftar(GameObject& bike, const std::string& daftar);
    /// The bike's bounce component, added when missing.
    static MotorPargoy* Pastikan(GameObject& bike);
};

}  // namespace zup::game
