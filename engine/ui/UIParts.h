#pragma once
// The UI components of one object that the canvas's layout reads each frame, found once and
// looked up again only when the object's list of components changes (a component destroyed
// since counts as absent at once).
#include <cstddef>

namespace engine {

class CanvasGroup;
class Component;
class ContentSizeFitter;
class Graphic;
class GridLayoutGroup;
class Object;
class RectMask;
class RectTransform;
class Selectable;

class UIParts {
  public:
    /// Looks the components up again when `o`'s list changed since the last call.
    void Refresh(const Object& o);

    // Each enabled and not destroyed, else null.
    RectTransform* rect() const;
    CanvasGroup* group() const;
    Graphic* graphic() const;
    Selectable* control() const;
    RectMask* mask() const;
    GridLayoutGroup* grid() const;
    ContentSizeFitter* fitter() const;

  private:
    RectTransform* rect_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Graphic* graphic_ = nullptr;
    Selectable* control_ = nullptr;
    RectMask* mask_ = nullptr;
    GridLayoutGroup* grid_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    std::size_t seen_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
