#pragma once
// The my-bikes panel of offline free ride. Only its switch lives here so far:
// the lobby's bike recorder runs while the panel is on.

namespace zup::game {

struct ZupMotorku {
    static inline bool FITUR_AKTIF = true;
};

}  // namespace zup::game
