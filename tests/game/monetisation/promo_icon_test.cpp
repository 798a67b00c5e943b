// The cross-promotion icon against feed servers on 127.0.0.1: the rotation, skipped self-links,
// duplicate ids, broken feeds and pictures, and hostile servers.
#include "game/monetisation/promo_world.h"
#include "platform/texture.h"

#include "support/feed_server.h"

namespace lifesim::test {
namespace {

// Given as a game's link, this address makes the icon log "ICON name matched" and fetch the feed
// again instead of showing that game.
const std::string kSelf = "https://store.example.com/store/apps/details?id=com.lifesim.game";

struct PromoIconTest : ::testing::Test {
    // Declared before the world, whose initialiser needs its address. Members are destroyed in
    // reverse order, so the world and its HTTP client go before the server they download from.
    FeedServer server;
    PromoWorld promo{server.url("/feed.xml")};

    PromoIconTest() {
        server.serve("/1.png", promoFile("game1.png"));
        server.serve("/2.png", promoFile("game2.png"));
    }
    // Odd ids get the first picture and even ids the second: id 3 gives (3 - 1) % 2 + 1 = 1, so
    // "/1.png". Tests can therefore use more ids than there are pictures.
    std::string game(int id, const std::string& link = {}) {
        std::string n = std::to_string(id);
        return feedGame(n, "Game " + n, server.url("/" + std::to_string((id - 1) % 2 + 1) + ".png"),
                        link.empty() ? "https://store.example.com/game" + n : link);
    }
    // A later call changes what the next fetch receives, so a test can alter the feed in the
    // middle of a rotation.
    void serveFeed(const std::string& body) {
        server.serve("/feed.xml", "<games>" + body + "</games>");
    }

