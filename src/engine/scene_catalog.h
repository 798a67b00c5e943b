// The scene data of a game: the build list (data/build.json) and the scene files
// (data/scenes/NAME.json), read on demand and kept once read.
#pragma once

#include "engine/json_document.h"
#include "platform/result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct SceneDocument {
    std::string label; // where it came from, for messages (the file's path)
    JsonDocument json;
};

// Parses the text of a scene or prefab file within the limits of docs/architecture.md; an error
// names the label and, for a duplicate key, the objects around it.
Result<SceneDocument> parseSceneDocument(std::string label, std::string_view text);

class SceneCatalog {
public:
    // Reads build.json from a data folder; an error names the file and what is wrong.
    static Result<SceneCatalog> open(const std::filesystem::path& dataDir);
    // The build list from the text of a build.json; label names it in messages.
    static Result<SceneCatalog> fromBuildText(std::string_view text, const std::string& label,
                                              const std::filesystem::path& dataDir);
    // A catalog held in memory, for tests: scene name -> scene document text.
    static SceneCatalog inMemory(std::vector<std::string> buildOrder, std::string first,
                                 std::map<std::string, std::string> scenes);

    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    const std::string& firstScene() const { return first_; }
    int buildIndex(std::string_view name) const; // -1 when not in the build
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The parsed scene file, kept once read; fails when it cannot be read.
    Result<const SceneDocument*> document(std::string_view name);
    // The parsed prefab file data/prefabs/NAME.json, kept once read; fails when it cannot be read
    // or the name is not a plain name.
    Result<const SceneDocument*> prefab(std::string_view name);
    // Prefabs held in memory, for tests: prefab name -> prefab document text.
    void addInMemoryPrefab(std::string name, std::string text) {
        inMemoryPrefabs_.emplace(std::move(name), std::move(text));
    }

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    using Documents = std::map<std::string, SceneDocument, std::less<>>;
    struct DocumentKind {
        const char* word;   // in labels of documents held in memory
        const char* folder; // under the data folder
        const Texts& inMemory;
        Documents& cache;
    };
    Result<const SceneDocument*> documentOf(DocumentKind kind, std::string_view name);

    std::filesystem::path dataDir_;
    std::vector<std::string> buildOrder_;
    std::string first_;
    std::map<std::string, std::string, std::less<>> inMemory_;
    std::map<std::string, SceneDocument, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> inMemoryPrefabs_;
    std::map<std::string, SceneDocument, std::less<>> prefabCache_;
};

} // namespace lifesim
