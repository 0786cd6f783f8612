#pragma once
// The transcript a game running in its window writes (--transcript), read as it grows.
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

/// The transcript file a running game writes, read as it grows.
class TranscriptFile {
  public:
    using Clock = std::chrono::steady_clock;
    using Line = nlohmann::json;

    /// Each wait gives up after `deadline`.
    TranscriptFile(std::string path, std::chrono::seconds deadline)
        : path_(std::move(path)), deadline_(deadline) {}
    /// The first line from the `from`th on that `match` accepts, waiting for it while `alive`
    /// holds, for at most the deadline; its index, or -1.
    int WaitFor(const std::function<bool(const Line&)>& match, const std::function<bool()>& alive,
                int from = 0) {
        const auto until = Clock::now() + deadline_;
        while (true) {
            Read();
            for (int i = from; i < int(lines_.size()); ++i)
                if (match(lines_[i])) return i;
            if (Clock::now() > until || !alive()) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    /// Everything read so far, for a failure message.
    std::string Text() const {
        std::string s;
        for (const auto& l : lines_) s += l.dump() + "\n";
        return s;
    }
    int size() const { return int(lines_.size()); }

  private:
    void Read() {
        std::ifstream in(path_);
        in.seekg(offset_);
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line still being written
            offset_ += std::streamoff(line.size() + 1);
            if (auto j = Line::parse(line, nullptr, false); !j.is_discarded()) lines_.push_back(j);
        }
    }
    std::string path_;
    std::chrono::seconds deadline_;
    std::streamoff offset_ = 0;
    std::vector<Line> lines_;
};

}  // namespace e2e
