// What the cross-promotion icon costs a frame: polling the HTTP client while downloads wait on a
// server that never answers, and reading a feed (parse, then select its games).
#include "sdk/curl_http_client.h"
#include "sdk/pugi_xml_reader.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace lifesim;

// A socket on 127.0.0.1 that takes connections into its backlog and never answers them.
struct SilentListener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentListener() {
        // The port stays zero, so bind picks a free one; getsockname then reads back which, and
        // ntohs turns it out of network order for the URL.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 256);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd); }
};

void BM_PollWhileDownloadsWait(benchmark::State& state) {
    // Declared before the client, so it is destroyed after it and the port stays open while
    // requests wait.
    SilentListener silent;
    HttpSettings settings;
    // Long enough that neither limit should end a request during the measured loop.
    settings.connectTimeout = std::chrono::minutes(1);
    settings.totalTimeout = std::chrono::minutes(1);
    CurlHttpClient client(settings);
    std::vector<std::shared_ptr<HttpRequest>> waiting;
    for (int i = 0; i < state.range(0); ++i)
        waiting.push_back(
            client.get("http://127.0.0.1:" + std::to_string(silent.port) + "/feed.xml"));
    for (int i = 0; i < 10; ++i) client.poll(); // connected and sent: now only waiting
    for (auto _ : state) client.poll();
    // A request that ended early would leave less to poll and flatter the result, so the run is
    // marked as failed instead.
    if (client.inFlight() != waiting.size()) state.SkipWithError("a download ended");
}
// The argument is the number of requests waiting at once; 64 stays below the backlog of 256 the
// listener asks for.
BENCHMARK(BM_PollWhileDownloadsWait)->Arg(1)->Arg(8)->Arg(64);

std::string feedOf(int games) {
    std::string feed = "<games><count id=\"" + std::to_string(games) + "\"/>";
    for (int i = 1; i <= games; ++i) {
        std::string n = std::to_string(i);
        feed += "<game id=\"" + n + "\"><promoText>Game " + n +
                "</promoText><thumbURL>http://127.0.0.1:8000/" + n +
                ".png</thumbURL><Link>https://store.example.com/store/apps/details?id=game" + n +
                "</Link></game>";
    }
    return feed + "</games>";
}

void BM_ReadFeed(benchmark::State& state) {
    PugiXmlReader reader;
    std::string feed = feedOf(int(state.range(0)));
    for (auto _ : state) {
        auto document = reader.parse(feed);
        // The path starts at the root element, so the count element beside the games is not
        // selected.
        XmlNodeList games = (*document)->selectNodes("games/game");
        // Using the last link keeps the work from being optimised away. back() needs at least one
        // game, which both arguments give.
        benchmark::DoNotOptimize(games.back()->selectSingleNode("Link")->text());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(feed.size()));
}
BENCHMARK(BM_ReadFeed)->Arg(2)->Arg(50);

} // namespace
