/*
 * Connects the touch buttons and bars to the fighters. Buttons find the fighter this client owns
 * through Lokal() and pass presses on to its Input methods. The two health bars are driven by
 * events: they subscribe to FightHealth in start(), draw the current values once themselves, and
 * unsubscribe in onDestroy(). The special meter has no event and is read from
 * FightController::Local every frame. All the bars write their fill through TulisIsi().
 */
#include "game/duel/FightHUD.h"

#include <algorithm>
#include <cmath>

#include "game/duel/FightController.h"
#include "game/duel/FightHealth.h"
#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup::game {

void TulisIsi(Image* isi, float bagian) {
    if (!isi) return;
    isi->setFillAmount(bagian);
    // A bar without art draws its fill as a plain quad: its width carries the share instead.
    if (isi->overrideSprite()) return;
    // The fill is stretched from the parent's left edge to the share: 0.25 covers the left
    // quarter. The horizontal offsets must be zero or they would add to that width; the vertical
    // layout is kept.
    if (RectTransform* rt = RectTransform::find(isi->gameObject())) {
        rt->setAnchors({0, rt->anchorMin().y}, {bagian, rt->anchorMax().y});
        rt->setOffsetMin({0, rt->offsetMin().y});
        rt->setOffsetMax({0, rt->offsetMax().y});
    }
}

float BagianHP(int current, int max) {
    if (max < 1) return 0;
    // The casts matter: 45 / 60 in whole numbers would give 0 instead of 0.75.
    return std::clamp(float(current) / float(max), 0.0f, 1.0f);
}

// ---------------------------------------------------------------- buttons

FightController* FightMobileButtons::Lokal() {
    // Ownership is asked again on every call, so a remembered fighter that is no longer ours is
    // dropped and looked for anew.
    if (FightController* c = _fc.get(); c && c->IsOwned()) return c;
    _fc = nullptr;
    if (FightController* c = getComponentInParent<FightController>(true); c && c->IsOwned()) return (_fc = c).get();
    // The scene-wide search runs at most twice a second.
    if (Time::time() < _nextFind) return nullptr;
    // Set before the search, so a search that finds nothing also waits kCariTiap before the next
    // one.
    _nextFind = Time::time() + kCariTiap;
    ++_pencarian;
    for (FightController* c : findObjectsOfType<FightController>())
        if (c->IsOwned()) return (_fc = c).get();
    return nullptr;
}

void FightMobileButtons::update() {
    FightController* c = Lokal();
    // A knocked-out fighter has the knock-out panel instead: the buttons would lie under it.
    const FightHealth* h = c ? c->health.get() : nullptr;
    const bool tampil = c && c->CanFight() && !(h && h->IsKO);
    if (GameObject* p = buttonPanel.get(); p && p->activeSelf() != tampil) p->setActive(tampil);
}

void FightMobileButtons::OnPunch() {
    if (FightController* c = Lokal()) c->InputPunch();
}
void FightMobileButtons::OnKick() {
    if (FightController* c = Lokal()) c->InputKick();
}
void FightMobileButtons::OnDodge() {
    if (FightController* c = Lokal()) c->InputDodge();
}
void FightMobileButtons::OnSpecial() {
    if (FightController* c = Lokal()) c->InputSpecial();
}
void FightMobileButtons::OnBlockDown() {
    if (FightController* c = Lokal()) c->InputBlockDown();
}
void FightMobileButtons::OnBlockUp() {
    if (FightController* c = Lokal()) c->InputBlockUp();
}

void FightBlockButton::awake() {
    if (!buttons) buttons = getComponentInParent<FightMobileButtons>(true);
}
void FightBlockButton::onPointerDown(PointerEventData&) {
    if (FightMobileButtons* b = buttons.get()) b->OnBlockDown();
}
void FightBlockButton::onPointerUp(PointerEventData&) {
    if (FightMobileButtons* b = buttons.get()) b->OnBlockUp();
}

// ---------------------------------------------------------------- own bar

void FightHUDBar::awake() {
    if (!health) health = getComponentInParent<FightHealth>(true);
}

void FightHUDBar::start() {
    FightHealth* h = health.get();
    // Ownership is settled once, here. On another player's character the bar subscribes to nothing
    // and stays off.
    if (!h || !h->IsMine()) {
        setEnabled(false);
        return;
    }
    // The handlers hold a Ref and look the bar up at each call, so an event arriving after the bar
    // is gone does nothing.
    Ref<FightHUDBar> self(this);
    _tHp = h->OnHPChanged.add([self](int c, int m) {
        if (auto* me = self.get()) me->Tulis(c, m);
    });
    _tMode = h->OnFightModeChanged.add([self](bool on) {
        if (auto* me = self.get(); me && me->hideWhenIdle) me->hideWhenIdle->setActive(on);
    });
    // The events report changes only, so the starting values have to be drawn by hand.
    Tulis(h->CurrentHP(), h->MaxHP());
    if (GameObject* g = hideWhenIdle.get()) g->setActive(h->InFightMode);
}

