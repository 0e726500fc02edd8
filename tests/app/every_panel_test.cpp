// Every panel of the game opens on the running game and finds every control it
// asks its view for, so that a renamed node in a template fails here.
#include <gtest/gtest.h>

#include <functional>

#include "app/script_items.h"
#include "battle/battle_panel.h"
#include "battle/battle_report_panel.h"
#include "battle/battle_role_info_panel.h"
#include "battle/enemy_data.h"
#include "battle/enemy_info_panel.h"
#include "battle/map_panel.h"
#include "battle/hero_description.h"
#include "battle/tower_battle_panel.h"
#include "config/read_config.h"
#include "frame/prompt_panel.h"
#include "frame/rank_prompt_panel.h"
#include "frame/sure_panel.h"
#include "heroes/book_panel.h"
#include "heroes/choice_occ_panel.h"
#include "heroes/equip_choice_panel.h"
#include "heroes/gemstone_bag_panel.h"
#include "heroes/gemstone_detail_panel.h"
#include "heroes/mercenary_panel.h"
#include "heroes/pub_panel.h"
#include "heroes/role_gemstone_panel.h"
#include "heroes/role_bag_panel.h"
#include "heroes/role_detail_panel.h"
#include "heroes/role_equ_det_panel.h"
#include "heroes/role_skill_panel.h"
#include "heroes/skill_bag_panel.h"
#include "home/conceal_panel.h"
#include "items/article_bag_panel.h"
#include "items/auto_sell_panel.h"
#include "items/batch_panel.h"
#include "items/equip_detail_panel.h"
#include "items/metrial_detail_panel.h"
#include "home/main_panel.h"
#include "home/setting_panel.h"
#include "home/welcome_back_panel.h"
#include "items/equip_qh_panel.h"
#include "items/hook_place_panel.h"
#include "items/market_panel.h"
#include "items/sell_panel.h"
#include "items/smithy_panel.h"
#include "items/succinct_eq_panel.h"
#include "items/succinct_panel.h"
#include "services/achieve_panel.h"
#include "tests/support/game_fixture.h"

