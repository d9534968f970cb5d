/*
 * Finds the editor panel and its reset button, then makes new buttons from that one, or plain ones
 * when there is no source. AkarPanel comes first, its result goes to CariSumber, and the button
 * found there goes to Salin. Both makers return the new object with the given action as its click
 * listener.
 */
#include "game/fitment/TombolFitment.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "game/fitment/FitmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string kecil(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool kanvasAkar(const Transform* t) {
    const Canvas* c = t ? t->gameObject().getComponent<Canvas>() : nullptr;
    return c && c->isRootCanvas();
}

void buangIklan(Transform& t) {
    // Counting down keeps the indices still to visit valid if a destroyed child leaves the list.
    for (size_t i = t.childCount(); i-- > 0;) {
        Transform* a = t.getChild(i);
        const Image* img = a->gameObject().getComponent<Image>();
        const bool iklan = a->gameObject().name() == "Ads" ||
                           (img && img->sprite() && kecil(img->sprite()->name()).find("ads") != std::string::npos);
        if (iklan) {
            // Hidden first, so the badge is out of sight whenever the destroy takes effect.
            a->gameObject().setActive(false);
            destroy(&a->gameObject());
        } else {
            buangIklan(*a);
        }
    }
}

}  // namespace

Transform* TombolFitment::AkarPanel(const FitmentManager& fm, bool cadangan) {
    // Climbs until the parent is the root canvas, so the result is the canvas's direct child that
    // holds the name text. A child without a RectTransform gives none, with no fallback.
    for (Transform* t = fm.TeksNamaPart() ? &fm.TeksNamaPart()->transform() : nullptr; t; t = t->parent())
        if (kanvasAkar(t->parent())) return RectTransform::find(t->gameObject()) ? t : nullptr;
    if (!cadangan) return nullptr;
    if (Canvas* c = findObjectOfType<Canvas>(false))
        if (Canvas* akar = c->rootCanvas()) return &akar->transform();
    return nullptr;
}

Button* TombolFitment::CariSumber(Transform& panel) {
    Button* namaReset = nullptr;
    for (Button* b : panel.gameObject().getComponentsInChildren<Button>(true)) {
        // Buttons without a text are passed over, since a copy needs one for its label.
        if (!b->gameObject().getComponentInChildren<Text>(true)) continue;
        if (b->onClick().hasPersistentMethod("OnResetCurrentPartClicked")) return b;
        // Only the first name match is kept, and the loop goes on because a later button may have
        // the listener.
        if (!namaReset && kecil(b->gameObject().name()).find("reset") != std::string::npos) namaReset = b;
    }
    return namaReset;
}

GameObject* TombolFitment::Salin(Button& sumber, Transform& induk, const std::string& nama, std::function<void()> aksi) {
    GameObject* g = instantiate(sumber.gameObject(), &induk);
    g->setName(nama);
    g->setActive(true);
    buangIklan(g->transform());
    if (auto* le = g->getComponent<LayoutElement>()) le->setIgnoreLayout(true);
    if (Button* b = g->getComponent<Button>()) {
        // Replaces the copied event, or a tap on the copy would also run the source's own reset.
        b->setOnClick({});
        b->onClick().addListener(std::move(aksi));
        b->setInteractable(true);
    }
    return g;
}

GameObject* TombolFitment::Polos(Transform& induk, const std::string& nama, std::function<void()> aksi) {
    RectTransform* r = RectTransform::create(nama, &induk);
    GameObject& g = r->gameObject();
    g.addComponent<Image>()->setColor(Color{11, 28, 58, 240} / 255.0f);
    Button* b = g.addComponent<Button>();
    b->onClick().addListener(std::move(aksi));
    RectTransform* l = RectTransform::create("Label", &r->transform());
    l->setAnchors({0, 0}, {1, 1});
    l->setOffsetMin({12, 4});
    l->setOffsetMax({-12, -4});
    Text* t = l->gameObject().addComponent<Text>();
    t->setAlignment(TextAlignment::Center);
    t->setAutoSize(true);
    t->setFontSizeMin(18);
    t->setFontSizeMax(36);
    // The label covers most of the button, so it is kept from catching the taps itself.
    t->setRaycastTarget(false);
    return &g;
}

}  // namespace zup::game
