/*
 * Turns the words of a raw input command into a step that plays the input later. Parsing reads and
 * checks the words and numbers; the step keeps copies of the values and, when it runs, asks the
 * session for its hands and passes the input on. Keys, pointer presses, the pad's state and the
 * window's size go through calls of their own; pointer moves, pad buttons, lost focus and quitting
 * go as SDL events.
 */
#include "host/script_input.h"

#include "host/script_hands.h"
#include "host/script_session.h"

namespace lifesim {

namespace {

// Runs `act` with the session's hands, or fails as the other hand commands do without them.
ScriptStep withHands(std::function<void(BotHands&)> act) {
    // The action moves into the step, because the step runs after the parser's locals are gone.
    return [act = std::move(act)](ScriptSession& s) {
        StepOutcome why;
        BotHands* hands = sessionHands(s, "input", why);
        if (!hands) return why;
        act(*hands);
        return StepOutcome::ok();
    };
}

// The defaults serve events without a place. The lambda is mutable so that send gets the step's
// own copy as a non-const event.
ScriptStep sendEvent(SDL_Event event, float x = 0, float y = 0) {
    return withHands([event, x, y](BotHands& hands) mutable { hands.send(event, x, y); });
}

} // namespace

ScriptStep parseInputCommand(ScriptArgs& args, const ScriptParseContext&) {
    args.usage = "input key|pointer|pad|focus|window|quit ...";
    // Peeked before word() takes the token, so that later errors can point at it.
    const ScriptToken* at = args.peek();
    std::string what = args.word("key, pointer, pad, focus, window or quit");
    SDL_Event event{};
    if (what == "key") {
        args.usage = "input key down|up NAME";
        bool down = args.acceptKeyword("down");
        // Without "down" the word has to be "up", so a false `down` below means a release.
        if (!down) args.keyword("up");
        const ScriptToken* nameAt = args.peek();
        std::string name = args.word("the name of a key");
        // Looked up while parsing, so a misspelt key is reported before the step runs.
        SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) args.fail(nameAt, "no key is named \"" + name + "\"");
        args.end();
        return withHands(
            [down, code](BotHands& hands) { down ? hands.keyDown(code) : hands.keyUp(code); });
    }
    if (what == "pointer") {
        args.usage = "input pointer down|move|up X Y";
        const ScriptToken* kindAt = args.peek();
        std::string kind = args.word("down, move or up");
        float x = float(args.real("the pointer's x in canvas units"));
        float y = float(args.real("the pointer's y in canvas units"));
        args.end();
        if (kind == "down") return withHands([x, y](BotHands& h) { h.pointerDown(x, y); });
        if (kind == "up") return withHands([x, y](BotHands& h) { h.pointerUp(x, y); });
        // What is left after this is a move. The event's own x and y stay 0; the point travels
        // beside it.
        if (kind != "move") args.expected("down, move or up", kindAt);
        event.type = SDL_MOUSEMOTION;
        event.motion.state = SDL_BUTTON_LMASK; // a recording keeps the moves of a press only
        return sendEvent(event, x, y);
    }
    if (what == "pad") {
        args.usage = "input pad LX LY LT RT BRAKE, input pad button N";
        if (args.acceptKeyword("button")) {
            long long button = args.count("a gamepad button's number");
            args.end();
            event.type = SDL_CONTROLLERBUTTONDOWN;
            // The field holds one byte: 300 becomes 255 here, where a bare cast would wrap it to
            // 44.
            event.cbutton.button = Uint8(std::min<long long>(button, 255));
            event.cbutton.state = SDL_PRESSED;
            return sendEvent(event);
        }
        PadState pad;
        pad.leftX = float(args.real("the stick's x, -1 to 1"));
        pad.leftY = float(args.real("the stick's y, -1 to 1"));
        pad.triggerLeft = float(args.real("the left trigger, 0 to 1"));
        pad.triggerRight = float(args.real("the right trigger, 0 to 1"));
        // Any count but 0 holds the brake, so 2 works as 1 does.
        pad.brakeButton = args.count("the brake button, 0 or 1") != 0;
        args.end();
        return withHands([pad](BotHands& hands) { hands.input().setPad(pad); });
    }
    if (what == "focus") {
        args.usage = "input focus lost";
        args.keyword("lost");
        args.end();
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        return sendEvent(event);
    }
    if (what == "window") {
        args.usage = "input window WIDTH HEIGHT";
        long long width = args.count("the window's width in pixels");
        long long height = args.count("the window's height in pixels");
        // Checked before the step narrows both to int: 65536 passes, 65537 is refused.
        if (width < 1 || height < 1 || width > 65536 || height > 65536)
            args.fail(at, "a window is 1 to 65536 pixels each way");
        args.end();
        return withHands(
            [width, height](BotHands& hands) { hands.setScreen(int(width), int(height)); });
    }
    if (what == "quit") {
        args.usage = "input quit";
        args.end();
        event.type = SDL_QUIT;
        return sendEvent(event);
    }
    // Reached when no kind matched; expected() does not return, so no step is needed here.
    args.expected("key, pointer, pad, focus, window or quit", at);
}

} // namespace lifesim
