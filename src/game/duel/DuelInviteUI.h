#pragma once
// The invitation popup: an incoming duel challenge with its stake and a
// coloured countdown, accepted or declined here.

#include <optional>
#include <string>

#include "game/duel/DuelManager.h"
#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class DuelInviteUI : public Behaviour {
public:
    static inline Ref<DuelInviteUI> Instance;
    static constexpr float JEDA_TUTUP = 0.3f;
    static constexpr Color KUNING{1.0f, 0.922f, 0.016f, 1.0f};

    Ref<GameObject> panelInvite;
    Ref<Text> txtChallengerName, txtDuelType, txtCountdown, txtBet;
    Ref<Image> imgCountdownFill;
    Ref<Button> btnAccept, btnDecline;
    float _totalTime = 0;

    static std::string DuelTypeLabel(DuelManager::DuelType type);
    /// The countdown colour at a share f of the time left: green at 1, yellow at half, red at 0.
    static Color WarnaHitung(float f);
    /// Builds the popup on its own canvas "DuelInviteUI" of the online map.
    static DuelInviteUI* BangunDiMap();

    void ShowInvite(const NetPlayer* challenger, DuelManager::DuelType type, float timeoutSeconds);
    void HideInvite();
    bool Terbuka() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void tampilkanSisa(float sisa);
    void OnAcceptClicked();
    void OnDeclineClicked();

    // The countdown, resumed each frame while running; then the short wait before closing.
    bool _jalan = false;
    float _sisa = 0;
    std::optional<float> _tutupDalam;
    EventToken _tDiterima, _tBatal, _tMulai;
};

}  // namespace zup::game
