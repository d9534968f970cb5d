#pragma once
// A one- or multi-line text entry: placeholder while empty, a character
// limit, content types that filter what may be typed, optional upper case,
// and submit and end-edit events. While focused it takes the frame's typed
// text from Input (the window's text input, or a script's "type" line) and
// the Backspace, Return and Escape keys; insertText does the same directly.

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zup {

class Text;
class RectTransform;

enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
enum class LetterCase { AsTyped, Upper };

class InputField final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& text() const { return text_; }
    /// Sets the text (limited and filtered like typing) and raises onValueChanged when it changed.
    void setText(const std::string& text) { set(text, true); }
    void setTextWithoutNotify(const std::string& text) { set(text, false); }

    /// The text that shows what was typed, or null.
    Text* textComponent() const;
    void setTextComponent(Text* t);
    /// Shown while the text is empty, or null.
    Graphic* placeholder() const;
    void setPlaceholder(Graphic* g);
    /// Code points; 0 for no limit.
    int characterLimit() const { return limit_; }
    /// Negative values read as 0; a longer text is cut (notifying).
    void setCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    /// Applies to later typing; passwords show as stars.
    void setContentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void setLineType(LineType t) { lineType_ = t; }
    bool multiLine() const { return lineType_ != LineType::SingleLine; }
    LetterCase letterCase() const { return letterCase_; }
    /// Re-applies the case to the text (notifying when it changes).
    void setLetterCase(LetterCase c);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

    UiEvent<std::string>& onValueChanged() { return onValueChanged_; }
    UiEvent<std::string>& onSubmit() { return onSubmit_; }
    UiEvent<std::string>& onEndEdit() { return onEndEdit_; }
    UiEvent<std::string>& onSelectEvent() { return onSelect_; }
    UiEvent<std::string>& onDeselectEvent() { return onDeselect_; }

    /// @name Focus
    ///@{
    bool isFocused() const { return focused_; }
    /// Starts editing (raises the select event); nothing when not interactable.
    void activateInputField();
    /// Ends editing (raises onEndEdit, then the deselect event, when it was focused).
    void deactivateInputField();
    ///@}

    /// @name Editing while focused
    ///@{
    /// Appends typed text after filtering; nothing when not focused or read-only.
    void insertText(const std::string& typed);
    /// Removes the last character while editing.
    void deleteBackward();
    /// Raises onSubmit and onEndEdit and ends editing.
    void submit();
    ///@}

    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onEnable() override;
    void update() override;

private:
    void set(const std::string& text, bool notify);
    std::string filter(const std::string& current, const std::string& typed) const;
    void refreshShown();

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    LetterCase letterCase_ = LetterCase::AsTyped;
    bool readOnly_ = false;
    bool focused_ = false;
    UiEvent<std::string> onValueChanged_, onSubmit_, onEndEdit_, onSelect_, onDeselect_;
};

}  // namespace zup
