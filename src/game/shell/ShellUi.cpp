/*
 * Builds UI objects in code from a few small layers. kotak makes an anchored rectangle, gambar and
 * teks put a graphic on it, and tombol combines both. taruh and tengah instead give fixed sizes,
 * and gulir builds a scrolling list on taruh and daftarVertikal. The builders keep no state; the
 * returned pointers and references lead to components on the new objects.
 */
#include "game/shell/ShellUi.h"

#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Sprite.h"
#include "platform/render/Texture.h"

namespace zup::game::ui {

Canvas* kanvas(const std::string& nama, int urutan, Transform* induk) {
    RectTransform* rt = RectTransform::create(nama, induk);
    auto* c = rt->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(urutan);
    auto* s = rt->gameObject().addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    // Sizes given in units elsewhere, such as font sizes, are meant for this resolution. The match
    // value of 0.5 below weighs width and height equally.
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    s->setMatchWidthOrHeight(0.5f);
    rt->gameObject().addComponent<GraphicRaycaster>();
    return c;
}

RectTransform* kotak(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors(anchorMin, anchorMax);
    // Zero offsets put the edges exactly on the anchors, so the rectangle follows its parent's
    // size.
    rt->setOffsetMin(Vector2(0, 0));
    rt->setOffsetMax(Vector2(0, 0));
    return rt;
}

Image* gambar(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax, Color warna) {
    auto* img = kotak(induk, nama, anchorMin, anchorMax)->gameObject().addComponent<Image>();
    img->setColor(warna);
    return img;
}

Text* teks(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax, const std::string& isi,
           float ukuran, Color warna) {
    auto* t = kotak(induk, nama, anchorMin, anchorMax)->gameObject().addComponent<Text>();
    // When the theme has no font, the text component keeps its own default.
    if (auto f = ZupTemaUI::FontIsi()) t->setFont(f);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setAlignment(TextAlignment::Center);
    t->setColor(warna);
    // Keeps the text from catching pointer hits, so a click on a button's label reaches the
    // button's image behind it.
    t->setRaycastTarget(false);
    return t;
}

Button* tombol(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax, const std::string& label,
               Color warna, std::function<void()> klik) {
    Image* bg = gambar(induk, nama, anchorMin, anchorMax, warna);
    auto* b = bg->gameObject().addComponent<Button>();
    Text* t = teks(bg->transform(), "Label", Vector2(0, 0), Vector2(1, 1), label, 40,
                   ZupTemaUI::TeksDiAksen(Color{1, 1, 1, 1}));
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    // An empty function is not added as a listener, since calling an empty std::function throws.
    if (klik) b->onClick().addListener(std::move(klik));
    return b;
}

RectTransform* taruh(Transform& induk, const std::string& nama, float x, float y, float w, float h) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    // Both anchors sit on one point, so the size delta below is the full size and does not depend
    // on the parent.
    rt->setAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setSizeDelta({w, h});
    // Anchored y grows upwards, hence the minus: x 20 and y 30 become (20, -30), which is 30 below
    // the top edge.
    rt->setAnchoredPosition({x, -y});
    return rt;
}

RectTransform* tengah(Transform& induk, const std::string& nama, float w, float h) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setSizeDelta({w, h});
    return rt;
}

// Nests two objects: the outer one is the fixed, clipping viewport, and "Isi" inside it grows with
// its rows and is what moves. Rows have to be added to the returned transform, not to the
// viewport.
Transform& gulir(Transform& induk, float x, float y, float w, float h, float jarak) {
    RectTransform* g = taruh(induk, "Daftar", x, y, w, h);
    // The image is fully transparent; it is there to give the whole area, including the gaps
    // between rows, something for the pointer to hit.
    g->gameObject().addComponent<Image>()->setColor(Color{0, 0, 0, 0});
    g->gameObject().addComponent<RectMask2D>();
    RectTransform* isi = RectTransform::create("Isi", &g->transform());
    // Stretched across the width but pinned to the top edge, with the pivot at the top as well, so
    // added rows extend the content downwards and the first row stays in place.
    isi->setAnchors({0, 1}, {1, 1});
    isi->setPivot({0.5f, 1});
    isi->setOffsetMin({0, 0});
    isi->setOffsetMax({0, 0});
    daftarVertikal(isi->gameObject(), jarak);
    // Takes the content's height from the layout group added just above; without it the height
    // would stay at zero and there would be nothing to scroll.
    isi->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* sr = g->gameObject().addComponent<ScrollRect>();
    sr->setViewport(g);
    sr->setContent(isi);
    sr->setHorizontal(false);
    sr->setMovementType(ScrollRect::MovementType::Clamped);
    return isi->transform();
}

VerticalLayoutGroup* daftarVertikal(GameObject& go, float jarak) {
    auto* v = go.addComponent<VerticalLayoutGroup>();
    v->setSpacing(jarak);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    // Spare height is not shared out among the rows, so a short list keeps its rows at their own
    // heights.
    v->setChildForceExpandHeight(false);
    v->setChildAlignment(TextAnchor::UpperCenter);
    return v;
}

std::shared_ptr<UiTexture> teksturLayar(const Texture2D& gambar, const std::string& nama) {
    const std::vector<Color32> px = gambar.getPixels32();
    // Four bytes for each pixel in the order red, green, blue, alpha; pixel 2, for example, fills
    // bytes 8 to 11.
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4] = px[i].r;
        rgba[i * 4 + 1] = px[i].g;
        rgba[i * 4 + 2] = px[i].b;
        rgba[i * 4 + 3] = 255;
    }
    return UiTexture::create(gambar.width(), gambar.height(), std::move(rgba), nama);
}

}  // namespace zup::game::ui
