#pragma once
// Puts the gallon job into the riding maps: the scene components
// "GalonDepot:<w,h,d>" and "GalonTujuan:<w,h,d>" (a trigger box of that size
// standing on the object, with a pad that marks it on the ground).

namespace zup::game {

void installGalon();

}  // namespace zup::game
