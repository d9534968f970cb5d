#pragma once
// Wiring of the speedometer dash: the bike files' "speedo" section puts the dash
// on the bike template with the settings that suit its glass.

namespace zup::game {

/// Teaches the bike templates the "speedo" section.
void installSpeedo();

}  // namespace zup::game
