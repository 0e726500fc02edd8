#pragma once
// The base of game components and of the widgets that take input. The scene
// calls start() once before the first update(); pointer callbacks arrive only
// for the kinds a behaviour declares with handlePointer().
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {

class Behaviour : public Component {
  public:
    explicit Behaviour(uint32_t traits = 0) : Component(traits | kTraitBehaviour) {}

    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onTriggerEnter(Node& /*other*/) {}

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onDrop(const PointerEvent&) {}
    virtual void onScroll(const PointerEvent&) {}

    bool handles(PointerKind kind) const { return (pointerMask_ & uint32_t(kind)) != 0; }
    bool handlesAny(uint32_t kinds) const { return (pointerMask_ & kinds) != 0; }
    bool started() const { return started_; }
    // Steps once a frame in real time even when the engine runs several steps
    // a frame (a sped-up battle): clocks of the outside world.
    bool realTime() const { return realTime_; }

  protected:
    void runInRealTime() { realTime_ = true; }
    // Declares the pointer callbacks this behaviour wants, e.g.
    // handlePointer(PointerKind::Down | PointerKind::Click).
    void handlePointer(uint32_t kinds) { pointerMask_ |= kinds; }
    void handlePointer(PointerKind kind) { pointerMask_ |= uint32_t(kind); }
    void liveChanged(bool live) override {
        if (live)
            onEnable();
        else
            onDisable();
    }

  private:
    friend class Scene;
    uint32_t pointerMask_ = 0;
    bool started_ = false;
    bool realTime_ = false;
};

}  // namespace engine