namespace {

using Make = std::function<std::shared_ptr<NS_UF::BaseUIPanel>(test_support::GameFixture&)>;

// Each panel gets a new game, so nothing that one factory changes in the game data reaches the
// next. The table holds factories and not finished panels, because many constructors need data
// that exists only once the fixture is up.
TEST(EveryPanel, OpensAndFindsEveryControlItAsksFor) {
    // The name serves twice: it labels failures, and it must equal the ClassName() of the panel
    // that ends up on top.
    const std::pair<const char*, Make> panels[] = {
        {"ConcealPanel", [](auto&) { return std::make_shared<NS_Main::ConcealPanel>(); }},
        {"SettingPanel", [](auto&) { return std::make_shared<NS_Main::SettingPanel>(); }},
        {"MainPanel", [](auto&) { return std::make_shared<NS_Main::MainPanel>(); }},
        {"PromptPanel", [](auto&) { return std::make_shared<NS_Main::PromptPanel>("提示"); }},
        {"RankPromptPanel", [](auto&) { return std::make_shared<NS_UF::RankPromptPanel>("说明"); }},
        {"SurePanel", [](auto&) { return std::make_shared<NS_Main::SurePanel>("确定？", nullptr); }},
        {"PubPanel", [](auto&) { return std::make_shared<NsHeroes::PubPanel>(); }},
        {"RoleBagPanel", [](auto&) { return std::make_shared<NsHeroes::RoleBagPanel>(); }},
        {"RoleDetailPanel", [](auto& g) {
             // Index 0 relies on the loop below, which places a hero in team position 0 before it
             // calls the factory.
             return std::make_shared<NsHeroes::RoleDetailPanel>((*g.Data().UseCardDatas)[0], true, nullptr);
         }},
        {"ChoiceOccPanel", [](auto& g) {
             return std::make_shared<NsHeroes::ChoiceOccPanel>((*g.Data().UseCardDatas)[0], nullptr);
         }},
        {"RoleEquDetPanel", [](auto& g) {
             return std::make_shared<NsHeroes::RoleEquDetPanel>(0, (*g.Data().UseCardDatas)[0], nullptr);
         }},
        {"MapPanel", [](auto& g) {
             // The layer has to be set before the panel is built and pushed, since the panel is
             // given no layer of its own.
             g.Data().CurTowerLayer = 3;  // the tower entry too
             return std::make_shared<NsBattle::MapPanel>();
         }},
        {"BattlePanel", [](auto& g) {
             return std::make_shared<NsBattle::BattlePanel>(g.Manager().ReadConfig->MapDataGather().GetMapDataById(1));
         }},
        {"TowerBattlePanel", [](auto& g) {
             g.Data().CurTowerLayer = 1;
             return std::make_shared<NsBattle::TowerBattlePanel>();
         }},
        {"BattleRoleInfoPanel", [](auto& g) {
             const auto& cards = g.Manager().ReadConfig->CardDataGather().BaseCardDic;
             // A new CardData is made from the first entry of the configuration, so the panel is
             // handed its own object and not the entry in the table. The table must not be empty,
             // as begin() is dereferenced unchecked.
             return std::make_shared<NsBattle::BattleRoleInfoPanel>(
                 std::make_shared<NsBasic::CardData>(cards.begin()->second));
         }},
        {"EnemyInfoPanel", [](auto&) {
             // The enemy is filled in by hand, so this panel can be opened without a battle
             // running.
             auto enemy = std::make_shared<NsBattle::EnemyData>();
             enemy->name = "怪";
             enemy->grade = 1;
             enemy->level = 1;
             enemy->color = "white";
             enemy->icon = "Arts/enemy/bs";
             enemy->bicon = "Arts/bullet/pb1";
             return std::make_shared<NsBattle::EnemyInfoPanel>(enemy);
         }},
        {"AchievePanel", [](auto&) { return std::make_shared<NsHome::AchievePanel>(); }},
        {"SellPanel", [](auto&) { return std::make_shared<NsItems::SellPanel>(); }},
        {"MarketPanel", [](auto&) { return std::make_shared<NsItems::MarketPanel>(); }},
        {"HookPlacePanel", [](auto& g) {
             // The time comes from the engine's own clock, so the two agree. A warning would take
             // the top place and fail the ClassName() check in the loop.
             g.Data().NetTimeStamp = g.Engine().clock().now();  // no warning on top
             return std::make_shared<NsItems::HookPlacePanel>();
         }},
        {"SmithyPanel", [](auto&) { return std::make_shared<NsItems::SmithyPanel>(); }},
        {"EquipChoicePanel", [](auto& g) {
             std::string error;
             // The item is added before the panel is built, so the equipment bag is not empty when
             // it opens.
             app::AddDescribedItem(g.Data(), "equip 1 2", error);
             return std::make_shared<NsHeroes::EquipChoicePanel>();
         }},
        {"EquipQhPanel", [](auto& g) {
             std::string error;
             app::AddDescribedItem(g.Data(), "special 6", error);
             // A new fixture starts with no equipment, so back() is valid only because the line
             // above has just added a piece, and that piece is the one it returns.
             return std::make_shared<NsItems::EquipQhPanel>(g.Data().EquipDataList->back(), nullptr);
         }},
        {"SuccinctPanel", [](auto&) { return std::make_shared<NsItems::SuccinctPanel>(); }},
        {"SuccinctEqPanel", [](auto& g) {
             std::string error;
             app::AddDescribedItem(g.Data(), "special 5", error);
             return std::make_shared<NsItems::SuccinctEqPanel>(nullptr);
         }},
        {"RoleSkillPanel", [](auto& g) {
             return std::make_shared<NsHeroes::RoleSkillPanel>((*g.Data().UseCardDatas)[0], nullptr);
         }},
        {"SkillBagPanel", [](auto&) { return std::make_shared<NsHeroes::SkillBagPanel>(); }},
        {"BookPanel", [](auto& g) {
             g.Data().CurMercenaryData->level = 100;  // the badge refresh too
             return std::make_shared<NsHeroes::BookPanel>();
         }},
        {"ArticleBagPanel", [](auto&) { return std::make_shared<NsItems::ArticleBagPanel>(); }},
        {"EquipDetailPanel", [](auto&) {
             auto piece = std::make_shared<NsBasic::ArticleData>();
             piece->grade = 2;
             piece->level = 1;
             piece->num = 1;
             piece->icon = "Arts/equip/1_sword";
             // The parentheses pick the count and value constructor: this is one element holding
             // 6, not the two elements 1 and 6.
             piece->OtherIds = std::make_shared<std::vector<int>>(1, 6);
             return std::make_shared<NsItems::EquipDetailPanel>(piece, nullptr, nullptr);
         }},
        {"MetrialDetailPanel", [](auto&) {
             auto stack = std::make_shared<NsBasic::ArticleData>();
             stack->grade = 4;
             stack->num = 50;
             stack->icon = "Arts/metrail/10001";
             return std::make_shared<NsItems::MetrialDetailPanel>(stack, nullptr, nullptr);
         }},
        {"BatchPanel", [](auto&) { return std::make_shared<NsItems::BatchPanel>(nullptr); }},
        {"AutoSellPanel", [](auto&) { return std::make_shared<NsItems::AutoSellPanel>(); }},
        {"RoleGemstonePanel", [](auto& g) {
             return std::make_shared<NsHeroes::RoleGemstonePanel>((*g.Data().UseCardDatas)[0], nullptr);
         }},
        {"GemstoneBagPanel", [](auto& g) {
             // The gem goes in first, so that the bag has an entry to show when the panel opens.
             g.Data().GemstoneDatas->push_back(NsHeroes::GemstoneDetailPanel::NewGem(1, 0, 3));
             return std::make_shared<NsHeroes::GemstoneBagPanel>();
         }},
        {"GemstoneDetailPanel", [](auto&) {
             return std::make_shared<NsHeroes::GemstoneDetailPanel>(NsHeroes::GemstoneDetailPanel::NewGem(2, 4, 5));
         }},
        {"MercenaryPanel", [](auto&) { return std::make_shared<NsHeroes::MercenaryPanel>(); }},
        {"BattleReportPanel", [](auto& g) {
             auto battle =
                 std::make_shared<NsBattle::BattlePanel>(g.Manager().ReadConfig->MapDataGather().GetMapDataById(1));
             // The report receives only a raw pointer, so the battle has to outlive this lambda's
             // local shared_ptr. Pushing it here also puts it beneath the report, which the loop
             // pushes afterwards and expects to find on top.
             g.Push(battle);
             return std::make_shared<NsBattle::BattleReportPanel>(battle.get());
         }},
        {"WelcomeBackPanel", [](auto& g) {
             // The panel takes only the number 3600, so the gold level it may need is put in the
             // game data beforehand.
             g.Data().GoldLevel = 1;
             return std::make_shared<NS_Main::WelcomeBackPanel>(3600);
         }},
    };
    for (const auto& [name, make] : panels) {
        // All panels share the same assertion lines, so without the trace a failure would not tell
        // which panel caused it.
        SCOPED_TRACE(name);
        // The list is static and outlives each fixture. Left uncleared, a path missed by one panel
        // would be reported again under every later name. It is cleared before the fixture is
        // made, so misses during the game's own start count too.
        NS_UF::BaseUIPanel::MissingPaths().clear();
        test_support::GameFixture game;
        std::string error;
        NsBattle::HeroSpec spec;
        // A failed ASSERT returns from the whole test, so the remaining panels would not be tried.
        // The checks after the push are non-fatal and let the loop go on.
        ASSERT_TRUE(NsBattle::ParseHeroSpec("1:5", spec, error)) << error;
        // This must come before make(game), because several factories read the first card in use.
        NsBattle::PlaceInTeam(game.Data(), 0, NsBattle::MakeHero(spec, error));
        // The factory runs to its end before Push is entered, so anything it pushes itself lies
        // under the panel it returns.
        game.Push(make(game));
        // Time is run on after opening, so controls that the panel asks for in its first second
        // and a half are checked as well.
        game.Seconds(1.5);
        EXPECT_EQ(game.Top()->ClassName(), name);
        // One failure is added for each path, so a single run lists all the missing controls of a
        // panel.
        for (const std::string& missing : NS_UF::BaseUIPanel::MissingPaths()) ADD_FAILURE() << missing;
    }
}

}  // namespace
