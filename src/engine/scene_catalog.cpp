#include "engine/scene_catalog.h"

#include "engine/file_read.h"
#include "engine/json_document.h"
#include "engine/shown_text.h"

#include <set>

namespace lifesim {

namespace {

// Where a place in a scene document is, as the loader names it: "object Canvas/Bar, component
// Slider, field value". Names are read from the document; a missing one shows as "(unnamed)".
std::string scenePlace(const nlohmann::json& document, const JsonPath& at) {
    const nlohmann::json* node = &document;
    std::string objectPath, component, field;
    auto nameOf = [](const nlohmann::json& object) {
        auto name = object.find("name");
        return name != object.end() && name->is_string() ? name->get<std::string>()
                                                         : std::string("(unnamed)");
    };
    for (size_t i = 0; i < at.size() && field.empty(); ++i) {
        const JsonStep& step = at[i];
        bool list = !step.isIndex &&
                    (step.key == "objects" || step.key == "children" || step.key == "components");
        if (!component.empty() || !list || i + 1 >= at.size() || !at[i + 1].isIndex) {
            field = step.key;
            break;
        }
        auto inner = node->find(step.key);
        if (inner == node->end() || !inner->is_array() || at[i + 1].index >= inner->size()) break;
        node = &(*inner)[at[i + 1].index];
        ++i;
        if (!node->is_object()) break;
        if (step.key == "components") {
            auto type = node->find("type");
            component = type != node->end() && type->is_string() ? type->get<std::string>()
                                                                 : std::string("(no type)");
        } else {
            objectPath += (objectPath.empty() ? "" : "/") + nameOf(*node);
        }
    }
    std::string place;
    if (!objectPath.empty()) place += "object " + shownText(objectPath);
    if (!component.empty())
        place += (place.empty() ? "" : ", ") + ("component " + shownText(component));
    if (!field.empty()) place += (place.empty() ? "" : ", ") + ("field " + shownText(field));
    return place;
}

bool readDataFile(const std::filesystem::path& path, const std::string& label, std::string& text,
                  std::string& error) {
    FileRead file = readRegularFile(path, limits::kDataFileBytes);
    if (!file.ok()) {
        error = label + ": cannot be read: " + file.problem;
        return false;
    }
    text = std::move(file.bytes);
    return true;
}

// Parses a data file within the limits of docs/architecture.md. A duplicate key in a scene
// document is named by the objects around it.
bool parse(std::string_view text, const std::string& label, nlohmann::json& json,
           std::string& error, bool sceneDocument) {
    std::optional<JsonProblem> problem = parseJsonDocument(text, json);
    if (!problem) return true;
    error = label + ": " + problem->what;
    if (problem->kind == JsonProblem::Kind::DuplicateKey && sceneDocument) {
        std::string place = scenePlace(json, problem->at);
        error = label + ":" + (place.empty() ? "" : " " + place + ":") + " the key \"" +
                shownText(problem->key) + "\" appears twice";
    }
    return false;
}
} // namespace

std::optional<SceneCatalog> SceneCatalog::open(const std::filesystem::path& dataDir,
                                               std::string& error) {
    std::filesystem::path buildFile = dataDir / "build.json";
    std::string label = shownText(buildFile.string(), 2 * kShownTextBytes);
    std::string text;
    if (!readDataFile(buildFile, label, text, error)) return std::nullopt;
    return fromBuildText(text, label, dataDir, error);
}

std::optional<SceneCatalog> SceneCatalog::fromBuildText(std::string_view text,
                                                        const std::string& label,
                                                        const std::filesystem::path& dataDir,
                                                        std::string& error) {
    nlohmann::json json;
    if (!parse(text, label, json, error, false)) return std::nullopt;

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
            error = label + ": field scenes: " + shownText(name.get<std::string>()) +
                    " is not a plain scene name (no / or \\)";
            return std::nullopt;
        }
        if (!seen.insert(name.get<std::string>()).second) {
            error = label + ": field scenes: " + shownText(name.get<std::string>()) +
                    " is listed twice";
            return std::nullopt;
        }
        catalog.buildOrder_.push_back(name.get<std::string>());
    }
    for (auto& [key, value] : json.items())
        if (key != "scenes" && key != "first") {
            error = label + ": unknown field " + shownText(key) + " (expected scenes, first)";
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

// One document of a kind: from memory when a test gave it, else data/FOLDER/NAME.json; kept once
// read.
const SceneDocument* SceneCatalog::documentOf(DocumentKind kind, std::string_view name,
                                              std::string& error) {
    auto& cache = kind.cache;
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    SceneDocument doc;
    std::string text;
    if (auto it = kind.inMemory.find(name); it != kind.inMemory.end()) {
        doc.label = std::string(kind.word) + " " + std::string(name);
        text = it->second;
    } else {
        std::filesystem::path file = dataDir_ / kind.folder / (std::string(name) + ".json");
        doc.label = shownText(file.string(), 2 * kShownTextBytes);
        if (!readDataFile(file, doc.label, text, error)) return nullptr;
    }
    if (!parse(text, doc.label, doc.json, error, true)) return nullptr;
    return &cache.emplace(std::string(name), std::move(doc)).first->second;
}

const SceneDocument* SceneCatalog::document(std::string_view name, std::string& error) {
    return documentOf({"scene", "scenes", inMemory_, cache_}, name, error);
}

const SceneDocument* SceneCatalog::prefab(std::string_view name, std::string& error) {
    // A prefab name is a file name under prefabs/: it must stay a plain name.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name == "." ||
        name == "..") {
        error = "\"" + shownText(name) + "\" is not a plain prefab name (no / or \\)";
        return nullptr;
    }
    return documentOf({"prefab", "prefabs", inMemoryPrefabs_, prefabCache_}, name, error);
}

} // namespace lifesim
