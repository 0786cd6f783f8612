#pragma once
// Text through SDL2_ttf with DejaVu Sans. Pieces of text are rendered once in white and
// cached as textures (keyed by text, pixel size and weight); colour is applied as a tint when
// drawing, so fades and colour changes cost nothing. Lays out lines, alignment and colour
// tags `<color=#RRGGBB>..</color>` (also #RRGGBBAA, nestable). UI text reuses it.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureStore;

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

inline constexpr EnumName kTextAlignNames[] = {{"left", 0}, {"center", 1}, {"right", 2}};

/// A stretch of text in one colour. `tagged` spans carry their own colour.
struct TextSpan {
    std::string text;
    bool tagged = false;
    Color color;
};

/// One textured piece of a laid-out text, in pixels from the block's top-left corner.
struct TextRun {
    TextureId texture = 0;
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    bool tagged = false;
    Color color;
    /// The colour to draw with: the tag's colour (its alpha times the base alpha), else `base`.
    Color ColorWith(Color base) const {
        return tagged ? Color{color.r, color.g, color.b, color.a * base.a} : base;
    }
};

struct TextLayout {
    std::vector<TextRun> runs;
    /// Size of the block in pixels.
    float width = 0.f, height = 0.f;
};

class TextCache {
  public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Cached pieces beyond which the whole cache is dropped and rebuilt on demand.
    static constexpr std::size_t kMaxPieces = 1024;

    /// Textures go into `textures` (not owned; must outlive the cache).
    explicit TextCache(TextureStore& textures);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Uses other font files (tests; a missing file makes every layout empty, logged once).
    void SetFontFiles(std::string regular, std::string bold);

    /// The laid-out text at `pixelSize` (clamped to 1..512). Lines split at '\n'; each line
    /// is aligned within the widest. With `richText` colour tags are read, otherwise shown.
    /// The reference stays valid until the cache is dropped (next call may do that).
    const TextLayout& Layout(const std::string& text, int pixelSize, bool bold, TextAlign align,
                             bool richText = true);
    /// Size in pixels of the text's block at `pixelSize`, without rendering it.
    Vec2 Measure(const std::string& text, int pixelSize, bool bold, bool richText = true);
    /// The largest whole pixel size in [minSize, maxSize] at which the block fits inside
    /// boxW x boxH pixels; minSize when none fits.
    int FitSize(const std::string& text, int minSize, int maxSize, float boxW, float boxH,
                bool bold, bool richText = true);

    /// Splits `text` at colour tags. Malformed tags and a stray "</color>" stay as text.
    static std::vector<TextSpan> ParseColorTags(const std::string& text);

    /// The last font error ("" when fonts opened fine).
    const std::string& error() const { return error_; }
    /// Drops every cached texture and layout.
    void Clear();
    std::size_t pieceCount() const { return pieces_.size(); }

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    TextureId Piece(const std::string& text, int pixelSize, bool bold, TTF_Font* font);

    TextureStore& textures_;
    std::string regularFile_ = kRegularFont, boldFile_ = kBoldFont;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, TextureId> pieces_;
    std::map<std::tuple<std::string, int, bool, int, bool>, TextLayout> layouts_;
    std::map<std::tuple<std::string, int, int, int, int, bool, bool>, int> fits_;
    std::string error_;
    bool ttfStarted_ = false;
};

}  // namespace engine
