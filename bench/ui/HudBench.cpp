// A HUD-sized tree (about 300 UI objects: panels with layout groups, buttons
// with labels, icons) laid out and hit-tested once a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace {

using namespace zup;

// What buildHud hands to the benchmarks. The pointers are plain references to objects in the built
// tree and are null until buildHud fills them in; a benchmark writes through speed and raycasts
// through events.
struct Hud {
    EventSystem* events = nullptr;
    Text* speed = nullptr;
    int objects = 0;
};

// Every object below the root is made here, so the count stays right. The EventSystem and the HUD
// root are created directly and are not counted.
RectTransform* node(const std::string& name, Transform& parent, Hud& hud) {
    ++hud.objects;
    return RectTransform::create(name, &parent);
}

// Starts from a reset FrameLoop, since the benchmark library may call a benchmark function several
// times while it settles on an iteration count, and each call builds its own tree.
Hud buildHud() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    UiScreen::setSize(2400, 1080);
    Hud hud;
    hud.events = GameObject::create("EventSystem")->addComponent<EventSystem>();
    RectTransform* root = RectTransform::create("HUD");
    root->gameObject().addComponent<Canvas>()->setSortingOrder(100);
    auto* scaler = root->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    scaler->setMatchWidthOrHeight(1);
    root->gameObject().addComponent<GraphicRaycaster>();
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int p = 0; p < 4; ++p) {
        RectTransform* panel = node("Panel" + std::to_string(p), root->transform(), hud);
        // Anchors and pivot share one corner, so each panel extends inward from its own corner of
        // the root.
        panel->setAnchors(corners[p], corners[p]);
        panel->setPivot(corners[p]);
        panel->setSizeDelta({700, 400});
        panel->gameObject().addComponent<Image>()->setColor({0, 0, 0, 0.3f});
        auto* column = panel->gameObject().addComponent<VerticalLayoutGroup>();
        column->setSpacing(8);
        column->setPadding({12, 12, 12, 12});
        for (int r = 0; r < 3; ++r) {
            RectTransform* row = node("Row", panel->transform(), hud);
            auto* h = row->gameObject().addComponent<HorizontalLayoutGroup>();
            h->setSpacing(6);
            h->setChildForceExpandWidth(false);
            for (int b = 0; b < 8; ++b) {
                RectTransform* btn = node("Btn" + std::to_string(b), row->transform(), hud);
                btn->gameObject().addComponent<Image>();
                btn->gameObject().addComponent<Button>();
                btn->gameObject().addComponent<LayoutElement>()->setPreferredWidth(70);
                RectTransform* label = node("Label", btn->transform(), hud);
                label->stretchToParent();
                auto* t = label->gameObject().addComponent<Text>();
                t->setText(b % 2 ? "<b>NOS</b>" : "Gas");
                t->setAutoSize(true);
                t->setFontSizeMin(14);
                t->setFontSizeMax(40);
                t->setRaycastTarget(false);
                // Overwritten for each label, so it ends up as the last one: button 7 of the third
                // row in the fourth panel.
                hud.speed = t;
            }
        }
    }
    // Loose icons and counters.
    while (hud.objects < 300) {
        RectTransform* icon = node("Icon", root->transform(), hud);
        // node() has already counted this icon, so the first one sees 209: x = 9 * 20 - 400 =
        // -220, y = 5 * 20 = 100.
        icon->setAnchoredPosition({float(hud.objects % 40) * 20 - 400, float(hud.objects / 40) * 20});
        icon->setSizeDelta({18, 18});
        icon->gameObject().addComponent<Image>()->setRaycastTarget(hud.objects % 3 == 0);
    }
    // The first layout of the new tree happens here, outside the timed loops.
    Canvas::forceUpdateCanvases();
    return hud;
}

void BM_HudLayout(benchmark::State& state) {
    Hud hud = buildHud();
    int frame = 0;
    for (auto _ : state) {
        // The value cycles through 0 to 199, so the text differs from the previous iteration's
        // every time and each pass has a changed label to handle.
        hud.speed->setText(std::to_string(frame++ % 200) + " km/h");
        Canvas::forceUpdateCanvases();
    }
    state.counters["objects"] = hud.objects;
    FrameLoop::reset();
}
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond);

void BM_HudLayoutAndRaycast(benchmark::State& state) {
    Hud hud = buildHud();
    int frame = 0;
    size_t hits = 0;
    for (auto _ : state) {
        hud.speed->setText(std::to_string(frame++ % 200) + " km/h");
        Canvas::forceUpdateCanvases();
        // Two fingers and the mouse, as on a busy riding frame.
        for (const Vector2 p : {Vector2{100, 100}, Vector2{2300, 120}, Vector2{1200, 540}})
            hits += hud.events->raycastAll(p, CanvasRefresh::UseLast).size();
    }
    // Keeps the hit total observable, so the compiler cannot drop the summing as unused.
    benchmark::DoNotOptimize(hits);
    state.counters["objects"] = hud.objects;
    FrameLoop::reset();
}
BENCHMARK(BM_HudLayoutAndRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
