#pragma once
// Audio with no device: keeps the bus state and records every request, in order. Headless
// runs use it, and tests read what the game asked for.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBuses.h"

namespace engine {

class SilentAudio : public Audio {
  public:
    enum class Kind { Play, PlayMusic, StopMusic };
    struct Request {
        Kind kind;
        /// Empty for StopMusic.
        std::string clip;
        /// PlayMusic only.
        bool loop = false;
        bool operator==(const Request&) const = default;
    };

    void Play(const std::string& clip) override;
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMute(const std::string& bus, bool mute) override { buses_.SetMute(bus, mute); }
    void SetVolume(const std::string& bus, float volume) override { buses_.SetVolume(bus, volume); }
    bool IsMute(const std::string& bus) const override { return buses_.IsMute(bus); }
    float Volume(const std::string& bus) const override { return buses_.Volume(bus); }

    /// Every request since construction or the last ClearRequests, oldest first.
    const std::vector<Request>& requests() const { return requests_; }
    /// Clips asked for with Play, oldest first.
    std::vector<std::string> playedClips() const;
    /// The last music track asked for and not stopped since ("" when none).
    const std::string& music() const { return music_; }
    void ClearRequests() { requests_.clear(); }

  private:
    AudioBuses buses_;
    std::vector<Request> requests_;
    std::string music_;
};

}  // namespace engine
