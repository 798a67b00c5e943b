/*
 * Makes one PNG for each usable root object of a single scene, in a straight run from set-up to
 * drawing. The output folder, the catalog, the world, the window and the renderer are prepared in
 * that order, and trouble with one of them ends the run at once with BadInput. After that each
 * root is switched on, stepped, drawn and switched off again before the next. Trouble with one
 * root is reported and counted but does not stop the loop, so one run can show several problems.
 */
#include "host/picture_mode.h"

#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "host/exit_codes.h"
#include "host/game_types.h"
#include "host/game_window.h"
#include "host/host_folders.h"
#include "platform/camera.h"
#include "render/item_picture.h"

#include <algorithm>
#include <cctype>

namespace lifesim {

namespace {

// A picture's name becomes a file name in the folder: letters, digits, '_' and '-' only.
bool plainName(const std::string& name) {
    // The test for an empty name is needed because all_of is true for an empty range. Since '.'
    // and '/' do not pass, a name such as ../x cannot lead out of the folder. isalnum is undefined
    // for negative values, hence the cast.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

} // namespace

int renderPictures(const CommandLine& options, std::ostream& out, std::ostream& errors) {
    // renderPictures must hold a value here; only the data folder has a default to fall back on.
    const std::filesystem::path folder = *options.renderPictures;
    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataFolder();
    std::error_code ec;
    // With an error code the call does not throw. Whether the folder exists afterwards decides, so
    // one that was there before is accepted, and ec only adds the reason to the message.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder)) {
        errors << "lifesim: --render-pictures " << folder.string() << ": cannot make that folder"
               << (ec ? " (" + ec.message() + ")" : "") << '\n';
        return exit_code::BadInput;
    }

    // The pictures' scene alone, with the data's prefabs; no assets (the things are coloured
    // pieces, and the pictures they make are among the assets) and no store worth keeping.
    TypeRegistry types;
    registerEngineComponents(types);
    registerGameComponents(types);
    Result<SceneCatalog> catalog =
        SceneCatalog::fromBuildText(R"({"scenes": ["ItemPictures"], "first": "ItemPictures"})",
                                    "the pictures' build list", dataDir);
    if (!catalog) {
        errors << "lifesim: " << catalog.error() << '\n';
        return exit_code::BadInput;
    }
    MemoryKeyValueStore store;
    World world(*catalog, types, store);
    if (Status loaded = world.loadSceneNow(kPictureScene); !loaded) {
        errors << "lifesim: cannot load the pictures' scene " << kPictureScene << ": "
               << loaded.error() << '\n';
        return exit_code::BadInput;
    }

    GameWindow window;
    if (Status opened = window.open("lifesim pictures", kPictureSize, kPictureSize); !opened) {
        errors << "lifesim: " << opened.error() << '\n';
        return exit_code::BadInput;
    }
    ItemPictureRenderer renderer(dataDir);
    if (Status ready = renderer.init(kPictureSize); !ready) {
        errors << "lifesim: cannot draw the pictures: " << ready.error() << '\n';
        return exit_code::BadInput;
    }

    const std::string scene = (dataDir / "scenes" / "ItemPictures.json").string();
    int written = 0, failed = 0;
    for (const auto& root : world.sceneRoots()) {
        const std::string& name = root->name();
        const Camera* camera = root->getComponentInChildren<Camera>();
        // Tested before the root is switched on, so a refused root needs no tidying up. When both
        // the name and the camera are wrong, the message speaks of the camera.
        if (!plainName(name) || !camera) {
            errors << "lifesim: " << scene << ": object " << name << ": expected "
                   << (camera ? "a name of letters, digits, '_' and '-' (it names the picture)"
                              : "a Camera below it to draw its picture through")
                   << '\n';
            ++failed;
            continue;
        }
        root->setActive(true);
        world.step(); // the thing's first frame, as in the game
        Result<RgbaPicture> picture = renderer.draw(world, *camera);
        // Switched off before the result is looked at, so that a failed draw does not leave this
        // thing in the next root's picture.
        root->setActive(false);
        const std::filesystem::path file = folder / (name + ".png");
        // A failed draw hands on its own status and no file is written, so drawing and saving
        // share the report below.
        Status saved = picture ? writePicture(file, *picture) : Status(picture.status());
        if (!saved) {
            errors << "lifesim: " << name << ": " << saved.error() << '\n';
            ++failed;
            continue;
        }
        out << file.string() << '\n';
        ++written;
    }
    // Without this an empty scene would end with Ok. Failed roots count as found: 0 written and 3
    // failed goes on to return Failed, not BadInput.
    if (written + failed == 0) {
        errors << "lifesim: " << scene << ": no objects to draw\n";
        return exit_code::BadInput;
    }
    world.shutdown();
    return failed ? exit_code::Failed : exit_code::Ok;
}

} // namespace lifesim
