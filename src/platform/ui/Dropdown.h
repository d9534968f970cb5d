#pragma once
// A list of options with one chosen; tapping opens a list of the options
// over the canvas (with a full-screen blocker that closes it).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zup {

class Image;
class Sprite;
class Text;

class Dropdown final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown&) = default;

    const std::vector<OptionData>& options() const { return options_; }
    /// Replaces the options; the value is clamped into them without notifying.
    void setOptions(std::vector<OptionData> options);
    /// Appends text-only options.
    void addOptions(const std::vector<std::string>& texts);
    /// Removes every option; the value becomes 0.
    void clearOptions();
    int value() const { return value_; }
    /// Clamped to the options; raises onValueChanged when it changed.
    void setValue(int v) { set(v, true); }
    void setValueWithoutNotify(int v) { set(v, false); }
    UiEvent<int>& onValueChanged() { return onValueChanged_; }
    /// The text showing the chosen option, or null.
    Text* captionText() const;
    void setCaptionText(Text* t);
    /// The image showing the chosen option's sprite, or null.
    Image* captionImage() const;
    void setCaptionImage(Image* i);
    /// Writes the chosen option into the caption.
    void refreshShownValue();

    /// True while the option list is open.
    bool isExpanded() const;
    /// Opens the option list; nothing without options or outside a canvas.
    void show();
    /// Closes the option list (destroyed at the end of the phase).
    void hide();
    /// The open list's object, or null.
    GameObject* listObject() const;

    /// Opens the list.
    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onDisable() override;

private:
    void set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<Image> captionImage_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    UiEvent<int> onValueChanged_;
};

}  // namespace zup
