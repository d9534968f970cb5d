#pragma once
// The placement feature's part in the catalogue's fitting: the source
// tagging, the exhaust line-up, the fit table, the default capture and the
// loader at its four points, the loader on every bike template, twins without
// placement markers and the modification menu's exhaust chips. Called by
// installFitment; registering twice replaces the same steps.
namespace zup::game {

void installPenempatan();

}  // namespace zup::game
