#pragma once
// Mute and volume of the "Music" and "Effect" buses, kept the same way by every backend.
#include <set>
#include <string>

namespace engine {

class AudioBuses {
  public:
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kEffect = "Effect";

    /// False (and one log line per unknown name) when `bus` is not "Music" or "Effect".
    bool SetMute(const std::string& bus, bool mute);
    /// Clamps to [0, 1]; a non-finite volume is refused with a log line. False when nothing
    /// changed because the bus or the value was refused.
    bool SetVolume(const std::string& bus, float volume);
    /// False for unknown buses.
    bool IsMute(const std::string& bus) const;
    /// 0 for unknown buses.
    float Volume(const std::string& bus) const;
    /// Volume heard on a bus: 0 when muted.
    float Effective(const std::string& bus) const;

  private:
    struct Bus {
        bool mute = false;
        float volume = 1.f;
    };
    Bus* Find(const std::string& bus);
    const Bus* Find(const std::string& bus) const;

    Bus music_, effect_;
    std::set<std::string> reportedUnknown_;
};

}  // namespace engine
