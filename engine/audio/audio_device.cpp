/*
 * Plays clips through SDL_mixer, or only tracks how long they would last, behind one interface. A
 * play request is logged first and then passed to the device's own start, which returns a voice
 * handle, or 0 when the mixer cannot play it. Later calls look the handle up and do nothing for
 * one that no longer matches. The active device is a borrowed pointer, so its owner has to clear
 * it before destroying the device.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

thread_local AudioDevice* activeDevice = nullptr;  // per thread, as the engine

constexpr int kChannels = 32;

class MixerAudioDevice : public AudioDevice {
  public:
    ~MixerAudioDevice() override {
        // Playback stops before the samples it reads are freed, and the chunks go while the mixer
        // is still open.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void stop(Voice v) override {
        // The check matters because SDL_mixer takes channel -1 to mean all channels.
        if (int ch = channelOf(v); ch >= 0) Mix_HaltChannel(ch);
    }
    bool isPlaying(Voice v) const override {
        int ch = channelOf(v);
        return ch >= 0 && Mix_Playing(ch);
    }
    void setVolume(Voice v, float volume) override {
        if (int ch = channelOf(v); ch >= 0) Mix_Volume(ch, level(volume));
    }
    bool isNull() const override { return false; }

  protected:
    Voice start(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkOf(clip);
        if (!chunk) return 0;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return 0;
        // A channel keeps its volume from the previous play, so it is set each time.
        Mix_Volume(ch, level(volume));
        // A voice names a channel and the play on it, so a stale voice cannot stop a newer sound.
        return Voice(++generation_[ch]) << 8 | Voice(ch + 1);
    }

  private:
    // Rounds to the nearest mixer step: 0.7 * 128 + 0.5 is 90.1, which gives 90.
    static int level(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
    // Undoes the packing in start: the first play on channel 0 is 1 << 8 | 1 = 257. The low byte
    // is the channel plus one, so voice 0 maps to -1.
    int channelOf(Voice v) const {
        int ch = int(v & 0xff) - 1;
        if (ch < 0 || ch >= kChannels || (v >> 8) != generation_[ch]) return -1;
        return ch;
    }
    Mix_Chunk* chunkOf(const AudioClip& clip) {
        if (auto it = chunks_.find(clip.id); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
        if (!chunk) logWarning(clip.file.string() + ": cannot play the sound: " + Mix_GetError());
        // A failed load is stored as null too, so it is neither retried nor warned about again.
        chunks_[clip.id] = chunk;
        return chunk;
    }

    std::map<uint64_t, Mix_Chunk*> chunks_;
    uint64_t generation_[kChannels] = {};
};

}  // namespace

AudioDevice* AudioDevice::active() { return activeDevice; }

void AudioDevice::setActive(AudioDevice* device) { activeDevice = device; }

AudioDevice::Voice AudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    // Logged before starting, so a clip that fails to play is still listed.
    played_.push_back(clip.path);
    return start(clip, volume, loop);
}

std::vector<std::string> AudioDevice::takePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

AudioDevice::Voice NullAudioDevice::start(const AudioClip& clip, float, bool loop) {
    // Incrementing first keeps 0 free to mean no voice.
    playing_.push_back({++last_, clip.seconds, loop});
    return last_;
}

void NullAudioDevice::stop(Voice v) {
    std::erase_if(playing_, [v](const Playing& p) { return p.voice == v; });
}

bool NullAudioDevice::isPlaying(Voice v) const {
    return std::any_of(playing_.begin(), playing_.end(), [v](const Playing& p) { return p.voice == v; });
}

void NullAudioDevice::update(float dt) {
    for (auto& p : playing_) p.left -= dt;
    // A looping voice stays until stop, even though its time left goes below zero.
    std::erase_if(playing_, [](const Playing& p) { return !p.loop && p.left <= 0; });
}

std::unique_ptr<AudioDevice> openMixerAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioDevice>();
}

}  // namespace engine
