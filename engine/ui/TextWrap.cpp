/*
 * Greedy word wrapping, with widths measured through the text cache. The outer loop takes the text
 * one paragraph at a time, cut at its own line breaks; the inner loop fills lines word by word
 * until the next word would not fit. A break takes the place of one space, so the result is as
 * long as the input.
 */
#include "engine/ui/TextWrap.h"

#include "engine/render/TextCache.h"

namespace engine {

std::string WrapText(TextCache& cache, const std::string& text, int pixelSize, bool bold,
                     bool richText, float maxWidth) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        const std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Greedy: each word joins the line while the line still fits.
        std::string line;
        std::size_t pos = 0;
        bool first = true;
        // The <= gives a trailing space a last, empty word, which keeps that space in the line.
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            const std::string word =
                para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
            if (first) {
                line = word;
                first = false;
            } else {
                std::string candidate = line + " " + word;
                // The joined line is measured whole: if "aa bb" fits and "aa bb cc" does not, "aa
                // bb" goes out and "cc" starts the next line.
                if (cache.Measure(candidate, pixelSize, bold, richText).x <= maxWidth) {
                    line = std::move(candidate);
                } else {
                    out += line;
                    out += '\n';
                    line = word;
                }
            }
            if (sp == std::string::npos) break;
            pos = sp + 1;
        }
        out += line;
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

}  // namespace engine
