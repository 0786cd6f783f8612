/*
 * Turns JSON text into a document with located error messages, and documents back into text that
 * can always be printed. Reading a file checks its kind and size, loads the bytes whole and hands
 * them to the text parser, which drives the SAX wrapper around nlohmann's document builder. When
 * the wrapper stops, a message is put together from the shown name, a line and column worked out
 * from a byte offset, and a cleaned reason. Failures come back as nullopt plus the error string,
 * which is left untouched on success.
 */
#include "engine/core/JsonText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

/// nlohmann's document builder, stopped as soon as the nesting passes kMaxJsonDepth (before
/// anything that deep is built) and keeping the first fault with its byte position.
class BoundedSax {
  public:
    explicit BoundedSax(json& root) : dom_(root, /*allow_exceptions=*/false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool key(json::string_t& v) { return dom_.key(v); }
    // The depth check comes first, so the builder never receives the bracket that goes too deep.
    // Returning false makes sax_parse stop and return false.
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    // Copies the message out because the exception belongs to the parser and is only lent for this
    // call.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) {
        position_ = position;
        what_ = ex.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t position() const { return position_; }
    const std::string& what() const { return what_; }

  private:
    // Counts the bracket before testing it: with a limit of 256, the 256th open level passes and
    // the 257th sets the flag.
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string what_;
};

/// Offset of the bracket that takes `text` past kMaxJsonDepth (strings and comments skipped).
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A backslash skips the byte after it, so an escaped quote does not end the string and
            // expose brackets inside it.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            // Lands on the closing slash, and the loop's own increment then moves past it.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

/// "line L, column C" of the byte at `offset` (both from 1).
std::string Where(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// The reason in one of nlohmann's messages, without its "[json.exception...]" tag and its
/// own position.
std::string Reason(const std::string& what) {
    std::string r = what;
    if (r.rfind("[json.exception.", 0) == 0)
        if (auto close = r.find("] "); close != std::string::npos) r = r.substr(close + 2);
    if (r.rfind("parse error", 0) == 0)
        if (auto col = r.find("column "); col != std::string::npos)
            if (auto colon = r.find(": ", col); colon != std::string::npos) r = r.substr(colon + 2);
    return r;
}

/// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not valid there.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // Narrowed for four lead bytes: E0 and F0 would otherwise allow overlong forms, ED surrogates,
    // and F4 values above U+10FFFF. ED A0 80 therefore gives 0, as A0 is above 9F.
    unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c == 0xE0)
        n = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC)
        n = 3;
    else if (c == 0xED)
        n = 3, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF)
        n = 3;
    else if (c == 0xF0)
        n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3)
        n = 4;
    else if (c == 0xF4)
        n = 4, hi = 0x8F;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid, and this test keeps the reads below in
    // bounds.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, const std::string& shown,
                                  std::string& error) {
    json doc;
    BoundedSax sax(doc);
    if (json::sax_parse(text, &sax, json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true))
        return doc;
    // Tested first because a depth stop never reaches parse_error, leaving the stored position and
    // reason empty.
    if (sax.tooDeep()) {
        error = PrintableText(shown) + ": broken JSON at " + Where(text, TooDeepAt(text)) +
                ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
        // nlohmann counts the offending byte as read.
        const std::size_t at = sax.position() > 0 ? sax.position() - 1 : 0;
        // The whole message is escaped, not just the name, since nlohmann's reason can quote raw
        // bytes of the broken text.
        error = PrintableText(shown + ": broken JSON at " + Where(text, at) + ": " +
                              Reason(sax.what()));
    }
    return std::nullopt;
}

std::optional<json> ReadJsonFile(const std::string& path, const std::string& shown,
                                 std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = PrintableText(shown) + ": file not found";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = PrintableText(shown) + ": is a folder, not a file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = PrintableText(shown) + ": not a regular file";
        return std::nullopt;
    }
    // If the size cannot be had, the limit is skipped and the read goes ahead. A file of exactly
    // the limit is accepted.
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxJsonFileBytes) {
        error = PrintableText(shown) + ": larger than " + std::to_string(kMaxJsonFileBytes >> 20) +
                " MB";
        return std::nullopt;
    }
    // Binary mode keeps line endings unconverted, so error offsets match the bytes on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it gets past the next check and
    // is reported by the parser as broken JSON.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = PrintableText(shown) + ": cannot be read";
        return std::nullopt;
    }
    return ParseJsonText(text.str(), shown, error);
}

std::string DumpJson(const json& j, int indent) {
    return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string JsonBrief(const json& j, std::size_t limit) {
    std::string s = DumpJson(j);
    if (s.size() <= limit) return s;
    // With limit 60 and a three-byte character at bytes 58 to 60, the cut moves back to 58. The
    // dots come on top of the limit.
    std::size_t cut = limit;
    // Cut before a UTF-8 continuation byte never: back up to a sequence start.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "...";
}

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = Utf8Length(text, i)) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i]));
        out += hex;
        // Moves on by one byte only, so valid text right after a bad byte is still kept as it is.
        ++i;
    }
    return out;
}

std::string TextOr(const json& obj, const char* key, const std::string& fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace engine
