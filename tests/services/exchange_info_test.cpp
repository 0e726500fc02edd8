// Gift codes on the running game: each once, exactly as written, the code
// that needs network time, gems into a full bag, and the code table's faults.
#include "services/exchange_info.h"

#include <gtest/gtest.h>

#include "config/base_data.h"
#include "engine/core/error.h"
#include "frame/prompt_panel.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

// A running game with a fresh code table; network time arrived just now.
struct CodeGame {
    GameFixture game;
    // The exchange table is shared through Instance and would outlive one game, so it is dropped
    // before each test. The equal time stamps let the network code through unless a test moves
    // them apart, and the day is what gets stored beside a used code.
    CodeGame() {
        NsHome::ExchangeInfo::Reset();
        game.Data().NetTimeStamp = game.Engine().clock().now();
        game.Data().TodayDateTimeStr = "2026-05-01";
    }
    // The body runs before the member game is destroyed, so the table is dropped while the game it
    // worked on still exists.
    ~CodeGame() { NsHome::ExchangeInfo::Reset(); }

    // The prompt the code brought up, or "" when none came; the prompt is closed.
    std::string Redeem(const std::string& code) {
        // A code that does nothing brings up no panel, so an unchanged count is how silence is
        // recognised.
        const size_t before = game.Manager().PanelManager->Count();
        NsHome::ExchangeInfo::Instance().HandlerChange(code);
        if (game.Manager().PanelManager->Count() == before) return "";
        // The cast is not checked and relies on a prompt being the only panel a code pushes. The
        // text is copied before the pop, which may free the panel.
        std::string said = static_cast<NS_Main::PromptPanel*>(game.Top())->notifyInfo;
        game.Manager().PanelManager->Pop();
        return said;
    }
    StoreData& Data() { return game.Data(); }
};

// Adds up the pieces in the stacks, not the stacks: 50 gems may lie in no more than five entries.
int GemCount(const StoreData& s) {
    int n = 0;
    for (const auto& g : *s.GemstoneDatas) n += g->num;
    return n;
}

