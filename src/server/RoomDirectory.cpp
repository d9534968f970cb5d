/*
 * Keeps the room listings of one process in nested maps, keyed by lobby and then by room name. A
 * room passes through reserve, which stores a default listing under its name, then publish, which
 * overwrites it, then release. The lookups return copies and add nothing to the maps.
 */
#include "server/RoomDirectory.h"

namespace zup {

bool LocalRoomDirectory::reserve(const std::string& lobby, const std::string& name, size_t maxRooms) {
    auto& rooms = lobbies_[lobby];
    // With maxRooms at 2, a third name is refused even when nobody holds it.
    if (rooms.size() >= maxRooms || rooms.count(name)) return false;
    RoomListing listing;
    listing.name = name;
    rooms.emplace(name, std::move(listing));
    return true;
}

void LocalRoomDirectory::publish(const std::string& lobby, const RoomListing& listing) {
    lobbies_[lobby][listing.name] = listing;
}

void LocalRoomDirectory::release(const std::string& lobby, const std::string& name) {
    auto it = lobbies_.find(lobby);
    if (it == lobbies_.end()) return;
    it->second.erase(name);
    // The last room takes its lobby's entry along, so emptied lobbies do not pile up.
    if (it->second.empty()) lobbies_.erase(it);
}

std::optional<RoomListing> LocalRoomDirectory::find(const std::string& lobby, const std::string& name) const {
    auto it = lobbies_.find(lobby);
    if (it == lobbies_.end()) return std::nullopt;
    auto r = it->second.find(name);
    if (r == it->second.end()) return std::nullopt;
    return r->second;
}

std::vector<RoomListing> LocalRoomDirectory::visibleRooms(const std::string& lobby) const {
    std::vector<RoomListing> out;
    auto it = lobbies_.find(lobby);
    if (it == lobbies_.end()) return out;
    for (const auto& [name, listing] : it->second)
        if (listing.visible) out.push_back(listing);
    return out;
}

}  // namespace zup
