/*
 * Builds the on-screen riding controls in one call: an overlay canvas, a full-screen group of hold
 * buttons, and a side panel with two gear buttons. place pins a rect to a corner, button adds the
 * image and label to it, and build attaches the component that gives each button its behaviour.
 * The group's name matters, since a later call finds the existing controls by it.
 */
#include "game/ride/RideTouchControls.h"

#include "game/ride/BikeInputProvider.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup {

namespace {

constexpr Color kButton{0.1f, 0.12f, 0.15f, 0.55f};
constexpr Color kLabel{1, 1, 1, 0.9f};

// A square at a corner of its parent: anchor and pivot at that corner, offset inwards.
RectTransform* place(Transform& parent, const std::string& name, Vector2 corner, Vector2 offset, Vector2 size) {
    // Pivot and anchor share the corner, so an offset of (-40, 40) from the lower right keeps a
    // 200-unit square 40 units off both edges.
    RectTransform* rt = RectTransform::create(name, &parent);
    rt->setAnchors(corner, corner);
    rt->setPivot(corner);
    rt->setAnchoredPosition(offset);
    rt->setSizeDelta(size);
    return rt;
}

GameObject& button(Transform& parent, const std::string& name, const std::string& label, Vector2 corner, Vector2 offset,
                   Vector2 size) {
    RectTransform* rt = place(parent, name, corner, offset, size);
    rt->gameObject().addComponent<Image>()->setColor(kButton);
    RectTransform* text = RectTransform::create("Label", &rt->transform());
    text->setAnchors({0, 0}, {1, 1});
    text->setSizeDelta({0, 0});
    auto* t = text->gameObject().addComponent<Text>();
    t->setText(label);
    t->setFontSize(36);
    t->setAlignment(TextAlignment::Center);
    t->setColor(kLabel);
    // The label covers the whole button, so it must let touches through to the image beneath.
    t->setRaycastTarget(false);
    return rt->gameObject();
}

}  // namespace

GameObject* RideTouchControls::build() {
    // A second call returns the parent of the existing group, or the group itself when it has no
    // parent.
    if (GameObject* existing = GameObject::find(kGroup)) return existing->transform().parent()
                                                                  ? &existing->transform().parent()->gameObject()
                                                                  : existing;
    RectTransform* root = RectTransform::create("RideTouchControls");
    auto* canvas = root->gameObject().addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(5);
    auto* scaler = root->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    // Sizes and offsets below are in units of a 1920 by 1080 screen.
    scaler->setReferenceResolution(Vector2(1920, 1080));
    scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler->setMatchWidthOrHeight(0.5f);
    root->gameObject().addComponent<GraphicRaycaster>();

    RectTransform* group = RectTransform::create(kGroup, &root->transform());
    group->setAnchors({0, 0}, {1, 1});
    group->setSizeDelta({0, 0});
    Transform& g = group->transform();
    struct Spec {
        const char* name;
        const char* label;
        Vector2 corner, offset;
    };
    // On the right, columns start 40 and 260 units from the edge, so 200-unit buttons leave gaps
    // of 20; the upper row uses the same step.
    const Spec specs[] = {
        {"Steer Left", "<", {0, 0}, {40, 40}},       {"Steer Right", ">", {0, 0}, {420, 40}},
        {"Accelerate", "GAS", {1, 0}, {-40, 40}},    {"Brake", "REM", {1, 0}, {-260, 40}},
        {"Handbrake", "REM TGN", {1, 0}, {-260, 260}}, {"Wheelie", "WHEELIE", {1, 0}, {-40, 260}},
    };
    for (const Spec& s : specs) button(g, s.name, s.label, s.corner, s.offset, {200, 200}).addComponent<UiButton_RDL_Pro>();

    // Shown only for a manual bike with the automatic gearbox off.
    RectTransform* gears = place(root->transform(), kGearPanel, {1, 0.5f}, {-40, 0}, {200, 420});
    gears->gameObject().setActive(false);  // its buttons in place before it first decides
    auto* hud = gears->gameObject().addComponent<ManualGearHUD>();
    (void)hud;
    // The panel is 420 high: 200 at the top, 200 at the bottom and 20 between. The gear buttons
    // carry a direction instead of the hold component.
    button(gears->transform(), "GearUp", "GIGI +", {0.5f, 1}, {0, 0}, {200, 200})
        .addComponent<BikeGearButton>()
        ->direction = BikeGearButton::Dir::Up;
    button(gears->transform(), "GearDown", "GIGI -", {0.5f, 0}, {0, 0}, {200, 200})
        .addComponent<BikeGearButton>()
        ->direction = BikeGearButton::Dir::Down;
    gears->gameObject().setActive(true);
    return &root->gameObject();
}

}  // namespace zup
