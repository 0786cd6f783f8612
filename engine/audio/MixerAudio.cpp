/*
 * Plays effects and one music track through SDL_mixer. Play and PlayMusic turn a clip name into a
 * path with ClipPath; effects stay cached in chunks_, while music is loaded anew for each request.
 * Bus changes land in buses_ first and ApplyVolumes then passes them to the mixer. Until Open
 * succeeds, playback calls return early, but bus settings are still kept.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr int kChannels = 16;

// Maps a bus level in [0, 1] to the mixer's 0 to 128 scale; 0.5 becomes 64.
int MixerVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}
void MixerAudio::MusicDeleter::operator()(Mix_Music* m) const {
    Mix_FreeMusic(m);
}

MixerAudio::MixerAudio(const Resources& resources) : resources_(resources) {}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music must be freed while the mixer is still open.
    chunks_.clear();
    music_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Write(std::string("Audio: no audio device (") + SDL_GetError() + "); sounds are off");
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        Log::Write(std::string("Audio: no audio device (") + Mix_GetError() + "); sounds are off");
        // Undoes the SDL_InitSubSystem above, since the destructor does nothing while open_ is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    // Mutes and volumes set before the device was open take effect here.
    ApplyVolumes();
    return true;
}

std::string MixerAudio::ClipPath(const std::string& clip) {
    const std::string rel = "sounds/" + clip + ".wav";
    // A separator in the name is refused, so a clip is always a file directly in sounds/.
    const bool usable = !clip.empty() && clip.find('/') == std::string::npos &&
                        clip.find('\\') == std::string::npos && resources_.Exists(rel);
    if (usable) return resources_.FullPath(rel);
    if (reported_.insert(clip).second)
        Log::Write("Audio: unknown clip \"" + clip + "\" (no " + rel + ")");
    return {};
}

Mix_Chunk* MixerAudio::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = nullptr;
    if (const std::string path = ClipPath(clip); !path.empty()) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) Log::Write("Audio: cannot load " + path + ": " + Mix_GetError());
    }
    // A failed load is stored as null as well, so later calls neither touch the disk nor log
    // again.
    chunks_[clip].reset(chunk);
    return chunk;
}

void MixerAudio::Play(const std::string& clip) {
    // With effects muted or at 0 the clip is not even loaded; its first audible Play reads the
    // file.
    if (!open_ || buses_.Effective(AudioBuses::kEffect) <= 0.f) return;
    Mix_Chunk* chunk = Chunk(clip);
    // Every channel busy: the new sound is dropped, which is what a short effect wants.
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudio::PlayMusic(const std::string& clip, bool loop) {
    if (!open_) return;
    // The old track stops and is freed before the new name is looked up, so an unknown clip leaves
    // silence.
    Mix_HaltMusic();
    music_.reset();
    const std::string path = ClipPath(clip);
    if (path.empty()) return;
    music_.reset(Mix_LoadMUS(path.c_str()));
    if (!music_) {
        Log::Write("Audio: cannot load " + path + ": " + Mix_GetError());
        return;
    }
    // The count is -1 for endless looping and 1 for a single play through.
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) < 0)
        Log::Write("Audio: cannot play " + path + ": " + Mix_GetError());
}

void MixerAudio::StopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset();
}

void MixerAudio::SetMute(const std::string& bus, bool mute) {
    if (buses_.SetMute(bus, mute)) ApplyVolumes();
}

void MixerAudio::SetVolume(const std::string& bus, float volume) {
    if (buses_.SetVolume(bus, volume)) ApplyVolumes();
}

void MixerAudio::ApplyVolumes() {
    if (!open_) return;
    // Muted music plays on at volume 0, so unmuting picks it up where it is.
    Mix_VolumeMusic(MixerVolume(buses_.Effective(AudioBuses::kMusic)));
    // Channel -1 means all channels, so effects already sounding change too.
    Mix_Volume(-1, MixerVolume(buses_.Effective(AudioBuses::kEffect)));
}

}  // namespace engine
