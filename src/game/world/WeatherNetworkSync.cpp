/*
 * Carries the weather manager's target intensity between the local game and the room, with the
 * direction set by who is master. On the master a target change runs through the callback hooked
 * in start to terbitkan, which stores it as a byte. On other clients a join or a changed property
 * leads to terapkanDariRoom, which feeds the byte back into the manager. Each step asks klien()
 * again, so a client that appears late or goes away is handled by null checks.
 */
#include "game/world/WeatherNetworkSync.h"

#include <cmath>

#include "game/world/WeatherManager.h"
#include "platform/log/Log.h"

namespace zup::game {

uint8_t WeatherNetworkSync::NilaiWX(float target) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    const float persen = std::nearbyint(target * 100.0f);
    // NaN passes through clamp and has no defined cast to an integer, so it is caught first. A
    // target of 0.125 gives 12.5 and then 12; 1.7 gives 170 and is cut to 100.
    return static_cast<uint8_t>(std::isnan(persen) ? 0 : std::clamp(persen, 0.0f, 100.0f));
}

void WeatherNetworkSync::start() {
    _wm = WeatherManager::Instance.get();
    if (!_wm) {
        setEnabled(false);
        return;
    }
    // The index of the slot about to be added, kept so that onDestroy can find the callback again.
    _idEvent = int(_wm->OnTargetIntensitasBerubah.size());
    _wm->OnTargetIntensitasBerubah.push_back([this](float target) {
        if (_applyingFromNetwork) return;
        NetClient* k = klien();
        if (k && k->inRoom() && k->isMasterClient()) terbitkan(target);
    });
    dengar();
    evaluasiPeran();
    terapkanDariRoom();
    if (NetClient* k = klien(); k && k->isMasterClient()) terbitkan(_wm->TargetIntensitas());
}

void WeatherNetworkSync::update() {
    // The room client may be made after the map loads.
    if (klien() != _didengar) dengar();
}

void WeatherNetworkSync::dengar() {
    if (_didengar) _didengar->removeListener(this);
    _didengar = klien();
    if (_didengar) _didengar->addListener(this);
}

void WeatherNetworkSync::onDestroy() {
    if (_didengar) _didengar->removeListener(this);
    _didengar = nullptr;
    // The callback holds a raw this, so it must not outlive the component. Its slot is emptied
    // rather than erased, which leaves the indexes held by other subscribers valid.
    if (WeatherManager* wm = WeatherManager::Instance.get(); wm && wm == _wm && _idEvent >= 0 &&
                                                            _idEvent < int(wm->OnTargetIntensitasBerubah.size()))
        wm->OnTargetIntensitasBerubah[size_t(_idEvent)] = nullptr;
}

void WeatherNetworkSync::evaluasiPeran() {
    NetClient* k = klien();
    if (_wm && WeatherManager::Instance.get() == _wm) _wm->siklusDikendaliJaringan = k && k->inRoom() && !k->isMasterClient();
}

void WeatherNetworkSync::terapkanDariRoom() {
    NetClient* k = klien();
    if (!k || !k->inRoom() || k->isMasterClient() || !_wm) return;
    const NetRoom* room = k->room();
    if (!room) return;
    auto it = room->customProperties.find(KEY_WX);
    if (it == room->customProperties.end()) return;
    const std::optional<uint8_t> nilai = it->second.type() == NetType::Byte ? it->second.asByte() : std::nullopt;
    if (!nilai) return;
    // Raised around the call so that a target taken from the room is not published back to it.
    _applyingFromNetwork = true;
    _wm->SetIntensitas(float(*nilai) / 100.0f, false);
    _applyingFromNetwork = false;
}

void WeatherNetworkSync::terbitkan(float target) {
    NetClient* k = klien();
    if (!k || !k->inRoom() || !k->isMasterClient()) return;
    k->setRoomProperties({{KEY_WX, NetValue(NilaiWX(target))}});
}

void WeatherNetworkSync::onJoinedRoom() {
    if (!_wm) return;
    // The role comes first, then a non-master takes the room's value while a master publishes its
    // own.
    evaluasiPeran();
    terapkanDariRoom();
    if (NetClient* k = klien(); k && k->isMasterClient()) terbitkan(_wm->TargetIntensitas());
}

void WeatherNetworkSync::onRoomPropertiesUpdate(const NetTable& changed) {
    if (_wm && changed.count(KEY_WX)) terapkanDariRoom();
}

void WeatherNetworkSync::onMasterClientSwitched(const NetPlayer&) {
    if (!_wm) return;
    evaluasiPeran();
    if (NetClient* k = klien(); k && k->isMasterClient()) terbitkan(_wm->TargetIntensitas());
}

}  // namespace zup::game
