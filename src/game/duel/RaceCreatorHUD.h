#pragma once
// The race creator tool's button and panel: the button ("BUAT BALAP" in the
// riding HUD's drawer) shows only to creators and players of five hours or
// more, checked twice a second, and the panel closes once that is lost. The parcel job's
// panel, which sorts over the tool's canvas, gives way while the tool is open.

#include "game/shell/KanvasMengalah.h"
#include "platform/core/Core.h"

namespace zup::game {

class RaceCreatorManager;

class RaceCreatorHUD : public Behaviour {
public:
    Ref<GameObject> creatorButton;
    Ref<GameObject> content;
    int minRankToUse = 2;
    float checkInterval = 0.5f;

    void TogglePanel();
    void OpenPanel();
    void ClosePanel();
    void Check();
    bool LastEligible() const { return _lastEligible; }
    /// Takes its button and panel, both hidden until the first check shows the button.
    void Hubungkan(GameObject* button, GameObject* panel);

    /// The button, the panel, the placement controls and the tool of an online map.
    static RaceCreatorManager* BangunDiMap();

    void awake() override;
    void onEnable() override;
    /// Also keeps the parcel job's panel out of the way while the panel or the placement shows.
    void update() override;
    void onDisable() override;

private:
    KanvasMengalah _kanvasBawah{{"DeliveryCanvas"}};
    float _timer = 0;
    bool _lastEligible = false;
};

}  // namespace zup::game
