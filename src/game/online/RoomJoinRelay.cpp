/*
 * Hands a join over to the launcher through the preference store: the request is written first,
 * then the launcher is either told to act at once or loaded as a scene. A flag of exactly 1 marks
 * a request as pending, and the other keys carry its server, room and map. Clear ends the request.
 */
#include "game/online/RoomJoinRelay.h"

#include "game/online/JoinFadeOverlay.h"
#include "game/online/KlienMabar.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

bool RoomJoinRelay::HasRequest() { return PreferenceStore::shared().getInt(K_HAS, 0) == 1; }
std::string RoomJoinRelay::AppId() { return PreferenceStore::shared().getString(K_APPID); }
std::string RoomJoinRelay::RoomName() { return PreferenceStore::shared().getString(K_ROOM); }

void RoomJoinRelay::RequestCrossServerJoin(const std::string& appIdMinta, const std::string& roomName,
                                           const std::string& mapMinta) {
    if (roomName.empty()) {
        Log::warning("[RoomJoinRelay] nama room kosong, permintaan join diabaikan");
        return;
    }
    NetClient& k = KlienMabar::klien();
    // An empty server id means the one the client is set to now, so a join on the same server
    // needs no id.
    const std::string appId = appIdMinta.empty() ? k.settings().appId : appIdMinta;
    const std::string map = mapMinta.empty() ? "InGameMabar" : mapMinta;
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(K_HAS, 1);
    p.setString(K_APPID, appId);
    p.setString(K_ROOM, roomName);
    p.setString(K_MAP, map);
    p.setString(K_MAP_PILIHAN, map);
    ZupSimpanPrefs::Minta();
    const std::string scene = SceneManager::activeScene().name();
    Log::info("[RoomJoinRelay] join diminta: room=" + roomName + " appId=" + appId + " map=" + map + " scene=" + scene +
              " connected=" + (k.isConnected() ? "true" : "false") + " inRoom=" + (k.inRoom() ? "true" : "false"));
    if (scene == ShellScenes::LAUNCHER && ServerAppIdSwitcher::Instance) {
        ServerAppIdSwitcher::Instance->TriggerPendingJoinNow();
        return;
    }
    // The current room is left before the scene change; without an overlay the launcher is loaded
    // directly.
    if (k.inRoom()) k.leaveRoom();
    if (JoinFadeOverlay* o = JoinFadeOverlay::Instance.get()) {
        o->BeginJoinAndLoad(roomName, ShellScenes::LAUNCHER);
    } else {
        SceneManager::loadScene(ShellScenes::LAUNCHER);
    }
}

// K_MAP_PILIHAN stays as it is, so the room list goes on filtering by the map of the last request.
void RoomJoinRelay::Clear() {
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(K_HAS, 0);
    p.deleteKey(K_APPID);
    p.deleteKey(K_ROOM);
    p.deleteKey(K_MAP);
    ZupSimpanPrefs::Minta();
}

}  // namespace zup::game
