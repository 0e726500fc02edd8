/*
 * Looks the fill picture up once and keeps a borrowed pointer to it; without one, Set does nothing
 * and Value gives 0.
 */
#include "battle/gauge.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace NsBattle {

Gauge Gauge::At(engine::Node& fighter, const char* name) {
    Gauge g;
    if (engine::Node* gauge = fighter.find(name))
        if (engine::Node* fill = gauge->find("fill")) g.fill_ = fill->getComponent<engine::Image>();
    return g;
}

void Gauge::Set(float value) {
    if (fill_) fill_->setFillAmount(value);
}

float Gauge::Value() const { return fill_ ? fill_->fillAmount() : 0; }

}  // namespace NsBattle
