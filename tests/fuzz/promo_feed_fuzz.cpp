// Fuzzes the cross-promotion feed as the promo icon reads it: each input is the feed document an
// icon downloads; the icon parses it, reads its counts and game ids, steps the rotation, picks a
// game, fetches the feed again for a link to this game, and shows the thumbnail (a fixed picture).
// A press moves on to the next game. Bad feeds end with an error line of plain text; the icon is
// hidden or shown, and nothing may crash, leak or trip a sanitizer.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/monetisation/promo_icon.h"
#include "platform/http_client.h"
#include "platform/ui/button.h"
#include "sdk/pugi_xml_reader.h"
#include "sdk/stb_image_decoder.h"

#include <iostream>
#include <sstream>
#include <string>

using namespace lifesim;

namespace {

// An 8 x 8 grey PNG.
const unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x00, 0x00, 0x00, 0x00, 0xe1,
    0x64, 0xe1, 0x57, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68,
    0x80, 0x02, 0x06, 0xca, 0x18, 0x00, 0x80, 0x84, 0x20, 0x01, 0x0d, 0x80, 0x24, 0x61, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Answers at once: the feed address with the input, every other address with the picture.
class FixedHttp : public HttpClient {
public:
    std::string feed;
    std::shared_ptr<HttpRequest> get(std::string_view address) override {
        auto request = std::make_shared<HttpRequest>(std::string(address));
        if (address == "http://feed.test/feed.xml")
            request->succeed(200, feed);
        else
            request->succeed(200,
                             std::string(reinterpret_cast<const char*>(kPicture), sizeof kPicture));
        return request;
    }
};

const char* const kScene = R"({"objects": [{"name": "Icon", "components": [
    {"type": "CanvasGroup"},
    {"type": "PromoIcon", "gameName": "Icon/Name", "promoImage": "Icon/Thumb",
     "crossPromoXMLUrlWeb": "http://feed.test/feed.xml"},
    {"type": "Button", "onClick": [
        {"target": "Icon", "component": "PromoIcon", "operation": "goPromoGame"}]}],
  "children": [{"name": "Thumb", "components": [{"type": "RawImage"}]},
               {"name": "Name", "components": [{"type": "Text"}]}]}]})";

// The error lines of bad feeds go to stderr by the million: kept aside while an input runs.
struct QuietErrors {
    std::ostringstream swallowed;
    std::streambuf* was = std::cerr.rdbuf(swallowed.rdbuf());
    ~QuietErrors() { std::cerr.rdbuf(was); }
};

struct Fixture {
    SceneCatalog catalog = SceneCatalog::inMemory({"Feed"}, "Feed", {{"Feed", kScene}});
    MemoryKeyValueStore store;
    FixedHttp http;
    PugiXmlReader xml;
    StbImageDecoder images;
};

} // namespace

LIFESIM_FUZZ_TARGET(promo_feed) {
    static Fixture fixture;
    QuietErrors quiet;
    fixture.http.feed.assign(reinterpret_cast<const char*>(data), size);
    PromoIcon::resetStatics();

    World world(fixture.catalog, fuzz::gameTypes(), fixture.store);
    world.setHttp(&fixture.http);
    world.setXml(&fixture.xml);
    world.setImageDecoder(&fixture.images);
    std::vector<std::string> errors;
    world.addListener([&errors](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
    });
    Status loaded = world.loadSceneNow("Feed");
    fuzz::fuzzCheck(loaded.ok(), "the icon's scene loads", loaded.error());
    // The thumbnail is decoded on the engine's thread: each round waits for it to come back.
    auto frames = [&world] {
        for (int frame = 0; frame < 4 || world.picturesInFlight() > 0; ++frame) {
            world.waitForPictures(std::chrono::milliseconds(100));
            world.step();
        }
    };
    frames();
    world.findObject("Icon")->getComponent<Button>()->press();
    frames();

    float alpha = world.findObject("Icon")->getComponent<CanvasGroup>()->alpha;
    fuzz::fuzzCheck(alpha == 0 || alpha == 1, "the icon is hidden or shown");
    for (const std::string& e : errors) fuzz::checkMessage(e);
    PromoIcon::resetStatics();
    return 0;
}
