// The gacha schedule as downloaded and a banner file as an asset pack may carry
// it: any text is either refused or read into records whose lookups and end
// dates never fail, and a read banner's draws, pity rule and filter never crash
// and return only rewards of its own pool.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/live/GachaBannerData.h"
#include "game/live/GachaEngine.h"
#include "game/live/GachaSchedule.h"
#include "game/live/GachaScheduleManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::Gacha;

namespace {

GachaScheduleManager* manajer = nullptr;

void siap() {
    static const bool done = [] {
        fuzz::useScratchAppFolders();
        FrameLoop::reset();
        test::playEmptyScene("UjiGacha");
        // Made before the world is cleared at exit, so it is torn down after: objects save it as they go.
        PreferenceStore::shared();
        GameObject* go = GameObject::create("GachaScheduleManager");
        go->setActive(false);
        manajer = go->addComponent<GachaScheduleManager>();
        manajer->fetchOnAwake = false;
        fuzz::clearWorldAtExit();
        return true;
    }();
    (void)done;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("jadwal", "\xEF\xBB\xBF{\"schedules\":[{\"id\":\"a\",\"endDate\":\"2027-01-05\",},{\"id\":\"a\",\"enabled\":false},],}");
    put("jadwal-aneh", R"({"schedules":[null,7,{"id":""},{"id":"b","endDate":"9999-12-31T23:59:59.9999999+14:00"}]})");
    put("banner", R"({"bannerID":"b","pityThreshold":-3,"rewardPool":[null,{"entryID":"k","type":"Coin","rate":1e38},)"
                  R"({"entryID":"m","type":"Premium2","rarity":"Mythic","rate":"x"},{"type":9,"rarity":4,"rate":-1}]})");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    siap();
    const std::string teks(reinterpret_cast<const char*>(data), size);
    manajer->Terima(teks);
    for (const std::string& id : {std::string("a"), std::string("b"), teks.substr(0, 16)}) {
        if (const GachaScheduleEntry* e = GachaSchedule::Get(id); e && e->id != id) std::abort();
        (void)GachaSchedule::ResolveExpiration(id, teks.substr(0, 32));
    }

    std::string error;
    auto banner = GachaBannerData::DariJson(teks, error);
    if (!banner) return 0;
    GachaAcak rng(size);
    bool pity = false;
    auto milikPool = [&](const std::shared_ptr<GachaRewardEntry>& e) {
        if (!e) return true;
        for (const auto& p : banner->rewardPool)
            if (p == e) return true;
        return e->entryID == "garansi_lite_koin";
    };
    for (int32_t pityKini : {0, banner->pityThreshold > INT32_MIN ? banner->pityThreshold - 1 : 0, INT32_MAX}) {
        if (!milikPool(GachaEngine::RollWithPity(banner->rewardPool, pityKini, banner->pityThreshold,
                                                 banner->guaranteedRarity, &rng, pity)))
            std::abort();
    }
    for (const auto& e : GachaEngine::FilterOwnedFlags(banner->rewardPool))
        if (!milikPool(e)) std::abort();
    (void)banner->GetTotalRate();
    return 0;
}
