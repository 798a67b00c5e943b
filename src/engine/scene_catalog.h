// The scene data of a game: the build list (data/build.json) and the scene files
// (data/scenes/NAME.json), read on demand and kept once read.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct SceneDocument {
    std::string label; // where it came from, for messages (the file's path)
    nlohmann::json json;
};

class SceneCatalog {
public:
    // Reads build.json from a data folder; an error names the file and what is wrong.
    static std::optional<SceneCatalog> open(const std::filesystem::path& dataDir,
                                            std::string& error);
    // The build list from the text of a build.json; label names it in messages.
    static std::optional<SceneCatalog> fromBuildText(std::string_view text,
                                                     const std::string& label,
                                                     const std::filesystem::path& dataDir,
                                                     std::string& error);
    // A catalog held in memory, for tests: scene name -> scene document text.
    static SceneCatalog inMemory(std::vector<std::string> buildOrder, std::string first,
                                 std::map<std::string, std::string> scenes);

    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    const std::string& firstScene() const { return first_; }
    int buildIndex(std::string_view name) const; // -1 when not in the build
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The parsed scene file; nullptr with the reason in error when it cannot be read.
    const SceneDocument* document(std::string_view name, std::string& error);
    // The parsed prefab file data/prefabs/NAME.json, kept once read; nullptr with the reason in
    // error when it cannot be read or the name is not a plain name.
    const SceneDocument* prefab(std::string_view name, std::string& error);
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
    const SceneDocument* documentOf(DocumentKind kind, std::string_view name, std::string& error);

    std::filesystem::path dataDir_;
    std::vector<std::string> buildOrder_;
    std::string first_;
    std::map<std::string, std::string, std::less<>> inMemory_;
    std::map<std::string, SceneDocument, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> inMemoryPrefabs_;
    std::map<std::string, SceneDocument, std::less<>> prefabCache_;
};

} // namespace lifesim
