/*
 * Holds the text being edited and mirrors it, with a blinking caret, into a Text node and a
 * placeholder. Setters, typing and Backspace all go through set(), which applies the limit, drops
 * unchanged values, refreshes the display and only then notifies. Typing, keys and the blink count
 * only between focusGained() and focusLost().
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace engine {

// Down marks the field as the press target, so the focus follows the press.
InputField::InputField() { handlePointer(PointerKind::Down); }

void InputField::setText(std::string text) { set(std::move(text), true); }

void InputField::setTextWithoutNotify(std::string text) { set(std::move(text), false); }

void InputField::set(std::string text, bool notify) {
    if (characterLimit_ > 0) text = std::string(utf8::prefix(text, size_t(characterLimit_)));
    // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" changes nothing and
    // notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    show();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    set(text_, true);
}

void InputField::setTextComponent(Node* node) {
    textNode_ = node;
    if (Text* t = node ? node->getComponent<Text>() : nullptr) t->setRichText(false);
    show();
}

void InputField::setPlaceholder(Node* node) {
    placeholder_ = node;
    show();
}

bool InputField::acceptsFocus() const { return isLive() && interactable_ && CanvasGroup::interactableAt(node()); }

void InputField::focusGained() {
    focused_ = true;
    caretTime_ = 0;
    show();
}

void InputField::focusLost() {
    // onDisable() comes here whether or not the field has the focus; the guard keeps onEndEdit to
    // one call per edit. The flag falls before the listeners run, so one that leads back here
    // stops at the guard too.
    if (!focused_) return;
    focused_ = false;
    show();
    onEndEdit.invoke(text_);
}

void InputField::textInput(std::string_view utf8) {
    if (!focused_) return;
    // Built up in a copy, so a longer input gives one notification rather than one per character.
    std::string next = text_;
    for (size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = utf8::next(utf8, pos);
        if (cp < 0x20 || cp == 0x7f) continue;  // one line: no control characters
        if (characterLimit_ > 0 && utf8::length(next) >= size_t(characterLimit_)) break;
        utf8::append(next, cp);
    }
    // Restarting the blink keeps the caret visible right after input.
    caretTime_ = 0;
    set(std::move(next), true);
}

bool InputField::keyInput(Key key) {
    if (!focused_) return false;
    caretTime_ = 0;
    if (key == Key::Backspace) {
        std::string next = text_;
        if (utf8::popBack(next)) set(std::move(next), true);
        return false;
    }
    // The focus is not dropped here; the result only tells the caller that one of these keys came.
    return key == Key::Enter || key == Key::Escape || key == Key::Tab;
}

void InputField::update(float dt) {
    if (!focused_) return;
    caretTime_ += dt;
    show();
}

void InputField::onDisable() { focusLost(); }

void InputField::show() {
    // The caret shows in the first half of each second: at 1.3 the remainder 0.3 shows it, at 1.7
    // the remainder 0.7 hides it.
    bool caret = focused_ && std::fmod(caretTime_, 1.f) < 0.5f;
    if (Node* n = textNode_.get()) {
        if (Text* t = n->getComponent<Text>()) t->setText(caret ? text_ + "|" : text_);
    }
    if (Node* p = placeholder_.get()) p->setActive(text_.empty() && !focused_);
}

}  // namespace engine
