#include "engine/scene_catalog.h"

#include <fstream>
#include <set>
#include <sstream>

namespace lifesim {

namespace {
bool readFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool parse(const std::string& text, const std::string& label, nlohmann::json& json,
           std::string& error) {
    try {
        json = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        error = label + ": not valid JSON (" + e.what() + ")";
        return false;
    }
}
} // namespace

std::optional<SceneCatalog> SceneCatalog::open(const std::filesystem::path& dataDir,
                                               std::string& error) {
    std::filesystem::path buildFile = dataDir / "build.json";
    std::string label = buildFile.string();
    std::string text;
    nlohmann::json json;
    if (!readFile(buildFile, text, error) || !parse(text, label, json, error)) return std::nullopt;

    SceneCatalog catalog;
    catalog.dataDir_ = dataDir;
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        error = label + ": field scenes: expected an array of scene names";
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (auto& name : json["scenes"]) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            error = label + ": field scenes: expected an array of scene names";
            return std::nullopt;
        }
        // A scene name is also a file name under scenes/: it must stay a plain name.
        if (name.get<std::string>().find_first_of("/\\") != std::string::npos ||
            name.get<std::string>() == "." || name.get<std::string>() == "..") {
            error = label + ": field scenes: " + name.get<std::string>() +
                    " is not a plain scene name (no / or \\)";
            return std::nullopt;
        }
        if (!seen.insert(name.get<std::string>()).second) {
            error = label + ": field scenes: " + name.get<std::string>() + " is listed twice";
            return std::nullopt;
        }
        catalog.buildOrder_.push_back(name.get<std::string>());
    }
    for (auto& [key, value] : json.items())
        if (key != "scenes" && key != "first") {
            error = label + ": unknown field " + key + " (expected scenes, first)";
            return std::nullopt;
        }
    if (catalog.buildOrder_.empty()) {
        error = label + ": field scenes: the build lists no scene";
        return std::nullopt;
    }
    catalog.first_ = catalog.buildOrder_.front();
    if (json.contains("first")) {
        if (!json["first"].is_string() || !seen.count(json["first"].get<std::string>())) {
            error = label + ": field first: expected the name of a scene in the build";
            return std::nullopt;
        }
        catalog.first_ = json["first"].get<std::string>();
    }
    return catalog;
}

SceneCatalog SceneCatalog::inMemory(std::vector<std::string> buildOrder, std::string first,
                                    std::map<std::string, std::string> scenes) {
    SceneCatalog catalog;
    catalog.buildOrder_ = std::move(buildOrder);
    catalog.first_ = first.empty() && !catalog.buildOrder_.empty() ? catalog.buildOrder_.front()
                                                                   : std::move(first);
    for (auto& [name, text] : scenes) catalog.inMemory_.emplace(name, text);
    return catalog;
}

int SceneCatalog::buildIndex(std::string_view name) const {
    for (size_t i = 0; i < buildOrder_.size(); ++i)
        if (buildOrder_[i] == name) return int(i);
    return -1;
}

const SceneDocument* SceneCatalog::document(std::string_view name, std::string& error) {
    if (auto it = cache_.find(name); it != cache_.end()) return &it->second;
    SceneDocument doc;
    std::string text;
    if (auto it = inMemory_.find(name); it != inMemory_.end()) {
        doc.label = "scene " + std::string(name);
        text = it->second;
    } else {
        std::filesystem::path file = dataDir_ / "scenes" / (std::string(name) + ".json");
        doc.label = file.string();
        if (!readFile(file, text, error)) return nullptr;
    }
    if (!parse(text, doc.label, doc.json, error)) return nullptr;
    return &cache_.emplace(std::string(name), std::move(doc)).first->second;
}

} // namespace lifesim
