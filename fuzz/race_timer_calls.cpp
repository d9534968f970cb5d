// The creator race timer's received calls as any room player sends them: the first byte picks
// the call ("RPC_Arm" or "RPC_Stop"), whether a creator list stands and whether the sender's
// bike was seen at the finish, the second is the sender's actor number, the rest one encoded
// value, the call's arguments. Whatever arrives, the timer keeps a known state and a frozen time
// that is a sane race time.
#include <cmath>
#include <cstdlib>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "game/duel/MabarRaceCountdown.h"
#include "game/duel/RaceTimer.h"
#include "game/online/CreatorManager.h"
#include "platform/net/NetCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

struct Dunia {
    RaceTimer* timer = nullptr;
    CreatorManager* kreator = nullptr;
};

Dunia& buat() {
    static Dunia d;
    fuzz::useScratchAppFolders();
    FrameLoop::reset();
    test::playEmptyScene("UjiTimerFuzz");
    // Made before the world is cleared at exit, so it is torn down after: objects save it as they go.
    PreferenceStore::shared();
    d.timer = GameObject::create("Timer")->addComponent<RaceTimer>();
    GameObject* k = GameObject::create("CreatorManager");
    k->setActive(false);
    d.kreator = k->addComponent<CreatorManager>();
    d.kreator->unduhOtomatis = false;
    FrameLoop::runFrames(2, 0.02f);
    fuzz::clearWorldAtExit();
    return d;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, uint8_t pick, uint8_t sender, const NetValue& args) {
        fuzz::writePickSeed(dir / name, pick, sender, args);
    };
    put("arm", 0, 2, NetArray{});
    put("arm-kreator", 2, 3, NetArray{});
    put("stop", 1, 2, NetArray{NetValue(12.5)});
    put("stop-batas", 1, 2, NetArray{NetValue(7200.0)});
    put("stop-nan", 1, 2, NetArray{NetValue(std::nan(""))});
    put("stop-teks", 1, 4, NetArray{NetValue(std::string("12.5"))});
    put("stop-float", 7, 0, NetArray{NetValue(3.25f), NetValue(int32_t(9))});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static Dunia& d = buat();
    const std::optional<NetArray> dibaca = fuzz::readPickArgs(data, size);
    if (!dibaca) return 0;
    const NetArray& args = *dibaca;
    d.kreator->gameObject().setActive((data[0] & 2) != 0);
    const NetMessageInfo info{int(int8_t(data[1])), 0, 0};
    // Now and then the sender's bike was seen at the finish, so its stop may count.
    if (data[0] & 8) d.timer->CatatLewat(info.senderActor);
    if (data[0] & 1) d.timer->RPC_Stop(args, info);
    else d.timer->RPC_Arm(info);
    // The countdown's GO now and then, so that stops meet a running timer too.
    if (data[0] & 4) MabarRaceCountdown::OnCountdownStep().raise(3);
    FrameLoop::runFrames(1, 0.02f);
    const int s = int(d.timer->CurrentState());
    const float t = d.timer->FrozenTime();
    if (s < 0 || s > 3 || !std::isfinite(t) || t < 0 || t > float(RaceTimer::WaktuMaks)) std::abort();
    return 0;
}
