#pragma once
// The launcher's room flow once a server is connected: the network nickname,
// the map and mode of new rooms, the room list refresh, creating listed,
// password and code rooms (listed and password rooms behind three rewarded
// adverts per room, creators exempt), joining by name, by code or from a row,
// and loading the joined room's map. Every step is told in one feedback text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/net/NetClient.h"

namespace zup {
class Button;
class InputField;
class Text;
}  // namespace zup

namespace zup::game {

class CreateAndJoin : public Behaviour, public NetClientListener {
public:
    static inline Ref<CreateAndJoin> Instance;
    static constexpr const char* PREFS_SELECTED_MAP = "SelectedMap";
    static constexpr const char* PREFS_SELECTED_RUSUH = "SelectedRusuh";
    static constexpr const char* PREFS_ADS_WATCHED = "AdsWatched";
    static constexpr const char* PREFS_ADS_DONE = "AdsCycleDone";
    static constexpr const char* PREFS_NICKNAME = "PlayerNickname";
    static constexpr int MaksPemainRoom = 20;
    /// The advert gate's service; unset reads the economy's AdsManager.
    struct Iklan {
        std::function<bool()> siap;
        std::function<void(std::function<void(bool)>)> tonton;
    };
    static inline Iklan iklan;

    Ref<InputField> input_Create, inputMaxRoom, input_Join, input_PrivateRoomCode, input_JoinPrivateRoomCode,
        input_NickName, input_NickName2;
    Ref<Text> NicknameUser, feedbackText, feedbackText2, adsProgressText;
    Ref<Button> createButton, joinButton, joinPrivateRoomButton, createPrivateRoomButton, saveNickNameButton,
        refreshButton, cname;
    Ref<GameObject> PopupNickname, notificationPanel, panelPilihMap, panelServer;

    int requiredAdsToCreate = 3;
    std::vector<std::string> forbiddenWords = {"kontol", "memek", "asu", "anjing"};
    bool isLoadingLevel = false;
    bool isWatchingAd = false;
    bool isJoining = false;
    std::string selectedMapScene = "InGameMabar";
    bool selectedRusuh = false;
    int adsWatchedForCreate = 0;
    bool adsCycleComplete = false;
    std::string pendingRoomName;
    int pendingMaxPlayers = 0;

    void CreateRoom();
    void DoCreateRoom();
    void CreatePrivateRoom();
    std::string GenerateUniqueCode();
    void JoinRoom();
    void JoinPrivateRoom();
    void JoinRoomInList(const std::string& roomName);
    void RefreshRoomList();
    void SaveNickName();
    void GantiSaveNickName();
    bool ValidateNickname(const std::string& nick);
    bool ContainsForbiddenWords(const std::string& text) const;
    void ShowNotificationPanel();
    void HideNotificationPanel();
    void PilihMapZUP();
    void PilihMapBandung();
    void PilihMapSirkuit();
    void BukaPanelPilihMap();
    static std::string MapDisplayName(const std::string& scene);
    void SetRoomRusuh(bool rusuh);
    void PilihRoomRusuh() { SetRoomRusuh(true); }
    void PilihRoomSantai() { SetRoomRusuh(false); }
    void LoadSceneRanked();
    void SetFeedback(const std::string& message);
    void LoadInGameLevel();
    /// The advert progress line.
    std::string TeksProgresIklan() const;
    /// Whether a scene name is one of the online maps.
    static bool MapOnline(const std::string& scene);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void onCreatedRoom() override;
    void onCreateRoomFailed(int code, const std::string& message) override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onJoinedLobby() override;

private:
    Routine placeholder();
    Routine refresh();
    void saatIklan(bool ditonton);
    void perbaruiTombol();
    void perbaruiProgres();
    void pilihMap(const std::string& scene);
    bool siap() const;
    /// The trimmed player limit when it is a whole number of 1..20.
    std::optional<int> bacaBatas() const;
    /// A join or create the client refused at once: nothing is outstanding.
    void ditolakKlien(const char* apa);
    static void simpanInt(const char* kunci, int nilai);
    bool refreshJalan_ = false;
    bool sedangBuat_ = false;
};

}  // namespace zup::game
