// The sync service's answer as the game receives it: any bytes are either
// refused or applied, and applying never leaves the wallet's range, moves the
// applied-command mark back or applies a command twice.
#include <cstdlib>
#include <fstream>
#include <limits>

#include "FuzzSupport.h"
#include "game/account/ZUPBackend.h"
#include "game/economy/ZupWallet.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

ZUPBackend* siap() {
    static ZUPBackend* b = [] {
        fuzz::useScratchAppFolders();
        FrameLoop::reset();
        test::playEmptyScene("UjiSync");
        PreferenceStore::shared();
        GameObject* go = GameObject::create("ZUPBackend");
        go->setActive(false);  // the test drives it; no loop, no requests
        auto* c = go->addComponent<ZUPBackend>();
        fuzz::clearWorldAtExit();
        return c;
    }();
    return b;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("biasa", R"({"banned":0,"eko_sudah":0,"commands":[{"id":1,"tipe":"ADD_COIN","amount":5000}]})");
    put("batas", R"({"commands":[{"id":2,"tipe":"ADD_COIN","amount":9223372036854775807},)"
                 R"({"id":3,"tipe":"ADD_DIAMOND","amount":-9223372036854775808},{"id":4,"tipe":"SET_COIN","amount":-1}]})");
    put("berlian", R"({"commands":[{"id":5,"tipe":"SET_DIAMOND","amount":4294967301},{"id":5,"tipe":"ADD_DIAMOND","amount":1}]})");
    put("larangan", R"({"banned":1,"eko_sudah":1,"commands":[]})");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZUPBackend* b = siap();
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string teks(reinterpret_cast<const char*>(data), size);
    auto r = ZUPBackend::SafeParse(teks);
    if (!r) return 0;
    // Each input starts from a wallet near both limits and no command applied.
    prefs.deleteKey(ZUPBackend::HIWATER_KEY);
    ZupWallet::SetKoin(size % 2 ? std::numeric_limits<int64_t>::max() - 3 : 3, false);
    ZupWallet::SetDiamond(size % 3 ? std::numeric_limits<int32_t>::max() - 3 : 3, false);
    b->ApplyCommands(r->commands);
    const int64_t koin = ZupWallet::GetKoin();
    if (koin < 0) std::abort();
    if (ZupWallet::GetDiamond() < 0) std::abort();
    int32_t mark = 0;
    for (const auto& c : r->commands) mark = std::max(mark, c.id);
    if (prefs.getInt(ZUPBackend::HIWATER_KEY, 0) > mark) std::abort();
    // The same answer again applies nothing.
    b->ApplyCommands(r->commands);
    if (ZupWallet::GetKoin() != koin) std::abort();
    return 0;
}
