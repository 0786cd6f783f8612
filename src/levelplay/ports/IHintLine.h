#pragma once
// Port of the hint booster's line, installed by the hint line; one of the ports level play
// calls. Not installed: nothing to reset.

class IHintLine {
  public:
    class Inert;
    virtual ~IHintLine() = default;

    /// A level starts or restarts: the hint line hides.
    virtual void InitHint() = 0;
};

class IHintLine::Inert : public IHintLine {
  public:
    void InitHint() override {}
};
