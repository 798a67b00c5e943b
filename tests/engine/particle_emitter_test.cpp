// Particle emitters: what the loader refuses, the same particles from the same seed (and the
// game's own random numbers untouched), and the bounds on how many live, on one emitter and in
// the whole world.
#include "engine/scene_loader.h"
#include "platform/particle_emitter.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifesim::test {
namespace {

std::string sceneWith(const std::string& fields) {
    return R"({"objects": [{"name": "Fx", "children": [{"name": "Sparks", "components": [
        {"type": "ParticleEmitter", )" +
           fields + "}]}]}]}";
}

constexpr const char* kFountain = R"("burst": 40, "rate": 30, "lifetime": 0.8,
    "lifetimeSpread": 0.5, "area": [1, 0.2, 1], "spread": 60, "speed": 3, "speedSpread": 0.4,
    "gravity": [0, -9, 0], "drag": 0.5, "spin": 180, "palette": [[1, 0, 0, 1], [0, 0, 1, 1]])";

TEST(ParticleEmitter, TheLoaderRefusesFieldsOutOfRangeNamingTheFileObjectAndField) {
    TypeRegistry types;
    registerEngineComponents(types);
    SceneCatalog catalog = SceneCatalog::inMemory({}, "", {});
    MemoryKeyValueStore store;
    World world{catalog, types, store};
    auto build = [&](const std::string& fields) {
        return buildScene(sceneDocument(sceneWith(fields)), world, types, nullptr);
    };
    ASSERT_TRUE(build(kFountain).ok());

    std::string seventeen = R"("palette": [[1, 1, 1, 1])";
    for (int i = 1; i < 17; ++i) seventeen += ", [1, 1, 1, 1]";
    seventeen += "]";
    struct Case {
        std::string fields, error;
    };
    for (const Case& c : std::vector<Case>{
             {R"("maxParticles": 5000)", "maxParticles: expected 1 to 4096"},
             {R"("maxParticles": 0)", "maxParticles: expected 1 to 4096"},
             {R"("burst": 300)", "burst: expected 0 to maxParticles (256)"},
             {R"("burst": -1)", "burst: expected"},
             {R"("rate": 1e9)", "rate: expected"},
             {R"("rate": -1)", "rate: expected"},
             {R"("lifetime": 0)", "lifetime: expected"},
             {R"("spread": 181)", "spread: expected"},
             {R"("size": 1e30)", "size: expected"},
             {R"("endSize": 2000)", "endSize: expected"},
             {R"("colors": [])", "colors: expected 1 to 8"},
             {seventeen, "palette: expected at most 16"},
             {R"("space": "Moon")", "space: expected \"World\" or \"Screen\""},
             {R"("shape": "Star")", "shape: expected \"Dot\" or \"Flake\""},
             {R"("burst": 1.5)", "field burst"},
         }) {
        const std::string& fields = c.fields;
        SCOPED_TRACE(fields);
        BuiltScene refused = build(fields);
        ASSERT_FALSE(refused.ok());
        const std::string& message = refused.errors.front();
        for (const char* part : {"scenes/Test.json", "Fx/Sparks", "ParticleEmitter"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
}

struct FountainRun {
    std::vector<ParticleEmitter::Particle> particles;
    int gameRandom; // the game's next random number after the run
};

FountainRun fountain(unsigned seed, int frames) {
    TestWorld tw{{{"Scene", sceneWith(kFountain)}}, WorldOptions{1.0 / 60, seed}};
    tw.start("Scene");
    tw.frames(frames);
    return {tw.component<ParticleEmitter>("Fx/Sparks").particles(),
            tw.world().randomRange(0, 1'000'000)};
}

bool same(const std::vector<ParticleEmitter::Particle>& a,
          const std::vector<ParticleEmitter::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].position == b[i].position && a[i].velocity == b[i].velocity &&
              a[i].age == b[i].age && a[i].life == b[i].life && a[i].tint == b[i].tint))
            return false;
    return true;
}

TEST(ParticleEmitter, TheSameSeedMakesTheSameParticlesAndLeavesTheGamesRandomNumbersAlone) {
    FountainRun first = fountain(7, 30), again = fountain(7, 30), other = fountain(8, 30);
    ASSERT_FALSE(first.particles.empty());
    EXPECT_TRUE(same(first.particles, again.particles));
    EXPECT_FALSE(same(first.particles, other.particles));

    // The emitter draws from a stream of its own: the game's numbers are those of a world
    // without one.
    TestWorld plain{{{"Scene", R"({"objects": [{"name": "Fx"}]})"}}, WorldOptions{1.0 / 60, 7}};
    plain.start("Scene");
    plain.frames(30);
    EXPECT_EQ(first.gameRandom, plain.world().randomRange(0, 1'000'000));

    // Both colours of the palette are drawn, and the particles fly and fall.
    bool red = false, blue = false;
    for (const auto& p : first.particles) {
        red |= p.tint.r == 1, blue |= p.tint.b == 1;
        EXPECT_LT(p.age, p.life);
    }
    EXPECT_TRUE(red && blue);
}

