// AutoType: the pace of the letters, whole UTF-8 characters, an empty message, two messages typed
// into one label at once, a pause, and a label that goes while it is typed into.
#include "game/presentation/auto_type.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

struct AutoTypeTest : ::testing::Test {
    TestWorld tw{{{"Scene", R"({"objects": [
        {"name": "Typer", "components": [{"type": "AutoType"}]},
        {"name": "Label", "components": [{"type": "Text", "text": "old"}]}]})"}},
                 WorldOptions{1.0 / 60}};
    AutoType* typer = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        tw.with<AutoType>().start("Scene");
        tw.frames(1);
        typer = &tw.component<AutoType>("Typer");
        label = &tw.component<Text>("Label");
    }
    // The label's text after each frame, for `frames` frames.
    std::vector<std::string> watch(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            tw.frames(1);
            seen.push_back(label->text);
        }
        return seen;
    }
};

TEST_F(AutoTypeTest, AppendsALetterThenWaitsAFrameAndTheLetterPause) {
    struct Case {
        float letterPause;
        int framesPerLetter; // at 60 frames a second: the frame, then the pause
    };
    for (Case c : {Case{0.2f, 13}, Case{0.05f, 4}, Case{0, 2}}) {
        SCOPED_TRACE(::testing::Message() << "letterPause " << c.letterPause);
        typer->letterPause = c.letterPause;
        typer->typeText(label, "abcd");
        EXPECT_EQ(label->text, "a") << "the first letter comes at once";
        std::vector<std::string> seen = watch(4 * c.framesPerLetter);
        for (int letter = 2; letter <= 4; ++letter) {
            int frame = (letter - 1) * c.framesPerLetter; // counted from the call
            EXPECT_EQ(seen[frame - 2], std::string("abcd", letter - 1)) << "letter " << letter;
            EXPECT_EQ(seen[frame - 1], std::string("abcd", letter)) << "letter " << letter;
        }
        // The sequence ends after the pause that follows the last letter.
        EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
    }
}

TEST_F(AutoTypeTest, TypesWholeUtf8Characters) {
    struct Case {
        const char* message;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"añ€😀", {"a", "añ", "añ€", "añ€😀"}},
        // Malformed bytes are typed as they come, never split from what they belong to.
        {"\x80z\xC3", {"\x80", "\x80z", "\x80z\xC3"}},
        {"\xE2\x82z", {"\xE2\x82", "\xE2\x82z"}},
    };
    typer->letterPause = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        typer->typeText(label, c.message);
        std::vector<std::string> seen{label->text};
        for (std::string& text : watch(2 * int(c.steps.size())))
            if (text != seen.back()) seen.push_back(text);
        EXPECT_EQ(seen, c.steps);
    }
}

TEST_F(AutoTypeTest, AnEmptyMessageClearsTheLabelAndTypesNothing) {
    typer->typeText(label, "");
    EXPECT_EQ(label->text, "");
    watch(30);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

TEST_F(AutoTypeTest, ASecondMessageClearsTheLabelAndBothTypeOn) {
    typer->typeText(label, "abc"); // letters every 13 frames from frame 0
    watch(5);
    EXPECT_EQ(label->text, "a");
    typer->typeText(label, "xyz"); // from frame 5
    EXPECT_EQ(label->text, "x");
    watch(60);
    EXPECT_EQ(label->text, "xbycz");
}

TEST_F(AutoTypeTest, APauseFreezesTheTyping) {
    typer->typeText(label, "ab");
    tw.world().setTimeScale(0);
    watch(120);
    EXPECT_EQ(label->text, "a");
    tw.world().setTimeScale(1);
    watch(12);
    EXPECT_EQ(label->text, "ab");
}

TEST_F(AutoTypeTest, ALabelDestroyedWhileTypingEndsTheTyping) {
    typer->letterPause = 0;
    typer->typeText(label, "abcdef");
    watch(2);
    tw.world().destroy(tw.object("Label"));
    label = nullptr;
    tw.frames(12); // the next letters would go to the freed label
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

TEST_F(AutoTypeTest, NoLabelIsReported) {
    typer->typeText(nullptr, "abc");
    watch(30);
    ASSERT_FALSE(tw.world().logLines().empty());
    EXPECT_NE(tw.world().logLines().back().find("no text label"), std::string::npos);
}

} // namespace
} // namespace lifesim::test
