#pragma once
// Rims and tyres, installed by installChassis: every bike template carries
// its rim and tyre scale component; the part manager's per-side line-up runs
// the wheel alignment with the side's rim size, thickness and orientation and
// reads the tyre's live radius; the garage's "VELG" tool on "Kaki-kaki"; the
// spawn copy carries the scale, thickness and orientation entries.

namespace zup::game {

void installVelg();
/// The part manager's hooks alone: the per-side line-up and the tyre's live radius.
void installVelgKaitRoda();

}  // namespace zup::game
