/*
 * Checks sound and platform services without real hardware: a null audio device logs the clips it
 * is given, and a headless platform records the links it is asked to open. The audio fixture makes
 * its device the active one, sources play through it, and time passes only when a test calls the
 * device's update.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/platform.h"
#include "engine/scene/node.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Installs its own device for one test. The destructor clears the active pointer first, because
// the device is a member and goes right after it.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() { AudioDevice::setActive(&device); }
    ~AudioTest() override { AudioDevice::setActive(nullptr); }

    std::shared_ptr<AudioClip> clip(const char* path, double seconds) {
        auto c = std::make_shared<AudioClip>();
        c->path = path;
        c->seconds = seconds;
        // Counts up from 1, so clips made in one test have distinct ids.
        c->id = ++ids;
        return c;
    }
    NullAudioDevice device;
    uint64_t ids = 0;
};

TEST_F(AudioTest, NullDeviceLogsEveryClipPlayed) {
    Node effects("音效播放器");
    auto& source = effects.addComponent<AudioSource>();
    source.setClip(clip("Arts/Audio/点击声", 0.2));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    source.play();  // from the start again
    device.update(0.1f);
    EXPECT_TRUE(source.isPlaying());
    // The second play started from zero, so 0.1 + 0.15 = 0.25 seconds have passed, more than the
    // clip's 0.2.
    device.update(0.15f);
    EXPECT_FALSE(source.isPlaying());  // the clip has run out
    source.setClip(clip("Arts/Audio/提示音", 0.2));
    source.play();
    EXPECT_EQ(device.takePlayed(),
              (std::vector<std::string>{"Arts/Audio/点击声", "Arts/Audio/点击声", "Arts/Audio/提示音"}));
    EXPECT_TRUE(device.played().empty());

    source.setEnabled(false);  // sound effects switched off
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(device.played().empty());
}

TEST_F(AudioTest, LoopingMusicPlaysWhileEnabled) {
    Node root("RootObject");
    // Off during the setup, so that playOnEnable and the clip are in place before the node is
    // first enabled.
    root.setActive(false);
    auto& music = root.addComponent<AudioSource>();
    music.setClip(clip("Arts/Audio/music", 3));
    music.loop = true;
    music.playOnEnable = true;
    root.setActive(true);
    device.update(10);
    EXPECT_TRUE(music.isPlaying());
    music.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    music.setEnabled(true);
    EXPECT_TRUE(music.isPlaying());
    // One entry for each time the source was enabled; the repeats of the 3-second loop within
    // those 10 seconds add none.
    EXPECT_EQ(device.takePlayed().size(), 2u);
}

TEST(PlatformTest, DataFolderLinksAndKeepAwake) {
    testing::TempFolder folder;
    // Neither "data" nor "tornq" exists yet, so the platform has to create both levels.
    Platform platform(/*headless=*/true, folder.path() / "data" / "tornq");
    EXPECT_TRUE(std::filesystem::is_directory(platform.dataDir()));
    EXPECT_TRUE(platform.openUrl("https://example.org/group?id=1"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://a b", ""})
        EXPECT_FALSE(platform.openUrl(bad)) << bad;
    // Refused links leave no entry, so the list holds only the accepted one.
    EXPECT_EQ(platform.openedUrls(), (std::vector<std::string>{"https://example.org/group?id=1"}));
    platform.setKeepAwake(true);
    EXPECT_TRUE(platform.keepAwake());
    EXPECT_FALSE(platform.quitRequested());
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
}  // namespace engine
