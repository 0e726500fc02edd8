#pragma once
// The views of one hero that the hero detail panel and the battle's hero panel
// share: the card (name, grade name, tinted picture, job, level), the special
// attributes, the worn-equipment views of the nine slots and the four skill
// slots. Paths are those under the panels' "Middle/总面板".
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Sprite;
}  // namespace engine
namespace NsBasic {
class CardData;
}

namespace NS_UF {

inline const std::string kWornEquipPath = "Prefabs/prefab/身上装备item";

// A hero card's picture, or the dark empty picture while the card's own is
// missing, so that a card never shows a bare white box.
std::shared_ptr<engine::Sprite> CardIcon(const std::string& path);

// "name", "品级", "角色icon" (tinted by the card's colour) and "角色icon/icon".
void ShowHeroCard(engine::Node* root, const NsBasic::CardData& hero);
// "职业": the job's name, "未转职" without one.
void ShowHeroJob(engine::Node* root, const NsBasic::CardData& hero);
// "等级": the level as a plain number.
void ShowHeroLevel(engine::Node* root, const NsBasic::CardData& hero);
// "特殊属性区/…/Text": the five percent bonuses and the energy.
void ShowHeroSpecAttributes(engine::Node* root, const NsBasic::CardData& hero);

// One worn-equipment view, hidden, under each child of `slots`, in slot order.
std::vector<engine::Node*> AddWornEquipViews(engine::Node* slots);
// Each view shows the item of its slot, or is hidden while the slot is empty.
void ShowWornEquips(const std::vector<engine::Node*>& views, const NsBasic::CardData& hero);

// Child 0 of `slots` the active skill, children 1 to 3 the passive ones: the
// picture in "icon" ("Arts/backgrounds/bk-bk" when empty) and the stars in "xin".
void ShowHeroSkills(engine::Node* slots, const NsBasic::CardData& hero);

}  // namespace NS_UF
