#pragma once
// Liveries and the number plate: the layers and plates of bike and part
// templates, the livery loader on every bike, the spawn list's livery states,
// the start-up clean-up, and the lobby's livery shop and plate panel opened
// from the modification menu ("LIVERY" on the Body rail, "PLAT" on Aksesoris).

namespace zup::game {

void installLivery();

}  // namespace zup::game
