/*
 * Builds one overlay and reuses it for each message. ensure must run first: it makes the canvas,
 * hides it and keeps references to its text and group, which show then fills, reveals and hands to
 * a PudarToast routine on the owner.
 */
#include "game/world/RidingToast.h"

#include "game/world/PudarToast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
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
    SkalaToast(*go.addComponent<CanvasScaler>());
    go.addComponent<GraphicRaycaster>();
    auto* grup = go.addComponent<CanvasGroup>();
    // The group ignores input, so touches reach whatever lies under the message.
    grup->setInteractable(false);
    grup->setBlocksRaycasts(false);
    canvas_ = &go;
    group_ = grup;
    // hasTemplate is asked first, so a feature without its own template goes straight to the plain
    // panel.
    if (GameObject* bentuk = Resources::hasTemplate(templat) ? Resources::loadTemplate(templat) : nullptr) {
        GameObject* salinan = instantiate(*bentuk, &rt->transform());
        salinan->setName(templat + "Custom");
        salinan->setActive(true);
        text_ = salinan->getComponentInChildren<Text>(true);
        if (!text_) Log::warning(warnNoText);
    } else {
        text_ = BangunKotakToast(rt->transform());
    }
    go.setActive(false);
}

void RidingToast::show(Behaviour& owner, const std::string& text, float seconds) {
    if (Text* t = text_.get()) t->setText(text);
    if (GameObject* c = canvas_.get()) c->setActive(true);
    // An earlier routine must end first; left running, it would fade the new text on the old
    // message's time.
    if (fade_.isRunning()) owner.stopRoutine(fade_);
    fade_ = owner.startRoutine(PudarToast(group_, canvas_, seconds));
}

std::string RidingToast::text() const {
    const Text* t = text_.get();
    return t ? t->text() : std::string();
}

}  // namespace zup::game
