#pragma once
// The room host's kick tool, its rules kept apart from any scene: who the host
// is (the active player who joined first, not the master client), the block
// list on this phone ("ZUP_KICK_BLOKIR": room name, tab, Unix expiry; newest
// first, at most five) and the user ids kicked in the current room.

#include <cstdint>
#include <map>
#include <string>

#include "platform/math/Color.h"

namespace zup::game {

class ZupKickPemain {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr uint8_t KodeEvent = 177;
    static constexpr int LamaBlokirDetik = 600;
    static constexpr const char* PrefBlokir = "ZUP_KICK_BLOKIR";
    static constexpr const char* GARASI = "SCENEBARU";
    static constexpr int MaksBlokir = 5;
    static constexpr Color Merah{208 / 255.0f, 69 / 255.0f, 58 / 255.0f, 1};

    /// User ids kicked in the room `_roomUsir`, to real-time expiry (seconds since start).
    static inline std::map<std::string, float> _usir;
    static inline std::string _roomUsir;

    /// The lowest actor number among the room's active players, or -1.
    static int AktorHost();
    static bool SayaHost();
    /// UTC now, Unix seconds.
    static int64_t Sekarang();
    /// Kicked from that room (its exact network name) within the block time.
    static bool MasihDiblokir(const std::string& namaRoom);
    static void CatatBlokirSaya(const std::string& namaRoom);
    static void CatatUsir(const std::string& userId);
    static bool Diusir(const std::string& userId);
};

}  // namespace zup::game
