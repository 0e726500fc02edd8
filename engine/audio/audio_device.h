#pragma once
// Plays sound clips. Every device logs each clip it is asked to play (by
// resource path) so that tests and the script command "sounds" can read it.
// The null device (headless runs, or no audio hardware) plays nothing but
// still knows for how long a clip would play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/audio_clip.h"

namespace engine {

class AudioDevice {
  public:
    using Voice = uint64_t;  // 0 = nothing playing

    virtual ~AudioDevice() = default;
    // The device AudioSource components play through (null: silence).
    static AudioDevice* active();
    static void setActive(AudioDevice* device);

    // Starts the clip from its beginning.
    Voice play(const AudioClip& clip, float volume, bool loop);
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    // Called once a frame.
    virtual void update(float /*dt*/) {}
    virtual bool isNull() const = 0;

    const std::vector<std::string>& played() const { return played_; }
    // Returns the log and clears it.
    std::vector<std::string> takePlayed();

  protected:
    virtual Voice start(const AudioClip& clip, float volume, bool loop) = 0;

  private:
    std::vector<std::string> played_;
};

class NullAudioDevice : public AudioDevice {
  public:
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice, float) override {}
    void update(float dt) override;
    bool isNull() const override { return true; }

  protected:
    Voice start(const AudioClip& clip, float volume, bool loop) override;

  private:
    struct Playing {
        Voice voice;
        double left;  // seconds; looping voices never run out
        bool loop;
    };
    std::vector<Playing> playing_;
    Voice last_ = 0;
};

// SDL_mixer on the default output. open() gives null when no device opens.
std::unique_ptr<AudioDevice> openMixerAudioDevice();

}  // namespace engine
