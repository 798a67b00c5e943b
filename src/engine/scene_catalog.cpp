/*
 * Loads a game's build list and hands out its scene and prefab documents parsed. A catalog is made
 * from build.json, from the text of one, or from texts in memory; after that, scene and prefab
 * look-ups share one path that tries the cache, then the in-memory texts, then the data folder.
 * Only a document that parsed is cached, so a failed look-up is tried afresh the next time. The
 * look-ups fill the caches without a lock, so calls on one catalog must not overlap.
 */
#include "engine/scene_catalog.h"

#include "engine/file_read.h"
#include "engine/json_document.h"
#include "platform/text.h"

#include <set>

namespace lifesim {

namespace {

// Where a place in a scene document is, as the loader names it: "object Canvas/Bar, component
// Slider, field value". Names are read from the document; a missing one shows as "(unnamed)".
std::string scenePlace(JsonValue document, const JsonPath& at) {
    JsonValue node = document;
    std::string objectPath, component, field;
    auto nameOf = [](JsonValue object) {
        JsonValue name = object.find("name");
        return name.isString() ? std::string(name.string()) : std::string("(unnamed)");
    };
    // Each round but the last uses two steps, a list key and its index: the path objects, 0,
    // children, 1, components, 2, value is visited at i = 0, 2, 4 and 6, and the visit at 6 sets
    // the field.
    for (size_t i = 0; i < at.size() && field.empty(); ++i) {
        const JsonStep& step = at[i];
        bool list = !step.isIndex &&
                    (step.key == "objects" || step.key == "children" || step.key == "components");
        // Inside a component even a key called "children" is plain data, so it becomes the field.
        // So does a list key that no index follows.
        if (!component.empty() || !list || i + 1 >= at.size() || !at[i + 1].isIndex) {
            field = step.key;
            break;
        }
        JsonValue inner = node.find(step.key);
        // Where the document does not hold what the path names, the walk stops and the place found
        // so far is still reported.
        if (!inner.isArray() || at[i + 1].index >= inner.size()) break;
        node = inner[at[i + 1].index];
        ++i;
        if (!node.isObject()) break;
        if (step.key == "components") {
            JsonValue type = node.find("type");
            component = type.isString() ? std::string(type.string()) : std::string("(no type)");
        } else {
            objectPath += (objectPath.empty() ? "" : "/") + nameOf(node);
        }
    }
    std::string place;
    if (!objectPath.empty()) place += "object " + shownText(objectPath);
    if (!component.empty())
        place += (place.empty() ? "" : ", ") + ("component " + shownText(component));
    if (!field.empty()) place += (place.empty() ? "" : ", ") + ("field " + shownText(field));
    return place;
}

Result<std::string> readDataFile(const std::filesystem::path& path, const std::string& label) {
    FileRead file = readRegularFile(path, limits::kDataFileBytes);
    if (!file.ok()) return fail(label + ": cannot be read: " + file.problem);
    // A member of a local is not moved by a plain return, so without std::move the whole file
    // would be copied.
    return std::move(file.bytes);
}

// Parses a data file within the limits of docs/architecture.md. A duplicate key in a scene
// document is named by the objects around it.
Status parse(std::string_view text, const std::string& label, JsonDocument& json,
             bool sceneDocument) {
    JsonProblem found;
    if (parseJsonDocument(text, json, {}, &found)) return {};
    const JsonProblem* problem = &found;
    if (problem->kind == JsonProblem::Kind::DuplicateKey && sceneDocument) {
        // The parse has failed, yet json is still read here: the object names come from whatever
        // it holds by now.
        std::string place = scenePlace(json.root(), problem->at);
        return fail(label + ":" + (place.empty() ? "" : " " + place + ":") + " the key \"" +
                    shownText(problem->key) + "\" appears twice");
    }
    return fail(label + ": " + problem->what);
}

// The name is joined to a folder path, so a separator or ".." would lead out of that folder. Only
// the whole name is compared with the dots: "a..b" passes.
bool plainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." &&
           name != "..";
}

} // namespace

Result<SceneDocument> parseSceneDocument(std::string label, std::string_view text) {
    SceneDocument doc;
    doc.label = std::move(label);
    if (Status parsed = parse(text, doc.label, doc.json, true); !parsed)
        return Failure{parsed.error()};
    return doc;
}

