// The enhancement bench on the running game: what a step costs and gives, the
// refusals, the stones counted over several stacks, and the choice list that
// opens the bench and shows the new level when it closes.
#include <gtest/gtest.h>

#include "app/script_items.h"
#include "battle/hero_description.h"
#include "config/qiang_hua.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/text.h"
#include "heroes/equip_choice_panel.h"
#include "items/enhancement_odds.h"
#include "items/equip_qh_panel.h"
#include "state/store_data.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;
// Plays the enhancement bench on a running game: OpenBench puts a weapon and stones in the bag and
// opens the panel on it, SeedFor finds a seed with the wanted outcome, and a click on the bench
// spends stones and changes the item's num. Expected costs and odds are computed from the table
// the game itself reads, so most of them follow a change in the configuration. The random
// generator is shared by the whole program, so a test seeds it right before the click, with no
// other draw between.
constexpr int kStone = NsItems::EquipQhPanel::QhStoreId;

// A missing node or text component returns a message with the path instead of crashing, so the
// failed comparison itself tells which node was wanted.
std::string TextAt(GameFixture& game, const std::string& path) {
    engine::Node* node = game.Find(path);
    auto* text = node ? node->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

const NsBasic::QiangHua& Table() { return NsBasic::ReadConfig::Instance().EquipGather().QiangHua; }

// A level-3 weapon at +num in the bag, and its bench open.
std::shared_ptr<NsBasic::ArticleData> OpenBench(GameFixture& game, int num, int stones) {
    std::string error;
    EXPECT_TRUE(app::AddDescribedItem(game.Data(), "equip 301 4", error)) << error;
    // With no stones asked for, no stack is added, so the bench also opens on a bag without a
    // stone entry.
    if (stones > 0) {
        EXPECT_TRUE(app::AddDescribedItem(game.Data(),
                                          "material " + std::to_string(kStone) + " " + std::to_string(stones), error))
            << error;
    }
    // The new piece is taken from the end of the list. Its num is set before the panel is made, so
    // the first drawing already shows that level.
    auto item = game.Data().EquipDataList->back();
    item->num = num;
    game.Push(std::make_shared<NsItems::EquipQhPanel>(item, nullptr));
    game.Frames(1);
    return item;
}

// A seed whose next draw decides step `step` as wanted.
uint64_t SeedFor(int step, bool success) {
    // Has no upper limit, so the wanted outcome must be possible: asking a certain step to fail
    // would keep it searching.
    for (uint64_t seed = 1;; ++seed) {
        NsBasic::RandomNum::Seed(seed);
        // The test itself uses up the draw, so the caller has to seed again with the returned
        // value before clicking.
        if (Table().IsSuccess(step) == success) return seed;
    }
}

TEST(Enhancement, AStepCostsItsStonesWhateverItsOutcome) {
    struct Case {
        int from;
        bool success;
        int to;
        const char* message;  // "" for none
    };
    // A failure from +11 or above loses a level, as 12 to 11 and 11 to 10, while at +10 and below
    // the level stays. A success up to +8 gives no prompt, and from +9 it does.
    const Case cases[] = {
        {12, false, 11, "强化失败，当前+11"},
        {11, false, 10, "强化失败，当前+10"},
        {10, false, 10, "强化失败，当前+10"},
        {5, false, 5, "强化失败，当前+5"},
        {7, true, 8, ""},
        {8, true, 9, "强化成功，当前+9"},
        {19, true, 20, "强化成功，当前+20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GameFixture game;
        const int cost = Table().GetPricesByNum(c.from + 1, 3);
        // Seven stones more than the step costs, so exactly 7 must be left after success and
        // failure alike.
        auto item = OpenBench(game, c.from, cost + 7);
        EXPECT_EQ(TextAt(game, "ObjectImage/提示"), NsBasic::Format("消耗：{0}强化石", cost));
        // Seeded after the bench is open, so that setting up cannot use the draw. Steps are
        // numbered by the level they lead to, hence from + 1.
        NsBasic::RandomNum::Seed(SeedFor(c.from + 1, c.success));
        ASSERT_TRUE(game.Click("ObjectImage/强化"));
        EXPECT_EQ(item->num, c.to);
        EXPECT_EQ(game.Data().GetMetrialNum(kStone), 7);
        // An expected message means a prompt lies over the bench and must be tapped away before
        // the bench is on top again.
        if (*c.message) {
            ASSERT_EQ(game.Top()->ClassName(), "PromptPanel");
            EXPECT_EQ(TextAt(game, "ObjectImage/提示信息"), c.message);
            ASSERT_TRUE(game.ClickNode(*game.Top()->PanelObject));
        }
        ASSERT_EQ(game.Top()->ClassName(), "EquipQhPanel");
        EXPECT_EQ(TextAt(game, "ObjectImage/强化等级"), NsBasic::Format("+{0}", c.to));
        // There is no step after +20, so the cost is looked up only below it.
        EXPECT_EQ(TextAt(game, "ObjectImage/提示"),
                  c.to == 20 ? "<color=red>最大强化等级</color>"
                             : NsBasic::Format("消耗：{0}强化石", Table().GetPricesByNum(c.to + 1, 3)));
    }
}

TEST(Enhancement, RefusalsSpendNothing) {
    struct Case {
        int from;
        int stonesShort;  // the stones held: the step's cost less this
        const char* message;
    };
    const Case cases[] = {
        {20, 0, "装备已达到最大强化等级，无法继续强化"},
        {4, 1, "强化石不足，无法强化"},
        {0, 1, "强化石不足，无法强化"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GameFixture game;
        // One stone short is the closest refusal. At +20 there is no price to fall short of, so 50
        // stones are held and stonesShort is not used.
        const int held = c.from < 20 ? Table().GetPricesByNum(c.from + 1, 3) - c.stonesShort : 50;
        auto item = OpenBench(game, c.from, held);
        ASSERT_TRUE(game.Click("ObjectImage/强化"));
        ASSERT_EQ(game.Top()->ClassName(), "PromptPanel");
        EXPECT_EQ(TextAt(game, "ObjectImage/提示信息"), c.message);
        EXPECT_EQ(item->num, c.from);
        EXPECT_EQ(game.Data().GetMetrialNum(kStone), held);
    }
}

TEST(Enhancement, StonesInSeveralStacksPayTogetherAndEmptiedStacksLeave) {
    GameFixture game;
    const int cost = Table().GetPricesByNum(6, 3);
    std::string error;
    // The halves are cost / 2 here and cost - cost / 2 below, which add up to the exact cost even
    // when it is odd: 7 gives 3 and 4.
    ASSERT_TRUE(app::AddDescribedItem(game.Data(),
                                      "material " + std::to_string(kStone) + " " + std::to_string(cost / 2), error));
    auto item = OpenBench(game, 5, cost - cost / 2);
    NsBasic::RandomNum::Seed(SeedFor(6, true));
    ASSERT_TRUE(game.Click("ObjectImage/强化"));
    EXPECT_EQ(item->num, 6);
    EXPECT_EQ(game.Data().GetMetrialNum(kStone), 0);
    EXPECT_TRUE(game.Data().MaterialDataList->empty());
}

TEST(Enhancement, TheChoiceListOffersBagItemsAndRedrawsTheOneEnhanced) {
    GameFixture game;
    std::string error;
    ASSERT_TRUE(app::AddDescribedItem(game.Data(), "equip 201 3", error)) << error;
    ASSERT_TRUE(app::AddDescribedItem(game.Data(), "equip 302 5", error)) << error;
    ASSERT_TRUE(
        app::AddDescribedItem(game.Data(), "material " + std::to_string(kStone) + " " + std::to_string(100), error));
    NsBattle::HeroSpec spec;  // a hero in full gear: worn pieces are not offered
    ASSERT_TRUE(NsBattle::ParseHeroSpec("1:5:1:gear=2/2", spec, error)) << error;
    NsBattle::PlaceInTeam(game.Data(), 0, NsBattle::MakeHero(spec, error));
    game.Push(std::make_shared<NsHeroes::EquipChoicePanel>());
    game.Frames(1);
    engine::Node* content = game.Find(NsHeroes::EquipChoicePanel::contentPath);
    ASSERT_NE(content, nullptr);
    size_t shown = 0;
    // Only active entries count, since a child of the list may be hidden. The two bag pieces
    // remain; the stones and the worn gear are not offered.
    for (size_t i = 0; i < content->childCount(); ++i) shown += content->child(i)->activeSelf();
    EXPECT_EQ(shown, 2u);

    // Looks the text up on each call, so it reads what the list shows at that moment, before and
    // after the bench was open.
    auto enhanceText = [&](size_t entry) {
        return content->child(entry)->find("强化")->getComponent<engine::Text>()->text();
    };
    EXPECT_EQ(enhanceText(1), "");
    ASSERT_TRUE(game.ClickNode(*content->child(1)));
    ASSERT_EQ(game.Top()->ClassName(), "EquipQhPanel");
    EXPECT_EQ(TextAt(game, "ObjectImage/name"), (*game.Data().EquipDataList)[1]->name.str());
    ASSERT_TRUE(game.Click("ObjectImage/强化"));  // the first step cannot fail
    ASSERT_TRUE(game.Click("点击关闭"));
    ASSERT_EQ(game.Top()->ClassName(), "EquipChoicePanel");
    EXPECT_EQ(enhanceText(1), "+1");
    EXPECT_EQ(enhanceText(0), "");
}

// The odds under the hint: the target starts at the first of +10, +15, +20
// above the item, a target button changes it, and a step redraws the odds.
TEST(Enhancement, TheOddsFollowTheTargetTheLevelAndTheStones) {
    GameFixture game;
    auto item = OpenBench(game, 9, 100);
    // Reads item->num when called, so an expected text built after a step uses the new level. Its
    // first line is the mean and spread in whole stones.
    auto odds = [&](int target) {
        const NsItems::StoneCost cost = NsItems::StonesToReach(Table(), 3, item->num, target);
        return NsBasic::Format("升至+{0}平均消耗：{1}强化石（±{2}）\n", target,
                               NsBasic::FormatF0(static_cast<float>(cost.mean)),
                               NsBasic::FormatF0(static_cast<float>(cost.spread)));
    };
    EXPECT_EQ(TextAt(game, "ObjectImage/成功率"), "本次成功率：55%");
    const std::string held = NsBasic::Format(
        "现有100强化石，够用概率：{0}%",
        NsBasic::FormatFixed1(static_cast<float>(100 * NsItems::ChanceStonesSuffice(Table(), 3, 9, 10, 100))));
    EXPECT_EQ(TextAt(game, "ObjectImage/强化预估"), odds(10) + held);
    EXPECT_EQ(TextAt(game, "ObjectImage/目标/+10/Text"), "<color=#3a2208>+10</color>");
    EXPECT_EQ(TextAt(game, "ObjectImage/目标/+15/Text"), "+15");

    // The chosen target is the coloured one, so the colour must move from +10 to +20.
    ASSERT_TRUE(game.Click("ObjectImage/目标/+20"));
    EXPECT_EQ(TextAt(game, "ObjectImage/目标/+20/Text"), "<color=#3a2208>+20</color>");
    EXPECT_EQ(TextAt(game, "ObjectImage/目标/+10/Text"), "+10");
    // Compares only the mean and spread line, because the chance line after it depends on the
    // target too.
    EXPECT_EQ(TextAt(game, "ObjectImage/强化预估").substr(0, odds(20).size()), odds(20));

    // Back to +10 first, so that the next success reaches the target and the estimate gives way to
    // the reached message.
    ASSERT_TRUE(game.Click("ObjectImage/目标/+10"));
    NsBasic::RandomNum::Seed(SeedFor(10, true));
    ASSERT_TRUE(game.Click("ObjectImage/强化"));
    ASSERT_TRUE(game.ClickNode(*game.Top()->PanelObject));  // "强化成功，当前+10"
    EXPECT_EQ(TextAt(game, "ObjectImage/成功率"), "本次成功率：50%");
    EXPECT_EQ(TextAt(game, "ObjectImage/强化预估"), "已达到+10");

    // Steps that cannot fail, paid in full: enough for sure.
    GameFixture fresh;
    OpenBench(fresh, 0, 1000);
    EXPECT_EQ(TextAt(fresh, "ObjectImage/成功率"), "本次成功率：100%");
    EXPECT_NE(TextAt(fresh, "ObjectImage/强化预估").find("现有1000强化石，"), std::string::npos);
    GameFixture top;
    // At +20 no step is left, so the chance is blank and the estimate reports the top level even
    // with no stones held.
    OpenBench(top, 20, 0);
    EXPECT_EQ(TextAt(top, "ObjectImage/成功率"), "");
    EXPECT_EQ(TextAt(top, "ObjectImage/强化预估"), "已达到+20");
}

TEST(Enhancement, TheLockFlipsAndShowsButDoesNotStopAStep) {
    GameFixture game;
    auto item = OpenBench(game, 0, 100);
    ASSERT_TRUE(game.Click("ObjectImage/lock"));
    EXPECT_TRUE(item->IsLock);
    // The first step is certain, so no seed is needed, and it raises no prompt, so the lock can be
    // clicked again directly.
    ASSERT_TRUE(game.Click("ObjectImage/强化"));
    EXPECT_EQ(item->num, 1);
    ASSERT_TRUE(game.Click("ObjectImage/lock"));
    EXPECT_FALSE(item->IsLock);
}

}  // namespace
