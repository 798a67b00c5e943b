// Weak references read as empty once their target is destroyed, and never find a later object
// that reuses the freed slot.
#include "platform/object.h"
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

} // namespace
} // namespace lifesim::test
