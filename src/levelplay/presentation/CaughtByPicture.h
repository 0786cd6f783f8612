#pragma once
// The lose picture shows what caught the thief: one drawing per kind of hazard (`kinds[i]` is
// drawn by `shows[i]`, with `captions[i]` on the banner), chosen by the caughtBy of the
// obstacle that ended the attempt; an unknown or missing kind shows the first.
//
// Scene JSON fields: kinds, shows (objects of the picture), captions, caption (the banner's
// TextRenderer).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextRenderer;
}

class CaughtByPicture : public engine::Component {
    ZORVIK_COMPONENT(CaughtByPicture)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    /// Shows the drawing of `kind` (see above); returns the kind shown ("" with no drawings).
    const std::string& Show(const std::string& kind);

    // Editor values (objects owned by the scene).
    std::vector<std::string> kinds;
    std::vector<engine::Object*> shows;
    std::vector<std::string> captions;
    engine::TextRenderer* caption = nullptr;
};
