/*
 * Applies the stored volume and on/off switches to the scene's music and effect players;
 * SetAudioSource also fills audioSound, without which Play returns at once.
 */
#include "frame/audio_handler.h"

#include "engine/audio/audio_source.h"
#include "frame/manager.h"

namespace NS_UF {

void AudioHandler::SetAudioSource() {
    Manager& m = Manager::Instance();
    const StoreData& data = *m.StoreData;
    if (engine::Node* music = m.GetRootObject("RootObject")) {
        if (auto* source = music->getComponent<engine::AudioSource>()) {
            source->setVolume(data.AudioSoundNum);
            source->setEnabled(data.IsAudioVoice);
        }
    }
    // Cleared before the lookup, so that a scene without this player leaves null, which Play
    // checks, and not the pointer of an earlier call.
    audioSound = nullptr;
    if (engine::Node* effects = m.GetRootObject("音效播放器")) {
        audioSound = effects->getComponent<engine::AudioSource>();
        if (audioSound) {
            audioSound->setVolume(data.AudioSoundNum);
            audioSound->setEnabled(data.IsAudioSound);
        }
    }
}

void AudioHandler::Play(const std::string& path) {
    Manager& m = Manager::Instance();
    if (!m.StoreData->IsAudioSound || !audioSound) return;
    audioSound->setClip(m.ResourceDict->GetResAudio(path));
    audioSound->play();
}

}  // namespace NS_UF
