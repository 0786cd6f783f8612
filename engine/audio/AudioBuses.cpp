/*
 * Holds a mute flag and a volume for two fixed buses and works out the level to play at. Setters
 * look the bus up through the logging Find and return whether the change was taken; getters use
 * the const Find, which stays quiet.
 */
#include "engine/audio/AudioBuses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioBuses::Bus* AudioBuses::Find(const std::string& bus) {
    if (bus == kMusic) return &music_;
    if (bus == kEffect) return &effect_;
    // insert reports true just the first time, so a wrong name used every frame logs one line.
    if (reportedUnknown_.insert(bus).second)
        Log::Write("Audio: unknown bus \"" + bus + "\" (expected \"Music\" or \"Effect\")");
    return nullptr;
}

const AudioBuses::Bus* AudioBuses::Find(const std::string& bus) const {
    if (bus == kMusic) return &music_;
    if (bus == kEffect) return &effect_;
    return nullptr;
}

bool AudioBuses::SetMute(const std::string& bus, bool mute) {
    Bus* b = Find(bus);
    if (!b) return false;
    b->mute = mute;
    return true;
}

bool AudioBuses::SetVolume(const std::string& bus, float volume) {
    Bus* b = Find(bus);
    if (!b) return false;
    // Tested before the clamp because NaN fails both of its comparisons and would be stored.
    if (!std::isfinite(volume)) {
        Log::Write("Audio: volume of bus \"" + bus + "\" must be a number; kept " +
                   std::to_string(b->volume));
        return false;
    }
    b->volume = std::clamp(volume, 0.f, 1.f);
    return true;
}

bool AudioBuses::IsMute(const std::string& bus) const {
    const Bus* b = Find(bus);
    return b && b->mute;
}

float AudioBuses::Volume(const std::string& bus) const {
    const Bus* b = Find(bus);
    return b ? b->volume : 0.f;
}

// Mute leaves the stored volume alone: a muted bus at 0.4 gives 0 here and 0.4 again once unmuted.
float AudioBuses::Effective(const std::string& bus) const {
    const Bus* b = Find(bus);
    return b && !b->mute ? b->volume : 0.f;
}

}  // namespace engine
