#pragma once
// JSON text in and out for every loader: one reader, so scene, prefab, level and data files
// accept the same JSON (comments allowed) and fail the same way, with the file and the position
// of the fault; and a writer that never throws on text taken from a file.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects a JSON text may have. Deep enough for any authored
/// file (a scene's 64 levels of children take about 130), shallow enough that copying, printing
/// or comparing a document, which recurse, never run out of stack.
constexpr int kMaxJsonDepth = 256;
/// Largest JSON file read, in bytes (authored files are a few kilobytes).
constexpr std::size_t kMaxJsonFileBytes = 64u << 20;

/// Parses `text` (comments allowed); nullopt with `error` set to "<shown>: broken JSON at
/// line L, column C: <what>" on a syntax fault, a number outside the double range (1e999) or
/// nesting deeper than kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& shown,
                                            std::string& error);
/// Reads and parses the file at `path` (as given); nullopt with `error` naming it as `shown`
/// when it is missing, a folder or other non-file, too large, unreadable or broken.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& shown,
                                           std::string& error);
/// `j` as JSON text (`indent` < 0: one line); bytes that are not UTF-8 in its strings become
/// U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& j, int indent = -1);
/// A short printable form of `j` for messages: DumpJson cut to about `limit` bytes.
std::string JsonBrief(const nlohmann::json& j, std::size_t limit = 60);
/// `text` with every byte that is not part of valid UTF-8 written as \xHH, so a message that
/// quotes a broken file can itself be printed or put in JSON.
std::string PrintableText(std::string_view text);
/// The string `obj[key]` when `obj` is an object holding a string there, else `fallback`
/// (nlohmann's value() throws when the key holds another type).
std::string TextOr(const nlohmann::json& obj, const char* key, const std::string& fallback);

}  // namespace engine
