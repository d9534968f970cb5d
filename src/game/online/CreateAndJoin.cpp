#include "game/online/CreateAndJoin.h"

#include "game/online/KlienMabar.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/RoomListUI.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace zup::game {

void CreateAndJoin::awake() {
    Instance = this;
    KlienMabar::klien().addListener(this);
}

void CreateAndJoin::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    if (Instance.get() == this) Instance = {};
}

void CreateAndJoin::feedback(const std::string& text) {
    if (Text* t = feedbackText.get()) t->setText(text);
    Log::info("[CreateAndJoin] " + text);
}

void CreateAndJoin::BuatRoom() {
    NetClient& k = KlienMabar::klien();
    if (!k.isConnectedAndReady() || joinSedangJalan) {
        feedback("❌ Belum terhubung ke server.");
        return;
    }
    const std::string map = PreferenceStore::shared().getString(RoomJoinRelay::K_MAP_PILIHAN, "InGameMabar");
    PreferenceStore::shared().setString(RoomJoinRelay::K_MAP_PILIHAN, map);
    std::string kode = PlayerCodeManager::Instance ? PlayerCodeManager::Instance->MyCode() : k.userId();
    if (kode.empty()) kode = "ZUP";
    RoomOptions o;
    o.isOpen = true;
    o.isVisible = true;
    o.publishUserId = true;
    o.customProperties = {{"AppID", NetValue(k.settings().appId)}, {"Map", NetValue(map)}, {"Rusuh", NetValue(false)}};
    o.lobbyProperties = {"AppID", "Map", "Rusuh"};
    joinSedangJalan = true;
    const std::string nama = "ROOM " + kode;
    if (!k.createRoom(nama, o)) {
        joinSedangJalan = false;
        return;
    }
    feedback("🏠 Bikin room: " + nama);
}

void CreateAndJoin::JoinRoomInList(const std::string& roomName) {
    NetClient& k = KlienMabar::klien();
    if (!k.isConnectedAndReady() || joinSedangJalan) return;
    joinSedangJalan = true;
    k.joinRoom(roomName);
    feedback("🚪 Bergabung ke: " + roomName);
}

void CreateAndJoin::MuatMapRoom() {
    NetClient& k = KlienMabar::klien();
    std::string map = "InGameMabar";
    if (const NetRoom* r = k.room()) {
        const auto it = r->customProperties.find("Map");
        if (it != r->customProperties.end())
            if (const std::string* s = it->second.asString(); s && !s->empty()) map = *s;
    }
    // The room's traffic waits for the map's own objects.
    k.setMessageQueueRunning(false);
    SceneManager::loadScene(map);
}

void CreateAndJoin::onJoinedRoom() {
    joinSedangJalan = false;
    MuatMapRoom();
}

void CreateAndJoin::onJoinRoomFailed(int code, const std::string& message) {
    if (!joinSedangJalan) return;
    joinSedangJalan = false;
    feedback("❌ Gagal join (" + std::to_string(code) + "): " + message);
}

void CreateAndJoin::onCreateRoomFailed(int code, const std::string& message) {
    joinSedangJalan = false;
    feedback("❌ Gagal bikin room (" + std::to_string(code) + "): " + message);
}

void CreateAndJoin::onDisconnected(DisconnectCause) { joinSedangJalan = false; }

}  // namespace zup::game
