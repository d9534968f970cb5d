#pragma once
// The launcher's server choice: one button per app id ("Server 1".."Server 4"),
// connects to the chosen one in one fixed region with the player code as user
// id, retries once by itself after a network failure, shows every step and
// failure on one status line, joins the lobby, and finishes a pending join
// into a friend's room (RoomJoinRelay).

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class ServerAppIdSwitcher : public Behaviour, public NetClientListener {
public:
    static inline Ref<ServerAppIdSwitcher> Instance;
    static constexpr const char* KUNCI_SERVER = "SELECTED_SERVER_INDEX";
    static constexpr Color PUTIH{1, 1, 1, 1};
    static constexpr Color MERAH_KONEK{1, 0.45f, 0.45f, 1};
    static constexpr Color MERAH_TEMAN{1, 0.4f, 0.4f, 1};

    std::vector<std::string> appIDs = std::vector<std::string>(4);
    std::string fixedRegion = "asia";
    Ref<Transform> appIDButtonContainer;
    Ref<Text> statusText;
    Ref<GameObject> ListServer;
    bool pakaiVersiMabar = true;
    bool autoCobaUlangKonek = true;

    int currentAppIDIndex = 0;
    std::string SelectedAppID;
    bool _joinAttemptActive = false;
    int _cobaUlangSisa = 0;

    /// The app ids of the settings "mabar_appid_1".."mabar_appid_4".
    static std::vector<std::string> AppIdDariSetelan();

    void CreateAppIDSelectionUI();
    void SelectAppID(const std::string& appId);
    void ConnectToServer();
    Routine CobaUlangKonek();
    void GantiServer();
    Routine ResumePendingJoin();
    void TriggerPendingJoinNow();
    /// The status line and its log line.
    void SetStatus(const std::string& text, Color warna = PUTIH);
    /// Status texts of the failure tables.
    static std::string TeksPutus(DisconnectCause c, Color& warna);
    static std::string TeksGagalJoin(int code, const std::string& message);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void onConnectedToMaster() override;
    void onDisconnected(DisconnectCause cause) override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onJoinedLobby() override;

private:
    void tampilList(bool on);
    void simpanPilihan(int index);
    void tambahPopulasi(Button& tombol);
    void akhiriOverlay();
};

}  // namespace zup::game
