#include "platform/ui/UiTestPanel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup {

namespace {
Image* box(Transform& parent, const std::string& name, const Color& color) {
    RectTransform* rt = RectTransform::create(name, &parent);
    Image* img = rt->gameObject().addComponent<Image>();
    img->setColor(color);
    return img;
}

Text* label(Transform& parent, const std::string& name, const std::string& text, float size) {
    RectTransform* rt = RectTransform::create(name, &parent);
    rt->stretchToParent();
    Text* t = rt->gameObject().addComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(TextAlignment::Center);
    t->setRaycastTarget(false);
    return t;
}

// A rounded-corner sprite drawn in code, sliced by its 16-pixel corners.
std::shared_ptr<Sprite> roundedSprite() {
    const int n = 48, r = 16;
    std::vector<uint8_t> px(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int cx = x < r ? r : (x >= n - r ? n - r - 1 : x);
            const int cy = y < r ? r : (y >= n - r ? n - r - 1 : y);
            const int dx = x - cx, dy = y - cy;
            const bool inside = dx * dx + dy * dy <= r * r;
            px[(size_t(y) * n + size_t(x)) * 4 + 3] = inside ? 255 : 0;
        }
    }
    return Sprite::fromTexture(UiTexture::create(n, n, std::move(px), "rounded"), 100, {16, 16, 16, 16});
}
}  // namespace

Canvas* buildUiTestPanel() {
    RectTransform* root = RectTransform::create("UiTestPanel");
    Canvas* canvas = root->gameObject().addComponent<Canvas>();
    canvas->setSortingOrder(500);
    auto* scaler = root->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    scaler->setMatchWidthOrHeight(1);
    root->gameObject().addComponent<GraphicRaycaster>();
    const auto rounded = roundedSprite();

    Image* panel = box(root->transform(), "Panel", {0.07f, 0.09f, 0.12f, 0.94f});
    panel->setSprite(rounded);
    panel->setType(ImageType::Sliced);
    panel->rectTransform().setSizeDelta({1200, 700});

    Image* stripe = box(panel->transform(), "Garis", {1, 0.76f, 0.2f, 1});
    stripe->rectTransform().setAnchors({0, 0}, {0, 1});
    stripe->rectTransform().setPivot({0, 0.5f});
    stripe->rectTransform().setSizeDelta({12, -40});
    stripe->rectTransform().setAnchoredPosition({20, 0});

    RectTransform* titleArea = RectTransform::create("Judul", &panel->transform());
    titleArea->setAnchors({0, 1}, {1, 1});
    titleArea->setPivot({0.5f, 1});
    titleArea->setSizeDelta({-80, 120});
    titleArea->setAnchoredPosition({0, -30});
    Text* title = label(titleArea->transform(), "Teks", "ZUP <color=#FFC233>GARASI</color>", 84);
    title->setFontStyle(FontStyles::Bold);
    title->gameObject().addComponent<Shadow>()->setEffectDistance({4, -4});

    RectTransform* bodyArea = RectTransform::create("Isi", &panel->transform());
    bodyArea->setAnchors({0, 0.5f}, {1, 0.5f});
    bodyArea->setSizeDelta({-120, 160});
    bodyArea->setAnchoredPosition({0, 70});
    Text* body = label(bodyArea->transform(), "Teks", "Rp 1.250.000  <size=70%><alpha=#AA>saldo koin</size>\n<i>Pilih motor lalu tekan MAIN</i>", 48);
    body->setAlignment(TextAlignment::Left);

    RectTransform* row = RectTransform::create("Tombol", &panel->transform());
    row->setAnchors({0.5f, 0}, {0.5f, 0});
    row->setPivot({0.5f, 0});
    row->setSizeDelta({1080, 120});
    row->setAnchoredPosition({0, 180});
    auto* h = row->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setSpacing(24);
    const char* names[3] = {"MAIN", "BENGKEL", "TOKO"};
    const Color colors[3] = {{1, 0.76f, 0.2f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.85f, 0.25f, 0.3f, 1}};
    for (int i = 0; i < 3; ++i) {
        Image* b = box(row->transform(), std::string("Btn_") + names[i], colors[i]);
        b->setSprite(rounded);
        b->setType(ImageType::Sliced);
        b->gameObject().addComponent<Button>();
        Text* t = label(b->transform(), "Teks", names[i], 52);
        t->setFontStyle(FontStyles::Bold);
        t->setColor(i == 0 ? Color{0.1f, 0.1f, 0.1f, 1} : Color::white());
    }

    Image* track = box(panel->transform(), "Slider", {0.25f, 0.28f, 0.33f, 1});
    track->rectTransform().setAnchors({0.5f, 0}, {0.5f, 0});
    track->rectTransform().setSizeDelta({800, 24});
    track->rectTransform().setAnchoredPosition({-100, 90});
    auto* slider = track->gameObject().addComponent<Slider>();
    Image* fill = box(track->transform(), "Fill", {1, 0.76f, 0.2f, 1});
    fill->rectTransform().setAnchors({0, 0}, {0, 1});
    fill->rectTransform().setSizeDelta({0, 0});
    slider->setFillRect(&fill->rectTransform());
    slider->setValue(0.65f);

    Image* ring = box(panel->transform(), "Bensin", {0.3f, 0.85f, 0.45f, 1});
    ring->setSprite(rounded);
    ring->setType(ImageType::Filled);
    ring->setFillMethod(FillMethod::Radial360);
    ring->setFillAmount(0.7f);
    ring->rectTransform().setAnchors({0.5f, 0}, {0.5f, 0});
    ring->rectTransform().setSizeDelta({90, 90});
    ring->rectTransform().setAnchoredPosition({440, 90});

    Image* check = box(panel->transform(), "Centang", Color::white());
    check->rectTransform().setAnchors({1, 1}, {1, 1});
    check->rectTransform().setSizeDelta({56, 56});
    check->rectTransform().setAnchoredPosition({-70, -70});
    auto* toggle = check->gameObject().addComponent<Toggle>();
    Image* mark = box(check->transform(), "Tanda", {0.2f, 0.7f, 0.3f, 1});
    mark->rectTransform().setSizeDelta({36, 36});
    toggle->setGraphic(mark);
    toggle->setIsOn(true);

    Canvas::forceUpdateCanvases();
    return canvas;
}

}  // namespace zup
