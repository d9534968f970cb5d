// The brawl's received calls as another player sends them: the first byte picks the call and the
// fighter (mine or the other player's), the second is the sender's actor number, the rest one
// encoded value, the call's arguments. Whatever arrives, the health stays within its range and
// no animation name is stored that is not the fighter's own.
#include <cstdlib>
#include <map>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "game/duel/FightController.h"
#include "game/duel/FightHealth.h"
#include "game/ride/BikeNetView.h"
#include "platform/anim/Animator.h"
#include "platform/net/NetCodec.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

// The position in this list is what the low three bits of the first input byte select, so there
// must be exactly eight names. The first five are handled by FightHealth and the last three by
// FightController, and the seeds rely on this order too.
const char* const kCalls[] = {"RPC_TakeHit", "RPC_ParryStun", "RPC_SyncHP", "RPC_KO", "RPC_Revive",
                              "RPC_PlayAttack", "RPC_SetBlock", "RPC_PlayTrigger"};

// Actor 1 counts as the local player here. Both send methods drop their message, so anything a
// handler sends in answer goes nowhere.
class ViewFuzz : public BikeNetView {
public:
    ViewFuzz(int id, int owner) : id_(id), owner_(owner) {}
    int viewId() const override { return id_; }
    bool isMine() const override { return owner_ == 1; }
    int controllerActor() const override { return owner_; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}

private:
    int id_, owner_;
};

// The f pointers are borrowed from components on the scene's objects, while the views are owned
// here and keyed by the object's instance id.
struct Dunia {
    std::map<int, std::unique_ptr<ViewFuzz>> views;
    FightHealth* f[2] = {nullptr, nullptr};
    NetRoom room;
};

// Built once and kept for the whole process, so health and stored states carry over from one input
// to the next. Being static, d can be used by the lambdas below without a capture and outlives
// this call.
Dunia& buat() {
    static Dunia d;
    fuzz::useScratchAppFolders();
    FrameLoop::reset();
    test::playEmptyScene("UjiTawuranFuzz");
    d.room.name = "fuzz";
    d.room.customProperties["Rusuh"] = NetValue(true);
    FightController::RoomSaatIni = [] { return &d.room; };
    BikeNetView::setLookup([](const GameObject& go) -> BikeNetView* {
        const auto it = d.views.find(go.instanceId());
        return it == d.views.end() ? nullptr : it->second.get();
    });
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::create("Petarung" + std::to_string(i));
        go->transform().setPosition({0, 0, float(i)});
        // Registered before the components are added, so a lookup made while they are being added
        // already finds the view. The first fighter gets view 1001 and owner 1, the second 2001
        // and owner 2.
        d.views[go->instanceId()] = std::make_unique<ViewFuzz>(1001 + 1000 * i, i + 1);
        go->addComponent<Animator>();
        d.f[i] = go->addComponent<FightHealth>();
        go->addComponent<FightController>();
    }
    FrameLoop::runFrames(2, 0.02f);
    fuzz::clearWorldAtExit();
    return d;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, uint8_t pick, uint8_t sender, const NetValue& args) {
        fuzz::writePickSeed(dir / name, pick, sender, args);
    };
    put("hit", 0, 2, NetArray{NetValue(int32_t(0)), NetValue(int32_t(9)), NetValue(int32_t(2)), NetValue(Vector3{})});
    put("hit-long", 0, 2, NetArray{NetValue(int32_t(2)), NetValue(INT64_MAX), NetValue(int32_t(9)), NetValue(Vector3{})});
    // Adding 8 sets the bit that picks the second fighter: 8 + 2 = 10 gives 10 & 7 = 2,
    // RPC_SyncHP, and (10 >> 3) & 1 = 1.
    put("sync", 8 + 2, 2, NetArray{NetValue(int32_t(-5)), NetValue(true), NetValue(1.0f), NetValue(2.0f), NetValue(3.0f)});
    put("ko", 8 + 3, 2, NetArray{NetValue(int32_t(1))});
    put("revive", 8 + 4, 2, NetArray{NetValue(Vector3{1, 0, 1}), NetValue(int32_t(-100))});
    put("attack", 8 + 5, 2, NetArray{NetValue(std::string("Punch"))});
    put("attack-name", 8 + 5, 2, NetArray{NetValue(std::string("Tari"))});
    put("block", 8 + 6, 2, NetArray{NetValue(true)});
    // Actor 3 owns neither fighter.
    put("trigger", 8 + 7, 3, NetArray{NetValue(std::string("Stunned"))});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static Dunia& d = buat();
    const std::optional<NetArray> dibaca = fuzz::readPickArgs(data, size);
    if (!dibaca) return 0;
    const NetArray& args = *dibaca;
    FightHealth* f = d.f[(data[0] >> 3) & 1];
    const std::string method = kCalls[data[0] & 7];
    // The signed cast lets the sender be negative: byte 255 becomes actor -1.
    const NetMessageInfo info{int(int8_t(data[1])), 0, f->ViewId()};
    if ((data[0] & 7) < 5) f->Terima(method, args, info);
    else f->getComponent<FightController>()->Terima(method, args, info);
    FrameLoop::runFrames(1, 0.02f);
    for (FightHealth* x : d.f) {
        if (x->currentHP < 0 || x->currentHP > x->maxHP) std::abort();
        // "Punch" and "Kick" on this fighter's lists, "HitReact" and the rest from its own reactions.
        const FightController* c = x->getComponent<FightController>();
        // Because the world persists, names kept from calls would pile up over many inputs and
        // push a count past its limit, even if one call adds just one.
        if (c->hashStateCount() > 8 || c->stateHilangCount() > 9) std::abort();
    }
    return 0;
}
