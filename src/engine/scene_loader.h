// Builds an object tree from a scene document, driven by each component type's own description.
// Nothing of a broken document is kept: the result is either the whole tree or the list of errors,
// each naming the file, the object path and the field.
#pragma once

#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world_texts.h"
#include "platform/object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lifesim {

class AssetRegistry;

struct BuiltScene {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> errors;
    std::vector<TextBinding> texts; // the text fields filled from keys
    bool ok() const { return errors.empty(); }
};

// Where the loader finds the prefab an object names ("prefab": "NAME"); fails with the reason when
// there is none.
using PrefabSource = std::function<Result<const SceneDocument*>(std::string_view name)>;

BuiltScene buildScene(const SceneDocument& document, Engine& engine, const TypeRegistry& types,
                      const AssetRegistry* assets, const PrefabSource& prefabs = {});

} // namespace lifesim
