#pragma once
// Word wrapping for UI text: line breaks go in at spaces so that every line fits a width.
#include <string>

namespace engine {

class TextCache;

/// `text` with the spaces where lines must break replaced by '\n', so that each line is at
/// most `maxWidth` pixels wide at `pixelSize` (colour tags, read when `richText`, take no
/// room and carry over the break). Existing line breaks stay; a word wider than the line
/// keeps a line of its own.
std::string WrapText(TextCache& cache, const std::string& text, int pixelSize, bool bold,
                     bool richText, float maxWidth);

}  // namespace engine
