// The duel calls as another player sends them: the first byte picks the call
// and whether the local player is already in a staked duel with that player,
// the second the sender, the rest is one encoded value, the call's arguments.
// Whatever arrives, the duel manager must neither crash nor move money beyond
// the stake it took itself.
#include <cstdlib>
#include <fstream>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "RuangDua.h"
#include "game/duel/DuelManager.h"
#include "game/online/PenjagaRPC.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetCodec.h"
#include "platform/net/NetTestSupport.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

constexpr int64_t kAwal = 100'000, kTaruhan = 1'000;
const char* const kPanggilan[] = {"RPC_ReceiveChallenge", "RPC_RespondChallenge", "RPC_StartDuel",
                                  "RPC_ReportFinish",     "RPC_DuelEnded",        "RPC_DuelNoContest"};

struct Ruang : fuzz::RuangDua {
    DuelManager* dm = nullptr;
    int64_t dompet = kAwal;
};

Ruang& ruang() {
    return fuzz::ruangSekali<Ruang>("UjiDuel", "duel", [](Ruang& x) {
        GameObject* go = GameObject::create("DuelManager");
        go->setActive(false);
        x.dm = go->addComponent<DuelManager>();
        x.dm->PakaiKlien(x.a.get(), nullptr, nullptr);
        DuelManager::Layanan& l = x.dm->layanan;
        Ruang* r = &x;
        l.adaEkonomi = [] { return true; };
        l.saldo = [r] { return r->dompet; };
        l.bayar = [r](int64_t n) { return r->dompet >= n ? (r->dompet -= n, true) : false; };
        l.tambah = [r](int64_t n) { r->dompet += n; };
        l.adaHadiah = [] { return false; };
        l.kreatorLokal = [] { return false; };
        l.kreatorPemain = [](int) { return false; };
        l.pesanError = [](const std::string&) {};
        go->setActive(true);
        x.putar(5);
        // The day's stake total is written through the shared store: it must outlive the world's reset.
        PreferenceStore::shared();
    });
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, uint8_t pilih, uint8_t pengirim, const NetValue& args) {
        fuzz::writePickSeed(dir / name, pilih, pengirim, args);
    };
    put("tantang", 0, 2, NetArray{NetValue(int32_t(2)), NetValue(int32_t(0)), NetValue(int64_t(500))});
    put("tantang-palsu", 0, 2, NetArray{NetValue(int32_t(1)), NetValue(int32_t(0)), NetValue(int64_t(-1))});
    put("jawab", 1, 2, NetArray{NetValue(int32_t(2)), NetValue(false), NetValue(std::string("Ditolak"))});
    put("mulai", 2, 2, NetArray{NetValue(int32_t(1)), NetValue(int32_t(2)), NetValue(int32_t(0)), NetValue(int64_t(1000)),
                                NetValue(1e300)});
    put("lapor", 0x80 | 3, 2, NetArray{NetValue(int32_t(2)), NetValue(9.5f)});
    put("hasil", 0x80 | 4, 2, NetArray{NetValue(int32_t(2)), NetValue(int32_t(1)), NetValue(1.0f), NetValue(2.0f)});
    put("batal", 0x80 | 5, 2, NetArray{NetValue(int32_t(1)), NetValue(int32_t(2)), NetValue(std::string("x"))});
    put("teks", 0x80 | 5, 1, NetValue(std::string("duel")));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    Ruang& r = ruang();
    if (size < 2) return 0;
    const auto value = decodeValue(Bytes(data + 2, data + size));
    if (!value) return 0;
    const NetArray* arr = value->asArray();
    const NetArray args = arr ? *arr : NetArray{*value};
    PenjagaRPC::reset();
    r.dm->ResetState();
    r.dompet = kAwal;
    // Each input starts from a cleared day: the stakes of earlier inputs would fill the day's total.
    PreferenceStore::shared().deleteKey(DuelManager::KEY_BET_DATE);
    PreferenceStore::shared().deleteKey(DuelManager::KEY_BET_TODAY);
    const int aktorB = r.b->localActor();
    const bool dalamDuel = data[0] & 0x80;
    if (dalamDuel) {
        // A staked duel with B, started as B's accept would start it.
        r.dm->SendChallenge(r.a->player(aktorB), DuelManager::DuelType::DragRace, kTaruhan);
        r.dm->onRpc("RPC_StartDuel",
                    {NetValue(int32_t(r.a->localActor())), NetValue(int32_t(aktorB)), NetValue(int32_t(0)),
                     NetValue(int64_t(kTaruhan)), NetValue(r.a->serverTime() + 5.5)},
                    NetMessageInfo{aktorB, r.a->serverTime(), DuelManager::VIEW_ID});
        if (!r.dm->IsInDuel()) std::abort();
    }
    // The sender as the room stamps it: B, nobody, or an actor not in the room (never the local player).
    const int pengirim[] = {aktorB, 0, 77};
    const NetMessageInfo info{pengirim[data[1] % 3], r.a->serverTime() + (data[1] >> 2) - 32.0, DuelManager::VIEW_ID};
    r.dm->onRpc(kPanggilan[(data[0] & 0x7F) % 6], args, info);
    FrameLoop::runFrames(1, 0.02f);
    r.putar(1);
    // Only its own stake may have left the wallet, and only its refund come back.
    if (r.dompet != kAwal && r.dompet != kAwal - kTaruhan) std::abort();
    if (!dalamDuel && r.dm->IsInDuel()) std::abort();
    return 0;
}
