#pragma once
// Clients of one loopback room, each with the game's own object factory, so
// that templates made through `NetClient::instantiate` get a copy per client
// with its networked view; frames advance the shared clock and pump the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/online/ZupNetObjectFactory.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"

namespace zup::game::test {

class RuangKlien : public ::testing::Test {
protected:
    struct Pemain {
        std::unique_ptr<NetClient> klien;
        std::unique_ptr<ZupNetObjectFactory> pabrik;
    };

    /// The loopback service and the view lookup over every client's factory.
    void siapkanRuang() {
        layanan_ = std::make_unique<LoopbackService>(jam_);
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            for (auto& p : pemain_)
                if (BikeNetView* v = p.pabrik->viewOf(go)) return v;
            return nullptr;
        });
    }
    void tutupRuang() {
        FrameLoop::reset();
        BikeNetView::setLookup({});
        pemain_.clear();
        layanan_.reset();
    }
    /// A new client as "nick-<user>" in the room, made with the options when it is the first.
    void masuk(const std::string& user, const std::string& ruang, const RoomOptions& o = {}) {
        Pemain p;
        p.klien = std::make_unique<NetClient>(layanan_->network(), jam_);
        p.pabrik = std::make_unique<ZupNetObjectFactory>(*p.klien);
        p.klien->setObjectFactory(p.pabrik.get());
        NetClient& c = *p.klien;
        pemain_.push_back(std::move(p));
        NetSettings s = zup::test::testSettings("loopback", user);
        s.nickname = "nick-" + user;
        c.connect(s);
        ASSERT_TRUE(tunggu([&] { return c.state() == ClientState::ConnectedToMaster; }));
        c.joinOrCreateRoom(ruang, o);
        ASSERT_TRUE(tunggu([&] { return c.inRoom(); }));
    }
    void putar() {
        jam_.advance(0.02);
        for (auto& p : pemain_) p.klien->service();
        layanan_->network().pump();
    }
    void langkah(float detik) {
        for (int i = 0; i < std::max(1, int(detik / 0.02f + 0.5f)); ++i) {
            putar();
            FrameLoop::runFrames(1, 0.02f);
        }
    }
    template <class P>
    bool tunggu(P p) {
        for (int i = 0; i < 300 && !p(); ++i) putar();
        return p();
    }
    int aktor(size_t i) const { return pemain_[i].klien->localActor(); }

    ManualNetClock jam_;
    std::unique_ptr<LoopbackService> layanan_;
    std::vector<Pemain> pemain_;
};

}  // namespace zup::game::test
