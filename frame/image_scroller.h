#pragma once
// The one-line information strip of the battles: a message slides sideways
// for five seconds, then the strip clears. A new message replaces the running
// one at once.
#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class ScrollRect;
}

namespace NS_UF {

class ImageScroller : public engine::Behaviour {
public:
    void start() override { InitStart(); }
    void update(float dt) override;

    void InitStart();
    void SetInfo(const std::string& text);

private:
    void SetStripText(const std::string& text);

    engine::ScrollRect* rect = nullptr;
    float OldHorPosition = 0;
    bool isStart = false;
    float ShowTime = 5;
    bool IsInitStart = false;
};

}  // namespace NS_UF
