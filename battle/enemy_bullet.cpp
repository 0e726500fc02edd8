/*
 * Flies a pooled enemy bullet and settles its hit on a hero. InitBullet arms it, update moves it
 * until its time runs out, and onTriggerEnter takes the damage off the hero, tallies it and turns
 * the bullet into a number. From then on StepNumber takes over each update.
 */
#include "battle/enemy_bullet.h"

#include "battle/base_battle.h"
#include "battle/bullet_number.h"
#include "battle/player.h"
#include "config/base_data.h"
#include "engine/ui/image.h"
#include "frame/manager.h"

namespace NsBattle {

using NsBasic::BaseData;

void EnemyBullet::InitBullet(const std::string& path, std::shared_ptr<const NsBattle::EnemyData> enemyData,
                             engine::Node* targetObject, engine::Vec2 location) {
    InitStart();
    SetPicture(NS_UF::Manager::Instance().ResourceDict->GetResSprite(path));
    EnemyData = std::move(enemyData);
    // The hero's position is read once, at the shot, so the bullet does not follow a hero
    // afterwards.
    SetObjectTransform(targetObject->worldPivot(), location);
    LiveTime = BaseData::BulletLefeTime;
}

void EnemyBullet::SetObjectTransform(engine::Vec2 targetPosition, engine::Vec2 location) {
    Aim(targetPosition, location, engine::Vec2{0, 1});
}

void EnemyBullet::update(float dt) {
    // While the number shows, the bullet neither moves nor ages.
    if (StepNumber(dt)) return;
    if (LiveTime < 0) {
        Free();  // freed where it is: it does not move in this step
        return;
    }
    node().setPosition(node().position() + direction * (dt * BaseData::BulletInitSeed));
    LiveTime -= dt;
}

void EnemyBullet::onTriggerEnter(engine::Node& other) {
    // IsHurt keeps a bullet that has already hit from hurting a second hero it overlaps.
    if (IsHurt || other.tag() != "role") return;
    Player* player = other.getComponent<Player>();
    if (!player) return;
    const float hurt = GetHit(*player);
    player->CurBlood -= hurt;
    // Must be set before SetHurtText, which passes it on to ShowNumber and then clears it.
    struck_ = &other;
    if (player->BattlePanel) player->BattlePanel->Tally.Taken(player->Slot, hurt);
    SetHurtText(hurt);
}

// The two reductions multiply. A base of 200 with injury 10 gives 180; an unhurt value of 30
// leaves 126, while 80 is held at half and leaves 90.
float EnemyBullet::GetHit(const Player& player) const {
    const float base = BaseData::GetHit(EnemyData->attack, player.CardData->GetDefense(), EnemyData->level);
    const float m = NS_UF::Manager::Instance().StoreData->CurMercenaryData->injury;
    const float u = player.CardData->GetUnhurtBatter();
    // Equipment damage reduction stops at half.
    const float kept = u > 50 ? 0.5f : 1 - u / 100;
    const float afterGroup = base * (1 - m / 100);
    return afterGroup * kept;
}

void EnemyBullet::SetHurtText(float hurt) {
    ShowNumber(DamageText(numberText_, hurt), struck_);
    struck_ = nullptr;
}

}  // namespace NsBattle
