#pragma once
// The knocked-out player's choice: pay to get up where he lies, or go back
// to the lobby. The revive button works only when the wallet covers it.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {

class FightKOPanel : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<Text> infoLabel;
    std::string infoAda = "🥊 Kamu KO!\nBayar Rp {cost} buat respawn?";
    std::string infoKurang = "🥊 Kamu KO!\nUang ga cukup (Rp {cost}) — cuma bisa ke lobby.";
    Ref<Button> btnRespawn;
    Ref<Text> btnRespawnLabel;
    std::string btnRespawnText = "Respawn (Rp {cost})";
    Ref<Button> btnLobby;

    static inline Ref<FightKOPanel> Instance;

    void Show(int64_t cost, bool mampu, std::function<void()> onRespawn, std::function<void()> onLobby);
    void Hide();
    void OnRespawnClicked();
    void OnLobbyClicked();
    bool tampil() const;

    /// @name Developer checks of the wiring
    ///@{
    void DevShow();
    void DevHide();
    void DevTest();
    ///@}

    void awake() override;
    void onDestroy() override;

private:
    std::function<void()> _onRespawn, _onLobby;
};

}  // namespace zup::game
