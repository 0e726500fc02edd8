/*
 * Runs one hero in a fight: update fills an attack timer, and once it passes the interval
 * InitBullet picks targets and launches bullets from the shared pool. Occupation 4 tries to heal
 * first and attacks if that launches nothing; both paths pay for a skill out of CurMp, which
 * refills once a second. InitData must come before the first update, since it supplies the card,
 * the pools and the panel. The target lists are members used again for each shot, so a returned
 * reference holds only until the next search.
 */
#include "battle/player.h"

#include <algorithm>

#include "battle/base_battle.h"
#include "battle/battle_role_info_panel.h"
#include "battle/player_bullet.h"
#include "config/base_data.h"
#include "config/read_config.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frame/manager.h"

namespace NsBattle {
namespace {

using NsBasic::BaseData;

// Both the least energy IsSkill asks for and the price both launch paths subtract, so paying never
// takes CurMp below zero.
constexpr float kSkillEnergy = 30;

// A stable insertion sort by the comparer: the lists hold at most twenty
// entries, equal values keep their scan order, and nothing is allocated.
template <class T, class Comparer>
void SortBy(std::vector<T>& items, const Comparer& comparer) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        for (; j > 0 && comparer.Compare(item, items[j - 1]) < 0; --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

Player* PlayerOf(engine::Node* node) { return node ? node->getComponent<Player>() : nullptr; }

}  // namespace

// Room is made once here, so the searches during a fight do not allocate unless a list outgrows
// it.
void Player::awake() {
    targets_.reserve(32);
    distances_.reserve(BaseData::EnemyPlaneNum);
    ratios_.reserve(BaseData::UseRoleSize);
    treatIndexes_.reserve(32);
    mates_.reserve(BaseData::UseRoleSize);
}

void Player::InitData(std::shared_ptr<NsBasic::CardData> cardData, const std::vector<engine::Node*>* roleBulletPool,
                      const std::vector<engine::Node*>* enemyPool, const std::vector<engine::Node*>* roleObjects,
                      BaseBattle* battlePanel) {
    ThisRatioSortComparer = RatioSortComparer();
    ThisDistanceSortComparer = DistanceSortComparer();
    CardData = std::move(cardData);
    RoleBulletPool = roleBulletPool;
    EnemyPool = enemyPool;
    RoleObjects = roleObjects;
    BattlePanel = battlePanel;
    // The list of role objects may be a new one, so Mate has to look its heroes up again.
    mates_.clear();
    const auto at = std::find(roleObjects->begin(), roleObjects->end(), &node());
    // The hero's place in the role list, or -1 when its node is not there; each bullet carries it
    // as ShooterSlot.
    Slot = at == roleObjects->end() ? -1 : static_cast<int>(at - roleObjects->begin());
    InitStart();
    CurAttackTime = 0;
    const float mercenaryBlood = NS_UF::Manager::Instance().StoreData->CurMercenaryData->blood;
    MaxBlood = CurBlood = CardData->GetBoold(mercenaryBlood);
    attackInterval_ = CardData->GetSeed();
    SkillData* skill = ActiveSkill();
    // The four icons are worked out once, so a shot only picks between two of them. InitData has
    // to run again if the skill or occupation changes.
    attackIcon_ = GetBulletIcon(true, skill, false);
    skillAttackIcon_ = GetBulletIcon(true, skill, true);
    treatIcon_ = GetBulletIcon(false, skill, false);
    skillTreatIcon_ = GetBulletIcon(false, skill, true);
}

void Player::InitStart() {
    if (auto* button = node().getComponent<engine::Button>()) {
        // InitData can run again on the same node; without the removal one click would open
        // several info panels.
        button->onClick.removeAll();
        button->onClick.add([this] { ShowRoleInfo(); });
    }
    BloodSlider = Gauge::At(node(), "血条");
    MpSlider = Gauge::At(node(), "蓝量");
    AttackSlider = Gauge::At(node(), "攻击进度");
    BloodSlider.Set(1);
    MpSlider.Set(1);
    AttackSlider.Set(0);
    if (engine::Node* skillNode = node().find("技能")) {
        SkillData* skill = ActiveSkill();
        skillNode->setActive(skill != nullptr);
        if (skill) {
            if (auto* image = skillNode->getComponent<engine::Image>())
                image->setSprite(NS_UF::Manager::Instance().ResourceDict->GetResSprite(skill->GetBaseData().icon));
            if (engine::Node* stars = skillNode->find("xin"))
                SkillData::SetXinNum(static_cast<int>(stars->childCount()), skill->grade, [stars](int i, bool shown) {
                    stars->child(static_cast<size_t>(i))->setActive(shown);
                });
        }
    }
    // Energy starts full. If the card adds nothing, 50 pays for one skill at once and leaves 20,
    // and at 1 a second the next is ready after ten refills.
    MaxMp = CurMp = CardData->GetSkillValues(5) + 50;
    CurMpRatio = CardData->GetSkillValues(6) + 1;
    MpAddTime = 0;
}

void Player::onEnable() {
    // There is no card until InitData has run, and the node may be enabled before that.
    if (CardData) attackInterval_ = CardData->GetSeed();
}

void Player::ShowRoleInfo() {
    NS_UF::Manager::Instance().PanelManager->Push(std::make_shared<BattleRoleInfoPanel>(CardData));
}

// Null without a card, a list or an entry; only the first active skill is ever used.
SkillData* Player::ActiveSkill() const {
    if (!CardData || !CardData->ActiveSkillDataList || CardData->ActiveSkillDataList->empty()) return nullptr;
    return CardData->ActiveSkillDataList->front().get();
}

void Player::update(float dt) {
    MpAddTime += dt;
    const float interval = attackInterval_;
    if (CurAttackTime > interval) {
        // Without a target or a free bullet the timer stays full, so the hero fires as soon as it can.
        if (InitBullet()) CurAttackTime = 0;
    } else {
        CurAttackTime += dt;
    }
    // Checked after the shot, so a hero whose blood ran out before this frame can still fire once
    // more. IsLifeRole must drop once per death, which relies on a switched-off node getting no
    // further updates.
    if (CurBlood <= 0) {
        node().setActive(false);
        BattlePanel->IsLifeRole -= 1;
    }
    if (MpAddTime > 1) {
        MpAddTime = 0;  // what gathered beyond the second is dropped
        CurMp = std::min(MaxMp, CurMp + CurMpRatio);
    }
    UpdateGauges(interval);
}

// The attack ratio goes slightly above 1 while a full timer waits for a target or a bullet.
void Player::UpdateGauges(float interval) {
    AttackSlider.Set(CurAttackTime / interval);
    BloodSlider.Set(CurBlood / MaxBlood);
    MpSlider.Set(CurMp / MaxMp);
}

bool Player::IsSkill() const { return CurMp >= kSkillEnergy && ActiveSkill() != nullptr; }

bool Player::InitBullet() {
    // A healer with nobody to heal attacks.
    if (CardData->OccupationId == 4 && InitTreatBullet()) return true;
    return InitAttackBullet();
}

bool Player::InitAttackBullet() {
    int num = 1;
    bool useSkill = false;
    if (IsSkill()) {
        const NsBasic::SkillBaseData& skill = ActiveSkill()->GetBaseData();
        // With a healing skill the shot stays a plain one at a single target and costs no energy.
        if (skill.type != 2) {  // the healing kind is not used for attacks
            num = skill.targetNums;
            useSkill = true;
        }
    }
    const std::vector<engine::Node*>& targets = FindNumTarget(num);
    if (targets.empty()) return false;
    bool launched = false;
    const engine::Vec2 from = Position();
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::Node* bullet = FirstFreeBullet(*RoleBulletPool);
        if (!bullet) continue;  // an exhausted pool: this target gets nothing
        auto* shot = bullet->getComponent<PlayerBullet>();
        // The last argument spaces the shots: three targets get 0, 0.1 and 0.2.
        shot->InitBullet(useSkill ? skillAttackIcon_ : attackIcon_, CardData, targets[i], from, true, useSkill,
                         0.1f * static_cast<float>(i));
        shot->ShooterSlot = Slot;
        bullet->setActive(true);
        launched = true;
    }
    if (useSkill) CurMp -= kSkillEnergy;  // spent also when the pool gave nothing
    return launched;
}

engine::Node* Player::FindFocusTarget() const {
    // Searches from the last row to the first, left to right in each. The pool is laid out row by
    // row and must hold every row and column: with 5 columns, row 2 and column 1 would be index
    // 11.
    for (int row = BaseData::EnemyPlaneRow - 1; row >= 0; --row) {
        for (int col = 0; col < BaseData::EnemyPlaneCol; ++col) {
            engine::Node* enemy = (*EnemyPool)[static_cast<size_t>(row * BaseData::EnemyPlaneCol + col)];
            if (enemy->activeSelf()) return enemy;
        }
    }
    return nullptr;
}

const std::vector<engine::Node*>& Player::FindNumTarget(int num) {
    targets_.clear();
    engine::Node* focus = FindFocusTarget();
    if (!focus) return targets_;
    // The focus comes first whatever its distance; only the others are sorted by distance.
    targets_.push_back(focus);
    if (num <= 1) return targets_;
    distances_.clear();
    for (engine::Node* enemy : *EnemyPool)
        if (enemy != focus && enemy->activeSelf()) distances_.emplace_back(GetDistance(*enemy), enemy);
    SortBy(distances_, ThisDistanceSortComparer);
    // Past the last of the others the focus comes again, then the nearest.
    size_t next = 0;
    // For 5 shots with focus F and others A and B, the list is F, A, B, F, A. With no others, F
    // takes them all.
    while (static_cast<int>(targets_.size()) < num) {
        if (next < distances_.size()) {
            targets_.push_back(distances_[next++].to);
        } else {
            targets_.push_back(focus);
            next = 0;
        }
    }
    return targets_;
}

Player* Player::Mate(size_t slot) const {
    if (mates_.size() != RoleObjects->size()) mates_.assign(RoleObjects->size(), {nullptr, nullptr});
    auto& [node, hero] = mates_[slot];
    // The component is looked up only when the slot holds another node than last time; a node
    // without a Player is remembered as null. The slot must lie within RoleObjects.
    if (node != (*RoleObjects)[slot]) {
        node = (*RoleObjects)[slot];
        hero = PlayerOf(node);
    }
    return hero;
}

float Player::GetDistance(const engine::Node& eo) const { return (eo.worldPivot() - Position()).length(); }

int Player::FindTreatTarget() const {
    int best = -1;
    float lowest = 1;
    for (size_t i = 0; i < RoleObjects->size(); ++i) {
        Player* hero = (*RoleObjects)[i]->activeSelf() ? Mate(i) : nullptr;
        if (!hero) continue;
        const float ratio = hero->CurBlood / hero->MaxBlood;
        // Starting from 1 and comparing strictly leaves out heroes at full blood, and among equals
        // the lowest slot wins.
        if (ratio < lowest) {
            lowest = ratio;
            best = static_cast<int>(i);
        }
    }
    return best >= 0 && lowest < 0.85f ? best : -1;
}

const std::vector<int>& Player::GetTreatIndexs(int num) {
    treatIndexes_.clear();
    ratios_.clear();
    for (size_t i = 0; i < RoleObjects->size(); ++i) {
        Player* hero = (*RoleObjects)[i]->activeSelf() ? Mate(i) : nullptr;
        if (hero) ratios_.emplace_back(static_cast<int>(i), hero->CurBlood / hero->MaxBlood);
    }
    SortBy(ratios_, ThisRatioSortComparer);
    // After the sort the first entry is the most wounded, so if that one is above 0.85 nobody
    // needs healing and the list stays empty.
    if (ratios_.empty() || ratios_.front().Ratio > 0.85f || num < 1) return treatIndexes_;
    // The wounded in order; past the last one below 0.99 the most wounded comes again.
    size_t j = 0;
    // For 4 heals with ratios 0.5, 0.9 and 1, the order is 0.5, 0.9, 0.5, 0.9. The index goes back
    // to 1, not 0, because the first has just been added again.
    while (static_cast<int>(treatIndexes_.size()) < num) {
        if (j < ratios_.size() && ratios_[j].Ratio < 0.99f) {
            treatIndexes_.push_back(ratios_[j++].Index);
        } else {
            treatIndexes_.push_back(ratios_.front().Index);
            j = 1;
        }
    }
    return treatIndexes_;
}

bool Player::InitTreatBullet() {
    int num = 1;
    bool useSkill = false;
    if (IsSkill()) {
        const int n = ActiveSkill()->GetBaseData().targetNums;
        const int t = FindTreatTarget();
        // Nobody is wounded enough; returning false sends InitBullet on to an attack.
        if (t < 0) return false;
        const Player* most = Mate(static_cast<size_t>(t));
        const float r = most->CurBlood / most->MaxBlood;
        num = n;
        // A one-target skill is held back for deeper wounds: at 0.7 it gives way to a plain heal,
        // while a skill for three targets is used.
        useSkill = (n == 1 && r < 0.6f) || (n >= 2 && r < 0.85f);
    }
    const std::vector<int>& indexes = GetTreatIndexs(num);
    if (indexes.empty()) return false;
    bool launched = false;
    const engine::Vec2 from = Position();
    for (int h : indexes) {
        engine::Node* bullet = FirstFreeBullet(*RoleBulletPool);
        if (!bullet) continue;
        // The wait follows the healed hero's slot, not its place in the list.
        auto* shot = bullet->getComponent<PlayerBullet>();
        shot->InitBullet(useSkill ? skillTreatIcon_ : treatIcon_, CardData, (*RoleObjects)[static_cast<size_t>(h)],
                         from, false, useSkill, 0.1f * static_cast<float>(h));
        shot->ShooterSlot = Slot;
        bullet->setActive(true);
        launched = true;
    }
    if (useSkill) CurMp -= kSkillEnergy;
    return launched;
}

std::string Player::GetBulletIcon(bool isAttack, SkillData* skillData, bool isSk) const {
    if (skillData) {
        const NsBasic::SkillBaseData& skill = skillData->GetBaseData();
        // A skill of nonzero type replaces the occupation's icon: skill shots show its own bullet
        // if it names one, and plain shots show the common one.
        if (skill.type != 0) return isSk && !skill.bulletIcon.empty() ? skill.bulletIcon : "Arts/bullet/pb1";
    }
    // Occupation 4 takes entry 0 for its attacks and keeps its own entry for heals.
    const int id = isAttack && CardData->OccupationId == 4 ? 0 : CardData->OccupationId;
    return NS_UF::Manager::Instance().ReadConfig->OccupationGather().GetOccBulletIconById(id);
}

}  // namespace NsBattle
