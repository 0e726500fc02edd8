#pragma once
// A hero of the battle team on its place of the field. On its own timer it
// picks enemies (the front row first) and fires pooled bullets at them; a
// healer heals wounded team-mates instead when one needs it. Energy gathers
// by the second and pays for the active skill. Heroes never move.
//
// The battle calls InitData before it activates the hero's node, and again
// for each fresh attempt; the engine then steps it every frame while the node
// is active. A fallen hero's node is inactive and is no longer stepped, so a
// fall is counted once.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/gauge.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "state/card_data.h"

namespace NsBattle {

class BaseBattle;

class Player : public engine::Behaviour {
  public:
    struct IndexRatio {
        IndexRatio() = default;
        IndexRatio(int index, float ratio) : Index(index), Ratio(ratio) {}
        int Index = 0;    // a team slot
        float Ratio = 0;  // that hero's health share
    };
    struct ObjectDistance {
        ObjectDistance() = default;
        ObjectDistance(float d, engine::Node* target) : distance(d), to(target) {}
        float distance = 0;
        engine::Node* to = nullptr;  // an enemy node
    };
    // -1 when x is smaller, +1 otherwise (equal values too).
    struct RatioSortComparer {
        int Compare(const IndexRatio& x, const IndexRatio& y) const { return x.Ratio < y.Ratio ? -1 : 1; }
    };
    struct DistanceSortComparer {
        int Compare(const ObjectDistance& x, const ObjectDistance& y) const { return x.distance < y.distance ? -1 : 1; }
    };

    void awake() override;
    void update(float dt) override;
    void onEnable() override;

    void InitData(std::shared_ptr<NsBasic::CardData> cardData, const std::vector<engine::Node*>* roleBulletPool,
                  const std::vector<engine::Node*>* enemyPool, const std::vector<engine::Node*>* roleObjects,
                  BaseBattle* battlePanel);
    void InitStart();
    void ShowRoleInfo();

    bool IsSkill() const;
    bool InitBullet();
    bool InitAttackBullet();
    bool InitTreatBullet();
    engine::Node* FindFocusTarget() const;
    // The num targets of one shot, the focus first; the list is kept by the hero.
    const std::vector<engine::Node*>& FindNumTarget(int num);
    float GetDistance(const engine::Node& eo) const;
    int FindTreatTarget() const;  // -1 for none
    const std::vector<int>& GetTreatIndexs(int num);
    std::string GetBulletIcon(bool isAttack, SkillData* skillData, bool isSk) const;

    // The skill in the active slot, or null.
    SkillData* ActiveSkill() const;
    engine::Vec2 Position() const { return node().worldPivot(); }

    std::shared_ptr<NsBasic::CardData> CardData;
    const std::vector<engine::Node*>* RoleBulletPool = nullptr;
    const std::vector<engine::Node*>* EnemyPool = nullptr;
    const std::vector<engine::Node*>* RoleObjects = nullptr;
    BaseBattle* BattlePanel = nullptr;
    int Slot = -1;  // this hero's team slot, under which the battle counts what it does
    Gauge BloodSlider;
    Gauge MpSlider;
    Gauge AttackSlider;
    float CurAttackTime = 0;
    float CurBlood = 0;
    float MaxBlood = 0;
    float CurMp = 0;
    float MaxMp = 0;
    float CurMpRatio = 0;
    float MpAddTime = 0;
    RatioSortComparer ThisRatioSortComparer;
    DistanceSortComparer ThisDistanceSortComparer;

  private:
    void UpdateGauges(float interval);
    // The hero on the team node of a slot, or null; looked up on the node
    // again only when the slot holds another node.
    Player* Mate(size_t slot) const;

    // Working lists, kept so that a shot makes nothing new.
    std::vector<engine::Node*> targets_;
    std::vector<ObjectDistance> distances_;
    std::vector<IndexRatio> ratios_;
    std::vector<int> treatIndexes_;
    mutable std::vector<std::pair<engine::Node*, Player*>> mates_;
    // The pictures of this hero's shots, fixed for the attempt: an ordinary
    // attack, an attack with the skill, a heal, a heal with the skill.
    std::string attackIcon_, skillAttackIcon_, treatIcon_, skillTreatIcon_;
    // The attack interval from the hero's record. Nothing a player can reach
    // while the battle runs changes what the hero wears or knows, so it is
    // read as the hero comes on the field, not every frame.
    float attackInterval_ = 1;
};

}  // namespace NsBattle
