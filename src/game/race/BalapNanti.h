#pragma once
// What the race asks of features that come later, each answering "nothing yet": the
// replay player (no replay plays), the race extras (switched off) and the road speed test
// (not running). Their own issues fill these in.

#include <functional>

namespace zup::game {

struct BalapReplay {
    /// A replay or highlight reel plays; false until the replay player exists.
    static bool SedangMain() { return sedangMain && sedangMain(); }
    static inline std::function<bool()> sedangMain;
};

/// The race extras; switched off until they exist, so their finish photo offers no mission.
struct ZupBalapSeru {
    static inline bool FITUR_AKTIF = false;
    static inline bool FOTO_AKTIF = false;
};

struct ZupTesSpeed {
    /// The road speed test has started and its riding scene runs.
    static inline bool Aktif = false;
};

}  // namespace zup::game
