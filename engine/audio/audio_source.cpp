/*
 * Ties one playing voice to a source and the device that started it. The voice is used only while
 * that device is still the active one; the pointers are compared before any call, because the
 * stored one may dangle.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() { stop(); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (voice_ && device_ == AudioDevice::active() && device_) device_->setVolume(voice_, volume_);
}

void AudioSource::play() {
    // Runs first, so replaying restarts the clip instead of layering a second voice.
    stop();
    AudioDevice* device = AudioDevice::active();
    if (!isLive() || !clip_ || !device) return;
    device_ = device;
    voice_ = device->play(*clip_, volume_, loop);
}

void AudioSource::stop() {
    // The device may be gone (a test's engine ended): then so is the voice.
    if (voice_ && device_ && device_ == AudioDevice::active()) device_->stop(voice_);
    voice_ = 0;
    device_ = nullptr;
}

bool AudioSource::isPlaying() const {
    return voice_ && device_ && device_ == AudioDevice::active() && device_->isPlaying(voice_);
}

void AudioSource::onEnable() {
    if (playOnEnable && clip_) play();
}

}  // namespace engine
