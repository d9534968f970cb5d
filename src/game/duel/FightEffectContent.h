#pragma once
// The brawl's own sounds and hit effects, made in code: three punch thuds, a
// guard knock and a parry clang as clips from samples, and two particle
// bursts, "Zup/FightHitVfx" and "Zup/FightParryVfx".

#include <memory>
#include <vector>

namespace zup {
class AudioClip;
}  // namespace zup

namespace zup::game {

struct FightEffectContent {
    static constexpr const char* HitVfx = "Zup/FightHitVfx";
    static constexpr const char* ParryVfx = "Zup/FightParryVfx";
    static constexpr int kRate = 22050;

    static void DaftarkanTemplat();
    static const std::vector<std::shared_ptr<AudioClip>>& HitClips();
    static std::shared_ptr<AudioClip> BlockClip();
    static std::shared_ptr<AudioClip> ParryClip();
};

}  // namespace zup::game
