// What the window's simulated ads say comes from the language table: a banner's tag and line, a
// full-screen ad's title and a rewarded video's countdown, in English as before and in Spanish.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "host/ad_screen.h"
#include "host/game_types.h"
#include "host/simulated_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lifesim::test {
namespace {

struct Said {
    std::string title, line;
    friend bool operator==(const Said&, const Said&) = default;
};

void PrintTo(const Said& s, std::ostream* os) {
    *os << "{\"" << s.title << "\", \"" << s.line << "\"}";
}

// A banner and a rewarded video on screen, half a second into the video, in the language given.
std::vector<Said> adsSaid(const std::string& language) {
    std::optional<SceneCatalog> catalog;
    Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
    EXPECT_TRUE(opened) << opened.error();
    if (!opened) return {};
    catalog = std::move(*opened);
    TypeRegistry types;
    registerEngineComponents(types);
    registerGameComponents(types);
    MemoryKeyValueStore store;
    SimulatedPlatform platform(false);
    auto world = std::make_unique<World>(*catalog, types, store);
    EXPECT_EQ(loadAssetFile(catalog->dataDir(), world->assets()), std::vector<std::string>{});
    world->texts().setLanguage(language);
    AdScreen screen(platform, *world);

    platform.ads.completeInitialization();
    auto banner = platform.ads.createBanner("banner-unit", AdSize::banner(), AdPosition::Bottom);
    auto video = platform.ads.createRewarded("video-unit");
    banner->load({});
    video->load({});
    platform.ads.pump(2);
    banner->show();
    video->show();
    platform.ads.pump(0.1);
    (void)screen.overlays(); // the video opens now
    for (int i = 0; i < 30; ++i) world->step();
    std::vector<Said> said;
    for (const AdOverlay& o : screen.overlays()) said.push_back({o.title, o.line});
    return said;
}

TEST(AdScreen, ItsTextsComeFromTheLanguageTable) {
    EXPECT_EQ(adsSaid("en"), (std::vector<Said>{{"Ad", "Sponsored: banner-unit"},
                                                {"Rewarded video", "Reward in 5 s"}}));
    EXPECT_EQ(adsSaid("es"), (std::vector<Said>{{"Anuncio", "Patrocinado: banner-unit"},
                                                {"Vídeo con premio", "Premio en 5 s"}}));
}

} // namespace
} // namespace lifesim::test
