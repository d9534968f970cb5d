#pragma once
// Puts the free camera's shutter on the HUD's JEPRET! slot.
namespace zup::game {

void installFoto();

}  // namespace zup::game
