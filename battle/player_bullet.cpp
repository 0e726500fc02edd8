/*
 * Flies a hero's shot and works out what it does on landing. InitBullet arms a pooled node, then
 * update moves it until it lands or its time runs out. Damage comes through the physics callback
 * and healing through a distance check in update, and both end in ShowNumber. That sets the IsHurt
 * flag, after which update only steps the number.
 */
#include "battle/player_bullet.h"

#include <algorithm>

#include "battle/base_battle.h"
#include "battle/bullet_number.h"
#include "battle/enemy.h"
#include "battle/player.h"
#include "config/base_data.h"
#include "engine/ui/image.h"
#include "frame/manager.h"

namespace NsBattle {
namespace {

using NsBasic::BaseData;

const CurMercenaryData& Mercenary() { return *NS_UF::Manager::Instance().StoreData->CurMercenaryData; }

}  // namespace

// The target must not be null, as its place is read at once. That place is a snapshot, so the
// bullet does not follow a target that moves later.
void PlayerBullet::InitBullet(const std::string& path, std::shared_ptr<NsBasic::CardData> cardData,
                              engine::Node* targetObject, engine::Vec2 location, bool isNotTreat, bool isSkill,
                              float wait) {
    InitStart();
    SetPicture(NS_UF::Manager::Instance().ResourceDict->GetResSprite(path));
    CardData = std::move(cardData);
    IsNotTreat = isNotTreat;
    TargetObject = targetObject;
    TargetPosition = targetObject->worldPivot();
    SetObjectTransform(TargetPosition, location);
    IsSkill = isSkill;
    ShowGlow(isSkill);
    waitTime = wait;
    LiveTime = BaseData::BulletLefeTime;
}

void PlayerBullet::SetObjectTransform(engine::Vec2 targetPosition, engine::Vec2 location) {
    // A healer aiming at itself stays put and heals on its first step: the zero
    // direction is kept, as a zero vector normalises to zero.
    Aim(targetPosition, location, engine::Vec2{0, 0});
    position_ = location;
}

void PlayerBullet::update(float dt) {
    if (waitTime > 0) {
        waitTime -= dt;  // still at the shooter
        return;
    }
    // Asked before the lifetime is checked, so a bullet that lands late still shows its number for
    // the full time.
    if (StepNumber(dt)) return;
    if (LiveTime < 0) {
        Free();
        return;
    }
    const engine::Vec2 step = direction * (dt * BaseData::BulletInitSeed);
    // The same step goes to position_ and to the node, which lets TreatPlayer measure against
    // TargetPosition.
    position_ += step;
    node().setPosition(node().position() + step);
    if (!IsNotTreat) TreatPlayer();
    LiveTime -= dt;
}

void PlayerBullet::onTriggerEnter(engine::Node& other) {
    // A bullet showing its number has hit already: it hurts one enemy only.
    if (!IsNotTreat || IsHurt || other.tag() != "enemy") return;
    Enemy* enemy = other.getComponent<Enemy>();
    if (!enemy) return;
    const float hurt = GetHit(*enemy);
    // Read before the subtraction, so that only the hit that takes health from above zero credits
    // the kill: 30 less 50 does, a further hit at -20 does not.
    const bool standing = enemy->CurBlood > 0;
    enemy->CurBlood -= hurt;
    struck_ = &other;
    if (enemy->BattlePanel) {
        enemy->BattlePanel->Tally.Dealt(ShooterSlot, hurt);
        if (standing && enemy->CurBlood <= 0) enemy->KilledBy = ShooterSlot;
    }
    SetHurtText(hurt);
}

float PlayerBullet::SkillFactor() const {
    if (!IsSkill || !CardData->ActiveSkillDataList || CardData->ActiveSkillDataList->empty()) return 1;
    const SkillData* skill = CardData->ActiveSkillDataList->front().get();
    // The value is a percentage: 200 doubles the hit or heal.
    return skill ? skill->value / 100 : 1;
}

float PlayerBullet::GetHit(const Enemy& enemy) const {
    // Attack is worked out on landing, not at launch.
    const float attack = CardData->GetAttack(Mercenary().hurt);
    float hit = BaseData::GetHit(attack, enemy.EnemyData->defense, CardData->level);
    if (IsSkill) hit = hit * SkillFactor();
    return hit;
}

void PlayerBullet::TreatPlayer() {
    // Out of reach, or with the target switched off, nothing happens and the bullet flies on until
    // its time is up.
    if ((position_ - TargetPosition).length() >= 100 || !TargetObject->activeSelf()) return;
    Player* target = TargetObject->getComponent<Player>();
    if (!target) return;
    const float received = target->CardData->GetBeTreatedBatter() / 100 + 1;
    float heal = CardData->GetTreatNum(Mercenary().hurt) * received;
    if (IsSkill) heal = heal * SkillFactor();
    // Health stops at the maximum while the tally and the number take the whole heal: 950 of 1000
    // healed by 80 gives 1000, and 80 is counted.
    target->CurBlood = std::min(target->MaxBlood, target->CurBlood + heal);
    if (target->BattlePanel) target->BattlePanel->Tally.Healed(ShooterSlot, heal);
    SetTeartText(heal);
}

void PlayerBullet::SetHurtText(float hurt) {
    ShowNumber(DamageText(numberText_, hurt), struck_);
    struck_ = nullptr;
}

// A heal stacks its number on the healed hero without the flash of a hit.
void PlayerBullet::SetTeartText(float hurt) { ShowNumber(HealText(numberText_, hurt), nullptr); }

}  // namespace NsBattle
