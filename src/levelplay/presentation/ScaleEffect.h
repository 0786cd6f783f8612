#pragma once
// Base of the presentation effects that play a scale tween while their object is shown: the
// authored scale is read once, and hiding the object stops the tween and puts it back.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class ScaleEffect : public engine::Component {
  public:
    void Awake() override { authoredScale_ = gameObject().localScale(); }
    void OnEnable() override { tween_ = Play(authoredScale_); }
    void OnDisable() override {
        tween_.Kill();
        gameObject().SetLocalScale(authoredScale_);
    }

  protected:
    /// Starts the effect on this object; `authored` is its scale as the scene set it.
    virtual engine::Tween Play(engine::Vec2 authored) = 0;

  private:
    engine::Vec2 authoredScale_{1.f, 1.f};
    engine::Tween tween_;
};