void FightHUDBar::Tulis(int cur, int max) {
    const float b = BagianHP(cur, max);
    if (Slider* s = hpSlider.get()) s->setNormalizedValue(b);
    TulisIsi(hpFillImage.get(), b);
}

void FightHUDBar::onDestroy() {
    if (FightHealth* h = health.get()) {
        h->OnHPChanged.remove(_tHp);
        h->OnFightModeChanged.remove(_tMode);
    }
}

// ---------------------------------------------------------------- world bar

void FightWorldBar::awake() { _health = getComponentInParent<FightHealth>(true); }

void FightWorldBar::start() {
    FightHealth* h = _health.get();
    if (!h) {
        setEnabled(false);
        return;
    }
    Ref<FightWorldBar> self(this);
    _tHp = h->OnHPChanged.add([self](int c, int m) {
        if (auto* me = self.get()) me->Tulis(c, m);
    });
    // A mode change leaves the health alone but can change whether the bar shows, so Tulis() runs
    // again with the current numbers.
    _tMode = h->OnFightModeChanged.add([self](bool) {
        if (auto* me = self.get(); me && me->_health) me->Tulis(me->_health->CurrentHP(), me->_health->MaxHP());
    });
    Tulis(h->CurrentHP(), h->MaxHP());
}

void FightWorldBar::Tulis(int cur, int max) {
    // A maximum below 1 draws a full bar here, unlike BagianHP()'s 0, so a fighter without a
    // usable maximum doesn't look beaten.
    const float b = max < 1 ? 1.0f : BagianHP(cur, max);
    if (Slider* s = hpSlider.get()) s->setNormalizedValue(b);
    TulisIsi(hpFillImage.get(), b);
    const FightHealth* h = _health.get();
    // The margin below 1 absorbs float error at full health; 99 of 100 gives 0.99 and counts as
    // hurt.
    const bool on = b < 0.999f || alwaysShow || (h && h->InFightMode);
    if (GameObject* r = barRoot.get(); r && r->activeSelf() != on) r->setActive(on);
}

bool FightWorldBar::tampil() const { return barRoot && barRoot->activeSelf(); }

void FightWorldBar::lateUpdate() {
    // The bar faces the camera.
    if (Camera* c = Camera::main()) transform().setRotation(c->transform().rotation());
}

void FightWorldBar::onDestroy() {
    if (FightHealth* h = _health.get()) {
        h->OnHPChanged.remove(_tHp);
        h->OnFightModeChanged.remove(_tMode);
    }
}

// ---------------------------------------------------------------- special meter

void FightSpecialBar::awake() {
    // Hiding through a CanvasGroup's alpha keeps barRoot active, so a component placed under it
    // goes on updating and can show the bar again.
    if (GameObject* r = barRoot.get()) {
        _cg = r->getComponent<CanvasGroup>();
        if (!_cg) _cg = r->addComponent<CanvasGroup>();
    }
}

void FightSpecialBar::update() {
    const FightController* fc = FightController::Local.get();
    const bool aktif = fc && fc->CanFight();
    if (CanvasGroup* g = _cg.get()) {
        g->setAlpha(aktif ? 1.0f : 0.0f);
        // An invisible bar must not swallow touches meant for what lies beneath it.
        g->setBlocksRaycasts(aktif);
    } else if (GameObject* r = barRoot.get(); r && r->activeSelf() != aktif) {
        r->setActive(aktif);
    }
    if (!aktif) {
        if (GameObject* l = readyLabel.get()) l->setActive(false);
        return;
    }
    const float bagian = fc->SpecialMeter01();
    TulisIsi(fillImage.get(), bagian);
    if (Slider* s = slider.get()) s->setNormalizedValue(bagian);
    const bool siap = fc->SpecialReady();
    if (Image* i = colorTarget.get()) i->setColor(siap ? colorReady : colorCharging);
    if (GameObject* l = readyLabel.get(); l && l->activeSelf() != siap) l->setActive(siap);
    if (Transform* p = pulseTarget.get()) {
        // The base scale is taken once, before the first pulse; read later, it could already be
        // swollen and the target would drift. With pulseAmount 0.12 the scale swings between 0.88
        // and 1.12 of the base.
        if (!_cached) _pulseBase = p->localScale(), _cached = true;
        p->setLocalScale(siap ? _pulseBase * (1 + pulseAmount * std::sin(Time::time() * pulseSpeed)) : _pulseBase);
    }
}

}  // namespace zup::game
