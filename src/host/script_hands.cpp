#include "host/script_hands.h"

#include "host/object_lookup.h"
#include "host/script_labels.h"
#include "host/script_movement.h"
#include "host/script_tokens.h"
#include "platform/keys.h"
#include "platform/ref.h"
#include "platform/ui/button.h"

#include <optional>

namespace lifesim {

namespace {

constexpr double kAdSeconds = 30;     // longest a full-screen ad may stay before the bot gives up
constexpr double kSettleSeconds = 10; // longest a button may take to show, uncovered and still

bool inside(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Where on screen a click presses the button now: its middle, or the first point of a grid over
// it where nothing lies on top of it. Why not, when there is none.
Result<std::pair<float, float>> clickPoint(const BotHands& hands, const Button& button) {
    const UiLayout& layout = hands.layout();
    const UiNode* node = nullptr;
    for (const UiNode& n : layout.nodes)
        if (n.object == &button.gameObject()) node = &n;
    if (!node) return fail("it is not laid out on screen");
    const CanvasRect &r = node->rect, &screen = layout.canvas;
    if (node->alpha <= 0.01f) return fail("it is faded out");
    const Button* topmost = nullptr;
    for (int j = 0; j <= 6; ++j)
        for (int i = 0; i <= 6; ++i) {
            // From the middle outwards: 3 is the middle of the grid.
            int gi = (i % 2 ? 3 + (i + 1) / 2 : 3 - i / 2),
                gj = (j % 2 ? 3 + (j + 1) / 2 : 3 - j / 2);
            float x = r.minX + r.width() * (0.05f + 0.9f * float(gi) / 6);
            float y = r.minY + r.height() * (0.05f + 0.9f * float(gj) / 6);
            if (!screen.contains(x, y)) continue;
            const Button* hit = hands.input().buttonAt(layout, x, y);
            if (hit == &button) return std::pair{x, y};
            if (!topmost) topmost = hit;
        }
    if (topmost) return fail(topmost->gameObject().path() + " lies over it");
    // What is drawn over its middle: the topmost picture there that is not part of it.
    float cx = (r.minX + r.maxX) / 2, cy = (r.minY + r.maxY) / 2;
    for (auto it = layout.nodes.rbegin(); it != layout.nodes.rend(); ++it) {
        if (&*it == node) break;
        if (it->rect.contains(cx, cy) && !inside(*it->object, button.gameObject()))
            return fail(it->object->path() + " is drawn over it and takes the clicks");
    }
    return fail("no click on it reaches it (off the screen, or under a picture)");
}

ScriptStep clickStep(std::string what, std::function<Result<Button*>(ScriptSession&)> find) {
    return [what, find](ScriptSession& s) -> StepOutcome {
        StepOutcome why;
        BotHands* hands = sessionHands(s, "click", why);
        if (!hands) return why;
        auto refuse = [&](const std::string& reason) {
            return StepOutcome::failed("cannot click " + what + ": " + reason);
        };
        if (StepOutcome cleared = closeAdsFirst(s, *hands); cleared.kind != StepOutcome::Kind::Ok)
            return cleared;
        // A person clicks a button that stands still where it shows: one that is sliding in, or
        // under a fade, is waited for.
        std::pair<float, float> last{0, 0};
        bool seen = false; // `last` holds where the button showed in the frame before
        std::string reason;
        const long long limit = s.driver().framesFor(kSettleSeconds);
        for (long long frame = 0;; ++frame) {
            Result<Button*> found = find(s);
            if (!found) return refuse(found.error());
            Button* button = *found;
            Result<std::pair<float, float>> point =
                button->canBePressed() ? clickPoint(*hands, *button)
                                       : Result<std::pair<float, float>>(
                                             fail("it cannot be pressed now (inactive, disabled "
                                                  "or not interactable)"));
            if (point && seen && last == *point) {
                auto [x, y] = *point;
                hands->pointerMove(x, y);
                hands->pointerDown(x, y);
                Ref<Button> pressed = button; // a frame may destroy it
                if (StepOutcome f = movementFrame(s); f.kind != StepOutcome::Kind::Ok) return f;
                if (!pressed || hands->input().buttonAt(hands->layout(), x, y) != pressed.get()) {
                    hands->pointerUp(x, y);
                    return refuse("it moved away from under the pointer while it was pressed");
                }
                hands->pointerUp(x, y);
                // The press has run between frames; a frame shows what it did before the next
                // move, as a person sees it before going on.
                return movementFrame(s);
            }
            seen = bool(point);
            if (point)
                last = *point;
            else
                reason = point.error();
            if (frame >= limit)
                return refuse(reason.empty() ? "it did not stand still for a frame" : reason);
            if (StepOutcome f = movementFrame(s); f.kind != StepOutcome::Kind::Ok) return f;
        }
    };
}

} // namespace

BotHands* sessionHands(ScriptSession& s, const std::string& command, StepOutcome& why) {
    if (BotHands* hands = s.hands()) return hands;
    why = StepOutcome::failed(command +
                              " needs the keyboard bot's keyboard and pointer, which this run "
                              "does not have (--autoplay-keys has them)");
    return nullptr;
}

StepOutcome closeAdsFirst(ScriptSession& s, BotHands& hands) {
    const long long limit = s.driver().framesFor(kAdSeconds);
    for (long long frame = 0; hands.input().adCovering(); ++frame) {
        if (frame > limit)
            return StepOutcome::failed("a full-screen ad did not close after " +
                                       movementNumber(kAdSeconds) + " s");
        hands.release();
        // The back key every half second: a rewarded video can be closed only once it has run.
        if (frame % (s.driver().fps() / 2 + 1) == 0) hands.tapDown(KeyCode::Escape);
        if (StepOutcome f = movementFrame(s); f.kind != StepOutcome::Kind::Ok) return f;
        hands.tapUp(KeyCode::Escape);
    }
    return StepOutcome::ok();
}

ScriptStep parseTapCommand(ScriptArgs& args, const ScriptParseContext&) {
    const ScriptToken* at = args.peek();
    std::string name = args.word("a key name");
    std::optional<KeyCode> code = parseKey(name);
    if (!code || !WindowInput::scancodeFor(*code))
        args.fail(at, "no key of the keyboard is called " + quoteScriptString(name));
    args.end();
    return [key = *code](ScriptSession& s) -> StepOutcome {
        StepOutcome why;
        BotHands* hands = sessionHands(s, "tap", why);
        if (!hands) return why;
        if (StepOutcome cleared = closeAdsFirst(s, *hands); cleared.kind != StepOutcome::Kind::Ok)
            return cleared;
        hands->tapDown(key); // the key the player has chosen for the action, where one is
        StepOutcome frame = movementFrame(s);
        hands->tapUp(key);
        return frame;
    };
}

ScriptStep parseClickCommand(ScriptArgs& args, const ScriptParseContext&) {
    std::string path;
    if (args.acceptKeyword("label")) {
        if (args.atEnd()) {
            path = "label"; // an object named "label"
        } else {
            std::string label = args.word("the button's label, in quotes");
            args.end();
            return clickStep("the button labelled " + quoteScriptString(label),
                             [label](ScriptSession& s) -> Result<Button*> {
                                 std::vector<Button*> pressable;
                                 for (Button* b : buttonsLabelled(s.world(), label))
                                     if (b->canBePressed()) pressable.push_back(b);
                                 if (pressable.size() == 1) return pressable.front();
                                 if (pressable.empty())
                                     return fail("no button that can be pressed shows it");
                                 return fail(std::to_string(pressable.size()) +
                                             " buttons show it; click one by its path");
                             });
        }
    } else {
        path = args.objectPath("the path of a button's object");
    }
    args.end();
    return clickStep(path, [path](ScriptSession& s) -> Result<Button*> {
        Result<GameObject*> found = findObjectExplained(s.world(), path);
        if (!found) return fail(found.error());
        Button* button = (*found)->getComponent<Button>();
        if (!button) return fail("it has no Button");
        return button;
    });
}

} // namespace lifesim
