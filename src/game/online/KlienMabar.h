#pragma once
// The game's one room client for the whole run: connects over UDP (ENet) to
// the setting "mabar" (host:port), is pumped once a frame and outlives every
// scene. Tests hand it a loopback connector instead.

#include <memory>
#include <string>

#include "platform/net/NetClient.h"

namespace zup::game {

class KlienMabar {
public:
    static constexpr const char* SETELAN = "mabar";
    static constexpr const char* ALAMAT_BAWAAN = "127.0.0.1:5055";

    /// The client, made on first use over ENet.
    static NetClient& klien();
    /// The client when one was made, else null (never makes one).
    static NetClient* adaKlien();
    /// What the client connects through, for a second client of the same service.
    static NetConnector& connector();
    static const NetClock& jam();
    /// The address of the setting "mabar", or the default.
    static std::string alamat();
    /// Replaces the client with one over this connector (tests); null goes back to ENet.
    static void pakaiConnector(NetConnector* connector, const NetClock* clock = nullptr);
    /// Pumps the client; installed as a frame hook by installOnline.
    static void pompa();
    /// Connected and in a room.
    static bool diRoom();
};

}  // namespace zup::game
