/*
 * Turns asset paths and scene names into files below one root folder and caches what it parses.
 * Document is the single way into the JSON cache, with FullPath vetting each path before the disk
 * is read. Scene names go through a separate index that SceneFiles rebuilds and FindScene consults
 * first.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/JsonText.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

// The check is on the text of the path, part by part: "a/../b" is refused although it would stay
// inside, while a file named "a..b" passes.
std::string Resources::FullPath(const std::string& relPath) const {
    fs::path p(relPath);
    if (relPath.empty() || p.is_absolute()) return {};
    for (auto& part : p)
        if (part == "..") return {};
    return (fs::path(root_) / p).string();
}

bool Resources::Exists(const std::string& relPath) const {
    std::string full = FullPath(relPath);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& relPath, std::string& error) {
    auto doc = Document(relPath, error);
    if (!doc) return std::nullopt;
    return *doc;
}

std::shared_ptr<const nlohmann::json> Resources::Document(const std::string& relPath,
                                                          std::string& error) {
    // The key is the path exactly as spelled. Failures are not stored, so a file that could not be
    // read is tried again on the next call.
    if (auto it = cache_.find(relPath); it != cache_.end()) return it->second;
    std::string full = FullPath(relPath);
    if (full.empty()) {
        error = PrintableText(relPath) + ": path is outside the assets folder";
        return nullptr;
    }
    auto j = engine::ReadJsonFile(full, relPath, error);
    if (!j) return nullptr;
    auto doc = std::make_shared<const nlohmann::json>(std::move(*j));
    cache_[relPath] = doc;
    return doc;
}

std::optional<nlohmann::json> Resources::ReadJsonFile(const std::string& path, std::string& error) {
    // The qualifier is needed: inside the class the plain name would find this member and not the
    // free function.
    return engine::ReadJsonFile(path, path, error);
}

std::map<std::string, std::vector<std::string>> Resources::SceneFiles() {
    scenes_.clear();
    std::error_code ec;
    const fs::path dir = fs::path(root_) / "scenes";
    for (fs::recursive_directory_iterator
             it(dir, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
        scenes_[p.stem().string()].push_back(
            (fs::path("scenes") / fs::relative(p, dir, ec)).generic_string());
    }
    // Directory order is unspecified; sorting keeps the clash message in ScenePath the same from
    // run to run.
    for (auto& [name, files] : scenes_) std::sort(files.begin(), files.end());
    return scenes_;
}

// A known name is answered from the index without touching the disk; only a miss scans again, so
// asking for an unknown scene costs a full walk each time. The returned pointer lasts until the
// index is next cleared, by SceneFiles or ClearCache.
const std::vector<std::string>* Resources::FindScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        SceneFiles();
        it = scenes_.find(name);
    }
    return it == scenes_.end() ? nullptr : &it->second;
}

std::string Resources::ScenePath(const std::string& name, std::string& error) {
    const std::vector<std::string>* files = FindScene(name);
    if (!files) {
        error = "scene '" + name + "': no file " + name + ".json below scenes/";
        return {};
    }
    if (files->size() > 1) {
        error =
            "scene '" + name + "': " + std::to_string(files->size()) + " files have this name (";
        for (std::size_t i = 0; i < files->size(); ++i) error += (i ? ", " : "") + (*files)[i];
        error += "); a scene is loaded by its name, so each name must be one file's";
        return {};
    }
    return files->front();
}

bool Resources::SceneNameExists(const std::string& name) {
    return FindScene(name) != nullptr;
}

// The first candidate that is a directory wins, so the environment variable comes before the rest.
// For "bin/app" the order goes on with "bin/assets", then "assets" beside "bin". The last resort
// is relative to the working directory and is returned even when no such folder exists.
std::string Resources::FindAssetsRoot(const char* argv0) {
    std::error_code ec;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("ZORVIK_ASSETS")) candidates.emplace_back(env);
    if (argv0) {
        fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
        candidates.push_back(exe / "assets");
        candidates.push_back(exe.parent_path() / "assets");
    }
#ifdef ZORVIK_SOURCE_DIR
    candidates.push_back(fs::path(ZORVIK_SOURCE_DIR) / "assets");
#endif
    candidates.emplace_back("assets");
    for (auto& c : candidates)
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
    return "assets";
}

}  // namespace engine
