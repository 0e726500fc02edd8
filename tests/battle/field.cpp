/*
 * Builds the cards, skills and enemies with round numbers that the battle tests calculate with,
 * and the field they fight on. The constructor makes the views, switched off, under one node. Hero
 * and Foe then switch a view on, hand it the addresses of the field's own lists and battle, and
 * raise the battle's count of the living. The Field must therefore stay in place while its
 * fighters are stepped.
 */
#include "tests/battle/field.h"

#include <stdexcept>

#include "engine/engine.h"
#include "frame/manager.h"

namespace battle_test {
namespace {

// The parent takes ownership, so the returned reference is good only as long as the parent keeps
// the node. The view starts switched off because an active node counts as a standing fighter or a
// bullet in flight.
engine::Node& Make(const std::string& path, engine::Node& parent) {
    std::unique_ptr<engine::Node> node = engine::Engine::current()->resources().instantiate(path);
    if (!node) throw std::runtime_error("no template " + path);
    engine::Node& placed = parent.addChild(std::move(node));
    placed.setActive(false);
    return placed;
}

}  // namespace

std::shared_ptr<NsBasic::BaseCardData> PlainCard() {
    auto t = std::make_shared<NsBasic::BaseCardData>();
    t->id = 900;
    t->name = "试剑";
    t->color = "white";
    t->attack = 100;
    t->boold = 1000;
    t->seed = 1;
    // The healer tests rely on this 50: a heal of 2 x 50 gives 100.
    t->power = t->wisdom = 50;
    t->fightIcon = "Arts/fight/none";
    return t;
}

std::shared_ptr<NsBasic::CardData> PlainHero(int job) {
    auto hero = std::make_shared<NsBasic::CardData>(PlainCard());
    hero->OccupationId = job;
    return hero;
}

// The value is a percentage of the ordinary hit: 150 turns 60 into 90. Each call makes its own
// template, so a test may change its id without touching another skill.
std::shared_ptr<SkillData> Skill(int type, int targetNums, float value) {
    auto base = std::make_shared<NsBasic::SkillBaseData>();
    base->id = 0;
    base->type = type;
    base->targetNums = targetNums;
    base->icon = "Arts/skill/test";
    base->bulletIcon = "Arts/bullet/skill";
    auto skill = std::make_shared<SkillData>();
    skill->value = value;
    skill->grade = 3;
    skill->data = base;
    return skill;
}

std::shared_ptr<NsBattle::EnemyData> PlainEnemy(std::string name) {
    auto e = std::make_shared<NsBattle::EnemyData>();
    e->name = std::move(name);
    e->level = 1;
    e->attack = 100;
    e->blood = 500;
    e->seed = 3;
    e->grade = 1;
    e->color = "white";
    e->icon = "Arts/enemy/none";
    e->bicon = "Arts/bullet/e1";
    return e;
}

Field::Field(int heroBulletCount, int enemyBulletCount) {
    root = &game.Manager().GetRootObject("Canvas")->createChild("field");
    root->setInsets(0, 0, 0, 0);
    // The heroes come first so that slots 0 to 5 are also children 0 to 5; the healer test reads a
    // slot from the sibling index.
    for (int slot = 0; slot < 6; ++slot) roleObjects.push_back(&Make("Prefabs/prefab/战斗角色Item", *root));
    for (int place = 0; place < 20; ++place) enemyPool.push_back(&Make("Prefabs/prefab/敌人Item", *root));
    for (int i = 0; i < heroBulletCount; ++i) heroBullets.push_back(&Make("Prefabs/prefab/角色子弹item", *root));
    for (int i = 0; i < enemyBulletCount; ++i) enemyBullets.push_back(&Make("Prefabs/prefab/敌人子弹item", *root));
}

// Place 17 is column 2 of row 3: x = 100 + 400 = 500, y = 200 + 450 = 650.
engine::Vec2 Field::PlaceAt(int place) { return {100.f + 200.f * (place % 5), 200.f + 150.f * (place / 5)}; }

NsBattle::Player& Field::Hero(int slot, std::shared_ptr<NsBasic::CardData> card, engine::Vec2 at) {
    engine::Node* node = roleObjects[static_cast<size_t>(slot)];
    auto* player = node->getComponent<NsBattle::Player>();
    player->InitData(std::move(card), &heroBullets, &enemyPool, &roleObjects, &battle);
    node->setWorldPivot(at);
    node->setActive(true);
    // Each call adds one, so place a slot only once per fight or the count will not return to 0
    // when the hero falls.
    battle.IsLifeRole += 1;
    return *player;
}

NsBattle::Enemy& Field::Foe(int place, std::shared_ptr<const NsBattle::EnemyData> data, engine::Vec2 at) {
    engine::Node* node = enemyPool[static_cast<size_t>(place)];
    node->setWorldPivot(at);
    node->setActive(true);
    auto* enemy = node->getComponent<NsBattle::Enemy>();
    enemy->InitData(std::move(data), &enemyBullets, &roleObjects, &battle);
    battle.IsLifeEnemy += 1;
    return *enemy;
}

NsBattle::PlayerBullet& Field::HeroBullet(size_t i) { return *heroBullets[i]->getComponent<NsBattle::PlayerBullet>(); }

size_t Field::ActiveHeroBullets() const {
    size_t n = 0;
    for (auto* b : heroBullets) n += b->activeSelf();
    return n;
}

size_t Field::ActiveEnemyBullets() const {
    size_t n = 0;
    for (auto* b : enemyBullets) n += b->activeSelf();
    return n;
}

// Takes from the front and stops at the end of the pool: 2 of 3 leaves only the last bullet free.
void Field::UseHeroBullets(size_t n) {
    for (size_t i = 0; i < n && i < heroBullets.size(); ++i) heroBullets[i]->setActive(true);
}

}  // namespace battle_test
