#pragma once
// How far other riders are drawn: beyond CullDistance they are hidden wholly,
// beyond DetailDistance they lose their small parts. Written by the device
// category and the graphics choice; the culling component itself comes later.

namespace zup::game {

class RemoteRenderOptimizer {
public:
    static inline float CullDistance = 120;
    static inline float DetailDistance = 35;
};

}  // namespace zup::game
