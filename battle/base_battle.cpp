#include "battle/base_battle.h"

#include "engine/core/log.h"

namespace NsBattle {

// Only a battle that forgot to pay its kills gets here.
void BaseBattle::AfterEnemyDeath(const EnemyData&) { engine::logWarning("1"); }

}  // namespace NsBattle
