/*
 * Ties the names used in view templates to the component classes the registry creates for them.
 */
#include "battle/register_components.h"

#include "battle/enemy.h"
#include "battle/enemy_bullet.h"
#include "battle/hit_feedback.h"
#include "battle/player.h"
#include "battle/player_bullet.h"
#include "engine/scene/component_registry.h"

namespace NsBattle {

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    registry.add<Player>("Player");
    registry.add<PlayerBullet>("PlayerBullet");
    registry.add<Enemy>("Enemy");
    registry.add<EnemyBullet>("EnemyBullet");
    // The only entry here with a property reader: it fills the component's picture from the
    // template's "picture" property.
    registry.add<HitFeedback>("HitFeedback",
                              [](HitFeedback& f, engine::PropReader& p) { p.read("picture", f.picture); });
}

}  // namespace NsBattle
