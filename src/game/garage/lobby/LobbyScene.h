#pragma once
// The lobby main screen's scene content: header, bike status, play button,
// mode choice, menu and bike list, wired to the older layout's buttons.

namespace zup::game {

class GarageManager;
class GarageUIManager;
class ZupLobbyUI;

ZupLobbyUI* BangunLobi(GarageManager& garage, GarageUIManager& menuGarasi);

}  // namespace zup::game
