#pragma once
// The game's sounds by name on two buses: "Music" (one music track at a time) and "Effect"
// (fire-and-forget clips). A clip name is a file stem under assets/sounds/.
#include <string>

namespace engine {

class Audio {
  public:
    virtual ~Audio() = default;
    /// Plays the clip once on the "Effect" bus at full clip volume; an unknown clip plays
    /// nothing.
    virtual void Play(const std::string& clip) = 0;
    /// Replaces the music track with `clip` on the "Music" bus, looping forever when `loop`.
    virtual void PlayMusic(const std::string& clip, bool loop) = 0;
    /// Stops the music track (no-op when none plays).
    virtual void StopMusic() = 0;
    /// Mutes or unmutes a bus ("Music" or "Effect"); muted music keeps its place.
    virtual void SetMute(const std::string& bus, bool mute) = 0;
    /// Sets a bus volume, clamped to [0, 1].
    virtual void SetVolume(const std::string& bus, float volume) = 0;
    virtual bool IsMute(const std::string& bus) const = 0;
    /// Bus volume in [0, 1].
    virtual float Volume(const std::string& bus) const = 0;
};

}  // namespace engine