TEST(ParticleEmitter, ABurstComesEachTimeItIsSwitchedOnAndTheParticlesGoWhenTheirLifeEnds) {
    TestWorld tw{{{"Scene", sceneWith(R"("burst": 20, "lifetime": 0.5)")}}, WorldOptions{0.1}};
    World& world = tw.start("Scene");
    auto& emitter = tw.component<ParticleEmitter>("Fx/Sparks");
    EXPECT_EQ(emitter.particles().size(), 20u);
    EXPECT_EQ(world.liveParticles(), 20);
    tw.frames(4);
    EXPECT_EQ(emitter.particles().size(), 20u);
    tw.frames(1); // 0.5 s: their life is over, and the budget has them back
    EXPECT_EQ(emitter.particles().size(), 0u);
    EXPECT_EQ(world.liveParticles(), 0);

    GameObject& sparks = tw.object("Fx/Sparks");
    sparks.setActive(false);
    sparks.setActive(true);
    EXPECT_EQ(emitter.particles().size(), 20u);
    std::vector<ParticleEmitter::Particle> second = emitter.particles();
    tw.object("Fx").setActive(false); // off with its parent: they go at once
    EXPECT_EQ(world.liveParticles(), 0);
    tw.object("Fx").setActive(true);
    // A new stream each time: the third burst is not the second again.
    EXPECT_FALSE(same(second, emitter.particles()));

    world.setTimeScale(0); // a pause holds them
    tw.frames(10);
    EXPECT_EQ(emitter.particles().size(), 20u);
}

TEST(ParticleEmitter, OneThatWaitsForItsCueLetsNothingOutUntilPlayedAndBurstsAddToWhatFlies) {
    TestWorld tw{{{"Scene", sceneWith(R"("playOnEnable": false, "burst": 10, "rate": 20,
        "lifetime": 5, "offset": [0, 2, 0])")}},
                 WorldOptions{0.1}};
    tw.start("Scene");
    auto& emitter = tw.component<ParticleEmitter>("Fx/Sparks");
    tw.frames(5);
    EXPECT_TRUE(emitter.particles().empty()); // neither the burst nor the stream yet
    emitter.Burst();
    emitter.Burst(); // a second burst keeps the first
    EXPECT_EQ(emitter.particles().size(), 20u);
    for (const auto& p : emitter.particles()) EXPECT_EQ(p.position.y, 2.f); // all at the offset
    emitter.Play(); // starts over: a burst, then the stream
    EXPECT_EQ(emitter.particles().size(), 10u);
    tw.frames(5);
    EXPECT_EQ(emitter.particles().size(), 20u);
}

TEST(ParticleEmitter, NoEmitterOutgrowsItsMaximumAndTheWorldOutgrowsNoBudget) {
    // A fast stream keeps to maxParticles.
    TestWorld one{{{"Scene", sceneWith(R"("rate": 10000, "maxParticles": 50, "lifetime": 60)")}}};
    one.start("Scene");
    one.frames(30);
    EXPECT_EQ(one.component<ParticleEmitter>("Fx/Sparks").particles().size(), 50u);

    // Scene data asking for more than the world's budget gets the budget, no more.
    std::string children;
    const int emitters = ParticleEmitter::kWorldBudget / ParticleEmitter::kMaxParticles + 3;
    for (int i = 0; i < emitters; ++i)
        children += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) +
                    R"(", "components": [{"type": "ParticleEmitter", "maxParticles": 4096,
                       "burst": 4096, "rate": 10000, "lifetime": 60}]})";
    TestWorld many{{{"Scene", R"({"objects": [{"name": "Fx", "children": [)" + children + "]}]}"}}};
    World& world = many.start("Scene");
    many.frames(5);
    std::size_t total = 0;
    for (int i = 0; i < emitters; ++i)
        total += many.component<ParticleEmitter>("Fx/E" + std::to_string(i)).particles().size();
    EXPECT_EQ(total, std::size_t(ParticleEmitter::kWorldBudget));
    EXPECT_EQ(world.liveParticles(), ParticleEmitter::kWorldBudget);
    many.object("Fx").setActive(false);
    EXPECT_EQ(world.liveParticles(), 0);
}

} // namespace
} // namespace lifesim::test
