#pragma once
// Two game clients on one loopback room service with a hand-driven clock: the
// set-up of the room tests that step both clients and the frame loop together.
#include "platform/core/FrameLoop.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"

namespace zup::test {

struct LoopbackPair {
    /// One frame: the clock moves, both clients and the network run, then the frame loop.
    void frame(float dt = 0.02f) {
        clock.advance(dt);
        a.client.service();
        b.client.service();
        service.network().pump();
        FrameLoop::runFrame(dt);
    }
    /// Frames until the condition holds, at most `frames`; whether it holds.
    template <typename P>
    bool until(P pred, int frames = 300) {
        for (int i = 0; i < frames && !pred(); ++i) frame();
        return pred();
    }

    ManualNetClock clock;
    LoopbackService service{clock};
    TestClient a{service.network(), clock};
    TestClient b{service.network(), clock};
};

}  // namespace zup::test
