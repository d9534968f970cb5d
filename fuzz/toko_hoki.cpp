// A luck-token shop file as an asset pack may carry it: any text is either
// refused or read into offers whose end dates, countdown texts and ownership
// checks never fail.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/economy/TokenManager.h"
#include "game/live/TokenShopData.h"
#include "game/live/TokenShopItemSlot.h"
#include "game/live/TokenShopUI.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::Gacha::Token;

namespace {

// The static's initialiser runs the setup once per process and later calls skip it. The preference
// store is touched before the exit-time clearing is registered, so that it outlives the objects
// being cleared.
void siap() {
    static const bool done = [] {
        fuzz::useScratchAppFolders();
        FrameLoop::reset();
        test::playEmptyScene("UjiToko");
        PreferenceStore::shared();
        fuzz::clearWorldAtExit();
        return true;
    }();
    (void)done;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("toko", R"({"shopName":"Toko Hoki","items":[{"itemID":"k","rewardType":"Coin","coinAmount":500000000,"tokenCost":30},)"
                R"({"itemID":"w","rewardType":"Premium3","oneTimePurchase":false,"enableTimeLimit":true,)"
                R"("expirationDate":"2027-01-31 23:59:59"},null]})");
    // Values at the edges: a negative cost, the lowest 64-bit amount, a Premium part with no
    // target, an end date in year 1, and a cost of 1e40 that no 64-bit integer can hold.
    put("toko-aneh", R"({"items":[{"itemID":"x","tokenCost":-5,"coinAmount":-9223372036854775808,"rewardType":"PremiumPart",)"
                     R"("targetID":"","enableTimeLimit":true,"expirationDate":"0001-01-01"},{"itemID":"y","tokenCost":1e40}]})");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    siap();
    std::string error;
    // The view covers raw fuzzer bytes, which have no terminating zero and may contain zeros, so
    // the length has to travel with the pointer.
    auto toko = TokenShopData::DariJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!toko) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& it : toko->items) {
        // The list may hold null entries, so they are passed over before the first dereference.
        if (!it) continue;
        if (it->itemID.empty()) std::abort();
        // An offer long past its end, like the seed dated 0001-01-01, must report zero ticks or
        // more, not a negative span.
        const TimeSpan sisa = it->GetTimeRemaining();
        if (sisa.ticks() < 0) std::abort();
        (void)TokenShopItemSlot::FormatRemaining(sisa);
        (void)it->IsExpired();
        (void)it->HasTimeLimit();
        (void)TokenManager::HasPurchased(it.get());
        (void)TokenShopUI::SudahPermanen(*it);
    }
    return 0;
}
