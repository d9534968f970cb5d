#pragma once
// The street lamps' switch as the cameras use it: a forced level (0 released,
// 1 dusk, 2 night) over the world's own, plus the shared halo texture and unit
// quad that lamp halos, rain and contact patches draw with.
#include <functional>
#include <memory>

namespace zup {
class Mesh;
class Texture2D;
}  // namespace zup

namespace zup::game {

class QalLampuJalan {
public:
    /// Forces the lamps to at least this level; 0 or less releases the force.
    static void Paksa(int level);
    /// The forced level (0 when released).
    static int LevelPaksa();
    /// The world's own level (0 day, 1 dusk, 2 night); unset reads as day.
    static inline std::function<int()> LevelDunia;
    /// What the lamps show: the higher of the forced and the world's level.
    static int LevelTampil();
    /// 64 x 64 white, alpha falling from the centre; built once.
    static std::shared_ptr<Texture2D> TexHalo();
    /// The 1 x 1 quad in its local x-y plane ("QalQuadLampu"); built once.
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace zup::game
