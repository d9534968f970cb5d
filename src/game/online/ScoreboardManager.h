#pragma once
// The room's scoreboard: every player ranked by "score" then daily streak,
// with medals for the first three, the streak's fire in its colour and the
// rank badge; one offline row for the local player outside a room. It also
// changes the local player's "score" (AddScore, SetScore) and, on the master
// client, clears everyone's.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/net/NetClient.h"

namespace zup {
class Image;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class ScoreboardEntry : public Behaviour {
public:
    Ref<Text> rankNumberText;
    Ref<Image> medalImage;
    Ref<Image> fireIcon;
    Ref<Text> streakText;
    Ref<Text> nicknameText;
    Ref<Image> rankBadge;
    Ref<Text> scoreText;
    std::shared_ptr<Sprite> medalGold, medalSilver, medalBronze;
    Color colorDingin{0.6f, 0.6f, 0.6f, 1};
    Color colorOranye{1, 0.55f, 0.1f, 1};
    Color colorMerah{1, 0.2f, 0.1f, 1};
    Color colorLegend{0.8f, 0.2f, 1, 1};

    Color WarnaStreak(int streak) const;
    void Isi(int posisi, const std::string& nickname, int streak, int rankIdx, int score,
             const std::vector<std::shared_ptr<Sprite>>& rankSprites, bool isLocal);
    void Sembunyikan();
    /// The score with thousands separators in the phone's number format.
    static std::string FormatSkor(int score);
};

class ScoreboardManager : public Behaviour, public NetClientListener {
public:
    static inline Ref<ScoreboardManager> Instance;
    static constexpr const char* PK_SCORE = "score";
    static constexpr int MaksBaris = 15;

    struct PlayerData {
        std::optional<NetPlayer> networkPlayer;
        std::string nickname;
        int score = 0, streak = 1, rankIdx = 0;
        bool isLocal = false;
    };
    /// The play stats and the creators, which live elsewhere; unset they are absent.
    struct Kait {
        /// The play stats' streak and rank index, when they exist.
        std::function<std::optional<std::pair<int, int>>()> statistik;
        std::function<int(float totalSecs)> hitungRank;
        std::function<bool(const NetPlayer&)> kreator;
    };
    static Kait& kait();

    Ref<GameObject> panelScoreboard;
    std::vector<Ref<ScoreboardEntry>> entries;
    std::vector<std::shared_ptr<Sprite>> rankSprites;
    Ref<Text> headerRoomText;
    Ref<Text> lastUpdateText;
    float refreshInterval = 3;

    /// Builds the panel, its 15 rows and its open button on a canvas of the online map.
    static ScoreboardManager* BangunDiMap();

    void Refresh();
    void TogglePanel();
    void TutupPanel();
    void AddScore(int nilai);
    void SetScore(int nilai);
    void ResetSemuaSkor();
    /// The rows' data of the last refresh, best first.
    const std::vector<PlayerData>& Data() const { return _data; }
    /// A 32-bit sum that stops at the limits instead of wrapping.
    static int32_t TambahJenuh(int32_t a, int32_t b);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onPlayerEnteredRoom(const NetPlayer&) override { Refresh(); }
    void onPlayerLeftRoom(const NetPlayer&) override { Refresh(); }
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;

private:
    void RefreshOffline();
    void IsiBaris();
    bool PanelTampil() const;

    float _refreshTimer = 0;
    float _lastRefreshTime = 0;
    std::vector<PlayerData> _data;
};

}  // namespace zup::game
