// The player property "GLN" as any player of the room may write it: the input is
// one encoded value that player A sets as "GLN". B shows the gallon on A's bike
// exactly when the value is an integer kind holding 1, and forgets it otherwise.
#include <cstdlib>
#include <fstream>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "RuangDua.h"
#include "game/catalogue/MotorModManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "game/world/KerjaanGalonManager.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetCodec.h"
#include "platform/net/NetTestSupport.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

// A's bike on B's side: a view A owns.
class ViewA : public BikeNetView {
public:
    int pemilik = 0;
    int viewId() const override { return 2001; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return pemilik; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

struct Ruang : fuzz::RuangDua {
    ViewA view;
    GameObject* motorA = nullptr;

    // Each step also runs a frame, for the job's own checks.
    void putar(int n) {
        RuangDua::putar(n);
        FrameLoop::runFrames(1, 0.02f);
    }
    bool tampil() const {
        const KerjaanGalonManager* m = KerjaanGalonManager::Instance.get();
        return m && m->GalonRemote().count(a->localActor()) == 1;
    }
};

Ruang& ruang() {
    return fuzz::ruangSekali<Ruang>("UjiGalon", "galon", [](Ruang& x) {
        x.view.pemilik = x.a->localActor();
        x.motorA = GameObject::create("MotorA");
        x.motorA->addComponent<MotorModManager>();
        ViewA* v = &x.view;
        GameObject* motor = x.motorA;
        BikeNetView::setLookup([v, motor](const GameObject& go) -> BikeNetView* { return &go == motor ? v : nullptr; });
        // B's map: its job reads the room.
        NetClient* b = x.b.get();
        auto& k = KerjaanGalonManager::kait();
        k.klien = [b] { return b; };
        k.amanInt = [](const NetValue* v, int bawaan) { return PenjagaRPC::AmanInt(v, bawaan); };
        KerjaanGalonManager::EnsureExists();
        x.putar(2);
    });
}

// The seeds: one value of each kind a player might write.
const std::vector<std::pair<std::string, NetValue>> kBenih = {
    {"bawa", NetValue(int32_t(1))},
    {"lepas", NetValue(int32_t(0))},
    {"byte", NetValue(uint8_t(1))},
    {"long", NetValue(int64_t(1))},
    {"dua", NetValue(int32_t(2))},
    {"teks", NetValue(std::string("1"))},
    {"benar", NetValue(true)},
    {"daftar", NetValue(NetArray{NetValue(int32_t(1))})},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startValueTarget(kBenih); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = fuzz::valueInput(data, size);
    Ruang& r = ruang();
    if (!value) return 0;
    // A known starting point: not carrying.
    r.a->setLocalPlayerProperties({{"GLN", NetValue(int32_t(0))}});
    r.putar(3);
    if (r.tampil()) std::abort();
    r.a->setLocalPlayerProperties({{"GLN", *value}});
    r.putar(3);
    if (r.tampil() != (PenjagaRPC::AmanInt(&*value, 0) == 1)) std::abort();
    return 0;
}
