/*
 * Turns calls for named sounds into plays on the world's audio service, and carries the saved mute
 * flags and volumes to the music and effect buses. Awake settles which copy is the live one; that
 * copy alone becomes the sound port, applies the settings and later starts the music. The service
 * is looked up on every call, and without one the call plays or sets nothing. Two flags silence
 * the rope and grab-fail sounds after their first play until ResetLevelSounds clears them.
 */
#include "src/shell/SoundControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBuses.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/common/JDebug.h"

namespace {

/// A saved volume as the buses take it.
float SavedVolume(std::string_view key) {
    const float v = engine::PlayerPrefs::GetFloat(key, SoundControl::kDefaultVolume);
    // This test has to come before the clamp, which would hand a NaN straight through. An infinite
    // value takes the default here too, instead of an end of the range; a finite 1.7 goes on to
    // become 1.
    if (!std::isfinite(v)) {
        JDebug::SetWarningMessage(std::string(key) + " is not a number; using " +
                                  std::to_string(SoundControl::kDefaultVolume));
        return SoundControl::kDefaultVolume;
    }
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace

SoundControl::~SoundControl() {
    if (Instance == this) Instance = nullptr;
}

void SoundControl::Reflect(engine::FieldVisitor& v) {
    v.Field("isDontDesLonOnLoad", isDontDesLonOnLoad);
}

void SoundControl::Awake() {
    // An earlier copy counts only while it is not destroyed and belongs to this same world;
    // otherwise this one takes its place. Returning here keeps a surplus copy from taking over the
    // port or applying the settings again.
    if (Instance && !Instance->destroyed() && &Instance->world() == &world()) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    if (isDontDesLonOnLoad) world().DontDestroyOnLoad(gameObject());
    KeepUntilDestroyed(world().ports().Install<ILevelSounds>(*this));
    ApplySavedSettings();
}

void SoundControl::Start() {
    // A copy turned away in Awake is not the Instance, so it cannot start the music a second time.
    if (Instance != this) return;
    if (engine::Audio* audio = Audio()) audio->PlayMusic(kMusic, true);
}

void SoundControl::OnDestroy() {
    // The comparison matters because a surplus copy is destroyed while the live one plays on, and
    // must leave the pointer alone.
    if (Instance == this) Instance = nullptr;
}

engine::Audio* SoundControl::Audio() const {
    return world().Service<engine::Audio>();
}

void SoundControl::ApplySavedSettings() {
    // A flag counts as set only when it is exactly 1.
    SetMuteMusic(engine::PlayerPrefs::GetInt(kMusicMuteKey, 0) == 1);
    SetMuteEffect(engine::PlayerPrefs::GetInt(kSoundMuteKey, 0) == 1);
    SetMusicVolume(SavedVolume(kMusicVolumeKey));
    SetEffectVolume(SavedVolume(kSoundVolumeKey));
}

void SoundControl::SetMuteMusic(bool mute) {
    if (engine::Audio* audio = Audio()) audio->SetMute(engine::AudioBuses::kMusic, mute);
}

void SoundControl::SetMuteEffect(bool mute) {
    if (engine::Audio* audio = Audio()) audio->SetMute(engine::AudioBuses::kEffect, mute);
}

void SoundControl::SetMusicVolume(float volume) {
    if (engine::Audio* audio = Audio()) audio->SetVolume(engine::AudioBuses::kMusic, volume);
}

void SoundControl::SetEffectVolume(float volume) {
    if (engine::Audio* audio = Audio()) audio->SetVolume(engine::AudioBuses::kEffect, volume);
}

void SoundControl::Play(const char* clip) {
    if (engine::Audio* audio = Audio()) audio->Play(clip);
}

void SoundControl::PlayGrabWin() {
    Play(kGrabWin);
}

void SoundControl::PlayGrabFail() {
    if (isPlayGrabFail) return;
    // Set before the play and whether or not there is an audio service, so a repeated call ends at
    // the check above.
    isPlayGrabFail = true;
    Play(kGrabFail);
}

void SoundControl::PlayWin() {
    Play(kWin);
}

void SoundControl::PlayLose() {
    Play(kLose);
}

void SoundControl::PlayRope() {
    if (isPlayRope) return;
    isPlayRope = true;
    Play(kRope);
}

void SoundControl::PlayCollect() {
    Play(kCollect);
}

void SoundControl::PlayPinSlot() {
    Play(kPinSlot);
}

void SoundControl::PlayJackpotCoin() {
    Play(kJackpotCoin);
}

void SoundControl::ClickBtn() {
    Play(kButtonClick);
}

void SoundControl::ClickBtnBooster() {
    Play(kBoosterClick);
}

void SoundControl::ResetLevelSounds() {
    isPlayRope = false;
    isPlayGrabFail = false;
}
