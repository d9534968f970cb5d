#pragma once
// The engine sound of bikes in a room. EngineAudioNetworkSync streams the
// owner's rpm, throttle, engine kind and gear and drives every remote copy's
// sound from them; RemoteBikeAudioCuller switches a remote bike's engine
// sound off while it is far from the listener. Offline and on the owner's
// own bike both stay idle (the sync still writes its stream).

#include <vector>

#include "game/ride/BikeNetView.h"
#include "game/ride/StreamBinding.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Component.h"

namespace zup {
class RodalajuBikeController;
}

namespace zup::game {

class AdvancedEngineAudio;

class EngineAudioNetworkSync : public Behaviour, public BikeStreamObserver {
public:
    Ref<AdvancedEngineAudio> engineAudio;
    Ref<RodalajuBikeController> bikeController;
    float netRPM = 0, netThrottle = 0;
    bool netIsMatic = true;
    /// The highest gear a received record may carry; far above any gearbox, and never near overflow.
    static constexpr int32_t GIGI_MAKS = 16;
    int32_t netGear = 1;
    float smoothRPM = 0, smoothThrottle = 0;
    float vRPM = 0, vThrottle = 0;
    static constexpr float SMOOTH_TIME = 0.06f;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void onWriteStream(NetStreamWriter& stream) override;
    /// A record with a non-finite rpm or throttle is dropped; the last values stay. The owner
    /// opening the throttle (past half) is logged: "[EngineNet] <bike>: gas dibuka (dari room)".
    void onReadStream(NetStreamReader& stream) override;
    void onStreamViewGone(const BikeNetView& view) override;

private:
    BikeNetView* view();
    StreamBinding binding_;
};

class RemoteBikeAudioCuller : public Behaviour {
public:
    float cullDistance = 70;
    float restoreDistance = 60;
    float checkInterval = 0.4f;
    bool debugLog = false;
    bool debug_SedangDiCull = false;
    float debug_Jarak = 0;

    void awake() override;
    void start() override;
    void onDisable() override;

    /// One distance check (the routine runs it every checkInterval).
    void Periksa();
    bool diCull() const { return _diCull; }
    bool aktif() const { return _aktif; }

private:
    Routine periksaBerkala();
    void matikan(float jarak);
    void nyalakan(float jarak);

    Ref<AdvancedEngineAudio> _engineAudio;
    std::vector<Ref<AudioSourceComponent>> _sources;
    std::vector<Ref<AudioSourceComponent>> _tadinyaMain;
    bool _diCull = false;
    bool _aktif = false;
};

}  // namespace zup::game
