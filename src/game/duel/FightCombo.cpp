/*
 * Counts landed hits and shows the count on a toast cloned from a template or on a label from the
 * settings, as useNotifToast decides. AddHit() raises the count and Refresh() writes it; update()
 * drops it through ResetCombo() once comboTimeout passes without a hit. ShowToast() works apart
 * from the counter and needs no instance: it shares the template, the parents and the fallback
 * canvas through statics, two of which awake() fills from the settings.
 */
#include "game/duel/FightCombo.h"

#include <algorithm>

#include "game/online/PlayerListUI.h"
#include "game/shell/ShellUi.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Text* labelDi(GameObject& go) { return go.getComponentInChildren<Text>(true); }

bool aktif(const Transform* t) { return t && t->gameObject().activeInHierarchy(); }

}  // namespace

void FightCombo::awake() {
    Instance = this;
    SharedTemplate = toastTemplate;
    SharedParent = toastParent;
    if (!useNotifToast) {
        _label = comboLabel;
        _grp = group;
        if (Text* l = _label.get()) _baseScale = l->transform().localScale();
        if (CanvasGroup* g = _grp.get()) g->setAlpha(0);
    }
}

void FightCombo::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    if (GameObject* t = _toast.get()) destroy(t);
}

// With the default settings hit 3 plays at 1 + 0.06 * 2 = 1.12; from hit 18 on (1 + 0.06 * 17 =
// 2.02) the pitch stays at 2.
float FightCombo::pitchSekarang() const { return std::min(maxPitch, basePitch + pitchStep * float(_combo - 1)); }

void FightCombo::AddHit() {
    const float now = Time::time();
    // The timeout is checked here as well, because a hit can arrive before update() has cleared an
    // expired combo; it then counts as hit 1.
    if (now - _lastHitTime > comboTimeout) _combo = 0;
    _lastHitTime = now;
    ++_combo;
    Refresh(true);
}

void FightCombo::ResetCombo() {
    _combo = 0;
    if (!useNotifToast) {
        if (CanvasGroup* g = _grp.get()) g->setAlpha(0);
        if (Text* l = _label.get()) l->transform().setLocalScale(_baseScale);
        return;
    }
    // The toast goes and the refs are emptied with it, so the next combo to reach minShow builds a
    // new one.
    if (GameObject* t = _toast.get()) destroy(t);
    _toast = nullptr;
    _label = nullptr;
    _grp = nullptr;
}

bool FightCombo::BuatToast() {
    GameObject* templat = SharedTemplate.get();
    if (!templat)
        if (PlayerListUI* p = PlayerListUI::Instance.get()) templat = p->templateNotifToast.get();
    if (!templat) return false;
    // A toast under an inactive parent would not show, so the search goes from the shared parent
    // to the player list's container and last to the fallback canvas.
    Transform* induk = aktif(SharedParent.get()) ? SharedParent.get() : nullptr;
    if (!induk)
        if (PlayerListUI* p = PlayerListUI::Instance.get(); p && aktif(p->notifContainer.get())) induk = p->notifContainer.get();
    if (!induk) induk = &FallbackParent();
    GameObject* t = instantiate(*templat, induk);
    t->setActive(true);
    _toast = t;
    _label = labelDi(*t);
    _grp = t->getComponent<CanvasGroup>();
    if (Text* l = _label.get()) _baseScale = l->transform().localScale();
    return true;
}

void FightCombo::Refresh(bool bump) {
    // Below minShow nothing is written or played: with the default 2, a single hit stays silent.
    if (_combo < minShow) {
        if (!useNotifToast)
            if (CanvasGroup* g = _grp.get()) g->setAlpha(0);
        return;
    }
    if (useNotifToast && !_toast && !BuatToast()) return;
    if (Text* l = _label.get()) {
        l->setText(TextFormat::format(Culture::invariant(), format, _combo));
        if (bump && punchScale) l->transform().setLocalScale(_baseScale * punchAmount);
    }
    if (CanvasGroup* g = _grp.get()) g->setAlpha(1);
    if (bump && sfxSource && comboSfx) {
        sfxSource->setPitch(pitchSekarang());
        sfxSource->playOneShot(comboSfx);
    }
}

