/*
 * Builds the delivery panel and completion popup, or uses ones already assigned, and hands their
 * references to the delivery manager. start builds first and links second; if no manager exists
 * yet, update tries again at intervals until one does. From then on the manager shows, fills and
 * hides the elements, while the cancel button set up here calls back into it.
 */
#include "game/world/DeliveryUI.h"

#include <algorithm>

#include "game/shell/ZupTumpukLayar.h"
#include "game/world/DeliveryManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Seconds between attempts to find the manager.
constexpr float COBA_LAGI = 0.5f;

}  // namespace

void DeliveryUI::start() {
    if (autoGenerate) GenerateUI();
    // Linking copies the references as they are now, so it has to come after GenerateUI or the
    // manager would receive empty ones.
    if (!LinkToManager()) _cobaLagi = COBA_LAGI;
    if (Button* b = cancelButton.get()) {
        // Earlier listeners are dropped so that one press gives one cancel. The new listener looks
        // the manager up when pressed, so it works even if the manager appears after this point.
        b->onClick().removeAllListeners();
        b->onClick().addListener([] {
            if (DeliveryManager* m = DeliveryManager::Instance.get()) m->CancelDelivery();
        });
    }
}

void DeliveryUI::update() {
    // A value below 0 means no retry is pending. A successful link leaves the timer there, while a
    // failed one sets it again.
    if (_cobaLagi < 0) return;
    _cobaLagi -= Time::deltaTime();
    if (_cobaLagi < 0 && !LinkToManager()) _cobaLagi = COBA_LAGI;
}

bool DeliveryUI::LinkToManager() {
    DeliveryManager* m = DeliveryManager::Instance.get();
    if (!m) return false;
    m->deliveryHUDPanel = hudPanel;
    m->statusText = statusText;
    m->distanceText = distanceText;
    m->rewardText = rewardText;
    m->completionPopup = completionPopup;
    m->completionRewardText = completionRewardText;
    return true;
}

GameObject* DeliveryUI::CreatePanel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                                    Vector2 position, Vector2 size, const Color& color) {
    RectTransform* rt = RectTransform::create(name, &parent);
    rt->setAnchors(anchorMin, anchorMax);
    // The pivot is the top middle, so position gives the place of the top edge. The delivery panel
    // at -60 with height 120 therefore covers 60 to 180 units below the screen's top.
    rt->setPivot({0.5f, 1});
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    rt->gameObject().addComponent<Image>()->setColor(color);
    return &rt->gameObject();
}

Text* DeliveryUI::CreateText(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                             const std::string& text, float fontSize, const Color& color) {
    RectTransform* rt = RectTransform::create(name, &parent);
    rt->setAnchors(anchorMin, anchorMax);
    rt->setOffsetMin({10, 5});
    rt->setOffsetMax({-10, -5});
    auto* t = rt->gameObject().addComponent<Text>();
    t->setRichText(true);
    t->setText(text);
    t->setFontSize(fontSize);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(color);
    t->setAlignment(TextAlignment::Left);
    t->setWordWrapping(true);
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    // Rebased pay (Rp 104,809) is wider than its cell: it shrinks to fit before it is cut.
    t->setAutoSize(true);
    t->setFontSizeMax(fontSize);
    // Keeps the minimum from exceeding the maximum when a size below 14 is asked for; a size of 16
    // may shrink to 14.
    t->setFontSizeMin(std::min(fontSize, 14.0f));
    return t;
}

void DeliveryUI::GenerateUI() {
    // A canvas already on this object is used with its own settings; otherwise a child canvas is
    // made, drawn as a screen overlay.
    Canvas* c = getComponent<Canvas>();
    if (!c) {
        RectTransform* rt = RectTransform::create("DeliveryCanvas", &transform());
        c = rt->gameObject().addComponent<Canvas>();
        c->setRenderMode(RenderMode::ScreenSpaceOverlay);
        c->setSortingOrder(100);
        auto* scaler = rt->gameObject().addComponent<CanvasScaler>();
        scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
        // Sizes and positions below are in units of this portrait reference and scale with the
        // screen.
        scaler->setReferenceResolution({1080, 1920});
        rt->gameObject().addComponent<GraphicRaycaster>();
    }
    canvas = c;
    Transform& akar = c->transform();

    // Below the riding HUD's camera-mode label, which holds the top edge's middle.
    GameObject* panel = CreatePanel("DeliveryHUD", akar, {0.5f, 1}, {0.5f, 1}, {0, -60}, {400, 120}, Color{0, 0, 0, 0.7f});
    hudPanel = panel;
    // The first of the top middle column: the reset button and the engine warnings keep below it.
    ZupTumpukLayar::Daftar(RectTransform::find(*panel), ZupTumpukLayar::Kolom::Atas, 10);
    // The status takes the upper half; the lower half is split 60 to 40 between distance and pay.
    // On the 400-unit panel the pay cell is 160 wide, or 140 inside its margins.
    statusText = CreateText("StatusText", panel->transform(), {0, 0.5f}, {1, 1}, "Antar Paket ke Tujuan", 20, Color::white());
    distanceText = CreateText("DistanceText", panel->transform(), {0, 0}, {0.6f, 0.5f}, "0 m", 32,
                              Color{1, 0.9215686f, 0.0156863f, 1});
    rewardText = CreateText("RewardText", panel->transform(), {0.6f, 0}, {1, 0.5f}, "Rp 0", 24, Color{0.3f, 1, 0.3f, 1});

    GameObject* batal = CreatePanel("CancelBtn", panel->transform(), {1, 1}, {1, 1}, {-5, -5}, {50, 25},
                                    Color{0.8f, 0.2f, 0.2f, 0.9f});
    // CreatePanel's top-middle pivot would push this 50-unit button 20 units past the panel's
    // right edge. Pivoting on its top right corner puts it 5 units inside instead.
    RectTransform::of(*batal).setPivot({1, 1});
    cancelButton = batal->addComponent<Button>();
    Text* x = CreateText("CancelText", batal->transform(), {0, 0}, {1, 1}, "X", 16, Color::white());
    x->setAlignment(TextAlignment::Center);
    // Inside a 50 x 25 button the text margins leave too little room for the "X" to show.
    RectTransform::of(x->gameObject()).setOffsetMin({0, 0});
    RectTransform::of(x->gameObject()).setOffsetMax({0, 0});

    // With the pivot at its top and a height of 100, an offset of 50 centres the popup vertically
    // on the screen.
    GameObject* popup = CreatePanel("CompletionPopup", akar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {450, 100},
                                    Color{0.1f, 0.5f, 0.1f, 0.9f});
    completionPopup = popup;
    Text* selesai = CreateText("CompletionText", popup->transform(), {0, 0}, {1, 1}, "Pengiriman Selesai!\n+Rp 0", 28,
                               Color::white());
    selesai->setAlignment(TextAlignment::Center);
    // One text holds both the heading and the pay, so ShowCompletionPopup replaces the two lines
    // together.
    completionRewardText = selesai;

    // Hidden here as well as in DeliveryManager::start, which may have run before these references
    // were handed over.
    panel->setActive(false);
    popup->setActive(false);
}

}  // namespace zup::game
