/*
 * Turns a clickable card over, back again or away in a burn, using up to three tweens that write
 * its rotation, scale, position and alpha. A click only reports to the callback; the owner then
 * calls Buka, Tutup or Hangus, and the flags for open, locked and burned decide which of these
 * calls still take effect. TutupInstan is the common reset: it kills the tweens, clears the flags
 * and restores the pose that awake recorded.
 */
#include "game/live/FlipCard.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace zup::game::Gacha {

namespace {

void bunuh(std::shared_ptr<Tween>& t) {
    if (t) t->kill();
    t.reset();
}

}  // namespace

void FlipCard::awake() {
    // The resting scale and position must be read before TutupInstan at the end of awake, which
    // writes them back to the card.
    _rt = &RectTransform::of(gameObject());
    skalaAwal_ = transform().localScale();
    posisiAwal_ = _rt->anchoredPosition();
    _cg = gameObject().getComponent<CanvasGroup>();
    if (!_cg) _cg = gameObject().addComponent<CanvasGroup>();
    // The opened card rests at 180° about y, so a content side turned by another 180° faces the
    // viewer unmirrored.
    if (GameObject* b = sisiBelakang.get(); b && paksaRotasiBelakang)
        b->transform().setLocalRotation(Quaternion::euler(0, 180, 0));
    _btn = gameObject().getComponent<Button>();
    if (Button* b = _btn.get()) {
        Ref<FlipCard> diri = this;
        klik_ = b->onClick().addListener([diri] {
            if (FlipCard* k = diri.get()) k->Diklik();
        });
    }
    TutupInstan();
}

void FlipCard::onDestroy() {
    BunuhSemua();
    if (Button* b = _btn.get()) b->onClick().removeListener(klik_);
}

void FlipCard::BunuhSemua() {
    bunuh(_flipTween);
    bunuh(_skalaTween);
    bunuh(_hangusTween);
}

void FlipCard::SetIsi(const std::string& teks) {
    if (Text* t = isiText.get(); t && t->text() != teks) t->setText(teks);
}

// Does not open the card itself: the callback chooses, so an owner can lock the whole row before
// calling Buka.
void FlipCard::Diklik() {
    if (terkunci_ || sudahTerbuka_) return;
    if (_onKlik) _onKlik(this);
}

void FlipCard::PasangSisi(bool belakang) {
    GameObject* depan = sisiDepan.get();
    // Flip calls this on every step, so nothing is done while the side is unchanged. The front's
    // real active state is compared too, because it may differ from the remembered flag.
    if (belakang == _tampilBelakang && (!depan || depan->activeSelf() == !belakang)) return;
    _tampilBelakang = belakang;
    if (depan) depan->setActive(!belakang);
    if (GameObject* b = sisiBelakang.get()) b->setActive(belakang);
}

void FlipCard::TutupInstan() {
    BunuhSemua();
    sudahTerbuka_ = terkunci_ = sudahHangus_ = false;
    transform().setLocalRotation(Quaternion::identity());
    transform().setLocalScale(skalaAwal_);
    if (RectTransform* rt = _rt.get()) rt->setAnchoredPosition(posisiAwal_);
    if (CanvasGroup* g = _cg.get()) {
        g->setAlpha(1);
        g->setInteractable(true);
        g->setBlocksRaycasts(true);
    }
    // A finished burn leaves the object disabled, so a reset has to enable it again.
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    PasangSisi(false);
}

// Turns from `dari` to `ke` degrees whatever the present angle; a duration of zero or less means
// durasiFlip. The current value lives in a shared float because the getter and the setter both
// need it after this call returns.
void FlipCard::Flip(float dari, float ke, float durasi) {
    if (durasi <= 0) durasi = durasiFlip;
    bunuh(_flipTween);
    Ref<FlipCard> diri = this;
    auto nilai = std::make_shared<float>(dari);
    _flipTween = TweenEngine::shared().toFloat(
        this, [nilai] { return *nilai; },
        [diri, nilai](float v) {
            *nilai = v;
            FlipCard* k = diri.get();
            if (!k) return;
            k->transform().setLocalRotation(Quaternion::euler(0, v, 0));
            k->PasangSisi(v >= 90);
        },
        ke, durasi);
    if (_flipTween) _flipTween->setEase(easeFlip);
}

void FlipCard::Buka(float durasi, bool menonjol) {
    if (sudahTerbuka_) return;
    sudahTerbuka_ = terkunci_ = true;
    Flip(0, 180, durasi);
    if (menonjol && skalaMenonjol > 1.001f) {
        bunuh(_skalaTween);
        _skalaTween = UiTween::scale(transform(), skalaAwal_ * skalaMenonjol, durasiSkala);
        if (_skalaTween) _skalaTween->setEase(Ease::OutBack).setDelay((durasi > 0 ? durasi : durasiFlip) * 0.5f);
    }
}

// Leaves the lock as it is, so a card opened by Buka ignores clicks until SetTerkunci(false) or
// TutupInstan.
void FlipCard::Tutup(float durasi) {
    if (!sudahTerbuka_) return;
    sudahTerbuka_ = false;
    Flip(180, 0, durasi);
    bunuh(_skalaTween);
    _skalaTween = UiTween::scale(transform(), skalaAwal_, durasiSkala);
    if (_skalaTween) _skalaTween->setEase(Ease::OutQuad);
}

void FlipCard::Hangus(float durasi) {
    if (sudahHangus_ || sudahTerbuka_) return;
    sudahHangus_ = terkunci_ = true;
    if (durasi <= 0) durasi = durasiHangus;
    // Running tweens must stop before position and scale are captured below, or they would go on
    // writing the same properties as the burn.
    BunuhSemua();
    PasangSisi(false);
    if (CanvasGroup* g = _cg.get()) {
        g->setInteractable(false);
        g->setBlocksRaycasts(false);
    }
    const Vector2 p = _rt ? _rt->anchoredPosition() : Vector2{};
    const Vector3 s = transform().localScale();
    Ref<FlipCard> diri = this;
    auto nilai = std::make_shared<float>(0.0f);
    _hangusTween = TweenEngine::shared().toFloat(
        this, [nilai] { return *nilai; },
        [diri, nilai, p, s](float t) {
            *nilai = t;
            FlipCard* k = diri.get();
            if (!k) return;
            // InBack dips below 0 at its start; the clamp keeps the card from first growing or
            // rising. With skalaHangus 0.55, c = 0.5 gives a scale factor of 0.775 and c = 1 gives
            // 0.55.
            const float c = std::clamp(t, 0.0f, 1.0f);
            k->transform().setLocalScale(s * (1 + (k->skalaHangus - 1) * c));
            if (RectTransform* rt = k->_rt.get()) rt->setAnchoredPosition({p.x, p.y + k->geserHangusY * c});
            k->transform().setLocalRotation(Quaternion::euler(0, 0, c * k->putarHangusZ));
            if (CanvasGroup* g = k->_cg.get()) g->setAlpha(1 - t);
        },
        1.0f, durasi);
    if (_hangusTween)
        _hangusTween->setEase(easeHangus).onComplete([diri] {
            if (FlipCard* k = diri.get()) k->gameObject().setActive(false);
        });
}

}  // namespace zup::game::Gacha
