#pragma once
// A server button's population: while the player is not connected, a short
// second client joins that server's lobby, counts its rooms and players, and
// the button shows a coloured fill and a label. At most four measure at once
// over all buttons; results are kept per app id for the whole run.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"

namespace zup {
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class ServerPopulationIndicator : public Behaviour {
public:
    enum class HasilPing { Ngecek = 0, Nyala = 1, Penuh = 2, Offline = 3 };

    struct CachePing {
        float waktu = 0;
        HasilPing hasil = HasilPing::Ngecek;
        int room = 0;
        int pemain = 0;
    };

    /// Counts the rooms and players of the room lists the second client receives.
    struct LobbyCapture : NetClientListener {
        int RoomCount = 0;
        int PlayerCount = 0;
        bool Received = false;
        void onRoomListUpdate(const std::vector<RoomInfo>& changed) override;
    };
    /// Tells a refusal for the user limit (or a failed authentication) from other ends.
    struct ErrorCapture : NetClientListener {
        bool CcuLimitHit = false;
        void onDisconnected(DisconnectCause cause) override;
    };

    static constexpr int MAX_CONCURRENT_PINGS = 4;
    static constexpr float STAGGER_STEP = 0.1f;
    static constexpr float HEMAT_JEDA_MIN = 60;
    static constexpr float HEMAT_TIMEOUT_MAKS = 12;
    static constexpr int HEMAT_MAKS_BARENGAN = 2;
    static constexpr float HEMAT_CACHE = 60;
    static constexpr float TUNGGU_LOBBY = 5;
    static inline int _activePings = 0;
    static inline bool PingHemat = false;
    static inline std::map<std::string, CachePing> _cache;

    int maxRoomsDisplay = 20;
    bool autoPingOnStart = true;
    float autoRefreshInterval = 30;
    float pingTimeout = 12;
    Color colorOnline{0.2f, 0.85f, 0.3f, 1};
    Color colorMid{1, 0.8f, 0.2f, 1};
    Color colorBusy{0.9f, 0.2f, 0.2f, 1};
    Color colorFull{0.9f, 0.2f, 0.2f, 1};
    Color colorUnknown{0.3f, 0.7f, 1, 1};
    Color colorOffline{0.45f, 0.45f, 0.45f, 1};

    Ref<Image> _fillImage;
    Ref<Text> _countText;
    std::string _myAppID;
    bool _isPinging = false;
    std::unique_ptr<NetClient> _pingClient;
    bool _slotHeld = false;
    HasilPing Hasil = HasilPing::Ngecek;
    int JumlahRoom = 0;
    int JumlahPemain = 0;
    /// The label last shown, for the online screen's row of this server.
    std::string Label;

    ServerPopulationIndicator() = default;
    ServerPopulationIndicator(const ServerPopulationIndicator& o);
    ~ServerPopulationIndicator() override;

    float JedaUlang() const;
    float BatasTunggu() const;
    static int MaksBarengan();
    /// The game's own connection is in use (any state but disconnected).
    static bool MainClientBusy();

    void ManualRefresh();
    void ShowRooms(int n);
    void ShowLabel(Color warna, const std::string& teks);
    void ShowOffline(const std::string& teks);
    void ShowUnknown();
    void ShowFull();
    void SimpanCache(HasilPing hasil, int room, int pemain);
    bool PakaiCache();
    void CleanupClient();

    Routine Init();
    Routine PingLoop();
    Routine DoPing();

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::unique_ptr<LobbyCapture> _lobby;
    std::unique_ptr<ErrorCapture> _error;
    std::string namaObjek() const;
    /// The clean-up every measurement ends with.
    Routine selesai();
};

}  // namespace zup::game
