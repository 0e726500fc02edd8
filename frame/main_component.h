#pragma once
// The entry component of the game's scene: parses the configuration when the
// scene is created, starts the Manager when the scene starts, and runs the
// per-frame list every frame.
#include "engine/scene/behaviour.h"

namespace NS_UF {

class Main : public engine::Behaviour {
public:
    void awake() override;
    void start() override;
    void update(float dt) override;
};

}  // namespace NS_UF
