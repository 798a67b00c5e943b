// The window's clicks and keys on the game's own screens, as a person gives them: what a panel
// drawn over the rest shows is what takes the input.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/gameplay/game_manager.h"
#include "game/monetisation/promo_icon.h"
#include "game/progress/key_bindings.h"
#include "game/progress/progress_keys.h"
#include "host/game_types.h"
#include "host/window_input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <array>

namespace lifesim::test {
namespace {

struct WindowInputTest : ::testing::Test {
    static constexpr int kWidth = 1280, kHeight = 720;
    std::optional<SceneCatalog> catalog;
    TypeRegistry types;
    MemoryKeyValueStore store;
    std::unique_ptr<World> world;
    std::optional<WindowInput> input;

    void SetUp() override {
        DontDestroyOnLoad::created = false;
        Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
        ASSERT_TRUE(opened) << opened.error();
        catalog = std::move(*opened);
        registerEngineComponents(types);
        registerGameComponents(types);
    }
    void TearDown() override {
        input.reset();
        world.reset();
        DontDestroyOnLoad::created = false;
    }

    void startAt(const std::string& scene) {
        world = std::make_unique<World>(*catalog, types, store);
        EXPECT_EQ(loadAssetFile(catalog->dataDir(), world->assets()), std::vector<std::string>{});
        Status loaded = world->loadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        input.emplace(*world, WindowInput::AdScreen{});
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world->step();
    }
    GameObject& object(const char* path) {
        GameObject* o = world->findObject(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    bool active(const char* path) { return object(path).activeInHierarchy(); }

    // A click at the middle of the object as laid out now, as the window sends it.
    void clickOn(const char* path) {
        UiLayout layout = layoutUi(*world, kWidth, kHeight);
        const GameObject* target = &object(path);
        for (const UiNode& node : layout.nodes) {
            if (node.object != target) continue;
            float x = (node.rect.minX + node.rect.maxX) / 2 - layout.canvas.minX;
            float y = layout.canvas.maxY - (node.rect.minY + node.rect.maxY) / 2;
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event event{};
                event.type = type;
                event.button.button = SDL_BUTTON_LEFT;
                input->handle(event, layout, x * layout.pixelsPerUnit, y * layout.pixelsPerUnit);
            }
            return;
        }
        ADD_FAILURE() << path << " is not on the screen";
    }
    void key(SDL_Scancode code) {
        UiLayout layout = layoutUi(*world, kWidth, kHeight);
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        input->handle(event, layout, 0, 0);
    }
};

TEST_F(WindowInputTest, TheMenusPanelsOwnTheClicksAndKeysOverTheMenu) {
    startAt("MainMenu");
    run(0.5);
    // The promo icon shows a game, then the settings panel opens over it.
    object("Canvas/PromoIcon").getComponent<CanvasGroup>()->alpha = 1;
    clickOn("Canvas/Menu/Settings");
    ASSERT_TRUE(active("Canvas/SettingsPanel"));
    clickOn("Canvas/PromoIcon");
    EXPECT_EQ(world->openedLinks(), std::vector<std::string>{});
    EXPECT_TRUE(active("Canvas/SettingsPanel"));
    // Escape closes the panel on top, not the menu's quit under it.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(active("Canvas/SettingsPanel"));
    EXPECT_FALSE(active("Canvas/ExitPanel"));

    // With the panel gone, the tile's picture and its name press the tile (a press hides the
    // icon until the feed's next game shows: it is shown again for the second).
    auto& icon = *object("Canvas/PromoIcon").getComponent<PromoIcon>();
    icon.link = "https://example.com/a";
    clickOn("Canvas/PromoIcon/Thumb");
    object("Canvas/PromoIcon").getComponent<CanvasGroup>()->alpha = 1;
    clickOn("Canvas/PromoIcon/GameName");
    EXPECT_EQ(world->openedLinks(),
              (std::vector<std::string>{"https://example.com/a", "https://example.com/a"}));

    // A faded-out icon is not there to be clicked.
    object("Canvas/PromoIcon").getComponent<CanvasGroup>()->alpha = 0;
    clickOn("Canvas/PromoIcon");
    EXPECT_EQ(world->openedLinks().size(), 2u);
}

// The keys the player has chosen drive the input: a held key walks and drives by its action, a
// tapped one presses its action's button, and the keys given away do nothing.
TEST_F(WindowInputTest, TheChosenKeysWalkAndPressTheirActionsButtons) {
    startAt("MainMenu");
    ASSERT_TRUE(KeyBindings::bind(PlayerAction::Forward, KeyCode::I));
    ASSERT_TRUE(KeyBindings::bind(PlayerAction::Pause, KeyCode::P));
    run(0.5);
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    input->useKeyboard(keys.data(), false);
    UiLayout layout = layoutUi(*world, kWidth, kHeight);
    auto forwardWith = [&](SDL_Scancode code) {
        keys.fill(0);
        keys[code] = 1;
        input->updateActions(layout);
        return world->inputActions();
    };
    EXPECT_EQ(forwardWith(SDL_SCANCODE_I).moveY, 1);
    EXPECT_EQ(forwardWith(SDL_SCANCODE_I).throttle, 1);
    EXPECT_EQ(forwardWith(SDL_SCANCODE_UP).moveY, 1); // the arrow stays
    EXPECT_EQ(forwardWith(SDL_SCANCODE_W).moveY, 0);  // given away
    EXPECT_EQ(forwardWith(SDL_SCANCODE_S).moveY, -1);

    clickOn("Canvas/Menu/Settings");
    ASSERT_TRUE(active("Canvas/SettingsPanel"));
    key(SDL_SCANCODE_ESCAPE); // no longer the back key
    EXPECT_TRUE(active("Canvas/SettingsPanel"));
    key(SDL_SCANCODE_P);
    EXPECT_FALSE(active("Canvas/SettingsPanel"));
}

// A click on a locked level lands on its lock, which says what opens the level.
TEST_F(WindowInputTest, AClickOnALockedLevelSaysWhichLevelToFinishFirst) {
    store.setInt(progress_keys::LevelUnlock, 3);
    startAt("LevelSelection");
    run(0.5);
    clickOn("Canvas/Levels/Level5");
    run(1);
    EXPECT_EQ(object("Canvas/Info/Description").getComponent<Text>()->text, "Finish level 4 first");
    EXPECT_FALSE(active("Canvas/Next"));
    clickOn("Canvas/Levels/Level3"); // an open level: its lock is gone
    EXPECT_EQ(store.getInt(progress_keys::Level), 3);
    EXPECT_TRUE(active("Canvas/Next"));
}

// Level 3 ends at the repaint station with its tinted overlay still up: the level-complete panel
// is drawn over it and its next button answers a click.
TEST_F(WindowInputTest, TheLevelCompletePanelIsOverTheLevelsOwnPanelsAndAnswersAClick) {
    store.setInt(progress_keys::Level, 3);
    store.setInt(progress_keys::LevelUnlock, 3);
    startAt("GamePlay");
    run(0.5);
    object("Canvas/PaintOverlay").setActive(true);
    object("Canvas/ColourPanel").setActive(true);
    GameManager* manager = object("GameManager").getComponent<GameManager>();
    ASSERT_TRUE(manager);
    manager->LevelComplete();
    run(5); // the fade of the level's end has cleared
    ASSERT_TRUE(active("Canvas/LevelCompletePanel"));
    UiLayout layout = layoutUi(*world, kWidth, kHeight);
    const GameObject* panel = &object("Canvas/LevelCompletePanel");
    const GameObject* overlay = &object("Canvas/PaintOverlay");
    auto at = [&](const GameObject* o) {
        for (size_t i = 0; i < layout.nodes.size(); ++i)
            if (layout.nodes[i].object == o) return i;
        return layout.nodes.size();
    };
    EXPECT_LT(at(overlay), at(panel)) << "the overlay is drawn over the panel";
    // The colour swatches under the panel's shade take no click.
    clickOn("Canvas/ColourPanel/Red");
    EXPECT_FALSE(active("Canvas/ColourPanel/Apply"));
    clickOn("Canvas/LevelCompletePanel/NextButton");
    EXPECT_EQ(store.getInt(progress_keys::Level), 4);
}

// The window losing the focus during play pauses the game, as its pause button asks; while a bot
// plays, whose keys reach the game whatever has the focus, it does not, so the bot plays on.
TEST_F(WindowInputTest, LosingTheFocusPausesPlayUnlessABotPlays) {
    store.setInt(progress_keys::Level, 3);
    store.setInt(progress_keys::LevelUnlock, 3);
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "a bot plays" : "a person plays");
        startAt("GamePlay");
        run(0.2);
        clickOn("Canvas/BriefingPanel/CloseButton");
        run(2);
        ASSERT_FALSE(active("Canvas/PausePanel"));
        input->setFocusLossPauses(!bot);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        input->handle(event, layoutUi(*world, kWidth, kHeight), 0, 0);
        run(0.2);
        EXPECT_EQ(active("Canvas/PausePanel"), !bot);
        EXPECT_EQ(world->timeScale(), bot ? 1 : 0);
        input.reset();
        world->shutdown();
        world.reset();
        DontDestroyOnLoad::created = false;
    }
}

} // namespace
} // namespace lifesim::test
