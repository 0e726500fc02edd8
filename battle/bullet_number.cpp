/*
 * Writes damage and healing numbers into a string the caller owns, and places them on the field:
 * spread apart by hit order, then lifted as their time runs out.
 */
#include "battle/bullet_number.h"

#include "config/text_format.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace NsBattle {
namespace {

constexpr float kShowTime = 0.6f;
constexpr float kRise = 90;  // design pixels over the whole showing

}  // namespace

// The returned view points into out, so it holds only until out is next changed.
std::string_view DamageText(std::string& out, float hurt) {
    out.clear();
    out += '-';
    out += NsBasic::FormatF0(hurt);
    return out;
}

std::string_view HealText(std::string& out, float heal) {
    out.clear();
    out += "<color=green>+";
    out += NsBasic::FormatF0(heal);
    out += "</color>";
    return out;
}

void ReserveNumberText(engine::Text* text) {
    if (!text) return;
    text->setText("<color=green>+000000000000</color>");
    text->setText("");
}

// Places repeat after four: place 5 gives row 1 and side 34, the same spot as place 1.
engine::Vec2 SpreadNumber(engine::Vec2 origin, int stackPlace) {
    // Four rows a number's height apart, a little to either side.
    const float row = static_cast<float>(stackPlace % 4);
    const float side = stackPlace % 2 ? 34.f : -34.f;
    return origin + engine::Vec2{side, -50.f * row};
}

void RiseNumber(engine::Node* number, engine::Vec2 origin, float hurtTime) {
    if (!number) return;
    // With 0.45 s left, shown is 0.25 and the number stands 22.5 pixels up; at zero or below it
    // rests at the full 90.
    const float shown = hurtTime > 0 ? (kShowTime - hurtTime) / kShowTime : 1;
    number->setPosition(origin + engine::Vec2{0, -kRise * shown});
}

}  // namespace NsBattle