TEST(ExchangeInfo, EachCodeGivesItsRewardOnceAndIsRemembered) {
    struct Case {
        const char* code;
        float gold;
        int gems;
        const char* message;
    };
    const Case cases[] = {
        {"73sunny", 25151, 0, "兑换成功，获得金币25151"},
        {"k2719", 20000, 0, "兑换成功，获得金币20000"},
        {"8282", 51000, 0, "兑换成功"},
        {"gm30", 0, 50, "兑换成功，获得50个宝石"},
        {"gm300", 0, 500, "兑换成功，获得500个宝石"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CodeGame g;
        EXPECT_EQ(g.Redeem(c.code), c.message);
        EXPECT_EQ(g.Data().GoldCoinNum, 10000 + c.gold);
        EXPECT_EQ(GemCount(g.Data()), c.gems);
        // Reads the save rather than the running data: the used code and its reward have to be
        // stored together, or a restart could bring back one without the other.
        auto saved = SaveReadStoreData::Read();
        ASSERT_NE(saved->ExchangeEdDic->find(c.code), nullptr);
        EXPECT_EQ(*saved->ExchangeEdDic->find(c.code), "2026-05-01");
        EXPECT_EQ(saved->GoldCoinNum, 10000 + c.gold);

        // Clears the sounds of the first redemption, so the list below holds only the one from the
        // refused second try.
        g.game.Engine().audio().takePlayed();
        EXPECT_EQ(g.Redeem(c.code), "已经使用过该兑换码");
        EXPECT_EQ(g.game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
        EXPECT_EQ(g.Data().GoldCoinNum, 10000 + c.gold);
        EXPECT_EQ(GemCount(g.Data()), c.gems);
    }
}

TEST(ExchangeInfo, ACodeNotWrittenExactlyDoesNothing) {
    CodeGame g;
    // Covers other letter case, spaces before and after, the empty text and the beginning of a
    // real code. None may be trimmed, folded or completed into a match.
    for (const char* code : {"73SUNNY", "73Sunny", " 73sunny", "73sunny ", "K2719", "GM30", "8282 ", "", "73"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(g.Redeem(code), "");
    }
    EXPECT_EQ(g.Data().GoldCoinNum, 10000);
    EXPECT_EQ(g.Data().ExchangeEdDic->size(), 0u);
    EXPECT_EQ(g.Redeem("73sunny"), "兑换成功，获得金币25151");  // still unused
}

TEST(ExchangeInfo, TheNetworkCodeWaitsForNetworkTime) {
    CodeGame g;
    // A difference of 480 is refused and 479, tried below, is accepted, which pins the limit
    // between the two.
    g.Data().NetTimeStamp = g.game.Engine().clock().now() - 480;  // the device clock drifted away
    EXPECT_EQ(g.Redeem("8282"), "您可能未连接网络，无法兑换。");
    // The refusal asks for a new network time but neither pays nor marks the code as used, so the
    // same code can succeed later.
    EXPECT_TRUE(g.Data().IsUpdateNetTime);
    EXPECT_EQ(g.Data().GoldCoinNum, 10000);
    EXPECT_FALSE(g.Data().ExchangeEdDic->contains("8282"));

    g.Data().NetTimeStamp = g.game.Engine().clock().now() - 479;
    EXPECT_EQ(g.Redeem("8282"), "兑换成功");
    EXPECT_EQ(g.Data().GoldCoinNum, 61000);
}

TEST(ExchangeInfo, TheNetworkCodeBringsBackALibraryDaySetFarAhead) {
    // Today is 2026-05-01 on the device and the network.
    struct Case {
        const char* bookDay;
        float gold;
        const char* bookDayAfter;
    };
    // A library day up to two days ahead is left alone and the full 51000 is paid. From three days
    // ahead the day is set back to today and only 1000 is paid, 50000 less. An empty or past day
    // counts as normal.
    const Case cases[] = {
        {"", 51000, ""},
        {"2026-04-20", 51000, "2026-04-20"},
        {"2026-05-03", 51000, "2026-05-03"},
        {"2026-05-04", 1000, "2026-05-01"},  // three days ahead
        {"2026-05-06", 1000, "2026-05-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookDay);
        CodeGame g;
        g.Data().BookFreshDay = c.bookDay;
        EXPECT_EQ(g.Redeem("8282"), "兑换成功");
        EXPECT_EQ(g.Data().GoldCoinNum, 10000 + c.gold);
        EXPECT_EQ(g.Data().BookFreshDay.str(), c.bookDayAfter);
    }
}

TEST(ExchangeInfo, GemsFindTheirKindsOrAreSoldWhenTheBagIsFull) {
    {
        CodeGame g;
        g.Redeem("gm30");
        const auto& gems = *g.Data().GemstoneDatas;
        // There are five kinds, so however the gems are spread, stacking leaves at most five
        // entries.
        EXPECT_LE(gems.size(), 5u);  // level-1 gems stack by kind
        for (const auto& gem : gems) EXPECT_EQ(gem->level, 1);
    }
    CodeGame g;
    // A bag full of level-2 stacks has no room for a new level-1 stack.
    for (int i = 0; i <= NsBasic::BaseData::GemstoneMaxNum; ++i) {
        // Each stack gets its own pair of kind and level, so none could be merged: i = 7 gives
        // kind 2 at level 3, and i = 12 gives kind 2 at level 4. The loop runs up to and including
        // the limit, which makes one stack more than GemstoneMaxNum.
        auto gem = std::make_shared<GemstoneData>();
        gem->id = i % 5;
        gem->level = 2 + i / 5;
        gem->num = 1;
        g.Data().GemstoneDatas->push_back(gem);
    }
    const size_t full = g.Data().GemstoneDatas->size();
    EXPECT_EQ(g.Redeem("gm30"), "兑换成功，获得50个宝石\n<color=red>宝石已满，宝石被出售</color>");
    EXPECT_EQ(g.Data().GemstoneDatas->size(), full);
    // All 50 gems are sold, none is kept: 50 x 100 = 5000 on top of the first 10000.
    EXPECT_EQ(g.Data().GoldCoinNum, 10000 + 50 * 100);  // a level-1 gem sells for 100
}

TEST(ExchangeInfo, AnOlderSaveWithoutUsedCodesGetsTheListAndIsSaved) {
    CodeGame g;
    g.Data().ExchangeEdDic = nullptr;
    // The constructor has just dropped the table, so this call builds it anew, and that is the
    // step which must add the missing list and save it before any code is entered.
    NsHome::ExchangeInfo::Instance();
    ASSERT_NE(g.Data().ExchangeEdDic, nullptr);
    EXPECT_NE(SaveReadStoreData::Read()->ExchangeEdDic, nullptr);
    EXPECT_EQ(g.Redeem("k2719"), "兑换成功，获得金币20000");
}

TEST(ExchangeCodes, AFaultyTableNamesTheEntryAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"{", "codes.json: not valid JSON"},
        {"[]", "codes.json: expected an object with a list \"codes\""},
        {R"({"codes": [{"reward": "gold", "gold": 5}]})", "codes.json: /codes/0: \"code\" must be"},
        {R"({"codes": [{"code": "a", "reward": "gold", "gold": 5}, {"code": "a", "reward": "gold", "gold": 5}]})",
         "codes.json: /codes/1: the code \"a\" is listed twice"},
        {R"({"codes": [{"code": "a", "reward": "diamonds"}]})", "codes.json: /codes/0: \"reward\" must be"},
        {R"({"codes": [{"code": "a", "reward": "gold", "gold": -5}]})", "codes.json: /codes/0: \"gold\" must be"},
        {R"({"codes": [{"code": "a", "reward": "gems", "gems": 2.5}]})", "codes.json: /codes/0: \"gems\" must be"},
        {R"({"codes": [{"code": "a", "reward": "online_gold", "gold": 5}]})",
         "codes.json: /codes/0: \"bonus_gold\" must be"},
    };
    // Entries are counted from 0 in the messages, so the repeated code in second place is reported
    // as /codes/1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            NsHome::ParseExchangeCodes(c.text, "codes.json");
            // Reached only when the parser accepts the text. The failure is recorded and the loop
            // goes on to the next case.
            ADD_FAILURE() << "no fault found";
        } catch (const engine::Error& e) {
            // rfind with position 0 can match only at the very start, so the message must begin
            // with the expected words and may go on freely.
            EXPECT_EQ(std::string(e.what()).rfind(c.fault, 0), 0u) << e.what();
        }
    }
}

}  // namespace
