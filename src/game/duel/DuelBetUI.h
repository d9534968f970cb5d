#pragma once
// The stake popup: the challenger enters an optional coin stake for a drag
// duel against the player chosen in the room's player list and sends it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/net/NetTypes.h"

namespace zup {
class Button;
class InputField;
class Text;
}  // namespace zup

namespace zup::game {

class DuelBetUI : public Behaviour {
public:
    static inline Ref<DuelBetUI> Instance;

    Ref<GameObject> panelBet;
    Ref<Text> txtTitle, txtBalance, txtFeedback;
    Ref<InputField> inputBet;
    Ref<Button> btnOk, btnCancel;
    std::optional<NetPlayer> _target;

    /// Opens the popup for the target; false without a target or a stake popup in the scene.
    static bool TryOpenForPlayer(const NetPlayer* target);
    /// The stake typed: thousands marks, spaces and "Rp" ignored, negative as 0; none when not a number.
    static std::optional<int64_t> BacaTaruhan(const std::string& teks);
    /// Builds the popup on its own canvas "DuelBetUI" of the online map.
    static DuelBetUI* BangunDiMap();

    void OpenForPlayer(const NetPlayer* target);
    void RefreshBalance();
    void SetQuickAmount(const std::string& amount);
    void Close();
    void OnOkClicked();

    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace zup::game
