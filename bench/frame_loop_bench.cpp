// The frame loop's own cost: many components with running sequences, and loading a big scene.
#include "bench_game.h"
#include "platform/object.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace lifesim {
namespace {

// Each one keeps a timed sequence running, as a busy level's props and missions do.
class Ticker : public Component {
    LIFESIM_COMPONENT(Ticker)
public:
    float period = 0.05f;
    int ticks = 0;
    static void describe(Describe<Ticker>& d) { d.field("period", &Ticker::period); }

protected:
    void onFirstFrame() override { startSequence(tick()); }

private:
    Sequence tick() {
        for (;;) {
            co_await WaitForSeconds{period};
            ++ticks;
        }
    }
};

// The period of the i-th ticker. Every third frame: all 10,000 wake together at the world's
// default step of 1/60 s. Seconds: periods from 0.5 to 2.975 s, as props and missions wait.
enum class Periods { EveryThirdFrame, Seconds };
double periodOf(Periods periods, int i) {
    return periods == Periods::EveryThirdFrame ? 0.05 : 0.5 + (i % 100) * 0.025;
}

std::string sceneOf(int objects, bool withTickers, Periods periods = Periods::EveryThirdFrame) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ",";
        std::string name = "Object" + std::to_string(i);
        text += R"({"name": ")" + name + R"(", "position": [1, 2, 3], "components": [)";
        text +=
            withTickers
                ? R"({"type": "Ticker", "period": )" + std::to_string(periodOf(periods, i)) + "}"
                : R"({"type": "Text", "text": "label"}, {"type": "Slider", "value": 0.5})";
        text += R"(], "children": [{"name": "Child", "rotation": [0, 90, 0]}]})";
    }
    return text + "]}";
}

using Game = BenchGame<Ticker>;

void BM_FrameWith10000Sequences(benchmark::State& state) {
    Game game(SceneCatalog::inMemory({"Busy"}, "", {{"Busy", sceneOf(10000, true)}}));
    game.load(state, "Busy");
    game.world.step(); // first frames start the sequences
    for (auto _ : state) game.world.step();
    state.counters["sequences"] = double(game.world.scheduler().runningCount());
}
BENCHMARK(BM_FrameWith10000Sequences)->Unit(benchmark::kMicrosecond);

// The same sequences on a wait far longer than the benchmark runs: a frame in which none is due.
void BM_FrameWith10000WaitingSequences(benchmark::State& state) {
    std::string text = sceneOf(10000, true);
    for (size_t at; (at = text.find("0.050000")) != std::string::npos;) text.replace(at, 8, "1e6");
    Game game(SceneCatalog::inMemory({"Busy"}, "", {{"Busy", text}}));
    game.load(state, "Busy");
    game.world.step();
    for (auto _ : state) game.world.step();
}
BENCHMARK(BM_FrameWith10000WaitingSequences)->Unit(benchmark::kMicrosecond);

// What the sequences are measured against: the same waits counted down by hand, one virtual
// update a frame for each of 10,000 objects, each allocated on its own as components are.
struct Updatable {
    virtual ~Updatable() = default;
    virtual void update(double step) = 0;
};
struct CountingTicker : Updatable {
    explicit CountingTicker(double p) : period(p), left(p) {}
    double period;
    double left;
    int ticks = 0;
    void update(double step) override {
        left -= step;
        if (left > 1e-6) return;
        ++ticks;
        left = period;
    }
};

struct BareLoop {
    std::vector<std::unique_ptr<Updatable>> objects;
    explicit BareLoop(Periods periods = Periods::EveryThirdFrame) {
        for (int i = 0; i < 10000; ++i)
            objects.push_back(std::make_unique<CountingTicker>(periodOf(periods, i)));
    }
    void frame(double step) {
        for (auto& o : objects) o->update(step);
    }
};

void BM_BareLoopOf10000Updates(benchmark::State& state) {
    BareLoop loop;
    for (auto _ : state) {
        loop.frame(1.0 / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoopOf10000Updates)->Unit(benchmark::kMicrosecond);

// Both side by side, frame for frame: "ratio" is the sequence frame's time over the bare loop's.
// Argument 0: every third frame (all due at once); 1: waits of seconds.
void BM_SequencesOverBareLoop(benchmark::State& state) {
    const auto periods = static_cast<Periods>(state.range(0));
    Game game(SceneCatalog::inMemory({"Busy"}, "", {{"Busy", sceneOf(10000, true, periods)}}));
    game.load(state, "Busy");
    game.world.step();
    BareLoop loop(periods);
    using Clock = std::chrono::steady_clock;
    Clock::duration sequences{}, bare{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        game.world.step();
        Clock::time_point t1 = Clock::now();
        loop.frame(1.0 / 60); // the world's default step
        benchmark::ClobberMemory();
        Clock::time_point t2 = Clock::now();
        sequences += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["ratio"] =
        double(sequences.count()) / double(std::max<long long>(bare.count(), 1));
}
BENCHMARK(BM_SequencesOverBareLoop)
    ->ArgName("seconds")
    ->Arg(int(Periods::EveryThirdFrame))
    ->Arg(int(Periods::Seconds))
    ->Unit(benchmark::kMicrosecond);

void BM_LeaveSceneWith10000Sequences(benchmark::State& state) {
    // Leaving a busy scene ends every sequence and frees every object at once.
    Game game(SceneCatalog::inMemory(
        {"Busy", "Empty"}, "", {{"Busy", sceneOf(10000, true)}, {"Empty", R"({"objects": []})"}}));
    for (auto _ : state) {
        state.PauseTiming();
        game.load(state, "Busy");
        game.world.step(); // the sequences start
        state.ResumeTiming();
        game.load(state, "Empty");
    }
}
BENCHMARK(BM_LeaveSceneWith10000Sequences)->Unit(benchmark::kMillisecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    // 1,000 root objects, each with a child and two components: 2,000 objects in all. The
    // document is parsed once and kept, as a scene loaded again is.
    Game game(SceneCatalog::inMemory(
        {"Big", "Empty"}, "", {{"Big", sceneOf(1000, false)}, {"Empty", R"({"objects": []})"}}));
    for (auto _ : state) {
        game.load(state, "Big");
        state.PauseTiming();
        game.load(state, "Empty");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_ParseAndLoadSceneOf1000Objects(benchmark::State& state) {
    std::string text = sceneOf(1000, false);
    for (auto _ : state) {
        Game game(SceneCatalog::inMemory({"Big"}, "", {{"Big", text}}));
        game.load(state, "Big");
    }
}
BENCHMARK(BM_ParseAndLoadSceneOf1000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lifesim
