// What the calls that must never wait cost, now that the tests prove they do not wait by
// construction rather than by the clock: a frame of the promo icon while its feed server holds
// the connection and never answers, a frame while the picture decoder holds a picture, and
// opening a link with an opener that is still running.
//   build/release/bench/lifesim_bench --benchmark_filter=DoesNotWait
#include "bench_game.h"
#include "game/monetisation/promo_icon.h"
#include "host/sdk_hookup.h"
#include "platform/image_decoder.h"
#include "sdk/curl_http_client.h"
#include "sdk/link_opener.h"
#include "sdk/pugi_xml_reader.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace lifesim {
namespace {

// A socket on 127.0.0.1 that takes connections into its backlog and never answers them.
struct NeverAnswers {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    NeverAnswers() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 16);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~NeverAnswers() { ::close(fd); }
};

std::string iconScene(const std::string& feed) {
    return R"({"objects": [{"name": "Icon", "components": [{"type": "CanvasGroup"},
        {"type": "PromoIcon", "gameName": "Icon/Name", "promoImage": "Icon/Thumb",
         "crossPromoXMLUrlWeb": ")" +
           feed + R"(", "crossPromoXMLUrlAndroid": ")" + feed + R"(", "crossPromoXMLUrlIOS": ")" +
           feed + R"("}], "children": [{"name": "Thumb", "components": [{"type": "RawImage"}]},
        {"name": "Name", "components": [{"type": "Text"}]}]}]})";
}

void DoesNotWait_PromoIconFrameWhileTheFeedWaits(benchmark::State& state) {
    NeverAnswers server;
    HttpSettings patient;
    patient.connectTimeout = std::chrono::hours(1);
    patient.totalTimeout = std::chrono::hours(1);
    CurlHttpClient http(patient);
    PugiXmlReader xml;
    const std::string feed = "http://127.0.0.1:" + std::to_string(server.port) + "/feed.xml";
    PromoIcon::resetStatics();
    BenchGame<PromoIcon> game(SceneCatalog::inMemory({"Menu"}, "", {{"Menu", iconScene(feed)}}));
    game.load(state, "Menu");
    hookUp(game.world, http);
    game.world.setXml(&xml);
    for (int i = 0; i < 10; ++i) game.world.step(); // connected and asked: now only waiting
    for (auto _ : state) game.world.step();
    if (http.inFlight() != 1) state.SkipWithError("the feed's download ended");
    PromoIcon::resetStatics();
}
BENCHMARK(DoesNotWait_PromoIconFrameWhileTheFeedWaits)->Unit(benchmark::kMicrosecond);

// Holds every picture until it is let go.
class HeldDecoder : public ImageDecoder {
public:
    Result<DecodedImage> decode(std::string_view) const override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return released; });
        return DecodedImage{2, 1, std::vector<std::uint8_t>(8, 255)};
    }
    void release() {
        std::lock_guard lock(mutex_);
        released = true;
        released_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    bool released = false;
};

void DoesNotWait_FrameWhileAPictureIsDecoded(benchmark::State& state) {
    HeldDecoder held;
    {
        BenchGame<> game(SceneCatalog::inMemory({"Empty"}, "", {{"Empty", R"({"objects": []})"}}));
        game.load(state, "Empty");
        game.world.setImageDecoder(&held);
        auto decoding = game.world.decodeTexture("Thumb", "picture");
        for (auto _ : state) game.world.step();
        if (decoding->isDone()) state.SkipWithError("the held picture was delivered");
        held.release(); // the world's end waits for the picture being decoded
    }
}
BENCHMARK(DoesNotWait_FrameWhileAPictureIsDecoded)->Unit(benchmark::kMicrosecond);

void DoesNotWait_OpenALinkWhileTheOpenerRuns(benchmark::State& state) {
    // An opener that runs a second: open() only starts it.
    const std::filesystem::path program = std::filesystem::temp_directory_path() /
                                          ("lifesim-bench-opener-" + std::to_string(getpid()));
    std::ofstream(program) << "#!/bin/sh\nsleep 1\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    LinkOpener opener(LinkOpener::Mode::Launch, program.string());
    for (auto _ : state) {
        Status opened = opener.open("https://example.com");
        if (!opened) state.SkipWithError(opened.error().c_str());
    }
    while (opener.collectFinished() > 0) ::usleep(10'000);
    std::filesystem::remove(program);
}
BENCHMARK(DoesNotWait_OpenALinkWhileTheOpenerRuns)->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lifesim
