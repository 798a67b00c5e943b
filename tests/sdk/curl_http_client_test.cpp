// The HTTP client against servers on 127.0.0.1: what a download delivers, how each kind of
// failure ends it (with its reason as text), and that polling never waits on the network: a poll
// returns with nothing while a server holds the connection and never answers. What a poll costs
// is measured in bench/promo_feed_bench.cpp, not here.
#include "sdk/curl_http_client.h"

#include "support/feed_server.h"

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
// The limit only keeps a broken client from hanging the test: nothing here takes near it.
void await(CurlHttpClient& client, const HttpRequest& request, Clock::duration limit = 60s) {
    Clock::time_point start = Clock::now();
    while (!request.isDone() && Clock::now() - start < limit) {
        client.poll();
        client.waitForNetwork(5ms);
    }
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
    server.serve("/big", std::string(200 * 1024, 'x'));
    server.route("/big-streamed", [](const httplib::Request&, httplib::Response& response) {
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
    };
    const Case cases[] = {
        {server.url("/missing"), "the server answered 404"},
        // Ended by the total timeout (600 ms), which the reason names.
        {silent.url("/feed.xml"), "timed out"},
        {trickle.url("/feed.xml"), "timed out"},
        {server.url("/big"), "the body is larger than 65536 bytes"},
        {server.url("/big-streamed"), "the body is larger than 65536 bytes"},
        {server.url("/to-file"), "file"},
        {server.url("/to-ftp"), "ftp"},
        {"http://127.0.0.1:1/feed.xml", "127.0.0.1"}, // nothing listens on port 1
    };
    CurlHttpClient client(shortSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto request = client.get(c.address);
        await(client, *request);
        ASSERT_TRUE(request->isDone());
        const std::string& error = request->status().error();
        EXPECT_FALSE(request->status());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.rfind("GET " + c.address + ": ", 0), 0u) << error;
        EXPECT_LT(request->progress(), 1);
    }
}

// A poll that waited on the network would wait here until the server answered (never) or the
// timeouts, of an hour, ran out: each one returning with the download still on its way, while the
// server holds its connection, shows that none waits.
TEST(CurlHttpClient, APollReturnsWithNothingWhileTheServerHoldsTheConnection) {
    SilentServer silent;
    HttpSettings patient = shortSettings();
    patient.connectTimeout = std::chrono::hours(1);
    patient.totalTimeout = std::chrono::hours(1);
    CurlHttpClient client(patient);
    auto request = client.get(silent.url("/feed.xml"));
    // Until the server has taken the connection (the limit only keeps a hang from lasting).
    for (Clock::time_point start = Clock::now();
         silent.taken() == 0 && Clock::now() - start < 60s;) {
        client.poll();
        client.waitForNetwork(5ms);
    }
    ASSERT_EQ(silent.taken(), 1);
    for (int i = 0; i < 20; ++i) {
        client.poll();
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(client.inFlight(), 1u);
    }
    EXPECT_EQ(request->text(), "");
    EXPECT_LT(request->progress(), 1);
    EXPECT_EQ(silent.taken(), 1); // the one connection, still held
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
