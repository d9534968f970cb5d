#pragma once
// The garage menus' scene content, built in code: the item list and its card
// template, the action panel, and the older layout's category column.

namespace zup::game {

class GarageUIManager;

/// Builds the menus' objects into the active scene and hands them to the manager.
void BangunMenuGarasi(GarageUIManager& menu);

}  // namespace zup::game