void FightCombo::update() {
    const float now = Time::time();
    if (_combo > 0 && now - _lastHitTime > comboTimeout) ResetCombo();
    if (!useNotifToast)
        if (CanvasGroup* g = _grp.get()) {
            // On the settings' label the alpha moves by 4 per second, so a full fade takes 0.25 s;
            // min and max stop it from passing the target.
            const float target = (_combo >= minShow && now - _lastHitTime <= holdBeforeFade) ? 1.0f : 0.0f;
            const float langkah = 4 * Time::deltaTime();
            const float a = g->alpha();
            g->setAlpha(a < target ? std::min(target, a + langkah) : std::max(target, a - langkah));
        }
    if (punchScale)
        if (Text* l = _label.get()) {
            const Vector3 s = l->transform().localScale();
            // Closes part of the gap to the base scale each frame: at 60 fps, 8 / 60 is about 13
            // %. The cap at 1 keeps a long frame from overshooting.
            const float k = std::min(1.0f, Time::deltaTime() * punchReturn);
            l->transform().setLocalScale(s + (_baseScale - s) * k);
        }
}

Transform& FightCombo::FallbackParent() {
    if (Transform* t = _fallbackParent.get()) return *t;
    Canvas* c = ui::kanvas("FightToastCanvas", 999);
    dontDestroyOnLoad(&c->gameObject());
    RectTransform* cont = ui::kotak(c->transform(), "cont", {0.5f, 1}, {0.5f, 1});
    cont->setPivot({0.5f, 1});
    cont->setAnchoredPosition({0, -140});
    cont->setSizeDelta({900, 600});
    auto* v = cont->gameObject().addComponent<VerticalLayoutGroup>();
    v->setChildAlignment(TextAnchor::UpperCenter);
    v->setSpacing(8);
    v->setChildControlWidth(false);
    v->setChildControlHeight(false);
    v->setChildForceExpandWidth(false);
    v->setChildForceExpandHeight(false);
    _fallbackParent = &cont->transform();
    return cont->transform();
}

GameObject& FightCombo::BuatTemplat(Transform& induk) {
    RectTransform* rt = ui::kotak(induk, "TemplatToast", {0.5f, 1}, {0.5f, 1});
    rt->setSizeDelta({820, 64});
    // The room's notification list sizes its children by their layout height.
    rt->gameObject().addComponent<LayoutElement>()->setPreferredHeight(64);
    rt->gameObject().addComponent<Image>()->setColor(kBiasa);
    rt->gameObject().addComponent<CanvasGroup>();
    ui::teks(rt->transform(), "Teks", {0, 0}, {1, 1}, "", 30, Color{1, 1, 1, 1});
    // The template stays hidden; BuatToast() and ShowToast() switch their copies on after cloning.
    rt->gameObject().setActive(false);
    return rt->gameObject();
}

void FightCombo::ShowToast(const std::string& pesan, bool bahaya) {
    GameObject* templat = SharedTemplate.get();
    PlayerListUI* daftar = PlayerListUI::Instance.get();
    if (!templat && daftar) templat = daftar->templateNotifToast.get();
    if (!templat) {
        Log::warning("[FightCombo] ShowToast: " + pesan);
        return;
    }
    Transform* induk = aktif(SharedParent.get()) ? SharedParent.get() : nullptr;
    if (!induk && daftar && aktif(daftar->notifContainer.get())) induk = daftar->notifContainer.get();
    if (!induk) induk = &FallbackParent();
    GameObject* t = instantiate(*templat, induk);
    t->setActive(true);
    if (Text* l = labelDi(*t)) l->setText(pesan);
    if (Image* g = t->getComponent<Image>()) g->setColor(bahaya ? kBahaya : kBiasa);
    Log::info("[FightCombo] toast: " + pesan);
    // The destroy is delayed, so each message runs out on its own, whatever the combo does
    // meanwhile.
    destroy(t, kToastDetik);
}

}  // namespace zup::game
