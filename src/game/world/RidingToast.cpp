#include "game/world/RidingToast.h"

#include "game/shell/ZupTemaUI.h"
#include "game/world/PudarToast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

void RidingToast::ensure(Transform& parent, const std::string& templat, const std::string& warnNoText) {
    if (canvas_) return;
    RectTransform* rt = RectTransform::create(templat + "Canvas", &parent);
    GameObject& go = rt->gameObject();
    auto* c = go.addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(600);
    auto* scaler = go.addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080, 1920});
    go.addComponent<GraphicRaycaster>();
    auto* grup = go.addComponent<CanvasGroup>();
    grup->setInteractable(false);
    grup->setBlocksRaycasts(false);
    canvas_ = &go;
    group_ = grup;
    if (GameObject* bentuk = Resources::hasTemplate(templat) ? Resources::loadTemplate(templat) : nullptr) {
        GameObject* salinan = instantiate(*bentuk, &rt->transform());
        salinan->setName(templat + "Custom");
        salinan->setActive(true);
        text_ = salinan->getComponentInChildren<Text>(true);
        if (!text_) Log::warning(warnNoText);
    } else {
        RectTransform* panel = RectTransform::create("Panel", &rt->transform());
        panel->setAnchors({0.5f, 0.8f}, {0.5f, 0.8f});
        panel->setPivot({0.5f, 0.8f});
        panel->setAnchoredPosition({0, 0});
        panel->setSizeDelta({940, 210});
        panel->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(Color{0.06f, 0.06f, 0.09f, 0.78f}));
        RectTransform* tr = RectTransform::create("Text", &panel->transform());
        tr->setAnchors({0, 0}, {1, 1});
        tr->setOffsetMin({24, 12});
        tr->setOffsetMax({-24, -12});
        auto* t = tr->gameObject().addComponent<Text>();
        t->setFontSize(42);
        t->setFontStyle(FontStyles::Bold);
        t->setAlignment(TextAlignment::Center);
        t->setColor(ZupTemaUI::Teks(Color::white()));
        t->setWordWrapping(true);
        t->setOverflowMode(TextOverflowMode::Overflow);
        text_ = t;
    }
    go.setActive(false);
}

void RidingToast::show(Behaviour& owner, const std::string& text, float seconds) {
    if (Text* t = text_.get()) t->setText(text);
    if (GameObject* c = canvas_.get()) c->setActive(true);
    if (fade_.isRunning()) owner.stopRoutine(fade_);
    fade_ = owner.startRoutine(PudarToast(group_, canvas_, seconds));
}

std::string RidingToast::text() const {
    const Text* t = text_.get();
    return t ? t->text() : std::string();
}

}  // namespace zup::game
