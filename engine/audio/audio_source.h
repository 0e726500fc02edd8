#pragma once
// A sound source on a node: a clip, a volume and a loop flag. Enabled means
// on: a disabled source plays nothing and stops what it was playing. With
// playOnEnable (the music player) it starts its clip whenever it is enabled.
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/scene/behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float v);
    bool loop = false;
    bool playOnEnable = false;

    // From the start of the clip; nothing when disabled or without a clip.
    void play();
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override { stop(); }

  private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    AudioDevice::Voice voice_ = 0;
    AudioDevice* device_ = nullptr;  // the one voice_ belongs to
};

}  // namespace engine
