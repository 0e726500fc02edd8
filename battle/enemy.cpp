/*
 * Runs one enemy: InitData fills its place with a layer's numbers, and update then drives its
 * attack timer, its death and its two gauges. A full timer goes through InvokeBullet, which needs
 * both a free pooled bullet and a target from FindLatelyTarget. Blood is not lowered here; update
 * only reacts once CurBlood has reached zero, and then reports to the battle.
 */
#include "battle/enemy.h"

#include "battle/base_battle.h"
#include "battle/enemy_bullet.h"
#include "battle/enemy_info_panel.h"
#include "battle/name_band.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/manager.h"

namespace NsBattle {
namespace {

// Null when either the child or the component is absent, so callers test the pointer before use.
template <class T>
T* ChildComponent(engine::Node& node, const char* name) {
    engine::Node* child = node.find(name);
    return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

void Enemy::InitData(std::shared_ptr<const NsBattle::EnemyData> enemyData, const std::vector<engine::Node*>* bulletPool,
                     const std::vector<engine::Node*>* roleObjects, BaseBattle* battlePanel) {
    // Must come first: it finds the images, texts and gauges that the lines below write to.
    InitStart();
    EnemyData = std::move(enemyData);
    EnemyBulletPool = bulletPool;
    RoleObjects = roleObjects;
    BattlePanel = battlePanel;
    if (iconImage) iconImage->setSprite(NS_UF::Manager::Instance().ResourceDict->GetResSprite(EnemyData->icon));
    if (nameText) nameText->setText(NsBasic::Format("<color={0}>{1}</color>", EnemyData->color, EnemyData->name));
    ShowNameBand(node().find("名字底"), engine::Color::parse(EnemyData->color).value_or(engine::Color::white()));
    if (levelText) levelText->setText(NsBasic::Format("Lv{0}", EnemyData->level));
    CurAttackTime = 0;
    CurBlood = MaxBlood = EnemyData->blood;
    KilledBy = -1;
}

void Enemy::InitStart() {
    if (auto* button = node().getComponent<engine::Button>()) {
        // A place is filled again for later layers; without clearing, each filling would add
        // another handler and one click would open several panels.
        button->onClick.removeAll();
        button->onClick.add([this] { ShowEnemyInfo(); });
    }
    iconImage = ChildComponent<engine::Image>(node(), "icon");
    nameText = ChildComponent<engine::Text>(node(), "name");
    levelText = ChildComponent<engine::Text>(node(), "等级");
    BloodSlider = Gauge::At(node(), "血条");
    AttackSlider = Gauge::At(node(), "攻击进度");
    BloodSlider.Set(1);
    AttackSlider.Set(0);
}

void Enemy::ShowEnemyInfo() {
    NS_UF::Manager::Instance().PanelManager->Push(std::make_shared<EnemyInfoPanel>(EnemyData));
}

void Enemy::update(float dt) {
    if (CurAttackTime > EnemyData->seed) {
        // The timer restarts only if a shot really left. With no free bullet or no standing hero
        // it stays above the interval, and the shot is tried again on the next update.
        if (InvokeBullet()) CurAttackTime = 0;
    } else {
        CurAttackTime += dt;
    }
    if (CurBlood <= 0) {
        // The shot above comes first: an enemy brought down since its last step may still fire once.
        node().setActive(false);
        BattlePanel->IsLifeEnemy -= 1;
        BattlePanel->Tally.Kill(KilledBy);
        BattlePanel->AfterEnemyDeath(*EnemyData);
    }
    AttackSlider.Set(CurAttackTime / EnemyData->seed);
    BloodSlider.Set(CurBlood / MaxBlood);
}

// The bullet found first is not claimed until setActive at the end, so giving up for want of a
// target leaves it in the pool. It is armed before it is activated, so it never runs with its last
// shot's data.
bool Enemy::InvokeBullet() {
    engine::Node* bullet = FirstFreeBullet(*EnemyBulletPool);
    if (!bullet) return false;
    const int target = FindLatelyTarget();
    if (target < 0) return false;
    bullet->getComponent<EnemyBullet>()->InitBullet(EnemyData->bicon, EnemyData,
                                                    (*RoleObjects)[static_cast<size_t>(target)], Position());
    bullet->setActive(true);
    return true;
}

// Scans all slots and skips empty or inactive ones. Distances of 300, 200 and 200 give slot 1; the
// result also serves as the index into RoleObjects.
int Enemy::FindLatelyTarget() const {
    int best = -1;
    float nearest = 0;
    const engine::Vec2 from = Position();
    for (size_t i = 0; i < RoleObjects->size(); ++i) {
        engine::Node* hero = (*RoleObjects)[i];
        if (!hero || !hero->activeSelf()) continue;
        const float distance = (hero->worldPivot() - from).length();
        // Ties go to the lower slot.
        if (best < 0 || distance < nearest) {
            best = static_cast<int>(i);
            nearest = distance;
        }
    }
    return best;
}

}  // namespace NsBattle
