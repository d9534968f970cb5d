#pragma once
// What a creator race is built from: the start light "StartRace", the finish
// line "FinishRace", the timer board "RaceTimerHUD" and the decorations
// "ConeBalap" and "SpandukBalap", made as networked objects in rooms.

namespace zup::game {

struct RaceCreatorContent {
    static constexpr const char* StartRace = "StartRace";
    static constexpr const char* FinishRace = "FinishRace";
    static constexpr const char* RaceTimerHUD = "RaceTimerHUD";
    static constexpr const char* ConeBalap = "ConeBalap";
    static constexpr const char* SpandukBalap = "SpandukBalap";
    static void DaftarkanTemplat();
};

}  // namespace zup::game
