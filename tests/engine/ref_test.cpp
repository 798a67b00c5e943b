// Weak references read as empty once their target is destroyed, and never find a later object
// that reuses the freed slot.
#include "platform/ads/ad_event.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

class Holder : public Component {
    LIFESIM_COMPONENT(Holder)
public:
    Ref<GameObject> other;
    Ref<Text> label;
    std::vector<Ref<GameObject>> many;
    static void describe(Describe<Holder>& d) {
        d.field("other", &Holder::other)
            .field("label", &Holder::label)
            .field("many", &Holder::many);
    }
};

constexpr const char* kScene = R"({"objects": [
  {"name": "H", "components": [{"type": "Holder", "other": "T", "label": "T",
                                "many": ["T", "K", null]}]},
  {"name": "T", "components": [{"type": "Text", "text": "hi"}]},
  {"name": "K"}
]})";

TEST(Ref, SceneReferencesReadEmptyAfterTheTargetIsDestroyedMidScene) {
    TestWorld tw({{"S", kScene}});
    tw.with<Holder>();
    World& world = tw.start("S");
    auto& holder = tw.component<Holder>("H");
    GameObject& target = tw.object("T");
    ASSERT_EQ(holder.other.get(), &target);
    ASSERT_TRUE(holder.label);
    EXPECT_EQ(holder.label->text, "hi");
    ASSERT_EQ(holder.many.size(), 3u);
    EXPECT_FALSE(holder.many[2]);

    world.destroy(target);
    EXPECT_TRUE(holder.other) << "destruction waits for the end of the frame";
    tw.frames(1);
    EXPECT_FALSE(holder.other);
    EXPECT_FALSE(holder.label);
    EXPECT_EQ(holder.label.get(), nullptr);
    EXPECT_FALSE(holder.many[0]);
    EXPECT_EQ(holder.many[1].get(), &tw.object("K"));
}

TEST(Ref, AFreedSlotReusedByANewObjectIsNotFoundByTheOldHandle) {
    TestWorld tw({{"S", R"({"objects": []})"}});
    World& engine = tw.start("S");
    Ref<GameObject> old;
    {
        GameObject first(engine, "first");
        old = &first;
        EXPECT_EQ(old.get(), &first);
    }
    EXPECT_FALSE(old);
    GameObject second(engine, "second"); // takes the freed slot
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(&second)->name(), "second");
}

// The object that goes: it keeps a tween's callback, a scheduled call and a subscription to an
// event that outlives it, and notes every callback that reaches it.
AdEvent<> shared;
std::vector<std::string> reached;

class Victim : public Component {
    LIFESIM_COMPONENT(Victim)
public:
    Ref<GameObject> mover;
    static void describe(Describe<Victim>& d) {
        d.field("mover", &Victim::mover).op("Hit", &Victim::Hit);
    }
    void Hit() { reached.push_back("scheduled call"); }

protected:
    void onFirstFrame() override {
        engine().tweens().localMove(mover->transform(), {1, 0, 0}, 0.5f).onComplete(*this, [this] {
            reached.push_back("tween of " + gameObject().name());
        });
        invoke("Hit", 0.5);
        subscription_ =
            shared.connect([this] { reached.push_back("event " + gameObject().name()); });
    }

private:
    AdSubscription subscription_;
};

// Destroys the victim from its update in the second frame, while others still point at it.
class Killer : public Component {
    LIFESIM_COMPONENT(Killer)
public:
    Ref<GameObject> victim;
    Ref<Victim> component;
    std::vector<Ref<GameObject>> list;
    static void describe(Describe<Killer>& d) {
        d.field("victim", &Killer::victim).field("component", &Killer::component);
        d.field("list", &Killer::list);
    }

protected:
    void onUpdate() override {
        if (engine().frameCount() == 2 && victim) engine().destroy(*victim);
    }
};

TEST(Ref, DestroyingAnObjectMidFrameEmptiesEveryReferenceAndEndsEveryCallbackIntoIt) {
    TestWorld tw({{"S", R"({"objects": [
      {"name": "K", "components": [{"type": "Killer", "victim": "V", "component": "V",
                                    "list": ["V", "M"]}]},
      {"name": "V", "components": [{"type": "Victim", "mover": "M"}]},
      {"name": "M"}]})"}},
                 WorldOptions{0.1});
    tw.with<Victim, Killer>();
    World& world = tw.start("S");
    reached.clear();
    tw.frames(1); // first frames: the tween, the call and the subscription start
    shared.raise();
    ASSERT_EQ(reached, std::vector<std::string>{"event V"});
    reached.clear();

    tw.frames(1); // the killer's update destroys the victim; it goes at the end of this frame
    auto& killer = tw.component<Killer>("K");
    EXPECT_FALSE(killer.victim);
    EXPECT_FALSE(killer.component);
    EXPECT_FALSE(killer.list[0]);
    EXPECT_EQ(killer.list[1].get(), &tw.object("M"));

    shared.raise();
    tw.frames(10); // past the tween's end and the call's time
    shared.raise();
    EXPECT_EQ(reached, std::vector<std::string>{});
    EXPECT_TRUE(shared.empty());
    EXPECT_FLOAT_EQ(tw.object("M").transform().localPosition().x, 1) << "the tween itself runs on";
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    for (const std::string& line : world.logLines())
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

} // namespace
} // namespace lifesim::test
