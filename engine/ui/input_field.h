#pragma once
// A one-line text entry. A press gives it the focus; while focused it takes
// UTF-8 text from the platform's text input, Backspace removes one whole
// character, Enter ends editing. Its text shows in a Text child (taken
// literally, never as rich text); the placeholder shows while it is empty.
#include <string>

#include "engine/core/listeners.h"
#include "engine/input/text_input_target.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {

class InputField : public Behaviour, public TextInputTarget {
  public:
    InputField();
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; notifies when it changes.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    // In characters (code points); 0 = no limit.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    void setTextComponent(Node* node);
    void setPlaceholder(Node* node);
    bool focused() const { return focused_; }

    // TextInputTarget
    bool acceptsFocus() const override;
    void focusGained() override;
    void focusLost() override;
    void textInput(std::string_view utf8) override;
    bool keyInput(Key key) override;

    void awake() override { show(); }
    void update(float dt) override;
    void onDisable() override;

  private:
    void set(std::string text, bool notify);
    void show();

    std::string text_;
    NodeRef textNode_;
    NodeRef placeholder_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    float caretTime_ = 0;
};

}  // namespace engine
