#pragma once
// Paint on every bike: the component kind template nodes name, the colour
// loader every networked bike set-up adds, and the colour entries of a bike's
// spawn modification list.
namespace zup::game {

void installCatMotor();

}  // namespace zup::game
