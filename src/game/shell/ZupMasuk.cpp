/*
 * Slides a panel up to its place while fading it in. onEnable stores the resting position and
 * alpha and starts the run, update moves both by unscaled time, and selesai restores the exact
 * stored values at the end or when the panel is hidden midway.
 */
#include "game/shell/ZupMasuk.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

void ZupMasuk::onEnable() {
    RectTransform& rt = RectTransform::of(gameObject());
    // Stored only when no run is active; otherwise a half-way offset and alpha would become the
    // resting values.
    if (!jalan_) {
        tujuan_ = rt.anchoredPosition();
        if (auto* g = gameObject().getComponent<CanvasGroup>()) alphaAsli_ = g->alpha();
    }
    auto* g = gameObject().getComponent<CanvasGroup>();
    if (!g) g = gameObject().addComponent<CanvasGroup>();
    jalan_ = true;
    waktu_ = 0.0f;
    rt.setAnchoredPosition(tujuan_ - Vector2(0, jarak));
    g->setAlpha(0.0f);
}

void ZupMasuk::onDisable() {
    if (jalan_) selesai();  // hidden mid-way: leave the panel where it belongs
}

void ZupMasuk::update() {
    if (!jalan_) return;
    waktu_ += Time::unscaledDeltaTime();
    const float t = durasi > 0 ? std::clamp(waktu_ / durasi, 0.0f, 1.0f) : 1.0f;
    // With jarak 40, t = 0.5 gives e = 0.875, so the panel is 5 units below its place.
    const float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // ease out
    RectTransform::of(gameObject()).setAnchoredPosition(tujuan_ - Vector2(0, jarak * (1.0f - e)));
    if (auto* g = gameObject().getComponent<CanvasGroup>()) g->setAlpha(alphaAsli_ * e);
    if (t >= 1.0f) selesai();
}

void ZupMasuk::selesai() {
    jalan_ = false;
    RectTransform::of(gameObject()).setAnchoredPosition(tujuan_);
    if (auto* g = gameObject().getComponent<CanvasGroup>()) g->setAlpha(alphaAsli_);
}

}  // namespace zup::game
