#pragma once
// The lobby's mission panel "DailyMissionUI" (the panel "PanelMisi", its row
// template and the popup beside it) and the lobby's button "BtnMisi" with its
// badge; the lobby's action "misi" opens the panel too.

namespace zup::game {

class DailyMissionUI;

/// Builds both into the open lobby; none without the lobby screen.
DailyMissionUI* BangunLobiMisi();

}  // namespace zup::game
