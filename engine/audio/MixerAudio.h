#pragma once
// Audio through SDL2_mixer: effects on mixer channels, music as the mixer's music track.
// Clips are read on first use from <assets>/sounds/<clip>.wav and kept. When no device can be
// opened it plays nothing and says so once in the log; the bus state is kept either way.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBuses.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Resources;

class MixerAudio : public Audio {
  public:
    /// Reads clips below `resources.root()`; `resources` must outlive this object.
    explicit MixerAudio(const Resources& resources);
    /// Stops every sound and closes the device when it was opened.
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Opens the default audio device. False (one log line) when there is none: the object
    /// then stays silent.
    bool Open();
    bool isOpen() const { return open_; }

    void Play(const std::string& clip) override;
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMute(const std::string& bus, bool mute) override;
    void SetVolume(const std::string& bus, float volume) override;
    bool IsMute(const std::string& bus) const override { return buses_.IsMute(bus); }
    float Volume(const std::string& bus) const override { return buses_.Volume(bus); }

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const;
    };

    /// Path of the clip's file, or "" (logged once) when the name is unusable or no file.
    std::string ClipPath(const std::string& clip);
    /// The loaded clip, or null (logged once) when it cannot be loaded.
    Mix_Chunk* Chunk(const std::string& clip);
    void ApplyVolumes();

    const Resources& resources_;
    bool open_ = false;
    AudioBuses buses_;
    /// Null entries remember clips that could not be loaded.
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::set<std::string> reported_;
};

}  // namespace engine
