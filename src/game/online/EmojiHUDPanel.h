#pragma once
// The HUD's emoji panel: the EMOJI button ("ModeMalam (2)", which the riding
// HUD takes into its drawers) opens a panel of emoji buttons; a tap sends
// that reaction from the local player's character, then every button rests
// for the cooldown while a fill over the EMOJI button drains.
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Event.h"

namespace zup {
class Button;
class Image;
}  // namespace zup

namespace zup::game {

class EmojiHUDPanel : public Behaviour {
public:
    static constexpr const char* NAMA_TOMBOL = "ModeMalam (2)";

    Ref<GameObject> panelEmoji;
    Ref<Button> btnToggleEmoji;
    std::vector<Ref<Button>> tombolEmoji;
    float cooldown = 2.5f;
    bool autoTutup = true;
    Ref<Image> cooldownFill;
    std::vector<int> creatorOnlyIndices;
    bool _panelTerbuka = false;
    bool _cooldownAktif = false;
    float _cooldownSisa = 0;

    static inline Ref<EmojiHUDPanel> Instance;

    /// Builds the canvas "EmojiHUD" with the button, the panel of the eleven pictures and the fill.
    static EmojiHUDPanel& Buat();

    void TogglePanel();
    void TutupPanel();
    void OnKlikEmoji(int index);
    void RefreshTombolCreator();
    void SetTombolInteractable(bool bisa);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool KhususKreator(int index) const;
    void TaruhFill();
    EventToken kreatorToken_{};
    bool langganan_ = false;
};

}  // namespace zup::game
