// The room's weather value "WX" as any player of the room may write it: the input
// is one encoded value that the room's master sets as "WX". The other player's
// weather must follow a byte (limited to full rain) and ignore any other kind,
// and its target must stay a finite 0..1.
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "CallRecords.h"
#include "FuzzSupport.h"
#include "RuangDua.h"
#include "game/world/WeatherManager.h"
#include "game/world/WeatherNetworkSync.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetCodec.h"
#include "platform/net/NetTestSupport.h"
#include "platform/render/Material.h"
#include "platform/render/scene/EffectRenderers.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

struct Ruang : fuzz::RuangDua {
    WeatherManager* cuaca = nullptr;
};

Ruang& ruang() {
    return fuzz::ruangSekali<Ruang>("UjiCuaca", "cuaca", [](Ruang& x) {
        // B's map: its weather follows the room.
        NetClient* b = x.b.get();
        WeatherNetworkSync::Klien = [b] { return b; };
        GameObject* efek = GameObject::create("Hujan");
        auto* ps = efek->addComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->material = std::make_shared<Material>("Particles");
        GameObject* go = GameObject::create("WeatherManager");
        go->setActive(false);
        x.cuaca = go->addComponent<WeatherManager>();
        x.cuaca->rainParticle = efek;
        x.cuaca->modeOtomatis = true;
        x.cuaca->seedCuaca = 3;
        go->setActive(true);
        FrameLoop::runFrames(2, 0.02f);
    });
}

// The seeds: one value of each kind a player might write.
const std::vector<std::pair<std::string, NetValue>> kBenih = {
    {"gerimis", NetValue(uint8_t(35))},
    {"lewat", NetValue(uint8_t(255))},
    {"int", NetValue(int32_t(70))},
    {"float", NetValue(0.7f)},
    {"teks", NetValue(std::string("70"))},
    {"daftar", NetValue(NetArray{NetValue(uint8_t(70))})},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startValueTarget(kBenih); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = fuzz::valueInput(data, size);
    if (!value) return 0;
    Ruang& r = ruang();
    // A known starting point, as the master would have written it.
    r.a->setRoomProperties({{"WX", NetValue(uint8_t(20))}});
    r.putar(3);
    FrameLoop::runFrames(1, 0.02f);
    if (r.cuaca->TargetIntensitas() != 0.2f) std::abort();
    r.a->setRoomProperties({{"WX", *value}});
    r.putar(3);
    FrameLoop::runFrames(1, 0.02f);
    const float target = r.cuaca->TargetIntensitas();
    if (!std::isfinite(target) || target < 0 || target > 1) std::abort();
    const std::optional<uint8_t> byte = value->type() == NetType::Byte ? value->asByte() : std::nullopt;
    const float mau = byte ? std::min(1.0f, float(*byte) / 100.0f) : 0.2f;
    if (target != mau) std::abort();
    if (!r.cuaca->siklusDikendaliJaringan) std::abort();
    return 0;
}
