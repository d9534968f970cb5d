#pragma once
// What the race asks of features that come later, each answering "nothing yet": the
// replay player (no replay plays), the missions' race and duel hooks (do nothing) and the road
// speed test (not running). Their own issues fill these in.

#include <functional>

namespace zup::game {

struct BalapReplay {
    /// A replay or highlight reel plays; false until the replay player exists.
    static bool SedangMain() { return sedangMain && sedangMain(); }
    static inline std::function<bool()> sedangMain;
};

struct ZupMisi {
    /// One finished race at a place; the daily missions hook in here.
    static void BalapSelesai(int tempat) {
        if (balapSelesai) balapSelesai(tempat);
    }
    static inline std::function<void(int)> balapSelesai;
    /// One finished duel, won or lost; the daily missions hook in here.
    static void DuelSelesai(bool menang) {
        if (duelSelesai) duelSelesai(menang);
    }
    static inline std::function<void(bool)> duelSelesai;
};

struct ZupTesSpeed {
    /// The road speed test has started and its riding scene runs.
    static inline bool Aktif = false;
};

}  // namespace zup::game
