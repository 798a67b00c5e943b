// The HTTP client against servers on 127.0.0.1: what a download delivers, how each kind of
// failure ends it (with its reason as text), and that polling never waits on the network.
#include "sdk/curl_http_client.h"

#include "support/feed_server.h"
#include "support/frame_meter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lifesim::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sends real requests from a CurlHttpClient to local servers and checks the result, error text and
// timing of the downloads. get() returns a request object, poll() moves the transfers on, and
// await() alternates poll() with a short network wait until the request is done. The limits here
// are short so that the timeout cases end quickly, and the tests depend on them: 600 ms lies
// behind the 550 ms lower bounds, and 64 * 1024 is the 65536 in the messages about large bodies.
HttpSettings shortSettings() {
    HttpSettings s;
    s.connectTimeout = 300ms;
    s.totalTimeout = 600ms;
    s.maxBodyBytes = 64 * 1024;
    return s;
}

// Polls as a frame loop would, idling on the network between polls, until the download ends.
struct Waited {
    Clock::duration took{};
    FrameMeter polls;
};

// Gives up after the limit without reporting a failure, so callers check isDone() themselves. The
// caller must also keep its shared pointer to the request: the reference taken here does not hold
// it, and a download that nobody holds is abandoned.
Waited await(CurlHttpClient& client, const HttpRequest& request, Clock::duration limit = 5s) {
    Waited run;
    Clock::time_point start = Clock::now();
    while (!request.isDone() && Clock::now() - start < limit) {
        // Only poll() is measured. The network wait below blocks on purpose and stays outside, or
        // it would count as a blocking poll.
        run.polls.measure([&] { client.poll(); });
        client.waitForNetwork(5ms);
    }
    run.took = Clock::now() - start;
    return run;
}

TEST(CurlHttpClient, DeliversTheBodyWithProgressExactlyOne) {
    FeedServer server;
    server.serve("/feed.xml", "<games/>");
    CurlHttpClient client(shortSettings());
    auto request = client.get(server.url("/feed.xml"));
    EXPECT_FALSE(request->isDone()); // never within the call
    EXPECT_LT(request->progress(), 1);
    await(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->status()) << request->status().error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "<games/>");
    // Exact equality is intended: a progress of 1 marks success, and the failure test below
    // requires less than 1 even for a download that has ended.
    EXPECT_EQ(request->progress(), 1);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(CurlHttpClient, FollowsRedirectsBetweenWebAddresses) {
    FeedServer server;
    server.serve("/new.xml", "moved");
    // The handler builds an absolute address from server, captured by reference, so server has to
    // live as long as the handler can be called.
    server.route("/old.xml", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.url("/new.xml"));
    });
    CurlHttpClient client(shortSettings());
    auto request = client.get(server.url("/old.xml"));
    await(client, *request);
    EXPECT_TRUE(request->status()) << request->status().error();
    EXPECT_EQ(request->text(), "moved");
}

