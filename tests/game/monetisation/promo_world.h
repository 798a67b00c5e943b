// A game for the cross-promotion icon's tests: one scene holding the icon, the real HTTP client
// (with short timeouts unless told otherwise), XML reader and picture decoder, and a frame loop
// that idles on the network between frames as a real one spends its time drawing.
#pragma once

#include "game/monetisation/promo_icon.h"
#include "host/sdk_hookup.h"
#include "platform/ui/button.h"
#include "sdk/curl_http_client.h"
#include "sdk/pugi_xml_reader.h"
#include "sdk/stb_image_decoder.h"

#include "support/test_world.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace lifesim::test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline HttpSettings promoHttpSettings() {
    HttpSettings s;
    s.connectTimeout = 300ms;
    s.totalTimeout = 600ms;
    s.maxBodyBytes = 64 * 1024;
    return s;
}

inline std::string promoFile(const std::string& name) {
    std::ifstream in(std::string(LIFESIM_GAME_DATA_DIR) + "/promo/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A `game` element of the feed.
inline std::string feedGame(const std::string& id, const std::string& text,
                            const std::string& thumb, const std::string& link) {
    return "<game id=\"" + id + "\"><promoText>" + text + "</promoText><thumbURL>" + thumb +
           "</thumbURL><Link>" + link + "</Link></game>";
}

inline std::string promoScene(const std::string& feedAddress) {
    return R"({"objects": [{"name": "Icon", "components": [
        {"type": "CanvasGroup"},
        {"type": "PromoIcon", "gameName": "Icon/Name", "promoImage": "Icon/Thumb",
         "crossPromoXMLUrlWeb": ")" +
           feedAddress + R"(", "crossPromoXMLUrlAndroid": ")" + feedAddress +
           R"(/android", "crossPromoXMLUrlIOS": ")" + feedAddress + R"(/ios"},
        {"type": "Button", "onClick": [
            {"target": "Icon", "component": "PromoIcon", "operation": "goPromoGame"}]}],
      "children": [{"name": "Thumb", "components": [{"type": "RawImage"}]},
                   {"name": "Name", "components": [{"type": "Text"}]}]}]})";
}

class PromoWorld {
public:
    explicit PromoWorld(const std::string& feedAddress, WorldOptions options = {},
                        ImageLimits limits = {}, HttpSettings settings = promoHttpSettings())
        : http(settings), images(limits), game({{"Menu", promoScene(feedAddress)}}, options) {
        PromoIcon::resetStatics();
        game.with<PromoIcon>();
    }
    ~PromoWorld() { PromoIcon::resetStatics(); }

    World& open() {
        World& world = game.start("Menu");
        hookUp(world, http);
        world.setXml(&xml);
        world.setImageDecoder(&images);
        world.addListener([this](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
        });
        return world;
    }

    void frame() { game.world().step(); }

    // Runs frames until one passes with no download or picture in flight and no download begun
    // or ended, idling on them between frames; false when that takes longer than `limit` of real
    // time, which only keeps a broken icon from hanging a test (the timeouts are below a second).
    bool settle(Clock::duration limit = 60s) {
        Clock::time_point start = Clock::now();
        do {
            unsigned long long before = http.changes();
            frame();
            World& world = game.world();
            if (http.inFlight() == 0 && http.changes() == before && world.picturesInFlight() == 0)
                return true;
            if (world.picturesInFlight() > 0)
                world.waitForPictures(2ms);
            else
                http.waitForNetwork(2ms);
        } while (Clock::now() - start < limit);
        return false;
    }

    void press() { ASSERT_TRUE(game.component<Button>("Icon").press()); }

    PromoIcon& icon() { return game.component<PromoIcon>("Icon"); }
    float alpha() { return game.component<CanvasGroup>("Icon").alpha; }
    std::string shownText() { return game.component<Text>("Icon/Name").text; }
    std::string shownTexture() { return game.component<RawImage>("Icon/Thumb").texture; }
    int logged(const std::string& line) {
        int n = 0;
        for (const std::string& l : game.world().logLines()) n += l == line;
        return n;
    }
    bool loggedStartingWith(const std::string& prefix) {
        for (const std::string& l : game.world().logLines())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    CurlHttpClient http;
    PugiXmlReader xml;
    StbImageDecoder images;
    TestWorld game;
    std::vector<std::string> errors; // error lines reported while it ran
};

} // namespace lifesim::test
