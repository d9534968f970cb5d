/*
 * Holds a line of UTF-8 text, edited at its end, and keeps the text component and placeholder in
 * step with it. New text, whether set or typed, passes through filter before it is stored; then
 * refreshShown updates the display and the change event follows. Editing works only between
 * activateInputField and deactivateInputField, which guard one focus flag. While focused, update
 * feeds the frame's input to the same methods that other callers use.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace zup {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
// Splits UTF-8 into code points kept as strings.
std::vector<std::string> splitChars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        // substr stops at the end of the string, so a sequence cut short gives a shorter piece.
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    refreshShown();
}
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    refreshShown();
}
void InputField::setCharacterLimit(int n) {
    // 0 means no limit. The text is then filtered again, so a lower limit trims it and reports the
    // change.
    limit_ = n < 0 ? 0 : n;
    set(text_, true);
}
void InputField::setContentType(ContentType t) {
    contentType_ = t;
    refreshShown();
}
void InputField::setLetterCase(LetterCase c) {
    letterCase_ = c;
    set(text_, true);
}

// Appends the accepted characters of `typed` to `current`, which is not checked again. Rejected
// ones are dropped and the loop goes on, but reaching the limit ends it: limit 3 with "ab" and
// "cd" gives "abc".
std::string InputField::filter(const std::string& current, const std::string& typed) const {
    std::string out = current;
    for (std::string ch : splitChars(typed)) {
        if (limit_ > 0 && codePoints(out) >= size_t(limit_)) break;
        if (ch == "\r") continue;
        if (ch == "\n" && lineType_ != LineType::MultiLineNewline) continue;
        // Only single-byte a to z are raised, before the content check.
        if (letterCase_ == LetterCase::Upper && ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') ch[0] = char(ch[0] - 32);
        // Multi-byte characters become '\0', which fails the digit and letter tests; Name lets
        // them in by their size instead.
        const char c = ch.size() == 1 ? ch[0] : '\0';
        switch (contentType_) {
        case ContentType::IntegerNumber:
            if (!(isDigit(c) || (c == '-' && out.empty()))) continue;
            break;
        case ContentType::DecimalNumber:
            // Tests look at the text built so far, so "1.2.3" becomes "1.23" and a minus is taken
            // only at the front.
            if (!(isDigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos))) continue;
            break;
        case ContentType::Pin:
            if (!isDigit(c)) continue;
            break;
        case ContentType::Alphanumeric:
            if (!(isDigit(c) || isLetter(c))) continue;
            break;
        case ContentType::Name:
            if (!(isLetter(c) || c == ' ' || c == '\'' || c == '-' || ch.size() > 1)) continue;
            break;
        case ContentType::EmailAddress:
            if (!(isDigit(c) || isLetter(c) || std::string("@.!#$%&'*+-/=?^_`{|}~").find(c) != std::string::npos) || c == '\0')
                continue;
            break;
        default: break;
        }
        out += ch;
    }
    return out;
}

void InputField::set(const std::string& text, bool notify) {
    const std::string next = filter("", text);
    // Unchanged text raises no event, but the display is still refreshed, since a component may
    // have just been attached.
    if (next == text_) {
        refreshShown();
        return;
    }
    text_ = next;
    refreshShown();
    if (notify) onValueChanged_.invoke(text_);
}

void InputField::refreshShown() {
    if (Text* t = textComponent_.get()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
            // One star a code point, not a byte, so the length shown matches what was typed.
            t->setText(contentType_ == ContentType::Password ? std::string(codePoints(text_), '*') : text_);
        } else {
            t->setText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
    // A click and a selection may both arrive here; the focus check makes the second do nothing,
    // so the event is raised once.
    if (!isActiveAndEnabled() || !isInteractable() || focused_) return;
    focused_ = true;
    onSelect_.invoke(text_);
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the events, so a listener that calls this again returns at once.
    focused_ = false;
    onEndEdit_.invoke(text_);
    onDeselect_.invoke(text_);
}

void InputField::insertText(const std::string& typed) {
    if (!focused_ || readOnly_) return;
    const std::string next = filter(text_, typed);
    if (next == text_) return;
    text_ = next;
    refreshShown();
    onValueChanged_.invoke(text_);
}

void InputField::deleteBackward() {
    if (!focused_ || readOnly_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte: in "aé" (3 bytes) it moves from 2 to 1,
    // and the erase leaves "a".
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refreshShown();
    onValueChanged_.invoke(text_);
}

void InputField::submit() {
    if (!focused_) return;
    // Listeners hear the submit first, then end of edit and deselect.
    onSubmit_.invoke(text_);
    deactivateInputField();
}

void InputField::onPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) activateInputField();
}

void InputField::onSubmit(BaseEventData&) {
    if (focused_) submit();
    else activateInputField();
}

void InputField::onSelect(BaseEventData& e) {
    Selectable::onSelect(e);
    activateInputField();
}

void InputField::onDeselect(BaseEventData& e) {
    Selectable::onDeselect(e);
    deactivateInputField();
}

void InputField::onEnable() {
    Selectable::onEnable();
    refreshShown();
}

void InputField::update() {
    Selectable::update();
    EventSystem* es = EventSystem::current();
    Input* in = es ? es->input() : nullptr;
    if (!focused_ || !in) return;
    // The frame's text goes in before its editing keys, so text typed just before
    // Return is part of what is submitted.
    if (!in->inputString().empty()) insertText(in->inputString());
    // Escape keeps the text typed so far and wins over Backspace and Return in the same frame.
    if (in->getKeyDown(KeyCode::Escape)) {
        deactivateInputField();
        return;
    }
    // A listener may have ended the focus during the insert above; the methods called from here
    // check it again themselves.
    if (in->getKeyDown(KeyCode::Backspace)) deleteBackward();
    if (in->getKeyDown(KeyCode::Return)) {
        if (lineType_ == LineType::MultiLineNewline) insertText("\n");
        else submit();
    }
}

}  // namespace zup
