#pragma once
// Turns a button into one that acts once on a tap and repeats while held: the
// first repeat after 0.8 s, then one every 0.1 s until the pointer is released
// or leaves the control.
#include <functional>

#include "engine/scene/behaviour.h"

namespace NS_UF {

class UpLevelLongClick : public engine::Behaviour {
public:
    UpLevelLongClick();

    void Init(std::function<void()> onPress, std::function<void()> onClick);

    void onPointerDown(const engine::PointerEvent&) override;
    void onPointerUp(const engine::PointerEvent&) override;
    void onPointerExit(const engine::PointerEvent&) override;
    void onPointerClick(const engine::PointerEvent&) override;
    void update(float dt) override;

private:
    float pressDurationTime = 0.8f;
    bool responseOnceByPress = false;
    std::function<void()> onPress;
    std::function<void()> onClick;
    bool isDown = false;
    bool isPress = false;
    float downTime = 0;
};

}  // namespace NS_UF
