#pragma once
// The sound controller: every named sound of the game, fire-and-forget at full clip volume on
// the "Effect" bus, and the music looping on the "Music" bus. One per process (a second copy
// destroys its own object), kept across scene loads when `isDontDesLonOnLoad` is set; made
// from the resource "Sound Control" when a scene finds it missing. When it is made it applies
// the saved mute flags and volumes to the buses; when it starts it plays the music. It is the
// ILevelSounds port.
//
// Scene JSON fields: isDontDesLonOnLoad.
#include <string_view>

#include "engine/core/Component.h"
#include "src/common/ports/ILevelSounds.h"

namespace engine {
class Audio;
}

class SoundControl : public engine::Component, public ILevelSounds {
    ZORVIK_COMPONENT(SoundControl)
  public:
    /// The live controller (the first one made), or null.
    static inline SoundControl* Instance = nullptr;

    // Saved settings (the preference store's entries, written by the options screen).
    static constexpr std::string_view kMusicMuteKey = "MUSIC_IsMute";
    static constexpr std::string_view kSoundMuteKey = "SOUND_IsMute";
    static constexpr std::string_view kMusicVolumeKey = "Music_Volume";
    static constexpr std::string_view kSoundVolumeKey = "SOUND_Volume";
    /// Volume of a bus with no saved volume (or an unreadable one).
    static constexpr float kDefaultVolume = 0.5f;

    // Clip names (files under assets/sounds/).
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kGrabWin = "Grab_Win";
    static constexpr const char* kGrabFail = "Grab_Fail";
    static constexpr const char* kWin = "Win";
    static constexpr const char* kLose = "Lose";
    static constexpr const char* kRope = "Rope";
    static constexpr const char* kCollect = "correct";
    static constexpr const char* kPinSlot = "pin_spinner";
    static constexpr const char* kJackpotCoin = "JackpotCoin";
    static constexpr const char* kButtonClick = "buttonClick";
    static constexpr const char* kBoosterClick = "boosterClick";

    ~SoundControl() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Mutes (true) or unmutes the music bus.
    void SetMuteMusic(bool mute);
    /// Music bus volume, 0..1 (clamped).
    void SetMusicVolume(float volume);
    /// Effect bus volume, 0..1 (clamped).
    void SetEffectVolume(float volume);
    /// Mutes (true) or unmutes the effect bus.
    void SetMuteEffect(bool mute);
    /// The saved mute flags and volumes onto the buses; a volume that is not a number counts
    /// as kDefaultVolume (with a log line), one outside 0..1 is clamped.
    void ApplySavedSettings();

    void PlayGrabWin() override;
    /// Once until the flags clear.
    void PlayGrabFail() override;
    void PlayWin() override;
    void PlayLose() override;
    /// Once until the flags clear.
    void PlayRope() override;
    void PlayCollect() override;
    void PlayPinSlot() override;
    void PlayJackpotCoin() override;
    void ClickBtn() override;
    void ClickBtnBooster() override;
    /// The pull-back has no sound of its own.
    void PlayReverseRope() override {}
    void ResetLevelSounds() override;

    bool isDontDesLonOnLoad = false;
    /// The rope sound played since the flags last cleared.
    bool isPlayRope = false;
    /// The grab-fail sound played since the flags last cleared.
    bool isPlayGrabFail = false;

  private:
    void Play(const char* clip);
    engine::Audio* Audio() const;
};
