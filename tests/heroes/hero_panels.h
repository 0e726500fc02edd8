#pragma once
// Helpers for the hero panel tests on the running game: heroes of the
// fixture's cards (1 青木 grade 1 price 500, 2 白霜 grade 2 price 800, 3 赤炎
// grade 4 price 3000, 4 玄光 grade 6 price 20000), the saved record as the
// file holds it, achievement counts, prompts and drags through the input path.
#include <memory>
#include <string>

#include "config/read_config.h"
#include "engine/ui/text.h"
#include "frame/prompt_panel.h"
#include "frame/sure_panel.h"
#include "state/save_read_store_data.h"
#include "tests/support/game_fixture.h"

namespace hero_panels {

inline std::shared_ptr<NsBasic::CardData> Hero(test_support::GameFixture& game, int cardId, int level = 0) {
    auto hero = std::make_shared<NsBasic::CardData>(game.Manager().ReadConfig->CardDataGather().BaseCardDic.at(cardId));
    hero->level = level;
    return hero;
}

// What the save file holds now.
inline std::shared_ptr<StoreData> Saved() { return SaveReadStoreData::Read(); }

inline int AchievementCount(test_support::GameFixture& game, const std::string& name) {
    const auto& achievements = game.Manager().ReadConfig->AchievementGather();
    if (!achievements.IsNameInAchievement(name)) return -1;
    const auto* note = game.Data().AcheievementNoteDict->find(achievements.GetAchievementIdByName(name));
    return note ? (*note)->total : 0;
}

// The message of the prompt or the question of the dialog on top; "" for anything else.
inline std::string TopMessage(test_support::GameFixture& game) {
    if (auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top())) return prompt->notifyInfo;
    if (auto* sure = dynamic_cast<NS_Main::SurePanel*>(game.Top())) return sure->notifyInfo;
    return "";
}

inline std::string TextAt(test_support::GameFixture& game, const std::string& path) {
    engine::Node* node = game.Find(path);
    auto* text = node ? node->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

inline engine::Vec2 Centre(const engine::Node& node) {
    const engine::RectF r = node.worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Presses at `from`, moves in steps to `to` and releases there, a frame per step.
inline void DragPointer(test_support::GameFixture& game, engine::Vec2 from, engine::Vec2 to) {
    auto& events = game.Engine().events();
    events.pointerMove(from);
    events.pointerDown(from);
    game.Frames(1);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        events.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        game.Frames(1);
    }
    events.pointerUp(to);
    game.Frames(1);
}

}  // namespace hero_panels
