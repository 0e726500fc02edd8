// Manager's services on the running game: the resource cache, achievement
// counting, the sound switches.
#include <gtest/gtest.h>

#include <limits>

#include "config/read_config.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

TEST(ResourceDict, LoadsOnceAndRemembersAMiss) {
    GameFixture game;
    auto& dict = *game.Manager().ResourceDict;
    auto first = dict.GetResSprite("Arts/bullet/pb1");
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the second request is answered by the sprite already loaded.
    EXPECT_EQ(dict.GetResSprite("Arts/bullet/pb1"), first);
    EXPECT_EQ(dict.GetResSprite("Arts/no/such"), nullptr);
    EXPECT_EQ(dict.GetResAudio("Arts/no/such"), nullptr);
    EXPECT_NE(dict.GetResTemplate("Prefabs/Panel/提示Panel"), nullptr);
}

// Picture and sound paths from a save record or the configuration: one that
// is refused or names nothing is null and logged once, never a fault.
TEST(ResourceDict, APathFromDataThatNamesNothingIsLoggedOnce) {
    GameFixture game;
    auto& dict = *game.Manager().ResourceDict;
    std::vector<std::string> warnings;
    engine::setWarningSink([&](std::string_view w) { warnings.emplace_back(w); });
    for (const std::string path : {"", "/etc/passwd", "../config", "Arts/no/such"}) {
        // Each path starts with an empty list, so the count below belongs to that path alone.
        warnings.clear();
        EXPECT_EQ(dict.GetResSprite(path), nullptr) << path;
        EXPECT_EQ(dict.GetResSprite(path), nullptr) << path;
        EXPECT_EQ(dict.GetResAudio(path), nullptr) << path;
        EXPECT_EQ(dict.GetResAudio(path), nullptr) << path;
        // Four lookups, two warnings: a miss is remembered separately for pictures and for sounds,
        // so the repeated request stays silent.
        EXPECT_EQ(warnings.size(), 2u) << path;  // one for the picture, one for the sound
    }
    // The sink refers to the local vector, which is destroyed before game. Without this, a warning
    // logged while the game shuts down would write to a vector that is gone.
    engine::setWarningSink(nullptr);
}

TEST(Achievements, CountByNameAndIgnoreUnknownNames) {
    GameFixture game;
    auto& m = game.Manager();
    m.UpdateAcheievementNote("no such enemy");
    // An unknown name must not create an entry, as entries are kept by the id found for the name.
    EXPECT_EQ(m.StoreData->AcheievementNoteDict->size(), 0u);
    const auto& gather = m.ReadConfig->AchievementGather();
    const std::string name = gather.EnemyBaseInfoList.at(0).name;
    m.UpdateAcheievementNote(name);
    m.UpdateAcheievementNote(name);
    const int id = gather.GetAchievementIdByName(name);
    auto* note = m.StoreData->AcheievementNoteDict->find(id);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ((*note)->id, id);
    // Both updates went into one note; the second raised its total instead of adding another.
    EXPECT_EQ((*note)->total, 2);
    EXPECT_EQ((*note)->index, 0);
    (*note)->total = std::numeric_limits<int>::max();  // as a save may hold it
    // Counting stops at the largest int. One more step would overflow a signed number, which is
    // undefined behaviour in C++.
    m.UpdateAcheievementNote(name);
    EXPECT_EQ((*note)->total, std::numeric_limits<int>::max());
}

TEST(AudioHandler, EffectsOffPlayNothingAndDisableThePlayer) {
    GameFixture game;
    auto& m = game.Manager();
    auto& audio = game.Engine().audio();
    // Taking the list also empties it, so sounds played while the game started do not mix with
    // those checked below.
    audio.takePlayed();
    m.AudioHandler->ClickAudioSource();
    m.AudioHandler->UpClickAudioSource();
    EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"Arts/Audio/点击声", "Arts/Audio/升级声"}));

    m.StoreData->IsAudioSound = false;
    m.StoreData->IsAudioVoice = false;
    m.StoreData->AudioSoundNum = 0.25f;
    // Carries the changed settings over to the two players, whose state is checked at the end of
    // the test.
    m.AudioHandler->SetAudioSource();
    m.AudioHandler->ClickAudioSource();
    m.AudioHandler->PromptClickAudioSource();
    m.AudioHandler->SureClickAudioSource();
    m.AudioHandler->UpClickAudioSource();
    EXPECT_TRUE(audio.takePlayed().empty());
    auto* effects = m.GetRootObject("音效播放器")->getComponent<engine::AudioSource>();
    auto* music = m.GetRootObject("RootObject")->getComponent<engine::AudioSource>();
    EXPECT_FALSE(effects->enabled());
    EXPECT_FALSE(music->enabled());
    // The volume is passed on even though the player is disabled.
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
}

TEST(Manager, StartsANewGameWithItsRootNodesAndTheStartPanel) {
    GameFixture game;
    auto& m = game.Manager();
    EXPECT_EQ(m.NameObjectDict().size(), 5u);  // Canvas, RootObject, 音效播放器, the entry node, network time
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
    EXPECT_EQ(m.StoreData->GoldCoinNum, 10000);
    // The static pointer and the Manager refer to one object, so a change made through either is
    // seen by both.
    EXPECT_EQ(StoreData::Current, m.StoreData.get());
    // The save file is already there after the start, without the test calling Save().
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "tornq_game.data"));
}

}  // namespace
