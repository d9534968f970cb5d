#include "game/world/PudarToast.h"

#include <algorithm>

#include "game/shell/ZupTemaUI.h"
#include "game/shell/ZupTumpukLayar.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

Routine PudarToast(Ref<CanvasGroup> grup, Ref<GameObject> kanvas, float tampil) {
    if (CanvasGroup* g = grup.get()) g->setAlpha(1);
    co_await waitSeconds(tampil);
    float lewat = 0;
    while (lewat < 0.5f) {
        lewat += Time::deltaTime();
        if (CanvasGroup* g = grup.get()) g->setAlpha(std::max(0.0f, 1 - 2 * lewat));
        co_await nextFrame();
    }
    if (CanvasGroup* g = grup.get()) g->setAlpha(0);
    if (GameObject* c = kanvas.get()) c->setActive(false);
}

void SkalaToast(CanvasScaler& scaler) {
    scaler.setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1920, 1080});
    scaler.setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler.setMatchWidthOrHeight(0.5f);
}

Text* BangunKotakToast(Transform& kanvas) {
    // Low in the middle: over the steering pad's top and under the parcel job's panel and its
    // delivery popup, narrower than the gap between the HUD's side columns (GEBER and Gaya on
    // the left, the brake buttons on the right).
    RectTransform* panel = RectTransform::create("Panel", &kanvas);
    panel->setAnchors({0.5f, 0}, {0.5f, 0});
    panel->setPivot({0.5f, 0});
    panel->setAnchoredPosition({0, 250});
    panel->setSizeDelta({940, 100});
    // Above the engine's temperature bar and its hot label while they show.
    ZupTumpukLayar::Daftar(panel, ZupTumpukLayar::Kolom::Bawah, 20);
    auto* latar = panel->gameObject().addComponent<Image>();
    latar->setColor(ZupTemaUI::Panel(Color{0.06f, 0.06f, 0.09f, 0.78f}));
    latar->setRaycastTarget(false);
    RectTransform* tr = RectTransform::create("Text", &panel->transform());
    tr->setAnchors({0, 0}, {1, 1});
    tr->setOffsetMin({20, 6});
    tr->setOffsetMax({-20, -6});
    auto* t = tr->gameObject().addComponent<Text>();
    t->setFontSize(34);
    t->setFontStyle(FontStyles::Bold);
    t->setAlignment(TextAlignment::Center);
    t->setColor(ZupTemaUI::Teks(Color::white()));
    t->setWordWrapping(true);
    // Two lines at full size; a longer message shrinks rather than spilling out of the strip.
    t->setAutoSize(true);
    t->setFontSizeMin(22);
    t->setFontSizeMax(34);
    t->setRaycastTarget(false);
    return t;
}

}  // namespace zup::game
