#pragma once
// Helpers for the item panel tests on the running game: items of the small
// configuration fixture put straight into the bag, slot paths and the texts
// and pictures of the panel on top.
#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "state/save_read_store_data.h"
#include "tests/support/game_fixture.h"

namespace item_panels {

using ArticleRef = std::shared_ptr<NsBasic::ArticleData>;

inline ArticleRef Equip(int grade, int type = 0, float price = 10, bool locked = false, int level = 1) {
    auto a = std::make_shared<NsBasic::ArticleData>();
    a->type = type;
    a->grade = grade;
    a->level = level;
    a->price = price;
    a->IsLock = locked;
    a->name = "装备" + std::to_string(grade) + "-" + std::to_string(type);
    a->icon = "Arts/equip/1_sword";
    a->occupationIds = std::make_shared<std::vector<int>>(1, -1);
    return a;
}

inline ArticleRef Material(int id, int num, float price) {
    auto a = std::make_shared<NsBasic::ArticleData>();
    a->id = id;
    a->type = 9;
    a->grade = 4;
    a->num = num;
    a->price = price;
    a->name = "材料" + std::to_string(id);
    a->icon = "Arts/metrail/10001";
    return a;
}

inline ArticleRef Put(test_support::GameFixture& game, ArticleRef item) {
    game.Data().EquipDataList->push_back(item);
    return item;
}

// Child i of the node at path of the top panel's view.
inline engine::Node* ChildOf(test_support::GameFixture& game, const std::string& path, int i) {
    engine::Node* parent = game.Find(path);
    return parent ? parent->child(static_cast<size_t>(i)) : nullptr;
}

inline engine::Node* SlotView(test_support::GameFixture& game, int i) {
    return ChildOf(game, "Middle/物品栏/物品栏", i);
}

inline std::string TextIn(engine::Node* root, const std::string& path) {
    engine::Node* node = root ? root->find(path) : nullptr;
    auto* text = node ? node->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

inline std::string TextAt(test_support::GameFixture& game, const std::string& path) {
    engine::Node* node = game.Find(path);
    auto* text = node ? node->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

inline std::string SpriteAt(test_support::GameFixture& game, const std::string& path) {
    engine::Node* node = game.Find(path);
    auto* image = node ? node->getComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->path : "";
}

// What the save file holds now.
inline std::shared_ptr<StoreData> Saved() { return SaveReadStoreData::Read(); }

}  // namespace item_panels
