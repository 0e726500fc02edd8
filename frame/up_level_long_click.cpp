/*
 * Pointer events only set flags and run the tap action; update does the timing and calls the hold
 * action while the pointer stays down.
 */
#include "frame/up_level_long_click.h"

namespace NS_UF {

UpLevelLongClick::UpLevelLongClick() {
    handlePointer(engine::PointerKind::Down | engine::PointerKind::Up | engine::PointerKind::Exit |
                  engine::PointerKind::Click);
}

void UpLevelLongClick::Init(std::function<void()> press, std::function<void()> click) {
    onPress = std::move(press);
    onClick = std::move(click);
}

void UpLevelLongClick::onPointerDown(const engine::PointerEvent&) {
    isDown = true;
    downTime = 0;
}

void UpLevelLongClick::onPointerUp(const engine::PointerEvent&) { isDown = false; }

void UpLevelLongClick::onPointerExit(const engine::PointerEvent&) {
    isDown = false;
    isPress = false;
}

void UpLevelLongClick::onPointerClick(const engine::PointerEvent&) {
    isPress = false;
    if (onClick) onClick();
}

void UpLevelLongClick::update(float dt) {
    // responseOnceByPress is false, so a hold keeps repeating; if true, isPress would stop it
    // after the first call.
    if (!isDown || (responseOnceByPress && isPress)) return;
    downTime += dt;
    if (downTime > pressDurationTime) {
        isPress = true;
        if (onPress) onPress();
        // Back to 0.8 - 0.1 = 0.7, so the next call comes after another 0.1 s.
        downTime = pressDurationTime - 0.1f;
    }
}

}  // namespace NS_UF
