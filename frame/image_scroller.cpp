/*
 * Runs one message at a time: SetInfo rewinds the strip and restarts the countdown, update moves
 * it and ends it. Both return to the scroll position that InitStart recorded.
 */
#include "frame/image_scroller.h"

#include "engine/scene/node.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace NS_UF {

void ImageScroller::InitStart() {
    rect = node().getComponent<engine::ScrollRect>();
    OldHorPosition = rect ? rect->horizontalNormalizedPosition() : 0;
    isStart = false;
    ShowTime = 5;
    IsInitStart = true;
}

void ImageScroller::SetStripText(const std::string& text) {
    if (engine::Node* strip = node().find("战斗信息区"))
        if (auto* t = strip->getComponentInChildren<engine::Text>(true)) t->setText(text);
}

void ImageScroller::SetInfo(const std::string& text) {
    if (!IsInitStart) InitStart();
    isStart = true;
    SetStripText("");
    // Rewinding here lets a message that replaces a running one start from the same place.
    if (rect) rect->setHorizontalNormalizedPosition(OldHorPosition);
    ShowTime = 5;
    SetStripText(text);
}

void ImageScroller::update(float dt) {
    if (!isStart) return;
    // At 0.35 a second, five seconds add about 1.75 to the normalised position.
    if (rect) rect->setHorizontalNormalizedPosition(rect->horizontalNormalizedPosition() + dt * 0.35f);
    ShowTime -= dt;
    if (ShowTime < 0) {
        isStart = false;
        SetStripText("");
        if (rect) rect->setHorizontalNormalizedPosition(OldHorPosition);
    }
}

}  // namespace NS_UF
