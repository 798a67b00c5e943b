// The game's own scene data, through the real loader and the real component registries: every
// scene loads and runs without an error, and the start of the normal path works end to end.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/app/scene_names.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/mission_ui.h"
#include "game/menus/level_ins.h"
#include "game/menus/level_selection.h"
#include "game/menus/player_selection.h"
#include "game/missions/breakfast_script.h"
#include "game/missions/purchasing_trigers_and_animations.h"
#include "game/progress/progress_keys.h"
#include "host/game_types.h"
#include "platform/character_controller.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/minimap.h"
#include "platform/ui/button.h"
#include "platform/ui/key_shortcut.h"
#include "render/ui_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace lifesim::test {
namespace {

struct GameDataTest : ::testing::Test {
    std::optional<SceneCatalog> catalog;
    TypeRegistry types;
    MemoryKeyValueStore store;
    std::vector<std::string> errors;

    void SetUp() override {
        DontDestroyOnLoad::created = false;
        Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
        ASSERT_TRUE(opened) << opened.error();
        catalog = std::move(*opened);
        registerEngineComponents(types);
        registerGameComponents(types);
    }
    void TearDown() override { DontDestroyOnLoad::created = false; }

    std::unique_ptr<World> startAt(const std::string& scene) {
        auto world = std::make_unique<World>(*catalog, types, store);
        EXPECT_EQ(loadAssetFile(catalog->dataDir(), world->assets()), std::vector<std::string>{});
        world->addListener([this](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
        });
        Status loaded = world->loadSceneNow(scene);
        EXPECT_TRUE(loaded) << loaded.error();
        return world;
    }
    static void run(World& world, double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.step();
    }
};

TEST_F(GameDataTest, TheBuildStartsOnTheConsentScreenAndHoldsEverySceneTheGameLoads) {
    EXPECT_EQ(catalog->firstScene(), "Consent");
    // The consent screen moves on by build position, to where the start-up continues.
    EXPECT_EQ(catalog->buildIndex("Splash"), catalog->buildIndex("Consent") + 1);
    for (std::string_view name : scenes::All)
        EXPECT_GE(catalog->buildIndex(name), 0) << name << " is not in the build";
}

TEST_F(GameDataTest, EverySceneLoadsAndRunsASecondWithoutErrors) {
    for (const std::string& name : catalog->buildOrder()) {
        SCOPED_TRACE(name);
        DontDestroyOnLoad::created = false;
        errors.clear();
        auto world = startAt(name);
        run(*world, 1);
        EXPECT_EQ(errors, std::vector<std::string>{});
        world->shutdown();
    }
}

TEST_F(GameDataTest, TheSplashLeadsToTheMainMenuAndItsDebugKeysLiveOn) {
    auto world = startAt("Splash");
    run(*world, 1);
    EXPECT_EQ(world->activeSceneName(), "MainMenu");
    ASSERT_EQ(world->survivors().size(), 2u); // the debug keys and the ads manager

    world->queueKey(KeyCode::Alpha7);
    world->step();
    EXPECT_EQ(world->timeScale(), 0);
    world->queueKey(KeyCode::Alpha0);
    world->step();
    EXPECT_EQ(world->timeScale(), 1);

    world->loadScene(scenes::LoadingScene);
    run(*world, 1);
    EXPECT_EQ(world->activeSceneName(), "GamePlay");
    EXPECT_EQ(world->survivors().size(), 2u);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The level selection and the gameplay scene describe the same levels in the same order: as many
// buttons, descriptions, level roots and briefings, and the level each mission component counts
// on is where both screens say it is (the repaint station completes only level 3).
TEST_F(GameDataTest, TheMenusAndTheBriefingsDescribeTheSameLevelsInTheSameOrder) {
    auto menu = startAt(std::string(scenes::LevelSelection));
    auto& selection = *menu->findObject("Canvas")->getComponent<LevelSelection>();
    ASSERT_TRUE(selection.levelInsC);
    const std::vector<std::string> descriptions = selection.levelInsC->LevelString;
    const size_t buttons = selection.levels.size();
    menu->shutdown();

    auto play = startAt(std::string(scenes::GamePlay));
    const size_t roots =
        play->findObject("LevelManager")->getComponent<LevelManager>()->Levels.size();
    const std::vector<std::string> briefings =
        play->findObject("MissionUI")->getComponent<MissionUI>()->missions;
    play->shutdown();

    EXPECT_EQ(buttons, roots);
    EXPECT_EQ(descriptions.size(), roots);
    EXPECT_EQ(briefings.size(), roots);

    auto mentions = [](std::string text, std::string_view word) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text.find(word) != std::string::npos;
    };
    struct Case {
        int level;
        std::string_view word;
    };
    for (Case c : {Case{1, "newspaper"}, Case{2, "breakfast"}, Case{3, "repaint"},
                   Case{4, "wardrobe"}, Case{5, "office"}, Case{6, "for sale"}, Case{7, "villa"},
                   Case{8, "ring"}, Case{9, "restaurant"}, Case{10, "dinner"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_LT(size_t(c.level - 1), std::min(descriptions.size(), briefings.size()));
        EXPECT_TRUE(mentions(descriptions[size_t(c.level - 1)], c.word));
        EXPECT_TRUE(mentions(briefings[size_t(c.level - 1)], c.word));
    }
}

// Every level's minimap is centred on the character the player walks with, including the levels
// whose spawner shows another one than the casual boy the manager starts with.
TEST_F(GameDataTest, EveryLevelsMinimapFollowsTheCharacterThatWalks) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        store.setInt(progress_keys::Level, level);
        auto world = startAt(std::string(scenes::GamePlay));
        run(*world, 0.1);
        GameObject* target =
            world->findObject("MiniMapCamera")->getComponent<Minimap>()->target.get();
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->activeInHierarchy()) << target->path();
        EXPECT_TRUE(target->getComponent<CharacterController>()) << target->path();
        world->shutdown();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The character selection's message slides in from off the left edge and back out of sight,
// on a standard, a wide and a narrow window alike.
TEST_F(GameDataTest, TheCharacterSelectionMessageSlidesIntoViewAndBackOutOfSight) {
    auto world = startAt(std::string(scenes::PlayerSelection));
    run(*world, 0.1);
    auto& screen = *world->findObject("Canvas")->getComponent<PlayerSelection>();
    const GameObject* panel = world->findObject("Canvas/Message");
    ASSERT_TRUE(panel);
    auto onScreen = [&](int width, int height) {
        const UiLayout layout = layoutUi(*world, width, height);
        for (const UiNode& node : layout.nodes) {
            if (node.object != panel) continue;
            const bool inside =
                node.rect.minX >= layout.canvas.minX && node.rect.maxX <= layout.canvas.maxX;
            const bool outside =
                node.rect.maxX <= layout.canvas.minX || node.rect.minX >= layout.canvas.maxX;
            return inside ? "inside" : outside ? "outside" : "partly";
        }
        return "not drawn";
    };
    struct Window {
        int width, height;
    };
    const Window windows[] = {{1920, 1080}, {2560, 1080}, {1440, 1080}};
    for (Window w : windows) EXPECT_STREQ(onScreen(w.width, w.height), "outside") << w.width;
    screen.OPenDialogPanel();
    run(*world, 1.1);
    EXPECT_FLOAT_EQ(panel->transform().position().x, 380);
    for (Window w : windows) EXPECT_STREQ(onScreen(w.width, w.height), "inside") << w.width;
    screen.CloseDialogPanel();
    run(*world, 1.1);
    EXPECT_FLOAT_EQ(panel->transform().position().x, -442);
    for (Window w : windows) EXPECT_STREQ(onScreen(w.width, w.height), "outside") << w.width;
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The breakfast foods, tapped in quick turn, each fly to their own place on the plate and
// shrink away there: the dishes served stand side by side, nothing left on top of them.
TEST_F(GameDataTest, TheBreakfastFoodsGoToTheirOwnPlacesOnThePlate) {
    store.setInt(progress_keys::Level, 2);
    auto world = startAt(std::string(scenes::GamePlay));
    run(*world, 0.1);
    GameObject* panel = world->findObject("Canvas/BreakfastPanel");
    ASSERT_TRUE(panel && panel->getComponent<Breakfast_script>());
    panel->setActive(true);
    for (int food = 0; food < 3; ++food) {
        panel->getComponent<Breakfast_script>()->ButtonToMoveObj(food);
        run(*world, 1.05);
    }
    run(*world, 1);
    const UiLayout layout = layoutUi(*world, 1280, 720);
    std::vector<CanvasRect> dishes;
    for (const UiNode& node : layout.nodes) {
        const std::string path = node.object->path();
        if (path == "Canvas/BreakfastPanel/Juice" || path == "Canvas/BreakfastPanel/Toast" ||
            path == "Canvas/BreakfastPanel/Eggs") {
            EXPECT_LT(node.rect.width() * node.rect.height(), 1.f) << path << " is still there";
        }
        if (node.object->parent() && node.object->parent()->name() == "Served")
            dishes.push_back(node.rect);
    }
    ASSERT_EQ(dishes.size(), 3u);
    for (size_t a = 0; a < dishes.size(); ++a)
        for (size_t b = a + 1; b < dishes.size(); ++b)
            EXPECT_TRUE(dishes[a].maxX <= dishes[b].minX || dishes[b].maxX <= dishes[a].minX)
                << "dishes " << a << " and " << b << " overlap";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The property offer (the card and its buy button) slides in from off the left edge and back
// out of sight, on a standard, a wide and a narrow window alike.
TEST_F(GameDataTest, ThePropertyOfferSlidesIntoViewAndBackOutOfSight) {
    store.setInt(progress_keys::Level, 6);
    auto world = startAt(std::string(scenes::GamePlay));
    run(*world, 0.1);
    auto* plot = world->findObject("Level6/Mission/PlotA");
    ASSERT_TRUE(plot && plot->getComponent<PurchasingTrigersAndAnimations>());
    auto& property = *plot->getComponent<PurchasingTrigersAndAnimations>();
    const GameObject* dialog = world->findObject("Canvas/PropertyOffer");
    ASSERT_TRUE(dialog);
    auto where = [&](int width, int height) {
        const UiLayout layout = layoutUi(*world, width, height);
        std::string seen;
        for (const UiNode& node : layout.nodes) {
            if (node.object->parent() != dialog) continue;
            const bool inside =
                node.rect.minX >= layout.canvas.minX && node.rect.maxX <= layout.canvas.maxX;
            const bool outside =
                node.rect.maxX <= layout.canvas.minX || node.rect.minX >= layout.canvas.maxX;
            seen += node.object->name() + (inside    ? " inside "
                                           : outside ? " outside "
                                                     : " partly ");
        }
        return seen;
    };
    struct Window {
        int width, height;
    };
    const Window windows[] = {{1920, 1080}, {2560, 1080}, {1440, 1080}};
    for (Window w : windows)
        EXPECT_EQ(where(w.width, w.height), "Offer outside Buy outside ") << w.width;
    property.OPenDialogPanel();
    run(*world, 1.1);
    EXPECT_FLOAT_EQ(dialog->transform().position().x, 300);
    for (Window w : windows)
        EXPECT_EQ(where(w.width, w.height), "Offer inside Buy inside ") << w.width;
    property.CloseDialogPanel();
    run(*world, 1.1);
    EXPECT_FLOAT_EQ(dialog->transform().position().x, -403);
    for (Window w : windows)
        EXPECT_EQ(where(w.width, w.height), "Offer outside Buy outside ") << w.width;
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The window keeps Space for the brake and never lets it press a button, so a shortcut on Space
// would never work there.
TEST_F(GameDataTest, NoButtonShortcutIsOnTheBrakeKey) {
    for (const std::string& name : catalog->buildOrder()) {
        auto world = startAt(name);
        std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
            if (auto* shortcut = object.getComponent<KeyShortcut>()) {
                EXPECT_NE(shortcut->key, KeyCode::Space) << name << ": " << object.path();
            }
            for (const auto& child : object.children()) visit(*child);
        };
        for (const auto& root : world->sceneRoots()) visit(*root);
        world->shutdown();
    }
}

// The outfit shown last on the character selection is the one the player walks in: the casual
// character's shirt is the shared upper-body material whose texture the selection sets.
TEST_F(GameDataTest, ThePlayerWalksInTheOutfitChosenOnTheCharacterSelection) {
    store.setInt(progress_keys::Player1, 1); // outfit 1 owned
    for (int outfit : {0, 1}) {
        SCOPED_TRACE("outfit " + std::to_string(outfit));
        auto world = startAt(std::string(scenes::PlayerSelection));
        run(*world, 0.1);
        if (outfit == 1) world->findObject("Canvas")->getComponent<PlayerSelection>()->Next();
        ASSERT_TRUE(world->loadSceneNow(scenes::GamePlay));
        run(*world, 0.1);
        GameObject* walker =
            world->findObject("MiniMapCamera")->getComponent<Minimap>()->target.get();
        ASSERT_TRUE(walker);
        for (const char* part : {"Model/Body/Hips/Spine/Torso", "Model/Body/Hips/Spine/ArmL/Upper",
                                 "Model/Body/Hips/Spine/ArmR/ElbowR/Fore"}) {
            GameObject* piece = world->findObject(walker->path() + "/" + part);
            ASSERT_TRUE(piece) << part;
            const Material* shirt = piece->getComponent<MeshRenderer>()->material;
            ASSERT_TRUE(shirt && shirt->mainTexture) << part;
            EXPECT_EQ(shirt->mainTexture->name, "Outfit" + std::to_string(outfit)) << part;
        }
        world->shutdown();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameDataTest, TheSampleSceneButtonsLeadToTheTestScenesAndBack) {
    auto world = startAt(std::string(scenes::SampleScene));
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        world->step();
        auto* button = world->findObject("Canvas/Stages/Stage" + std::to_string(i));
        ASSERT_TRUE(button && button->getComponent<Button>());
        ASSERT_TRUE(button->getComponent<Button>()->press());
        world->step();
        EXPECT_EQ(world->activeSceneName(), "Testscene" + std::to_string(i));
        run(*world, 5.1);
        EXPECT_EQ(world->activeSceneName(), "SampleScene");
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

} // namespace
} // namespace lifesim::test
