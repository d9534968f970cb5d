#pragma once
// The in-room list of the other players: name, status, duel record and
// badges per row; a row opens an action popup (add or remove a friend,
// challenge to a drag duel); a popup of pending friend requests; short
// coloured toasts for who joins and leaves, friend actions, duel answers and
// creators who come in. The friend, chat, duel and creator services do the
// work through the hooks of `Layanan`; unset, they are absent.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"
#include "game/shell/KanvasMengalah.h"

namespace zup {
class Button;
class Text;
class Image;
}  // namespace zup

namespace zup::game {

class PlayerListUI : public Behaviour, public NetClientListener {
public:
    enum class NotifType { Join = 0, Leave = 1, Gift = 2, Friend = 3, Creator = 4 };
    /// Toast background and text colour of a kind; no text colour keeps the template's.
    static Color WarnaLatar(NotifType t);
    static std::optional<Color> WarnaTeks(NotifType t);
    static constexpr float LamaToast = 3.5f;

    enum class HasilPermintaan { Success, AlreadyFriend, ListFull, SelfTarget, InvalidTarget };
    struct Permintaan {
        std::string id, nickname, waktu;
    };
    /// What the list asks of the friend service, the room chat, the duels and the creators.
    struct Layanan {
        // Friends: present when `temankah` is set.
        std::function<bool(const std::string& id)> temankah;
        std::function<HasilPermintaan(const NetPlayer&)> kirimPermintaan;
        std::function<void(const std::string& id)> hapusTeman;
        std::function<std::vector<Permintaan>()> permintaan;
        std::function<void(const std::string& id)> terima, tolak;
        // Room chat: a local system line in a colour.
        std::function<void(const std::string& pesan, const std::string& warna)> chatSistem;
        // Duel statistics: present when `rekorDuel` is set.
        std::function<std::string(const NetPlayer&)> rekorDuel;
        std::function<bool(const NetPlayer&)> lagiDuel;
        // The local duel manager: idle when unset.
        std::function<bool()> duelIdle;
        // The stake panel: false when it cannot open.
        std::function<bool(const NetPlayer&)> bukaTaruhan;
        // Creators.
        std::function<bool(const NetPlayer&)> kreator;
    };
    static Layanan& layanan();

    static inline Ref<PlayerListUI> Instance;

    Ref<GameObject> panelPlayerList;
    Ref<Button> btnOpenPlayerList, btnClosePlayerList;
    Ref<Transform> playerListContent;
    Ref<GameObject> templatePlayerItem;
    Ref<GameObject> popupPlayerAction;
    Ref<Text> txtPlayerName;
    Ref<Button> btnAddFriend, btnRemoveFriend, btnClosePopup, btnTantangDrag;
    Ref<GameObject> popupGiftMoney, popupGiftToken;
    Ref<GameObject> popupFriendRequest;
    Ref<Transform> requestListContent;
    Ref<GameObject> templateRequestItem;
    Ref<Text> txtRequestInfo;
    Ref<Button> btnCloseRequest;
    Ref<GameObject> badgeRequest;
    Ref<Text> txtBadgeRequest;
    Ref<Button> btnOpenFriendRequest;
    Ref<Transform> notifContainer;
    Ref<GameObject> templateNotifToast;
    std::optional<NetPlayer> selectedPlayer;
    std::string selectedPlayerId;
    std::set<int> _announcedCreators;
    Ref<GameObject> panelChat;

    /// Builds the list's panels, templates and buttons on a canvas of the online map.
    static PlayerListUI* BangunDiMap();

    void OpenPlayerList();
    void ClosePlayerList();
    void RefreshPlayerList();
    void ShowPopupAction(const NetPlayer& p);
    void ClosePopupAction();
    void OnAddFriendClicked();
    void OnRemoveFriendClicked();
    void OnTantangDragClicked();
    void OpenFriendRequestPopup();
    void CloseFriendRequestPopup();
    void RefreshRequestList();
    void RefreshRequestBadge();
    void ShowNotif(const std::string& pesan, NotifType jenis);
    void TryAnnounceCreator(const NetPlayer& p);

    // The duel services' events.
    void OnChallengeResponse(const NetPlayer& penjawab, bool diterima, const std::string& alasan);
    void OnChallengeCancelled(const std::string& alasan);
    void OnDuelEnded(const std::string& pemenang, const std::string& kalah);
    void OnDuelStatsUpdated();

    /// A nickname as it may be shown inside our own rich text.
    static std::string NamaAman(const std::string& nickname);

    /// Panels that sort over the list's centred modal (the parcel job's, canvas order 100 to the
    /// list's 60): hidden while the list is open.
    static inline const std::vector<std::string> KanvasDiAtasDaftar = {"DeliveryCanvas"};

    void awake() override;
    void start() override;
    /// Keeps the panels above the list hidden exactly while it is open.
    void update() override;
    void onDestroy() override;
    void onPlayerEnteredRoom(const NetPlayer& p) override;
    void onPlayerLeftRoom(const NetPlayer& p) override;
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;

private:
    bool ListTerbuka() const;
    KanvasMengalah kanvasAtas_{KanvasDiAtasDaftar};
    Routine UmumkanYangAda();
    void IsiBaris(GameObject& baris, const NetPlayer& p);
};

}  // namespace zup::game
