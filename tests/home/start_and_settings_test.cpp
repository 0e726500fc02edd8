// The settings panel and the start panel on the running game: controls that
// show the saved values, the sound switches and volume, saving on close, the
// gift-code field, and the consent check before the game opens.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frame/prompt_panel.h"
#include "home/setting_panel.h"
#include "services/exchange_info.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

// Looks up live controls by node path and compares them with the game's data, the audio players
// and the saved file. Each test starts on the start panel, and the settings tests push their panel
// over it. Sounds are recorded until takePlayed empties the record, so it is called before a step
// whose sound or silence is to be checked. Control returns null for a missing node, and its
// callers use the result directly.
template <class T>
T* Control(GameFixture& game, const std::string& path) {
    engine::Node* n = game.Find(path);
    return n ? n->getComponent<T>() : nullptr;
}

// The two players answer to different switches: 声音 enables the one on RootObject, 音效 the one on
// 音效播放器. The volume slider sets both.
engine::AudioSource* Player(GameFixture& game, const char* root) {
    return game.Manager().GetRootObject(root)->getComponent<engine::AudioSource>();
}

TEST(SettingPanel, ControlsShowTheSavedValuesWithoutActing) {
    GameFixture game;
    StoreData& s = game.Data();
    // The values are set before the push because the panel takes them over when it opens. Filling
    // the controls must not run their change handlers, which could play a click or write a value
    // back.
    s.AudioSoundNum = 0.25f;
    s.IsAudioVoice = false;
    s.IsAudioSound = true;
    s.IsNeverSleep = true;
    game.Engine().audio().takePlayed();
    game.Push(std::make_shared<NS_Main::SettingPanel>());
    EXPECT_FLOAT_EQ(Control<engine::Slider>(game, "ObjectImage/音量条")->value(), 0.25f);
    EXPECT_FALSE(Control<engine::Toggle>(game, "ObjectImage/声音/勾选")->isOn());
    EXPECT_TRUE(Control<engine::Toggle>(game, "ObjectImage/音效/勾选")->isOn());
    EXPECT_TRUE(Control<engine::Toggle>(game, "ObjectImage/常亮/勾选")->isOn());
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());
    EXPECT_FLOAT_EQ(s.AudioSoundNum, 0.25f);
}

TEST(SettingPanel, VolumeAndSwitchesApplyAtOnceAndAreSavedOnClose) {
    GameFixture game;
    auto& audio = game.Engine().audio();
    game.Push(std::make_shared<NS_Main::SettingPanel>());
    auto* volume = Control<engine::Slider>(game, "ObjectImage/音量条");
    audio.takePlayed();
    // Tries both ends of the range and finishes on 0.75, the value expected in the file after
    // closing.
    for (float v : {0.f, 1.f, 0.75f}) {
        volume->setValue(v);
        EXPECT_FLOAT_EQ(game.Data().AudioSoundNum, v);
        EXPECT_FLOAT_EQ(Player(game, "RootObject")->volume(), v);
        EXPECT_FLOAT_EQ(Player(game, "音效播放器")->volume(), v);
    }
    EXPECT_TRUE(audio.takePlayed().empty());  // the slider is silent

    // The switches start on in a new game, so one click turns this one off.
    ASSERT_TRUE(game.Click("ObjectImage/声音/勾选"));
    EXPECT_FALSE(game.Data().IsAudioVoice);
    EXPECT_FALSE(Player(game, "RootObject")->enabled());
    // Effects off still clicks; on again is silent.
    audio.takePlayed();
    ASSERT_TRUE(game.Click("ObjectImage/音效/勾选"));
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});
    EXPECT_FALSE(Player(game, "音效播放器")->enabled());
    ASSERT_TRUE(game.Click("ObjectImage/音效/勾选"));
    EXPECT_TRUE(audio.takePlayed().empty());
    EXPECT_TRUE(game.Data().IsAudioSound);

    ASSERT_TRUE(game.Click("ObjectImage/关闭"));
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
    auto saved = SaveReadStoreData::Read();
    EXPECT_FLOAT_EQ(saved->AudioSoundNum, 0.75f);
    EXPECT_FALSE(saved->IsAudioVoice);
    EXPECT_TRUE(saved->IsAudioSound);
}

TEST(SettingPanel, TheCodeFieldRedeemsWhatIsTypedAndKeepsIt) {
    GameFixture game;
    // Redeemed codes are remembered outside the fixture, so the record is cleared before the test
    // and again at its end. Otherwise the outcome could depend on which tests ran earlier.
    NsHome::ExchangeInfo::Reset();
    game.Push(std::make_shared<NS_Main::SettingPanel>());
    ASSERT_TRUE(game.Click("ObjectImage/兑换码/确定"));  // empty: nothing
    EXPECT_EQ(game.Top()->ClassName(), "SettingPanel");

    Control<engine::InputField>(game, "ObjectImage/兑换码/输入框")->setText("73sunny");
    ASSERT_TRUE(game.Click("ObjectImage/兑换码/确定"));
    EXPECT_EQ(static_cast<NS_Main::PromptPanel*>(game.Top())->notifyInfo, "兑换成功，获得金币25151");
    // The 10000 gold of a new game plus the 25151 redeemed.
    EXPECT_EQ(game.Data().GoldCoinNum, 35151);
    // Closes the prompt, which brings the settings back with the typed text still in the field.
    ASSERT_TRUE(game.Click("ObjectImage"));
    EXPECT_EQ(Control<engine::InputField>(game, "ObjectImage/兑换码/输入框")->text(), "73sunny");
    NsHome::ExchangeInfo::Reset();
}

// The same button is pressed twice, without and with the consent ticked. The first press must only
// raise the prompt with the warning sound, the second must open the home panel.
TEST(StartPanel, TheGameOpensOnlyWithConsent) {
    GameFixture game;
    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.Click("开始游戏"));
    ASSERT_EQ(game.Top()->ClassName(), "PromptPanel");
    EXPECT_EQ(static_cast<NS_Main::PromptPanel*>(game.Top())->notifyInfo,
              "<color=whilte>需仔细阅读并同意隐私协议后，才能开始游戏</color>");
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
    // The prompt lies over the start panel, so it has to be closed before the consent box can be
    // ticked.
    ASSERT_TRUE(game.Click("ObjectImage"));

    ASSERT_TRUE(game.Click("隐私相关/隐私勾选Toggle"));
    ASSERT_TRUE(game.Click("开始游戏"));
    EXPECT_EQ(game.Top()->ClassName(), "MainPanel");
    // Leaving the home panel goes back to the start panel, the consent still given.
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
    ASSERT_TRUE(game.Click("游戏设置"));
    EXPECT_EQ(game.Top()->ClassName(), "SettingPanel");
}

}  // namespace
