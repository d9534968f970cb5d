#pragma once
// A room server inside the process: the loopback network with a RoomService
// attached. Clients connect through network() as their connector; each
// client's service() call pumps the network, so one thread drives everything.

#include <memory>

#include "platform/net/LoopbackNetwork.h"
#include "server/RoomService.h"

namespace zup {

class LoopbackService {
public:
    explicit LoopbackService(const NetClock& clock, ServerSettings settings = {}, uint32_t seed = 1)
        : network_(clock, seed), service_(std::move(settings), network_, clock) {
        network_.attach(&service_);
    }
    ~LoopbackService() { network_.attach(nullptr); }

    LoopbackNetwork& network() { return network_; }
    RoomService& service() { return service_; }

private:
    LoopbackNetwork network_;
    RoomService service_;
};

}  // namespace zup
