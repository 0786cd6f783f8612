#pragma once
// Keeps a windowed frame loop to the display's rate when presenting does not wait for the
// display (no vsync: a software renderer, a virtual display): after each frame, how long to
// sleep. Where vsync holds the present, frames end on time and nothing is slept.
namespace engine {

class FramePacer {
  public:
    /// `period`: seconds per frame (one over the display's refresh rate; 1/60 when unknown).
    explicit FramePacer(double period) : period_(period > 0.0 ? period : 1.0 / 60.0) {}

    /// The frame that began at `frameStart` has ended at `now` (seconds of one steady clock):
    /// seconds to sleep before the next one begins, 0 when it is late. Frames are due one
    /// period apart; one that ran a period late moves the timetable instead of being caught up
    /// by a burst of quick frames.
    double Rest(double frameStart, double now);

    double period() const { return period_; }

  private:
    double period_;
    double due_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
