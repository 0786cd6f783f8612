/*
 * Appends playback requests to one list, which playedClips filters, while music_ follows the
 * latest track until StopMusic empties it. Names are not checked, so an unknown clip is recorded
 * too.
 */
#include "engine/audio/SilentAudio.h"

namespace engine {

void SilentAudio::Play(const std::string& clip) {
    requests_.push_back({Kind::Play, clip});
}

void SilentAudio::PlayMusic(const std::string& clip, bool loop) {
    requests_.push_back({Kind::PlayMusic, clip, loop});
    music_ = clip;
}

void SilentAudio::StopMusic() {
    requests_.push_back({Kind::StopMusic, ""});
    music_.clear();
}

std::vector<std::string> SilentAudio::playedClips() const {
    std::vector<std::string> out;
    for (const Request& r : requests_)
        if (r.kind == Kind::Play) out.push_back(r.clip);
    return out;
}

}  // namespace engine
