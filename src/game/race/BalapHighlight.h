#pragma once
// Cuts the highlight reel out of a race recording: the start, up to three moments from the
// recorded events, an AI winner crossing the line and the player's finish in slow motion.
// Moment choice has a small random part, so two reels of one race may differ.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/race/BalapRekaman.h"
#include "game/race/BalapReplay.h"

namespace zup::game {

struct BalapHighlight {
    /// The clips in playing order, or none when no reel can be built.
    static std::optional<std::vector<BalapReplay::Klip>> Susun(const BalapRekaman* rek);
    static std::string Judul(const BalapRekaman& rek, const BalapRekaman::Kejadian& e, int iP);
    /// The random part of a candidate's score, uniform in [0, 0.3]; tests hand in their own.
    static inline std::function<float()> acak;
};

}  // namespace zup::game
