/*
 * Turns a hazard kind into an index that selects one drawing and its caption, and returns the kind
 * chosen.
 */
#include "src/levelplay/presentation/CaughtByPicture.h"

#include <algorithm>

#include "engine/render/TextRenderer.h"

void CaughtByPicture::Reflect(engine::FieldVisitor& v) {
    v.Field("kinds", kinds);
    v.RefList("shows", shows);
    v.Field("captions", captions);
    v.Ref("caption", caption);
}

const std::string& CaughtByPicture::Show(const std::string& kind) {
    static const std::string none;
    if (kinds.empty()) return none;
    const auto it = std::find(kinds.begin(), kinds.end(), kind);
    const std::size_t pick = it == kinds.end() ? 0 : static_cast<std::size_t>(it - kinds.begin());
    // Each set entry is switched, hiding the previous drawing. If captions is shorter than the
    // index, the banner keeps its text.
    for (std::size_t i = 0; i < shows.size(); ++i)
        if (shows[i]) shows[i]->SetActive(i == pick);
    if (caption && pick < captions.size()) caption->text = captions[pick];
    return kinds[pick];
}
