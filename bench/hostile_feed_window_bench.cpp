// The window's frames while the main menu's promo icon shows a feed's game text of 13 bytes (the
// sample feed's), 100 KB or about 4 MiB (as much as a feed download may hold), served on a port of
// its own on 127.0.0.1. Frames as the window runs them (WindowBenchGame), at 1280 x 720; reports
// the worst frame, the worst after the first 30 (which compile the shaders) and the 99th percentile
// (milliseconds), the resident memory at the end and its peak
// (MB), and whether the icon showed its game. Needs a display; under Xvfb with Mesa's software GL:
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" build/release/bench/lifesim_bench
//       --benchmark_filter=HostileFeedWindow
#include "window_bench_game.h"

#include "game/monetisation/promo_icon.h"
#include "platform/ui/image.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace lifesim {
namespace {

// VmRSS or VmHWM of this process, in MB.
double residentMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field) + 1)) / 1024;
    return 0;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The feed of one game whose text is `text`, and its thumbnail, on 127.0.0.1.
struct FeedOnLoopback {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    FeedOnLoopback(const std::filesystem::path& dataDir, std::string text) {
        port = server.bind_to_any_port("127.0.0.1");
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        const std::string feed = "<games><count id=\"1\"/><game id=\"1\"><promoText>" + text +
                                 "</promoText><thumbURL>" + base +
                                 "/game1.png</thumbURL><Link>https://store.example.com/g</Link>"
                                 "</game></games>";
        const std::string picture = fileText(dataDir / "promo/game1.png");
        server.Get("/feed.xml", [feed](const httplib::Request&, httplib::Response& response) {
            response.set_content(feed, "application/xml");
        });
        server.Get("/game1.png", [picture](const httplib::Request&, httplib::Response& response) {
            response.set_content(picture, "image/png");
        });
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~FeedOnLoopback() {
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/feed.xml"; }
};

void HostileFeedWindow(benchmark::State& state) {
    WindowBenchGame game;
    if (!game.open(state, 1280, 720, "MainMenu")) return;
    // The text as large as asked, but the whole feed within a download's 4 MiB.
    const std::size_t textBytes = std::size_t(state.range(0));
    std::string text = textBytes == 0 ? "Sample Game 1" : std::string(textBytes, 'x');
    for (std::size_t i = 7; i < text.size(); i += 8) text[i] = ' ';
    FeedOnLoopback feed(game.dataDir(), text);
    World& world = game.world();
    GameObject* iconObject = world.findObject("Canvas/PromoIcon");
    PromoIcon* icon = iconObject ? iconObject->getComponent<PromoIcon>() : nullptr;
    if (!icon) {
        state.SkipWithError("the main menu has no promo icon");
        return;
    }
    // Before the icon's first frame, which fetches the feed.
    icon->crossPromoXMLUrlWeb = icon->crossPromoXMLUrlAndroid = icon->crossPromoXMLUrlIOS =
        feed.url();

    if (!game.startDrawing(state)) return;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(game.frame().wallMs);
        // The download and the picture arrive on their own threads: give them a moment, as the
        // window's pacing does between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The first frames compile the shaders and upload the textures, feed or no feed.
    constexpr std::size_t kWarmUp = 30;
    if (frames.size() > kWarmUp)
        state.counters["worst_after_30_ms"] =
            *std::max_element(frames.begin() + kWarmUp, frames.end());
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["worst_ms"] = frames.back();
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["median_ms"] = frames[frames.size() / 2];
    }
    auto* group = iconObject->getComponent<CanvasGroup>();
    state.counters["shown"] = group && group->alpha == 1 ? 1 : 0;
    state.counters["label_bytes"] = double(icon->promoText.size());
    state.counters["rss_mb"] = residentMegabytes("VmRSS:");
    state.counters["peak_rss_mb"] = residentMegabytes("VmHWM:");
    game.finish(state);
}
// 0: the sample feed's text.
BENCHMARK(HostileFeedWindow)
    ->Arg(0)
    ->Arg(100 * 1024)
    ->Arg((4 << 20) - 1024)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
