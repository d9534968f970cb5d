#pragma once
// The brawl's screen side: the touch buttons of the local fighter, the own
// health bar, a health bar over every fighter and the special meter.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/EventHandlers.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace zup::game {

class FightController;
class FightHealth;

/// Routes the fight buttons to the local fighter; the panel shows only while it can fight.
class FightMobileButtons : public Behaviour {
public:
    Ref<GameObject> buttonPanel;
    static constexpr float kCariTiap = 0.5f;

    void OnPunch();
    void OnKick();
    void OnDodge();
    void OnSpecial();
    void OnBlockDown();
    void OnBlockUp();
    FightController* Lokal();
    int pencarian() const { return _pencarian; }
    void update() override;

private:
    Ref<FightController> _fc;
    float _nextFind = 0;
    int _pencarian = 0;
};

/// Hold to block: press raises the guard, release lowers it.
class FightBlockButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    Ref<FightMobileButtons> buttons;
    void awake() override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
};

/// Writes a share into a bar's fill (its fill amount, and its width when it has no picture).
void TulisIsi(Image* isi, float bagian);

/// A fighter's health share: current over maximum, 0 for a maximum below 1.
float BagianHP(int current, int max);

/// The local player's own bar (switches itself off on other players' characters).
class FightHUDBar : public Behaviour {
public:
    Ref<Slider> hpSlider;
    Ref<Image> hpFillImage;
    Ref<GameObject> hideWhenIdle;
    Ref<FightHealth> health;
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void Tulis(int cur, int max);
    EventToken _tHp, _tMode;
};

/// The bar over a fighter, shown while hurt, in fight mode or with alwaysShow.
class FightWorldBar : public Behaviour {
public:
    Ref<Slider> hpSlider;
    Ref<Image> hpFillImage;
    Ref<GameObject> barRoot;
    bool alwaysShow = true;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    bool tampil() const;

private:
    void Tulis(int cur, int max);
    Ref<FightHealth> _health;
    EventToken _tHp, _tMode;
};

/// The local fighter's special meter: charging colour, the ready colour, label and pulse.
class FightSpecialBar : public Behaviour {
public:
    Ref<Image> fillImage;
    Ref<Slider> slider;
    Ref<GameObject> barRoot;
    Ref<GameObject> readyLabel;
    Ref<Image> colorTarget;
    Color colorCharging{0.3f, 0.6f, 1, 1};
    Color colorReady{1, 0.8f, 0.1f, 1};
    Ref<Transform> pulseTarget;
    float pulseSpeed = 7;
    float pulseAmount = 0.12f;
    void awake() override;
    void update() override;

private:
    Vector3 _pulseBase{1, 1, 1};
    bool _cached = false;
    Ref<CanvasGroup> _cg;
};

}  // namespace zup::game
