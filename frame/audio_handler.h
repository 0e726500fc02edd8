#pragma once
// The four sound effects, played on the effect player of the scene; and the
// volume and on/off switches applied to the music and effect players.
#include <string>

namespace engine {
class AudioSource;
}

namespace NS_UF {

class AudioHandler {
public:
    // Reads the switches and the volume of the running game and applies them to
    // the music player ("RootObject") and the effect player ("音效播放器").
    void SetAudioSource();

    void ClickAudioSource() { Play(clickPath); }
    void PromptClickAudioSource() { Play(promptPath); }
    void SureClickAudioSource() { Play(surePath); }
    void UpClickAudioSource() { Play(upPath); }

    engine::AudioSource* audioSound = nullptr;
    std::string clickPath = "Arts/Audio/点击声";
    std::string promptPath = "Arts/Audio/提示音";
    std::string surePath = "Arts/Audio/再次确认";
    std::string upPath = "Arts/Audio/升级声";

private:
    void Play(const std::string& path);
};

}  // namespace NS_UF