// Every failure completes the download with its reason and a progress below 1.
TEST(CurlHttpClient, FailuresEndAtTheirLimitWithTheReason) {
    FeedServer server;
    SilentServer silent;
    TrickleServer trickle;
    // 200 * 1024 is 204800 bytes, about three times the limit of 65536.
    server.serve("/big", std::string(200 * 1024, 'x'));
    server.route("/big-streamed", [](const httplib::Request&, httplib::Response& response) {
        // A chunked response does not announce its length, so the limit has to be applied to the
        // bytes as they arrive. The 16 blocks of 16 KB make 256 KB, and the fifth block crosses
        // the 64 KB limit.
        response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::string block(16 * 1024, 'x');
            for (int i = 0; i < 16; ++i)
                if (!sink.write(block.data(), block.size())) return false;
            sink.done();
            return true;
        });
    });
    server.route("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    server.route("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("ftp://127.0.0.1/feed.xml");
    });
    struct Case {
        std::string address;
        std::string reason; // part of the error text
        // atLeast catches a timeout that fires too early, below one that fires too late. Failures
        // that need no waiting use 0 ms as their lower bound.
        Clock::duration atLeast, below;
    };
    const Case cases[] = {
        {server.url("/missing"), "the server answered 404", 0ms, 1s},
        // The total timeout is 600 ms; clocks and polling blur its edge a little.
        {silent.url("/feed.xml"), "timed out", 550ms, 1500ms},
        {trickle.url("/feed.xml"), "timed out", 550ms, 1500ms},
        {server.url("/big"), "the body is larger than 65536 bytes", 0ms, 1s},
        {server.url("/big-streamed"), "the body is larger than 65536 bytes", 0ms, 1s},
        {server.url("/to-file"), "file", 0ms, 1s},
        {server.url("/to-ftp"), "ftp", 0ms, 1s},
        {"http://127.0.0.1:1/feed.xml", "127.0.0.1", 0ms, 1s}, // nothing listens on port 1
    };
    // One client serves all the cases in turn, so a failed download must leave it usable for the
    // next.
    CurlHttpClient client(shortSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Clock::time_point start = Clock::now();
        auto request = client.get(c.address);
        Waited run = await(client, *request);
        // Replaces the time from await(), whose clock starts only after get() has returned, so
        // that time spent inside get() counts too.
        run.took = Clock::now() - start;
        ASSERT_TRUE(request->isDone());
        const std::string& error = request->status().error();
        EXPECT_FALSE(request->status());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // rfind() with position 0 can match only at the start, so this checks that the error
        // begins with the address asked for, even when a redirect led elsewhere.
        EXPECT_EQ(error.rfind("GET " + c.address + ": ", 0), 0u) << error;
        EXPECT_LT(request->progress(), 1);
        EXPECT_GE(run.took, c.atLeast);
        EXPECT_LT(run.took, c.below);
        EXPECT_EQ(run.polls.waits(), 0); // no poll blocked on the network
        EXPECT_LT(run.polls.longest(), 5ms);
    }
}

TEST(CurlHttpClient, FetchesOnlyWebAddresses) {
    CurlHttpClient client(shortSettings());
    // Schemes are compared without regard to case: FILE: is refused and reported as file:, and
    // HTTPS: passes at the end of this test.
    const std::pair<const char*, const char*> cases[] = {
        {"file:///etc/passwd", "only http and https addresses are fetched, not file:"},
        {"FILE:///etc/passwd", "only http and https addresses are fetched, not file:"},
        {"ftp://127.0.0.1/feed.xml", "only http and https addresses are fetched, not ftp:"},
        {"gopher://127.0.0.1/", "only http and https addresses are fetched, not gopher:"},
        {"javascript:alert(1)", "not an address"},
        {"127.0.0.1/feed.xml", "not an address"},
        {"", "not an address"},
        {"http://127.0.0.1/a b", "a space or a control character"},
        {"http://127.0.0.1/a\nb", "a space or a control character"},
    };
    for (auto [address, reason] : cases) {
        SCOPED_TRACE(address);
        auto request = client.get(address);
        ASSERT_TRUE(request->isDone()); // refused at once, nothing sent
        EXPECT_FALSE(request->status());
        EXPECT_NE(request->status().error().find(reason), std::string::npos)
            << request->status().error();
    }
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_TRUE(checkFetchable("HTTPS://example.com/feed.xml"));
}

TEST(CurlHttpClient, AbandonsADownloadNobodyHolds) {
    SilentServer silent;
    CurlHttpClient client(shortSettings());
    client.get(silent.url("/feed.xml")); // dropped at once
    auto kept = client.get(silent.url("/feed.xml"));
    // Dropping the pointer does not end the download by itself; both still count until the next
    // poll() notices that one has no holder.
    EXPECT_EQ(client.inFlight(), 2u);
    client.poll();
    EXPECT_EQ(client.inFlight(), 1u);
}

TEST(CurlHttpClient, DownloadsStillRunningFailWhenTheClientCloses) {
    SilentServer silent;
    // Declared outside the block so that it outlives the client. Closing the block destroys the
    // client, which has to complete the request first, or a holder would wait for it without end.
    std::shared_ptr<HttpRequest> request;
    {
        CurlHttpClient client(shortSettings());
        request = client.get(silent.url("/feed.xml"));
        client.poll();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->status());
    EXPECT_NE(request->status().error().find("abandoned"), std::string::npos);
}

} // namespace
} // namespace lifesim::test
