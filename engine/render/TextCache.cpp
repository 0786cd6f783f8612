/*
 * Turns strings into positioned, textured runs and remembers the results at each stage: opened
 * fonts, rendered pieces, finished layouts and fitted sizes. Layout splits the text into lines of
 * coloured spans, has Piece render each span, then aligns the lines. Measure goes through the same
 * splitting but only asks the font for sizes, and FitSize searches over Measure. Layouts hold
 * texture ids owned by the pieces, so Clear drops both together.
 */
#include "engine/render/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"

namespace engine {

namespace {

constexpr const char* kOpen = "<color=";
constexpr const char* kClose = "</color>";

// One line of spans, split further at line breaks.
std::vector<std::vector<TextSpan>> SplitLines(const std::vector<TextSpan>& spans) {
    // There is at least one line, and each '\n' starts another even if it stays empty: "a\n" gives
    // two lines, the second without spans. A span that crosses a break is cut in two, and both
    // parts keep its colour.
    std::vector<std::vector<TextSpan>> lines(1);
    for (const TextSpan& s : spans) {
        std::size_t start = 0;
        while (true) {
            std::size_t nl = s.text.find('\n', start);
            std::string part = s.text.substr(start, nl == std::string::npos ? nl : nl - start);
            if (!part.empty()) lines.back().push_back({part, s.tagged, s.color});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

// The text's lines of spans; colour tags are read only with `richText`.
std::vector<std::vector<TextSpan>> Lines(const std::string& text, bool richText) {
    return SplitLines(richText ? TextCache::ParseColorTags(text)
                               : std::vector<TextSpan>{{text, false, Color{}}});
}

}  // namespace

TextCache::TextCache(TextureStore& textures) : textures_(textures) {}

TextCache::~TextCache() {
    // Textures go back to the store first, and the fonts must be closed while SDL_ttf is still
    // running, so TTF_Quit comes last.
    Clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

void TextCache::SetFontFiles(std::string regular, std::string bold) {
    // The cache keys do not name the font file, so everything made with the old fonts has to go.
    // Emptying fonts_ also forgets remembered failures, and emptying error_ lets a failure of the
    // new files be logged.
    Clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    error_.clear();
    regularFile_ = std::move(regular);
    boldFile_ = std::move(bold);
}

void TextCache::Clear() {
    for (auto& [k, id] : pieces_) textures_.Release(id);
    pieces_.clear();
    layouts_.clear();
    fits_.clear();
}

std::vector<TextSpan> TextCache::ParseColorTags(const std::string& text) {
    std::vector<TextSpan> out;
    std::vector<Color> stack;
    std::string cur;
    // Ends the current span with the colour on top of the stack. It has to run before each push or
    // pop, or the text gathered so far would take the wrong colour.
    auto flush = [&] {
        if (cur.empty()) return;
        out.push_back({cur, !stack.empty(), stack.empty() ? Color{} : stack.back()});
        cur.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // The 7 and 8 here are the lengths of kOpen and kClose. "a<color=#FF0000>b</color>" gives
        // an untagged "a" and a red "b". If the colour cannot be read, nothing is pushed and the
        // '<' is added below as an ordinary character. A tag left open colours the text to its
        // end.
        if (text.compare(i, 7, kOpen) == 0) {
            std::size_t end = text.find('>', i);
            Color c;
            if (end != std::string::npos &&
                Color::FromHex(text.substr(i + 7, end - i - 7).c_str(), c)) {
                flush();
                stack.push_back(c);
                i = end + 1;
                continue;
            }
        } else if (text.compare(i, 8, kClose) == 0 && !stack.empty()) {
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        cur += text[i++];
    }
    flush();
    return out;
}

TTF_Font* TextCache::Font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        // SDL_ttf counts starts and stops, so every cache holds its own.
        if (TTF_Init() != 0) {
            // A failed start is not stored in fonts_, so a later call tries again; error_ keeps it
            // to one log line.
            if (error_.empty()) {
                error_ = std::string("text: SDL_ttf could not start: ") + TTF_GetError();
                Log::Write(error_);
            }
            return nullptr;
        }
        ttfStarted_ = true;
    }
    const std::string& file = bold ? boldFile_ : regularFile_;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f && error_.empty()) {
        error_ = "text: font '" + file + "' could not be opened: " + TTF_GetError();
        Log::Write(error_);
    }
    fonts_[key] = f;  // a failure is remembered too, so a missing file is not retried each frame
    return f;
}

// `font` must be the non-null font for `px` and `bold`, as the key holds only those two. The store
// takes over the surface; if rendering failed, id 0 is cached and Layout skips the piece.
TextureId TextCache::Piece(const std::string& text, int px, bool bold, TTF_Font* font) {
    auto key = std::make_tuple(text, px, bold);
    if (auto it = pieces_.find(key); it != pieces_.end()) return it->second;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TextureId id = textures_.Add(s);
    pieces_[key] = id;
    return id;
}

Vec2 TextCache::Measure(const std::string& text, int pixelSize, bool bold, bool richText) {
    int px = std::clamp(pixelSize, 1, 512);
    TTF_Font* font = Font(px, bold);
    if (!font || text.empty()) return {};
    auto lines = Lines(text, richText);
    float maxW = 0.f;
    for (auto& line : lines) {
        float w = 0.f;
        for (auto& s : line) {
            int pw = 0, ph = 0;
            TTF_SizeUTF8(font, s.text.c_str(), &pw, &ph);
            w += pw;
        }
        maxW = std::max(maxW, w);
    }
    // Height counts lines, empty ones included, at the font's line skip, as Layout does.
    return {maxW, static_cast<float>(TTF_FontLineSkip(font) * lines.size())};
}

const TextLayout& TextCache::Layout(const std::string& text, int pixelSize, bool bold,
                                    TextAlign align, bool richText) {
    int px = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(text, px, bold, static_cast<int>(align), richText);
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    // Dropping the cache is done before any piece of this layout is fetched; later, it would
    // release ids already put into its runs. One long text can therefore take the count past the
    // limit until the next new layout.
    if (pieces_.size() > kMaxPieces) Clear();

    TextLayout layout;
    TTF_Font* font = Font(px, bold);
    if (font && !text.empty()) {
        auto lines = Lines(text, richText);
        const float skip = static_cast<float>(TTF_FontLineSkip(font));
        std::vector<float> widths;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            float x = 0.f;
            for (auto& s : lines[li]) {
                TextureId id = Piece(s.text, px, bold, font);
                if (!id) continue;
                float w = static_cast<float>(textures_.width(id));
                float h = static_cast<float>(textures_.height(id));
                layout.runs.push_back({id, x, li * skip, w, h, s.tagged, s.color});
                x += w;
            }
            widths.push_back(x);
            layout.width = std::max(layout.width, x);
        }
        layout.height = skip * lines.size();
        // Each line is aligned within the block once the widest is known.
        for (auto& r : layout.runs) {
            float lineW = widths[static_cast<std::size_t>(r.y / skip + 0.5f)];
            float shift = align == TextAlign::Left     ? 0.f
                          : align == TextAlign::Center ? (layout.width - lineW) * 0.5f
                                                       : layout.width - lineW;
            r.x += std::floor(shift);
        }
    }
    return layouts_.emplace(key, std::move(layout)).first->second;
}

int TextCache::FitSize(const std::string& text, int minSize, int maxSize, float boxW, float boxH,
                       bool bold, bool richText) {
    minSize = std::clamp(minSize, 1, 512);
    // minSize is clamped first, so the bounds here are in order; a maxSize below minSize is raised
    // to it.
    maxSize = std::clamp(maxSize, minSize, 512);
    auto key = std::make_tuple(text, minSize, maxSize, ClampToInt(boxW, INT_MIN, INT_MAX),
                               ClampToInt(boxH, INT_MIN, INT_MAX), bold, richText);
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    auto fits = [&](int px) {
        Vec2 m = Measure(text, px, bold, richText);
        return m.x <= boxW && m.y <= boxH;
    };
    // Binary search, which relies on text growing with its pixel size. For 10..20 where 13 is the
    // largest fit, it tries 15 (no), 12 (yes), 13 (yes) and 14 (no), and returns 13. Without a
    // font Measure gives 0 x 0, so a box of ordinary size gets maxSize.
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid))
            best = mid, lo = mid + 1;
        else
            hi = mid - 1;
    }
    fits_[key] = best;
    return best;
}

}  // namespace engine
