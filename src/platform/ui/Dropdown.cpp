/*
 * Keeps a chosen index into a list of options, mirrors it in a caption, and builds the open list
 * from scratch each time it is shown. Choosing a row goes through setValue and then hide, while a
 * tap on the blocker only hides. Whether the list is open is read from the reference to its
 * object, so show and hide must keep that reference right.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup {

Text* Dropdown::captionText() const { return caption_.get(); }
void Dropdown::setCaptionText(Text* t) {
    caption_ = t;
    refreshShownValue();
}
Image* Dropdown::captionImage() const { return captionImage_.get(); }
void Dropdown::setCaptionImage(Image* i) {
    captionImage_ = i;
    refreshShownValue();
}

void Dropdown::setOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    set(value_, false);
    // Needed even though set refreshes too: set returns early when the index stays the same, but
    // the text behind that index may be new.
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options_.clear();
    // Written directly, so clearing raises no change event.
    value_ = 0;
    refreshShownValue();
}

void Dropdown::set(int v, bool notify) {
    // With three options a request for 5 becomes 2. An empty list holds index 0, which addOptions
    // then turns into the first option added.
    const int clamped = options_.empty() ? 0 : std::clamp(v, 0, int(options_.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    // The caption is updated before the event, so listeners already see the new choice in it.
    refreshShownValue();
    if (notify) onValueChanged_.invoke(value_);
}

void Dropdown::refreshShownValue() {
    // Relies on the index being within the options whenever there are some; set and clearOptions
    // keep it so.
    const OptionData* o = options_.empty() ? nullptr : &options_[size_t(value_)];
    if (Text* t = caption_.get()) t->setText(o ? o->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->setSprite(o ? o->image : nullptr);
        // An option without a sprite turns the image off, so no blank rectangle is left in the
        // caption.
        i->setEnabled(o && o->image);
    }
}

bool Dropdown::isExpanded() const { return list_.get() != nullptr; }
GameObject* Dropdown::listObject() const { return list_.get(); }

void Dropdown::show() {
    if (isExpanded() || options_.empty() || !isActiveAndEnabled() || !isInteractable()) return;
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!canvas) return;
    Canvas* root = canvas->rootCanvas();
    // A blocker over the whole canvas closes the list on a tap elsewhere.
    RectTransform* blocker = RectTransform::create("Blocker", &root->transform());
    blocker->stretchToParent();
    blocker->gameObject().addComponent<Image>()->setColor(Color::clear());
    // This listener and those of the rows capture the dropdown itself, so the blocker and list
    // must not outlive it; onDisable closes them.
    blocker->gameObject().addComponent<Button>()->onClick().addListener([this] { hide(); });
    blocker_ = &blocker->gameObject();

    const RectTransform& own = RectTransform::of(gameObject());
    const Vector2 size = own.rect().size();
    RectTransform* list = RectTransform::create("Dropdown List", &root->transform());
    list->setPivot({0.5f, 1});
    const auto corners = own.worldCorners();
    // The list's pivot is its top centre, placed at the middle of the dropdown's bottom edge, so
    // the list hangs below it.
    list->transform().setPosition({(corners[0].x + corners[3].x) * 0.5f, corners[0].y, corners[0].z});
    // One row of the dropdown's own height per option: 160x30 with four options gives 160x120.
    list->setSizeDelta({size.x, size.y * float(options_.size())});
    list->gameObject().addComponent<Image>()->setColor(Color::white());
    auto* column = list->gameObject().addComponent<VerticalLayoutGroup>();
    // Rows keep the preferred height set below instead of being stretched.
    column->setChildForceExpandHeight(false);
    Text* captionStyle = caption_.get();
    for (size_t i = 0; i < options_.size(); ++i) {
        RectTransform* item = RectTransform::create("Item " + std::to_string(i) + ": " + options_[i].text, &list->transform());
        item->gameObject().addComponent<LayoutElement>()->setPreferredHeight(size.y);
        auto* bg = item->gameObject().addComponent<Image>();
        bg->setColor(int(i) == value_ ? Color{0.85f, 0.85f, 0.85f, 1} : Color::white());
        const int index = int(i);
        item->gameObject().addComponent<Button>()->onClick().addListener([this, index] {
            // Picking the row already chosen raises no event, but the list still closes.
            setValue(index);
            hide();
        });
        RectTransform* label = RectTransform::create("Item Label", &item->transform());
        label->stretchToParent();
        auto* text = label->gameObject().addComponent<Text>();
        text->setText(options_[i].text);
        text->setColor(Color::black());
        // The label takes no hits, which leaves them to the row's image beneath it.
        text->setRaycastTarget(false);
        if (captionStyle) {
            text->setFont(captionStyle->font());
            text->setFontSize(captionStyle->fontSize());
            text->setAlignment(captionStyle->alignment());
        }
    }
    list_ = &list->gameObject();
    // Lays the new rows out at once instead of waiting for the next canvas update.
    Canvas::forceUpdateCanvases();
}

void Dropdown::hide() {
    if (GameObject* l = list_.get()) destroy(l);
    if (GameObject* b = blocker_.get()) destroy(b);
    // Destruction is deferred, so the references are dropped here to make isExpanded false at once
    // and let show open a new list. Calling this with nothing open does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::onPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) show();
}

void Dropdown::onSubmit(BaseEventData&) { show(); }

void Dropdown::onDisable() {
    // The list hangs under the root canvas and not under this object, so disabling the dropdown
    // would otherwise leave it open.
    hide();
    Selectable::onDisable();
}

}  // namespace zup
