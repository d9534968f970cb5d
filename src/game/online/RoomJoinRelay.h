#pragma once
// A pending join into a room, maybe on another server, kept in the preference
// store so it survives the trip to the launcher (and a restart once saved).

#include <string>

namespace zup::game {

class RoomJoinRelay {
public:
    static constexpr const char* K_HAS = "PJ_HAS";
    static constexpr const char* K_APPID = "PJ_APPID";
    static constexpr const char* K_ROOM = "PJ_ROOM";
    static constexpr const char* K_MAP = "PJ_MAP";
    static constexpr const char* K_MAP_PILIHAN = "SelectedMap";

    static bool HasRequest();
    static std::string AppId();
    static std::string RoomName();
    /// Writes the request and goes to the launcher (under the join overlay), or tells the
    /// launcher already loaded to carry it out.
    static void RequestCrossServerJoin(const std::string& appId, const std::string& roomName, const std::string& map);
    static void Clear();
};

}  // namespace zup::game
