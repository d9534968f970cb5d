// The receivers on another player's bike: remote calls and stream records
// that its owner, or anyone in the room, sends. A shipped bike with its hub,
// walk-along and engine-sound sync listens on a view that belongs to another
// player; each input is a run of records:
//   [method byte][two-byte length][one encoded value: the arguments]
// The method byte's low bits pick a receiver (0x7F: the name follows as a
// string value first), its top bit makes the sender a stranger instead of the
// owner; method 0x7E hands the value to the bike's stream readers.
#include <cstdlib>
#include <fstream>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineAudioNetworkSync.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/TuntunMotor.h"
#include "game/ride/BikeNetView.h"
#include "platform/fs/AppFolders.h"
#include "platform/net/NetCodec.h"
#include "platform/net/NetStream.h"
#include "platform/physics/components/BoxCollider.h"
#include "support/ShippedContentTest.h"

using namespace zup;
using namespace zup::game;

namespace {

constexpr int kOwner = 2, kStranger = 3;

struct OthersView : BikeNetView {
    int viewId() const override { return 2001; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return kOwner; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

const std::vector<std::string>& methods() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> m = BikeInteraction::MetodeRoom();
        for (const char* extra : {"RPC_EngineSmoke", "RPC_Gasruk", "RPC_UpdatePlayerPosition", "RPC_PlaySound",
                                  "RPC_StopSound", "RPC_SyncHelm", "RPC_SyncLivery", "RPC_TerimaLiveryTexture"})
            m.push_back(extra);
        return m;
    }();
    return all;
}

struct Bike {
    OthersView view;
    GameObject* bike = nullptr;
    Bike() {
        AppFolders::setSharedRoot(fuzz::scratchDir());
        FrameLoop::reset();
        test::openShippedContent();
        BikeInteraction::kait = {};
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            return go.getComponentInParent<BikeInteraction>(true) ? &view : nullptr;
        });
        BikeTemplates::SetelahBangun().clear();
        BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
            root.addComponent<BikeInteraction>();
            root.addComponent<TuntunMotor>();
            if (!root.getComponentInChildren<EngineAudioNetworkSync>(true)) root.addComponent<EngineAudioNetworkSync>();
        });
        test::playEmptyScene();
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        GameObject* ground = GameObject::create("Tanah");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({200, 1, 200});
        bike = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
        FrameLoop::runFrames(2, 0.02f);
        // After the first frames, so every system the bike uses already exists.
        fuzz::clearWorldAtExit();
    }
};

size_t indexOf(const std::string& method) {
    for (size_t i = 0; i < methods().size(); ++i)
        if (methods()[i] == method) return i;
    return 0;
}

// Seeds: what an honest owner sends.
void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    };
    std::string s;
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_SyncBikerPose")), NetArray{int32_t(3)});
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_SyncStandState")), NetArray{false, true, false});
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_ShowRiderDummy")), NetArray{});
    put("pose-stand", s);
    s.clear();
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_SyncRiderCostume")),
           NetArray{NetValue(std::vector<std::string>{"Helm:HELM_CUSTOM", "Baju:DEFAULT",
                                                      "Atur:HELM_CUSTOM=0,0.01,0,0,5,0,1.1"})});
    put("costume", s);
    s.clear();
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_SyncFitment")),
           NetArray{std::string(R"({"parts":[{"id":"SILENCER_RACING","p":{"x":0,"y":0.1,"z":-0.4}}]})")});
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_ResetFitment")), NetArray{});
    put("fitment", s);
    s.clear();
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_EngineSmoke")), NetArray{0.75f});
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_Gasruk")), NetArray{int32_t(1)});
    fuzz::writeCallRecord(s, 0x7E, NetArray{5200.0f, 0.6f, true, int32_t(3)});
    put("smoke-sparks-stream", s);
    s.clear();
    fuzz::writeCallRecord(s, uint8_t(indexOf("RPC_SyncBoncengKursi")), NetArray{std::string(R"({"v":2,"sm":1,"sn":0,"k":[]})")});
    fuzz::writeCallRecord(s, 0x7F, NetArray{std::string("RPC_Unknown"), int32_t(1)});
    put("seat-unknown", s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static Bike* b = new Bike();
    if (!b->bike) std::abort();
    fuzz::forEachCallRecord(data, size, [&](uint8_t m, NetArray& args) {
        NetMessageInfo info;
        info.senderActor = (m & 0x80) ? kStranger : kOwner;
        info.viewId = b->view.viewId();
        const uint8_t pick = m & 0x7F;
        if (pick == 0x7E) {
            NetStreamReader reader(args);
            b->view.readObserved(reader, info);
        } else if (pick == 0x7F) {
            if (args.empty() || !args[0].asString()) return;
            const std::string name = *args[0].asString();
            args.erase(args.begin());
            b->view.deliverCall(name, args, info);
        } else {
            b->view.deliverCall(methods()[pick % methods().size()], args, info);
        }
        FrameLoop::runFrames(1, 0.02f);
    });
    return 0;
}
