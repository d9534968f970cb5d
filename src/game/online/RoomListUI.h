#pragma once
// The launcher's room list: keeps the lobby's rooms in a cache and shows as
// rows only the open, visible, not full rooms of the current server and of
// the chosen map ("SelectedMap"), with a feedback line.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/net/NetClient.h"

namespace zup {
class Text;
}

namespace zup::game {

/// One row of the list.
class Room : public Behaviour {
public:
    Ref<Text> Name;
    /// The room's network name (the label also carries counts and a tag).
    std::string namaJaringan;
    void JoinRoom();
};

class RoomListUI : public Behaviour, public NetClientListener {
public:
    static inline Ref<RoomListUI> Instance;
    static constexpr const char* PREFS_SELECTED_MAP = "SelectedMap";
    static inline bool CekMapBerkala = true;
    static constexpr const char* TAG_RUSUH = "   <color=#E24B4A><b>[RUSUH]</b></color>";
    static constexpr const char* TAG_SANTAI = "   <color=#1D9E75><b>[SANTAI]</b></color>";

    /// Builds one row under the parent: a button with a Room and its label (the row template).
    using BuatBaris = GameObject* (*)(Transform& induk, int urutan);
    BuatBaris rowTemplate = nullptr;
    Ref<Transform> content;
    Ref<Text> feedbackText;
    Ref<GameObject> emptyListPanel;
    std::vector<Ref<GameObject>> allRooms;
    std::map<std::string, RoomInfo> cachedRoomList;
    bool isRefreshing = false;
    std::string selectedMap = "InGameMabar";
    float _cekMapBerikut = 0;

    void RefreshRoomList();
    void UpdateRoomListDisplay();
    void JoinRoom(const std::string& name);
    void SetFeedback(const std::string& text);
    static std::string MapDisplayName(const std::string& scene);
    void ClearAllRoomItems();
    void SpawnRoomItem(const RoomInfo& room);
    /// The row's label for a room.
    static std::string LabelBaris(const RoomInfo& room);

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void update() override;

    void onConnectedToMaster() override;
    void onJoinedLobby() override;
    void onRoomListUpdate(const std::vector<RoomInfo>& changed) override;
    void onDisconnected(DisconnectCause cause) override;

private:
    Routine refresh();
    int barisDibuat_ = 0;
};

}  // namespace zup::game
