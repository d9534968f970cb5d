#pragma once
// Which rooms exist under a lobby and how they are listed. Kept behind an
// interface so several server processes can later share one lobby through a
// common store; a room's live state stays with the process that hosts it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetValue.h"

namespace zup {

/// A room as the lobby lists it.
struct RoomListing {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    NetTable lobbyProperties;
    bool removed = false;  ///< the room left the list (closed down or hidden)
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    /// Claims a room name under a lobby; false when it is taken or the lobby holds maxRooms.
    virtual bool reserve(const std::string& lobby, const std::string& name, size_t maxRooms) = 0;
    /// Stores the listing of a reserved room.
    virtual void publish(const std::string& lobby, const RoomListing& listing) = 0;
    /// Frees the name; the room is gone.
    virtual void release(const std::string& lobby, const std::string& name) = 0;
    /// The listing of a room, or none.
    virtual std::optional<RoomListing> find(const std::string& lobby, const std::string& name) const = 0;
    /// Every visible room of the lobby.
    virtual std::vector<RoomListing> visibleRooms(const std::string& lobby) const = 0;
};

/// The directory of one process.
class LocalRoomDirectory : public RoomDirectory {
public:
    bool reserve(const std::string& lobby, const std::string& name, size_t maxRooms) override;
    void publish(const std::string& lobby, const RoomListing& listing) override;
    void release(const std::string& lobby, const std::string& name) override;
    std::optional<RoomListing> find(const std::string& lobby, const std::string& name) const override;
    std::vector<RoomListing> visibleRooms(const std::string& lobby) const override;

private:
    std::map<std::string, std::map<std::string, RoomListing>> lobbies_;
};

}  // namespace zup
