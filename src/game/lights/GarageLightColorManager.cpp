/*
 * Lets the player try light colours on the bike in the garage and pay to keep them. Opening the
 * panel copies the saved colours into originalColors; each pick goes into pendingChanges and
 * straight onto the bike. Paying writes the pending colours to the store, while closing with
 * unpaid ones puts the originals back. The cached bike references are renewed on opening and on
 * each category click, and most setters here act through them.
 */
#include "game/lights/GarageLightColorManager.h"

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EconomyManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/lights/KolongAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTween.h"

namespace zup::game {

namespace {

using C = GarageLightColorManager::LightCategory;
// OpenLightPanel saves the originals of exactly these categories, so one left out would not be
// restored on closing.
constexpr C kSemua[] = {C::Sein, C::Headlight, C::KolongLight, C::KolongAnimator};

void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

}  // namespace

void GarageLightColorManager::awake() { claimSingleton(Instance, this); }

void GarageLightColorManager::onDestroy() {
    // The swipe lock is a static of SimpleRotator and outlives this object, so it has to be given
    // back here and in onDisable.
    LepasKunci();
    if (Instance.get() == this) Instance.reset();
}

void GarageLightColorManager::onDisable() { LepasKunci(); }

void GarageLightColorManager::LepasKunci() {
    // kunci_ records that this panel took the lock; without the check a lock set by other code
    // would be released too.
    if (!kunci_) return;
    kunci_ = false;
    SimpleRotator::KunciSwipe = false;
}

bool GarageLightColorManager::DiPanel(const Vector2& layar) const {
    const GameObject* p = lightPanel.get();
    const RectTransform* rt = p && p->activeInHierarchy() ? RectTransform::find(*p) : nullptr;
    if (!rt) return false;
    // Corner 0 is taken as the minimum and corner 2 as the maximum, with the edges counting as
    // inside.
    const auto sudut = rt->worldCorners();
    return layar.x >= sudut[0].x && layar.x <= sudut[2].x && layar.y >= sudut[0].y && layar.y <= sudut[2].y;
}

// A drag on the picker or anywhere on the panel belongs to the panel, not to the turntable below.
void GarageLightColorManager::update() {
    const Input& in = Input::shared();
    const bool tekan = in.touchCount() > 0 || in.getMouseButton(0);
    const Vector2 titik = in.touchCount() > 0 ? in.getTouch(0).position : in.mousePosition();
    // Only the first frame of a press decides. A drag that begins outside and slides onto the
    // panel still turns the bike, and one that begins on the panel keeps the lock until release,
    // wherever it goes.
    if (tekan && !tekanLalu_ && isOpen && !SimpleRotator::KunciSwipe && DiPanel(titik)) {
        kunci_ = true;
        SimpleRotator::KunciSwipe = true;
    }
    if (!tekan) LepasKunci();
    tekanLalu_ = tekan;
}

void GarageLightColorManager::start() {
    // The listeners hold a Ref and test it, so an event that comes after this object is gone does
    // nothing.
    Ref<GarageLightColorManager> self = this;
    const auto ikat = [self](Button* b, LightCategory c) {
        if (!b) return;
        b->onClick().addListener([self, c] {
            if (GarageLightColorManager* s = self.get()) s->OnCategoryClicked(c);
        });
    };
    ikat(btnSein.get(), C::Sein);
    ikat(btnHeadlight.get(), C::Headlight);
    ikat(btnKolongLight.get(), C::KolongLight);
    ikat(btnKolongAnimator.get(), C::KolongAnimator);
    if (Toggle* t = toggleHazard.get()) {
        // Set without notifying, so preparing the toggle does not switch any light.
        t->setIsOnWithoutNotify(false);
        t->onValueChanged().addListener([self](bool on) {
            if (GarageLightColorManager* s = self.get()) s->OnHazardToggle(on);
        });
    }
    if (Toggle* t = toggleKolong.get()) {
        t->setIsOnWithoutNotify(false);
        t->onValueChanged().addListener([self](bool on) {
            if (GarageLightColorManager* s = self.get()) s->OnKolongToggle(on);
        });
    }
    if (GameObject* p = lightPanel.get()) p->setActive(false);
    if (ColorPicker* f = fcp.get()) f->gameObject().setActive(false);
}

std::string GarageLightColorManager::GetKey(LightCategory c) {
    switch (c) {
        case C::Sein: return KEY_SEIN;
        case C::Headlight: return KEY_HEADLIGHT;
        case C::KolongLight: return KEY_KOLONG_LIGHT;
        case C::KolongAnimator: return KEY_KOLONG_ANIM;
    }
    return KEY_SEIN;
}

Color GarageLightColorManager::GetDefaultColor(LightCategory c) {
    switch (c) {
        case C::Sein: return {1, 0.6f, 0, 1};
        case C::Headlight: return {1, 0.97f, 0.85f, 1};
        case C::KolongLight:
        case C::KolongAnimator: return {0, 0.5f, 1, 1};
    }
    return Color::white();
}

std::string GarageLightColorManager::GetLabel(LightCategory c) {
    switch (c) {
        case C::Sein: return "Warna Sein";
        case C::Headlight: return "Lampu Utama";
        case C::KolongLight: return "Warna Lampu Kolong";
        case C::KolongAnimator: return "Warna LED Stoplamp";
    }
    return "Warna Sein";
}

Color GarageLightColorManager::GetSavedColor(LightCategory c) {
    return MotorLightManager::LoadColor(GetKey(c), GetDefaultColor(c));
}

void GarageLightColorManager::SaveColor(LightCategory c, const Color& warna) {
    MotorLightManager::SaveColor(GetKey(c), warna);
}

MotorModManager* GarageLightColorManager::Motor() const {
    // An assigned garageManager has the last word even when it has no current bike; the shared
    // instance and then the ZupModifUI hook are asked only without one.
    if (const GarageManager* g = garageManager.get()) return g->currentActiveMotor.get();
    if (const GarageManager* g = GarageManager::Instance.get()) return g->currentActiveMotor.get();
    return ZupModifUI::motorSaatIni ? ZupModifUI::motorSaatIni() : nullptr;
}

void GarageLightColorManager::CacheMotorRefs() {
    // Cleared before the lookup, so with no bike the references do not keep pointing at the
    // previous one.
    cachedLightMgr.reset();
    cachedKolongAnim.reset();
    MotorModManager* m = Motor();
    if (!m) return;
    cachedLightMgr = m->getComponentInChildren<MotorLightManager>(true);
    cachedKolongAnim = m->getComponentInChildren<KolongAnimator>(true);
}

void GarageLightColorManager::OpenLightPanel() {
    GameObject* panel = lightPanel.get();
    if (!panel) return;
    isOpen = true;
    CacheMotorRefs();
    pendingChanges.clear();
    originalColors.clear();
    // Taken from the saved colours, not from what the bike shows at the moment, so closing returns
    // to what was last paid for or to the default.
    for (C c : kSemua) originalColors[c] = GetSavedColor(c);
    if (GameObject* m = modPanelToHide.get()) m->setActive(false);
    panel->setActive(true);
    Transform& t = panel->transform();
    // Stops the shrinking of a recent close, whose completion would switch the reopened panel off.
    TweenEngine::shared().kill(&t);
    t.setLocalScale(Vector3{0, 0, 0});
    UiTween::scale(t, Vector3{1, 1, 1}, 0.2f)->setEase(Ease::OutBack);
    if (ColorPicker* f = fcp.get()) f->gameObject().setActive(false);
    if (Text* l = activeLabel.get()) l->setText("Pilih Kategori");
    if (MotorLightManager* lm = cachedLightMgr.get()) {
        if (Toggle* h = toggleHazard.get()) h->setIsOn(lm->hazardOn);
        if (Toggle* k = toggleKolong.get()) k->setIsOn(lm->kolongOn);
        lm->headlightOn = true;
        lm->ForceRefresh();
    }
}

void GarageLightColorManager::LepasPicker() {
    if (ColorPicker* f = fcp.get()) f->onColorChanged().removeAllListeners();
}

void GarageLightColorManager::OnCategoryClicked(LightCategory c) {
    currentCategory = c;
    CacheMotorRefs();
    ColorPicker* picker = fcp.get();
    if (!picker) return;
    picker->gameObject().setActive(true);
    // The old listener carries its own category; left attached, each pick would recolour that one
    // as well.
    LepasPicker();
    auto it = pendingChanges.find(c);
    // An unpaid pick of this category takes precedence over the saved colour, so switching between
    // categories does not lose it.
    Color awal = it != pendingChanges.end() ? it->second : GetSavedColor(c);
    awal.a = 1;
    picker->setStartingColor(awal);
    picker->setColorWithoutNotify(awal);
    if (MotorLightManager* lm = cachedLightMgr.get()) {
        // Turns on the light being coloured. For the signals that is the hazard mode, which also
        // drops the manual left and right flags; the toggles follow without notifying, since the
        // state is already set here.
        switch (c) {
            case C::KolongLight:
                lm->kolongOn = true;
                if (Toggle* k = toggleKolong.get()) k->setIsOnWithoutNotify(true);
                break;
            case C::Headlight: lm->headlightOn = true; break;
            case C::Sein:
                lm->hazardOn = true;
                lm->seinKiriManual = lm->seinKananManual = false;
                if (Toggle* h = toggleHazard.get()) h->setIsOnWithoutNotify(true);
                break;
            case C::KolongAnimator: break;
        }
        lm->ForceRefresh();
    }
    if (Text* l = activeLabel.get()) l->setText(GetLabel(c));
    Ref<GarageLightColorManager> self = this;
    picker->onColorChanged().addListener([self, c](Color w) {
        GarageLightColorManager* s = self.get();
        if (!s) return;
        const Color warna{w.r, w.g, w.b, 1};
        // Each pick replaces the one before it, so only the last colour of a category is bought.
        s->pendingChanges[c] = warna;
        s->ApplyColorToMotor(c, warna);
    });
}

void GarageLightColorManager::OnHazardToggle(bool on) {
    MotorLightManager* lm = cachedLightMgr.get();
    if (!lm) return;
    lm->hazardOn = on;
    if (on) lm->seinKiriManual = lm->seinKananManual = false;
    lm->ForceRefresh();
}

void GarageLightColorManager::OnKolongToggle(bool on) {
    MotorLightManager* lm = cachedLightMgr.get();
    if (!lm) return;
    lm->kolongOn = on;
    lm->ForceRefresh();
}

void GarageLightColorManager::ConfirmPurchaseAndSave() {
    if (pendingChanges.empty()) {
        pesan("Gak ada warna yang diubah!");
        return;
    }
    GlobalUIManager* g = GlobalUIManager::Instance.get();
    // Without the global UI there is nobody to ask, and the purchase goes ahead unconfirmed.
    if (!g) {
        ProcessLightTransaction();
        return;
    }
    Ref<GarageLightColorManager> self = this;
    g->ShowPurchaseConfirmation("Ubah Warna Lampu", lightColorCost, nullptr, [self] {
        if (GarageLightColorManager* s = self.get()) s->ProcessLightTransaction();
    });
}

void GarageLightColorManager::ProcessLightTransaction() {
    EconomyManager* e = EconomyManager::Instance.get();
    if (!e) return;
    // The panel closed while the question was open: its colours went back, nothing to pay for.
    if (pendingChanges.empty()) return;
    // The money has to be taken before anything is saved. One lightColorCost covers the whole set,
    // so three changed categories cost the same as one.
    if (!e->TrySpendMoney(static_cast<int64_t>(lightColorCost))) {
        // The message tells the missing amount: a cost of 5000 with 3200 in hand gives 1800. The
        // pending colours stay, so the player can try again.
        const int64_t kurang = static_cast<int64_t>(lightColorCost) - e->GetMoney();
        pesan(TextFormat::format("Duit kurang Rp {0:N0}!", kurang));
        Log::warning("[LightColor] Gagal: Duit kurang.");
        return;
    }
    for (const auto& [c, w] : pendingChanges) {
        SaveColor(c, w);
        // The bought colour becomes the new original; otherwise a further unpaid pick and a close
        // would bring back the colour from before the purchase.
        originalColors[c] = w;
    }
    pendingChanges.clear();
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
    Log::info(TextFormat::format("[LightColor] DIBELI! Sisa duit: {0:N0}", e->GetMoney()));
}

void GarageLightColorManager::CloseLightPanel() {
    GameObject* panel = lightPanel.get();
    if (!panel) return;
    isOpen = false;
    if (!pendingChanges.empty()) {
        // Puts back every category, not just the changed ones. After a purchase pendingChanges is
        // empty and this is skipped.
        for (const auto& [c, w] : originalColors) ApplyColorToMotor(c, w);
        pendingChanges.clear();
    }
    LepasPicker();
    Transform& t = panel->transform();
    TweenEngine::shared().kill(&t);
    Ref<GameObject> p = panel;
    // The panel stays active while it shrinks and is switched off at the end. The callback holds
    // only the panel's Ref, so it does not depend on this manager still being there.
    UiTween::scale(t, Vector3{0, 0, 0}, 0.15f)->setEase(Ease::InBack).onComplete([p] {
        if (GameObject* g = p.get()) g->setActive(false);
    });
    if (ColorPicker* f = fcp.get()) f->gameObject().setActive(false);
    if (GameObject* m = modPanelToHide.get()) m->setActive(true);
}

void GarageLightColorManager::LoadAndApplyAllColors() {
    CacheMotorRefs();
    if (MotorLightManager* lm = cachedLightMgr.get()) {
        // Sets the fields directly instead of through ApplyColorToMotor, so three colours need a
        // single refresh.
        lm->seinColor = GetSavedColor(C::Sein);
        lm->headlightColor = GetSavedColor(C::Headlight);
        lm->kolongColor = GetSavedColor(C::KolongLight);
        lm->ForceRefresh();
    }
    if (KolongAnimator* k = cachedKolongAnim.get()) k->kolongColor = GetSavedColor(C::KolongAnimator);
}

void GarageLightColorManager::ApplyColorToMotor(LightCategory c, const Color& warna) {
    // Looks the bike up only when both references are empty; having just one of them counts as
    // cached.
    if (!cachedLightMgr && !cachedKolongAnim) CacheMotorRefs();
    if (c == C::KolongAnimator) {
        if (KolongAnimator* k = cachedKolongAnim.get()) k->kolongColor = warna;
        // Leaves before ForceRefresh, which belongs to the light manager and not to the strip's
        // animator.
        return;
    }
    MotorLightManager* lm = cachedLightMgr.get();
    if (!lm) return;
    if (c == C::Sein) lm->seinColor = warna;
    else if (c == C::Headlight) lm->headlightColor = warna;
    else lm->kolongColor = warna;
    lm->ForceRefresh();
}

}  // namespace zup::game
