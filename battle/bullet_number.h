#pragma once
// The numbers bullets show where they hit: damage "-{0}" (gold on enemies, red on heroes, both ringed dark), healing
// "<color=green>+{0}</color>", both rounded to a whole number. They are
// written into a text the bullet keeps, so that a hit makes nothing new.
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace NsBattle {

std::string_view DamageText(std::string& out, float hurt);
std::string_view HealText(std::string& out, float heal);

// Makes the number's text room for the longest number once, when the pool is
// made, so that no hit in a fight has to.
void ReserveNumberText(engine::Text* text);

// Where a bullet shows its number: the hits that land on one fighter in the
// same moment are stacked a number's height apart by their place in that
// moment (0, 1, 2 ...), so that none prints over another.
engine::Vec2 SpreadNumber(engine::Vec2 origin, int stackPlace);

// Lifts the number above the hit while it shows (hurtTime runs from 0.6 to 0).
void RiseNumber(engine::Node* number, engine::Vec2 origin, float hurtTime);

}  // namespace NsBattle
