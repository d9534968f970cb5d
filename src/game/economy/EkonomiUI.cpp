/*
 * Builds basic interface pieces in code: a root canvas, coloured boxes, a full-size fill, text and
 * buttons. Each call creates a new object, sets it up and returns its main component for further
 * changes. A button is made from the box and text helpers, so changes to those two also reach
 * every button.
 */
#include "game/economy/EkonomiUI.h"

#include <algorithm>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

Canvas* EkonomiUI::kanvas(const std::string& nama, int urutan) {
    RectTransform* rt = RectTransform::create(nama);
    GameObject& go = rt->gameObject();
    auto* canvas = go.addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(urutan);
    auto* scaler = go.addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone: the canvas is 1080 units high on any screen, and only
    // its width varies. At 2400 by 1080 pixels it is 2400 units wide, so layouts must not count on
    // exactly 1920.
    scaler->setMatchWidthOrHeight(1.0f);
    go.addComponent<GraphicRaycaster>();
    return canvas;
}

Image* EkonomiUI::kotak(Transform& induk, const std::string& nama, Color warna, Vector2 posisi, Vector2 ukuran) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchoredPosition(posisi);
    rt->setSizeDelta(ukuran);
    auto* img = rt->gameObject().addComponent<Image>();
    img->setColor(warna);
    return img;
}

Image* EkonomiUI::penuh(Transform& induk, const std::string& nama, Color warna) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->stretchToParent();
    auto* img = rt->gameObject().addComponent<Image>();
    img->setColor(warna);
    return img;
}

Text* EkonomiUI::tulis(Transform& induk, const std::string& isi, std::shared_ptr<Font> font, float ukuranHuruf,
                       Color warna, TextAlignment rata, Vector2 posisi, Vector2 ukuran) {
    RectTransform* rt = RectTransform::create("Teks", &induk);
    rt->setAnchoredPosition(posisi);
    rt->setSizeDelta(ukuran);
    auto* t = rt->gameObject().addComponent<Text>();
    if (font) t->setFont(std::move(font));
    // Sizes below 28 are raised to 28, so a request for 20 gives larger text that needs more room
    // in its box.
    t->setFontSize(std::max(28.0f, ukuranHuruf));
    t->setColor(warna);
    t->setAlignment(rata);
    t->setRichText(true);
    t->setWordWrapping(true);
    // The text must not catch touches, or it would cover whatever lies beneath it.
    t->setRaycastTarget(false);
    t->setText(isi);
    return t;
}

Button* EkonomiUI::tombol(Transform& induk, const std::string& label, std::shared_ptr<Font> font, float ukuranHuruf,
                          Color latar, Color warnaLabel, Vector2 posisi, Vector2 ukuran, std::function<void()> klik) {
    Image* img = kotak(induk, "Btn_" + label, latar, posisi, ukuran);
    auto* b = img->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    // The label is centred on the box and has its full size, so long labels wrap at the button's
    // width.
    Text* t = tulis(img->transform(), label, std::move(font), ukuranHuruf, warnaLabel, TextAlignment::Center, {0, 0}, ukuran);
    t->setFontStyle(FontStyles::Bold);
    if (klik) b->onClick().addListener(std::move(klik));
    return b;
}

}  // namespace zup::game
