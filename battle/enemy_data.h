#pragma once
// The numbers of one enemy on one layer, built by the battle when it places
// the layer (map or tower) and shared with the enemy's bullets and its
// information view. Plain and read-only once built.
#include <memory>
#include <string>

#include "state/gemstone_data.h"

namespace NsBattle {

struct EnemyData {
    int id = 0;        // the enemy kind (a row of the enemy list)
    std::string name;  // also the key the achievements count kills under
    int level = 0;     // shown, and the level in this enemy's damage formula
    float blood = 0;
    float attack = 0;
    float defense = 0;
    float seed = 0;     // attack interval in seconds
    float exp = 0;      // the gold its kill pays
    int grade = 0;      // 1 common, 2 elite, 3 lord
    std::string color;  // rich-text colour name of the grade
    std::string icon;
    std::string bicon;                       // picture of its bullets
    std::shared_ptr<GemstoneData> gemstone;  // only on a gem monster: the gem its kill gives
};

}  // namespace NsBattle
