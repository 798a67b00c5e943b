// A feed's game text, any bytes, on its way to the screen: the promo icon takes it from a feed
// (cut to its bound), and the label layout wraps and lays out both what the icon keeps and the
// whole text as it came (a label's text may come from anywhere). The layout's bounds hold for
// every text: lines, characters a line and bytes laid out; nothing may crash or trip a sanitizer.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/monetisation/promo_icon.h"
#include "render/font_atlas.h"
#include "sdk/pugi_xml_reader.h"

#include <filesystem>

using namespace lifesim;

namespace {

const char* const kScene = R"({"objects": [{"name": "Icon", "components": [
    {"type": "CanvasGroup"}, {"type": "PromoIcon", "gameName": "Icon/Name"}],
  "children": [{"name": "Name", "components": [{"type": "Text"}]}]}]})";

// The text as XML element text: its markup characters written as references.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

void checkLayout(const FontAtlas& font, std::string_view text) {
    for (float width : {1.f, 300.f, 1e9f}) {
        const std::vector<std::string> lines = font.wrap(text, width);
        fuzz::fuzzCheck(lines.size() <= FontAtlas::kMaxLines, "at most kMaxLines lines");
        std::size_t bytes = 0;
        std::vector<GlyphQuad> quads;
        for (const std::string& line : lines) {
            bytes += line.size();
            quads.clear();
            font.layoutLine(line, 0, 0, quads);
            fuzz::fuzzCheck(quads.size() <= FontAtlas::kMaxLineGlyphs,
                            "at most kMaxLineGlyphs characters a line");
            (void)font.measure(line); // bounded the same way
        }
        fuzz::fuzzCheck(bytes <= FontAtlas::kMaxLaidOutBytes, "at most kMaxLaidOutBytes laid out");
    }
}

struct Fixture {
    FontAtlas font;
    bool baked = font.bake(findFont("DejaVuSans.ttf")).ok();
    SceneCatalog catalog = SceneCatalog::inMemory({"Feed"}, "Feed", {{"Feed", kScene}});
    MemoryKeyValueStore store;
    PugiXmlReader xml;
};

} // namespace

LIFESIM_FUZZ_TARGET(feed_text) {
    static Fixture fixture;
    const std::string_view text = fuzz::textOf(data, size);
    if (fixture.baked) checkLayout(fixture.font, text);

    Result<std::shared_ptr<const XmlNode>> feed =
        fixture.xml.parse("<games><game id=\"1\"><promoText>" + escaped(text) +
                          "</promoText><thumbURL>x</thumbURL><Link>https://x/g</Link></game>"
                          "</games>");
    if (!feed) return 0; // bytes that are no XML text: the feed is refused before any label
    PromoIcon::resetStatics();
    {
        World world(fixture.catalog, fuzz::gameTypes(), fixture.store);
        Status loaded = world.loadSceneNow("Feed");
        fuzz::fuzzCheck(loaded.ok(), "the icon's scene loads", loaded.error());
        auto* icon = world.findObject("Icon")->getComponent<PromoIcon>();
        icon->ProcessGames((*feed)->selectNodes("games/game"));
        fuzz::fuzzCheck(icon->promoText.size() <= 64 + 3, "a feed's text is cut to 64 bytes");
        if (fixture.baked) checkLayout(fixture.font, icon->promoText);
        world.shutdown();
    }
    PromoIcon::resetStatics();
    return 0;
}
