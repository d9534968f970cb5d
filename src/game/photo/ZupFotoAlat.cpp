/*
 * Builds UI pieces from code for panels that have no prefabricated layout. The overloads taking a
 * RectTransform forward to those taking a Transform, and the larger builders are put together from
 * the smaller: BikinSlider uses Anak, Penuh, Gambar and SpBulat. The pointers returned refer to
 * objects already placed under the given parent, so callers only adjust them.
 */
#include "game/photo/ZupFotoAlat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

RectTransform* ZupFotoAlat::Anak(Transform& parent, const std::string& name) {
    return RectTransform::create(name, &parent);
}

RectTransform* ZupFotoAlat::Anak(RectTransform& parent, const std::string& name) {
    return Anak(parent.transform(), name);
}

RectTransform* ZupFotoAlat::Gambar(RectTransform& parent, const std::string& name, const Color& colour,
                                   std::shared_ptr<Sprite> sprite) {
    return Gambar(parent.transform(), name, colour, std::move(sprite));
}

Text* ZupFotoAlat::Teks(const std::string& name, RectTransform& parent, const std::shared_ptr<Font>& font) {
    return Teks(name, parent.transform(), font);
}

RectTransform* ZupFotoAlat::Rect(Component& c) { return c.gameObject().getComponent<RectTransform>(); }

void ZupFotoAlat::Penuh(RectTransform& r) {
    r.setAnchors(Vector2(0, 0), Vector2(1, 1));
    // With the anchors on the parent's corners, zero offsets put each edge exactly on the parent's
    // edge.
    r.setOffsetMin(Vector2(0, 0));
    r.setOffsetMax(Vector2(0, 0));
}

RectTransform* ZupFotoAlat::Gambar(Transform& parent, const std::string& name, const Color& colour,
                                   std::shared_ptr<Sprite> sprite) {
    RectTransform* r = Anak(parent, name);
    Image* img = r->gameObject().addComponent<Image>();
    img->setColor(colour);
    // Off by default so that decoration doesn't take touches; a caller that wants a button
    // switches it on again.
    img->setRaycastTarget(false);
    if (sprite) {
        // The border has to be read before the sprite is moved away below.
        const Vector4 b = sprite->border();
        if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) img->setType(ImageType::Sliced);
        img->setSprite(std::move(sprite));
    }
    return r;
}

std::shared_ptr<Sprite> ZupFotoAlat::SpBulat() {
    // Kept for the rest of the run and shared by all callers.
    static std::shared_ptr<Sprite> bulat;
    if (bulat) return bulat;
    constexpr int S = 128;
    std::vector<uint8_t> px(static_cast<size_t>(S) * S * 4);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Distance from the pixel's centre to the middle of the texture. In row 64, column 126
            // gives about 62.502, so a is 0.498 and alpha 126; column 127 gives 63.502 and alpha
            // 0. That one-pixel ramp smooths the edge.
            const float r = std::hypot(x + 0.5f - 64.0f, y + 0.5f - 64.0f);
            const float a = std::clamp(63.0f - r, 0.0f, 1.0f);
            uint8_t* p = &px[(static_cast<size_t>(y) * S + x) * 4];
            // White even where transparent, so the image colour alone decides the tint and
            // filtering at the rim brings in no dark fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(255.0f * a);
        }
    bulat = Sprite::fromTexture(UiTexture::create(S, S, std::move(px), "ZupFotoBulat"), 100.0f);
    return bulat;
}

Text* ZupFotoAlat::Teks(const std::string& name, Transform& parent, const std::shared_ptr<Font>& font) {
    GameObject* go = GameObject::create(name);
    // Inactive while it is assembled, so the label is first activated with its parent and font
    // already in place.
    go->setActive(false);
    go->addComponent<RectTransform>();
    go->transform().setParent(&parent, false);
    Text* t = go->addComponent<Text>();
    if (font) t->setFont(font);
    go->setActive(true);
    return t;
}

void ZupFotoAlat::Taruh(RectTransform& r, const Vector2& anchor, const Vector2& position, const Vector2& size) {
    r.setAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the gap between matching corners: anchor (1,
    // 0) with position (-20, 30) puts the right edge 20 inside the parent's right edge and the
    // bottom edge 30 above its bottom.
    r.setPivot(anchor);
    r.setAnchoredPosition(position);
    r.setSizeDelta(size);
}

std::shared_ptr<Sprite> ZupFotoAlat::SpZup(const std::string& name) {
    if (name.empty()) return nullptr;
    return ZupHudRapi::SpZup(name);
}

// Creates the parts from back to front: track, then the handle with its shadow, knob and dot. The
// root carries the touch image and the Slider itself; the handle is an empty rectangle, so its
// three visible children move as one.
Slider* ZupFotoAlat::BikinSlider(Transform& parent, const std::string& name, bool horizontal, float minimum,
                                 float maximum, std::function<void(float)> onChange) {
    RectTransform* root = Anak(parent, name);
    Penuh(*root);
    // The track: a rounded bar along the slider, its ends 30 px in.
    RectTransform* track = Gambar(root->transform(), "Track", Color{1, 1, 1, 0.3f}, SpBulat());
    if (horizontal) {
        track->setAnchors(Vector2(0, 0.5f), Vector2(1, 0.5f));
        // Offsets of -6 and 6 around the middle line make the bar 12 px thick.
        track->setOffsetMin(Vector2(30, -6));
        track->setOffsetMax(Vector2(-30, 6));
    } else {
        track->setAnchors(Vector2(0.5f, 0), Vector2(0.5f, 1));
        track->setOffsetMin(Vector2(-6, 30));
        track->setOffsetMax(Vector2(6, -30));
    }
    // The whole slider catches touches through an invisible image.
    Image* hit = root->gameObject().addComponent<Image>();
    hit->setColor(Color{1, 1, 1, 0});
    RectTransform* area = Anak(root->transform(), "Area");
    Penuh(*area);
    if (horizontal) {
        // The same 30 px inset as the track, so that the handle's range matches the visible bar.
        area->setOffsetMin(Vector2(30, 0));
        area->setOffsetMax(Vector2(-30, 0));
    } else {
        area->setOffsetMin(Vector2(0, 30));
        area->setOffsetMax(Vector2(0, -30));
    }
    RectTransform* handle = Anak(area->transform(), "Knob");
    handle->setSizeDelta(Vector2(64, 64));
    RectTransform* shadow = Gambar(handle->transform(), "Bayang", Color{0, 0, 0, 0.35f}, SpBulat());
    shadow->setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    shadow->setSizeDelta(Vector2(64, 64));
    RectTransform* knob = Gambar(handle->transform(), "Isi", Color{0.545f, 0.878f, 0.306f, 1}, SpBulat());
    knob->setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    // 56 over the 64 px shadow leaves a dark rim of 4 px all round.
    knob->setSizeDelta(Vector2(56, 56));
    RectTransform* dot = Gambar(knob->transform(), "Titik", Color::white(), SpBulat());
    dot->setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    dot->setSizeDelta(Vector2(22, 22));
    Slider* s = root->gameObject().addComponent<Slider>();
    s->setDirection(horizontal ? SliderDirection::LeftToRight : SliderDirection::BottomToTop);
    s->setHandleRect(handle);
    s->setMinValue(minimum);
    s->setMaxValue(maximum);
    s->setTargetGraphic(knob->gameObject().getComponent<Image>());
    // Added after the range is set, so that setting up the limits can't call the caller's
    // function.
    if (onChange) s->onValueChanged().addListener(std::move(onChange));
    return s;
}

}  // namespace zup::game