Result<SceneCatalog> SceneCatalog::open(const std::filesystem::path& dataDir) {
    std::filesystem::path buildFile = dataDir / "build.json";
    std::string label = shownText(buildFile.string(), 2 * kShownTextBytes);
    Result<std::string> text = readDataFile(buildFile, label);
    if (!text) return Failure{text.error()};
    return fromBuildText(*text, label, dataDir);
}

// Only the list is checked here. A listed scene whose file is missing does not fail until
// document() asks for it.
Result<SceneCatalog> SceneCatalog::fromBuildText(std::string_view text, const std::string& label,
                                                 const std::filesystem::path& dataDir) {
    JsonDocument document;
    if (Status parsed = parse(text, label, document, false); !parsed)
        return Failure{parsed.error()};
    const JsonValue json = document.root();

    SceneCatalog catalog;
    catalog.dataDir_ = dataDir;
    const JsonValue scenes = json.find("scenes");
    if (!scenes.isArray()) return fail(label + ": field scenes: expected an array of scene names");
    // These are views into the parsed text, so document has to outlive the set.
    std::set<std::string_view> seen;
    for (JsonValue entry : scenes.elements()) {
        const std::string_view name = entry.string();
        if (!entry.isString() || name.empty())
            return fail(label + ": field scenes: expected an array of scene names");
        // A scene name is also a file name under scenes/: it must stay a plain name.
        if (!plainName(name))
            return fail(label + ": field scenes: " + shownText(name) +
                        " is not a plain scene name (no / or \\)");
        // buildIndex() returns the first match, so a second entry of the same name could never be
        // found by name.
        if (!seen.insert(name).second)
            return fail(label + ": field scenes: " + shownText(name) + " is listed twice");
        catalog.buildOrder_.emplace_back(name);
    }
    // Refusing unknown fields means a misspelt "first" is reported instead of quietly starting at
    // the front of the list.
    for (const JsonMember& member : json.membersByKey())
        if (member.key != "scenes" && member.key != "first")
            return fail(label + ": unknown field " + shownText(member.key) +
                        " (expected scenes, first)");
    // Must come before front(), which is undefined on an empty vector.
    if (catalog.buildOrder_.empty())
        return fail(label + ": field scenes: the build lists no scene");
    catalog.first_ = catalog.buildOrder_.front();
    // With scenes Menu and Level, leaving "first" out starts at Menu, "Level" starts there, and
    // "Shop" fails.
    if (const JsonValue first = json.find("first")) {
        if (!first.isString() || !seen.count(first.string()))
            return fail(label + ": field first: expected the name of a scene in the build");
        catalog.first_ = first.string();
    }
    return catalog;
}

// Nothing is validated here, and dataDir_ stays empty, so a scene that is not among the texts is
// looked for under a relative "scenes" folder.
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
Result<const SceneDocument*> SceneCatalog::documentOf(DocumentKind kind, std::string_view name) {
    // kind is passed by value but holds references, so this is the catalog's own map.
    auto& cache = kind.cache;
    // The cache comes first, so a text added to memory after its name was read has no effect.
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    std::string label;
    std::string_view text;
    // Declared outside the branches because text may view into it until the parse below is done.
    Result<std::string> read = std::string();
    if (auto it = kind.inMemory.find(name); it != kind.inMemory.end()) {
        label = std::string(kind.word) + " " + std::string(name);
        text = it->second;
    } else {
        std::filesystem::path file = dataDir_ / kind.folder / (std::string(name) + ".json");
        label = shownText(file.string(), 2 * kShownTextBytes);
        read = readDataFile(file, label);
        if (!read) return Failure{read.error()};
        text = *read;
    }
    Result<SceneDocument> doc = parseSceneDocument(std::move(label), text);
    if (!doc) return Failure{doc.error()};
    // Map nodes stay put when others are inserted, so pointers handed out earlier remain valid.
    return &cache.emplace(std::string(name), std::move(*doc)).first->second;
}

Result<const SceneDocument*> SceneCatalog::document(std::string_view name) {
    return documentOf({"scene", "scenes", inMemory_, cache_}, name);
}

// The name is checked before any look-up, so the rule holds for prefabs in memory too.
Result<const SceneDocument*> SceneCatalog::prefab(std::string_view name) {
    // A prefab name is a file name under prefabs/: it must stay a plain name.
    if (!plainName(name))
        return fail("\"" + shownText(name) + "\" is not a plain prefab name (no / or \\)");
    return documentOf({"prefab", "prefabs", inMemoryPrefabs_, prefabCache_}, name);
}

} // namespace lifesim
