#pragma once
// The colour and finish entries of a modification list received for another
// player's copy of a bike: "COLOR_<zone>:<colour>" and "FINISH_<zone>:<number>"
// are buffered and, after a short wait, handed to the bike's colour loader.
// Stands in for that part of the state sync's list reader until it exists.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class TerimaCatJaringan : public Behaviour {
public:
    static constexpr float TUNDA = 0.5f;

    /// Received (zone, value) pairs not yet applied.
    std::vector<std::pair<std::string, std::string>> pendingColors, pendingFinish;

    /// Buffers the list's paint entries on the bike and applies them after TUNDA; nothing for a
    /// list without any.
    static void Proses(GameObject& motor, const std::string& daftar);
    /// Hands the buffered values to the colour loader (finishes only when they read as decimal integers).
    void ApplyPendingColors();

private:
    Routine tundaLaluTerapkan();
    bool menunggu_ = false;
};

}  // namespace zup::game
