#pragma once
// Two clients in one loopback room, for the targets whose input another player of
// the room writes: the shared clock and service, the steps that connect, join
// and pump them, and the room each such target makes once for all its inputs.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Core.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"
#include "support/GameTestRoot.h"

namespace zup::fuzz {

struct RuangDua {
    ManualNetClock jam;
    std::unique_ptr<LoopbackService> layanan;
    std::unique_ptr<NetClient> a, b;

    /// The service and both clients at a fixed start time, not connected yet.
    void buat() {
        jam.set(1000);
        layanan = std::make_unique<LoopbackService>(jam);
        a = std::make_unique<NetClient>(layanan->network(), jam);
        b = std::make_unique<NetClient>(layanan->network(), jam);
    }
    /// n steps of 20 ms: the clock, both clients and the network.
    void putar(int n) {
        for (int i = 0; i < n; ++i) {
            jam.advance(0.02);
            a->service();
            b->service();
            layanan->network().pump();
        }
    }
    /// Connects as the user and joins (or makes) the room.
    void masuk(NetClient& k, const std::string& nama, const std::string& ruang) {
        k.connect(zup::test::testSettings("loopback", nama));
        for (int i = 0; i < 200 && k.state() != ClientState::ConnectedToMaster; ++i) putar(1);
        k.joinOrCreateRoom(ruang, {});
        for (int i = 0; i < 200 && !k.inRoom(); ++i) putar(1);
    }
};

/// The target's room, made on its first input and kept: app folders in the scratch folder, an
/// empty scene of that name, A and B in one room, then `siapkan` for the target's own objects.
/// The world is cleared at exit, after what `siapkan` made (services it starts outlive it).
template <class R, class Siapkan>
R& ruangSekali(const char* adegan, const std::string& namaRuang, Siapkan siapkan) {
    static R* r = [&] {
        useScratchAppFolders();
        FrameLoop::reset();
        game::test::playEmptyScene(adegan);
        auto* x = new R;
        x->buat();
        x->masuk(*x->a, "a", namaRuang);
        x->masuk(*x->b, "b", namaRuang);
        x->putar(5);
        siapkan(*x);
        clearWorldAtExit();
        return x;
    }();
    return *r;
}

}  // namespace zup::fuzz
