#pragma once
// A component that takes typed text while it has the focus (InputField).
#include <string_view>

#include "engine/input/keys.h"

namespace engine {

class TextInputTarget {
  public:
    virtual ~TextInputTarget() = default;
    virtual bool acceptsFocus() const = 0;
    virtual void focusGained() = 0;
    virtual void focusLost() = 0;
    virtual void textInput(std::string_view utf8) = 0;
    // True when the key ends editing (the focus is then taken away).
    virtual bool keyInput(Key key) = 0;
};

}  // namespace engine
