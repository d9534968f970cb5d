#pragma once
// Shares the weather in an online room: the master client writes its target
// intensity to the room property "WX" (a byte, percent), every other client
// eases to it instead of running its own schedule.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/net/NetClient.h"

namespace zup::game {

class WeatherManager;

class WeatherNetworkSync : public Behaviour, public NetClientListener {
public:
    static constexpr const char* KEY_WX = "WX";
    /// The game's room client, or none outside online play; filled by the app's wiring.
    static inline std::function<NetClient*()> Klien;

    /// The byte "WX" carries for a target: percent rounded half to even, within 0..100.
    static uint8_t NilaiWX(float target);

    void start() override;
    void update() override;
    void onDestroy() override;

    void onJoinedRoom() override;
    void onRoomPropertiesUpdate(const NetTable& changed) override;
    void onMasterClientSwitched(const NetPlayer& newMaster) override;

private:
    NetClient* klien() const { return Klien ? Klien() : nullptr; }
    void dengar();
    void evaluasiPeran();
    void terapkanDariRoom();
    void terbitkan(float target);

    WeatherManager* _wm = nullptr;
    bool _applyingFromNetwork = false;
    NetClient* _didengar = nullptr;
    int _idEvent = -1;
};

}  // namespace zup::game