    // What the icon shows: the game's text, or "hidden".
    std::string shown() { return promo.alpha() == 1 ? promo.shownText() : "hidden"; }
};

TEST_F(PromoIconTest, RotatesThroughTheCountedGamesOnePressAtATime) {
    serveFeed(R"(<count id="2"/>)" + game(1) + game(2));
    World& world = promo.open();
    promo.frame();
    EXPECT_EQ(promo.alpha(), 0); // hidden from the first frame until a thumbnail has arrived
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(shown(), "Game 1");
    EXPECT_EQ(promo.logged("starting thumb setting : " + server.url("/1.png")), 1);
    auto* texture = static_cast<Texture*>(world.assets().find("Texture", promo.shownTexture()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->pixels.size(), 64u * 64u * 4u);

    const char* after[] = {"Game 2", "Game 1", "Game 2"};
    const char* opened[] = {"https://store.example.com/game1", "https://store.example.com/game2",
                            "https://store.example.com/game1"};
    for (int press = 0; press < 3; ++press) {
        promo.press();
        EXPECT_EQ(world.openedLinks().back(), opened[press]);
        EXPECT_EQ(promo.alpha(), 0); // hidden again while the next one comes
        ASSERT_TRUE(promo.settle());
        EXPECT_EQ(shown(), after[press]) << "after press " << press + 1;
    }
    EXPECT_EQ(server.hits("/feed.xml"), 4);
    EXPECT_EQ(promo.errors, std::vector<std::string>{});
}

TEST_F(PromoIconTest, EveryVisitFetchesAgainAndTheRotationLastsForTheRun) {
    serveFeed(R"(<count id="2"/>)" + game(1) + game(2));
    World& world = promo.open();
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(shown(), "Game 1");
    world.loadScene("Menu"); // a new icon, the same rotation
    promo.frame();           // the scene changes at the end of this frame
    // settle() returns after the first frame with nothing in flight. Without the separate frame
    // above, that could be the one in which the scene changes, before the new icon has asked for
    // its feed.
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(shown(), "Game 2");
    EXPECT_EQ(server.hits("/feed.xml"), 2);
}

TEST_F(PromoIconTest, WithoutACountTheRotationHasThreePositions) {
    serveFeed(game(1) + game(2));
    promo.open();
    std::vector<std::string> seen;
    // Fetch 0 is the one made on opening, so five fetches take four presses. The press after the
    // empty position shows that a hidden icon still accepts one and moves on to position 1.
    for (int fetch = 0; fetch < 5; ++fetch) {
        if (fetch > 0) promo.press();
        ASSERT_TRUE(promo.settle());
        seen.push_back(shown());
    }
    // Position 3 has no game: nothing is shown for that fetch.
    EXPECT_EQ(seen, (std::vector<std::string>{"Game 1", "Game 2", "hidden", "Game 1", "Game 2"}));
    EXPECT_EQ(promo.icon().countAds, 3);
}

TEST_F(PromoIconTest, ALinkToThisGameIsSkippedByFetchingAgain) {
    serveFeed(R"(<count id="2"/>)" + game(1, kSelf) + game(2));
    promo.open();
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(promo.logged("ICON name matched"), 1);
    // The first fetch picks position 1, which links to this game. The second, made without a
    // press, picks position 2.
    EXPECT_EQ(server.hits("/feed.xml"), 2);
    EXPECT_EQ(shown(), "Game 2");
}

TEST_F(PromoIconTest, AFeedOfNothingButThisGameStopsAfterOneTurnOfTheRotation) {
    serveFeed(R"(<count id="3"/>)" + game(1, kSelf) + game(2, kSelf) + game(3, kSelf));
    promo.open();
    ASSERT_TRUE(promo.settle());
    // settle() has already found the network idle. The extra frames would expose a fetch that
    // begins a little later.
    for (int i = 0; i < 10; ++i) promo.frame(); // and nothing more is asked for
    EXPECT_EQ(promo.http.inFlight(), 0u);
    EXPECT_EQ(server.hits("/feed.xml"), 3);
    // logged() compares whole lines, so the longer message checked next, which begins with the
    // same words, isn't counted among these three.
    EXPECT_EQ(promo.logged("ICON name matched"), 3);
    EXPECT_EQ(
        promo.logged("ICON name matched for a whole turn of the rotation: not fetching again"), 1);
    EXPECT_EQ(shown(), "hidden");

    // A press is a new turn: the rotation goes on from where it stopped.
    promo.press();
    ASSERT_TRUE(promo.settle());
    // Three fetches for the first turn and three more for the second, since each position links to
    // this game again.
    EXPECT_EQ(server.hits("/feed.xml"), 6);
}

TEST_F(PromoIconTest, GamesWithOneIdEachStartTheirThumbnailUpToFourAndTheLastSetsTextAndLink) {
    // Both games have id 1, so both match position 1 in a single fetch. Each has its own picture
    // and link, which shows whose thumbnail is requested and whose text and link remain.
    serveFeed(feedGame("1", "First", server.url("/1.png"), "https://store.example.com/first") +
              feedGame("1", "Second", server.url("/2.png"), "https://store.example.com/second"));
    World& world = promo.open();
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(promo.logged("starting thumb setting : " + server.url("/1.png")), 1);
    EXPECT_EQ(promo.logged("starting thumb setting : " + server.url("/2.png")), 1);
    EXPECT_EQ(shown(), "Second");
    promo.press();
    EXPECT_EQ(world.openedLinks().back(), "https://store.example.com/second");

    // A feed of hundreds of them fetches four thumbnails, not hundreds.
    std::string many;
    // The copies share one picture address, so its hit count is the number of thumbnails fetched
    // for the whole feed.
    for (int i = 1; i <= 300; ++i)
        many += feedGame("1", "Copy " + std::to_string(i), server.url("/copy.png"), "x");
    server.serve("/copy.png", promoFile("game1.png"));
    server.serve("/many.xml", "<games>" + many + "</games>");
    // Constructing a world resets the icon's statics. The press above moved the rotation past
    // position 1, and without the reset these games, all with id 1, wouldn't be picked.
    PromoWorld copies(server.url("/many.xml"));
    copies.open();
    ASSERT_TRUE(copies.settle());
    EXPECT_EQ(server.hits("/copy.png"), 4);
    EXPECT_EQ(copies.logged("starting thumb setting : " + server.url("/copy.png")), 4);
    // The text comes from the last match although just four thumbnails were started: the limit
    // applies to downloads, not to the games read.
    EXPECT_EQ(copies.shownText(), "Copy 300");
}

TEST_F(PromoIconTest, LoweringTheCountBelowThePositionStartsTheRotationAgain) {
    serveFeed(R"(<count id="3"/>)" + game(1) + game(2) + game(3));
    promo.open();
    ASSERT_TRUE(promo.settle());
    // Opening shows position 1 and the two presses lead to position 3, which a count of 2 no
    // longer has.
    promo.press();
    ASSERT_TRUE(promo.settle());
    promo.press();
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(shown(), "Game 3");
    serveFeed(R"(<count id="5"/><count id="2"/>)" + game(1) + game(2)); // the last count wins
    promo.press();
    ASSERT_TRUE(promo.settle());
    // Counts of 5 and then 2 leave 2. Had the first one held, this would be 5.
    EXPECT_EQ(promo.icon().countAds, 2);
    EXPECT_EQ(shown(), "Game 1");
}

// The scene gives the icon three addresses: the plain one, and the same with "/android" or "/ios"
// added. No feed is served at them, since the test looks only at which address is requested. The
// fixture's own world isn't opened and adds no hits.
TEST_F(PromoIconTest, TheFeedAddressIsThatOfTheRunningPlatform) {
    for (std::string platform : {"Android", "iPhone", "Headless"}) {
        SCOPED_TRACE(platform);
        WorldOptions options;
        options.platformName = platform;
        PromoWorld on(server.url("/feed.xml"), options);
        on.open();
        ASSERT_TRUE(on.settle());
    }
    EXPECT_EQ(server.hits("/feed.xml/android"), 1);
    EXPECT_EQ(server.hits("/feed.xml/ios"), 1);
    EXPECT_EQ(server.hits("/feed.xml"), 1);
}

TEST_F(PromoIconTest, AFailedFeedIsLoggedAndTheIconStaysHidden) {
    promo.open(); // the server has no feed: 404
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(
        promo.logged("ICON ERROR: GET " + server.url("/feed.xml") + ": the server answered 404"),
        1);
    EXPECT_EQ(shown(), "hidden");
    // A download that fails leaves an ordinary log line. A feed that arrives but breaks the format
    // is reported as an error instead.
    EXPECT_EQ(promo.errors, std::vector<std::string>{});
}

// A feed that breaks the format ends its processing with an error line naming the feed, the
// element and what was expected; nothing is shown and no thumbnail is asked for.
TEST_F(PromoIconTest, ABrokenFeedEndsItsProcessingWithTheIconHidden) {
    struct Case {
        std::string feed;
        std::string error; // part of the error line
    };
    // Each row breaks one rule and expects the part of the message that tells it apart. For
    // example, 40000 is a whole number but lies above 32767, and "promotext" doesn't count as
    // promoText because case matters.
    const Case cases[] = {
        {"<games><game id=\"1\">", "not a well-formed document"},
        {"<games/><games/>", "not a well-formed document"},
        {"<games><game><promoText>x</promoText></game></games>",
         "games/game[1], attribute id: expected a whole number from -32768 to 32767, found none"},
        {"<games><game id=\"one\"/></games>", "games/game[1], attribute id: expected a whole "
                                              "number from -32768 to 32767, found \"one\""},
        {"<games><game id=\"40000\"/></games>", "found \"40000\""},
        {"<games><game id=\"1.0\"/></games>", "found \"1.0\""},
        // What the feed holds is echoed only as printable text, and cut.
        {"<games><game id=\"&#27;[31m\"/></games>", "found \"\\x1b[31m\""},
        {"<games><game id=\"" + std::string(100, '9') + "\"/></games>",
         "found \"" + std::string(40, '9') + "... (100 bytes)\""},
        {"<games><count id=\"\"/>" + game(1) + "</games>", "games/count[1], attribute id"},
        // Every game's id is read, not only the picked one's.
        {"<games><game id=\"x\"/>" + game(1) + "</games>", "games/game[1], attribute id"},
        {"<games><game id=\"1\"><promoText>a</promoText><thumbURL>b</thumbURL></game></games>",
         "games/game[1] (id 1): expected a Link element, found none"},
        {"<games><game id=\"1\"><Link>a</Link><promoText>b</promoText></game></games>",
         "expected a thumbURL element"},
        {"<games><game id=\"1\"><link>a</link><thumbURL>b</thumbURL><promotext>c</promotext>"
         "</game></games>",
         "expected a promoText element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        server.serve("/broken.xml", c.feed);
        // A new world for each case starts the rotation at position 1 with an empty error list, so
        // one case can't affect the next.
        PromoWorld broken(server.url("/broken.xml"));
        broken.open();
        ASSERT_TRUE(broken.settle());
        EXPECT_EQ(broken.alpha(), 0);
        EXPECT_FALSE(broken.loggedStartingWith("starting thumb setting"));
        // Exactly one error, because processing ends at the first fault. This is an assertion
        // since the lines below read the first entry.
        ASSERT_EQ(broken.errors.size(), 1u);
        EXPECT_NE(broken.errors[0].find("feed " + server.url("/broken.xml") + ": "),
                  std::string::npos)
            << broken.errors[0];
        EXPECT_NE(broken.errors[0].find(c.error), std::string::npos) << broken.errors[0];
    }
}

TEST_F(PromoIconTest, IdsAreSixteenBitDecimalsWithBlanksAndSignsAllowed) {
    // " +2 " reads as 2 and " 1\n" as 1. The id -7 is valid too, but matches no position, as the
    // rotation counts from 1.
    serveFeed(R"(<count id=" +2 "/>)" + feedGame("-7", "Never", server.url("/1.png"), "x") +
              feedGame(" 1\n", "Game 1", server.url("/1.png"), "y") +
              "<game id=\"2\"/>"); // not picked: its children are never read
    promo.open();
    ASSERT_TRUE(promo.settle());
    EXPECT_EQ(shown(), "Game 1");
    EXPECT_EQ(promo.errors, std::vector<std::string>{});
}

TEST_F(PromoIconTest, AThumbnailThatDoesNotArriveOrDecodeLeavesTheIconHidden) {
    server.serve("/page.png", "<html>not a picture</html>");
    // A PNG's signature and header take 8 + 25 = 33 bytes, so 60 bytes still look like a picture
    // and announce its size, but the data breaks off soon after.
    server.serve("/cut.png", promoFile("game1.png").substr(0, 60));
    struct Case {
        std::string thumb;
        ImageLimits limits;
    };
    const Case cases[] = {
        {server.url("/missing.png"), {}},
        {server.url("/page.png"), {}},
        {server.url("/cut.png"), {}},
        {server.url("/1.png"), {32, 32}}, // a 64 x 64 picture, larger than the set size
        {"file:///etc/passwd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumb);
        server.serve("/thumb.xml", "<games>" + feedGame("1", "Game 1", c.thumb, "x") + "</games>");
        PromoWorld thumbless(server.url("/thumb.xml"), {}, c.limits);
        thumbless.open();
        ASSERT_TRUE(thumbless.settle());
        // Logged for every case, including the address that isn't http: the line tells that a
        // thumbnail was asked for, not that it arrived.
        EXPECT_EQ(thumbless.logged("starting thumb setting : " + c.thumb), 1);
        EXPECT_EQ(thumbless.alpha(), 0);
        // The game's text isn't filled in ahead of its picture, so a failed thumbnail leaves no
        // half-set icon.
        EXPECT_EQ(thumbless.shownText(), "");
        EXPECT_EQ(thumbless.shownTexture(), "");
    }
}

// The feed's texts are outside input: a game's text reaches the label cut to 64 bytes on a
// character boundary, and an address is cut where a log line shows it.
TEST_F(PromoIconTest, AFeedsTextIsCutBeforeItReachesTheLabel) {
    const std::string e = "\xc3\xa9"; // two bytes
    const struct {
        const char* what;
        std::string text;
        std::string reaches;
    } cases[] = {
        {"a name", "Game 1", "Game 1"},
        {"64 bytes", std::string(64, 'a'), std::string(64, 'a')},
        {"100 KB", std::string(100 * 1024, 'b'), std::string(64, 'b') + "..."},
        {"4 MiB", std::string(4u << 20, 'c'), std::string(64, 'c') + "..."},
        {"a character across the cut", std::string(63, 'd') + e + "tail",
         std::string(63, 'd') + "..."},
    };
    World& world = promo.open();
    ASSERT_TRUE(promo.settle());
    PugiXmlReader xml;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result<std::shared_ptr<const XmlNode>> feed = xml.parse(
            "<games>" + feedGame("1", c.text, "https://x/t.png", "https://x/game") + "</games>");
        ASSERT_TRUE(feed) << feed.error();
        PromoIcon::pickGame = 0;
        promo.icon().ProcessGames((*feed)->selectNodes("games/game"));
        EXPECT_EQ(promo.icon().promoText, c.reaches);
    }
    const std::string longAddress = "https://x/" + std::string(4u << 20, 'a');
    Result<std::shared_ptr<const XmlNode>> feed =
        xml.parse("<games>" + feedGame("1", "Game", longAddress, "https://x/game") + "</games>");
    ASSERT_TRUE(feed);
    PromoIcon::pickGame = 0;
    promo.icon().ProcessGames((*feed)->selectNodes("games/game"));
    EXPECT_EQ(world.logLines().back(), "starting thumb setting : " + longAddress.substr(0, 512) +
                                           "... (" + std::to_string(longAddress.size()) +
                                           " bytes)");
}

// Servers that never answer, trickle, send too much or point elsewhere: each download ends at
// its timeout or its cap with the reason, and the icon stays hidden.
TEST_F(PromoIconTest, HostileServersLeaveTheIconHidden) {
    SilentServer silent;
    TrickleServer trickle;
    server.serve("/huge.xml", "<games>" + std::string(100 * 1024, ' ') + "</games>");
    server.route("/elsewhere.xml", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    struct Case {
        std::string feed;
        std::string error;
    };
    const Case cases[] = {
        {silent.url("/feed.xml"), "timed out"},
        {trickle.url("/feed.xml"), "timed out"},
        {server.url("/huge.xml"), "the body is larger than 65536 bytes"},
        {server.url("/elsewhere.xml"), "file"},
        {"file:///etc/passwd", "only http and https addresses are fetched, not file:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        PromoWorld hostile(c.feed);
        hostile.open();
        ASSERT_TRUE(hostile.settle());
        EXPECT_TRUE(hostile.loggedStartingWith("ICON ERROR: GET " + c.feed + ": "));
        bool named = false;
        for (const std::string& l : hostile.game.world().logLines())
            named = named || l.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << hostile.game.world().logLines().back();
        EXPECT_EQ(hostile.alpha(), 0);
    }
}

// A frame that waited on the network would wait here until the server answered (never) or the
// timeouts, of an hour, ran out: frame after frame ends with the feed still on its way while the
// server holds the connection, so none waits.
TEST_F(PromoIconTest, FramesGoOnWhileTheFeedServerHoldsTheConnection) {
    SilentServer silent;
    HttpSettings patient = promoHttpSettings();
    patient.connectTimeout = std::chrono::hours(1);
    patient.totalTimeout = std::chrono::hours(1);
    PromoWorld waiting(silent.url("/feed.xml"), {}, {}, patient);
    waiting.open();
    // Until the server has taken the connection (the limit only keeps a hang from lasting).
    for (Clock::time_point start = Clock::now();
         silent.taken() == 0 && Clock::now() - start < 60s;) {
        waiting.frame();
        waiting.http.waitForNetwork(5ms);
    }
    ASSERT_EQ(silent.taken(), 1);
    const long long before = waiting.game.world().frameCount();
    for (int i = 0; i < 20; ++i) {
        waiting.frame();
        EXPECT_EQ(waiting.http.inFlight(), 1u);
        EXPECT_EQ(waiting.alpha(), 0);
    }
    EXPECT_EQ(waiting.game.world().frameCount(), before + 20);
    EXPECT_FALSE(waiting.loggedStartingWith("ICON ERROR"));
}

} // namespace
} // namespace lifesim::test
