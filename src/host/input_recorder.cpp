/*
 * Turns a run's input into script lines, and reads the options back from the first line of such a
 * script. open() writes that line; event() and pad() then pass their text to line(), which puts
 * the frames since the previous entry before it, and end() adds the last stretch. They share at_,
 * the frame the script has reached, which never goes back. CrashReport holds the same descriptor
 * from open() until the destructor. recordingOptions() builds the words that open() quotes where
 * needed, and recordedOptions() splits them again.
 */
#include "host/input_recorder.h"

#include "engine/file_read.h"
#include "host/command_line.h"
#include "host/crash_report.h"
#include "host/script_tokens.h"
#include "host/window_input.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lifesim {

namespace {

constexpr std::string_view kHeader = "#! lifesim ";

// Floats as the replay reads them back, bit for bit.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Quotes what would not survive as a single bare word. The key name W stays as it is, while Left
// Shift is quoted for its space; an empty text is quoted too, as it would otherwise leave no word
// at all.
std::string word(std::string_view text) {
    bool plain = !text.empty();
    for (char c : text)
        if (c == ' ' || c == '"' || c == '#' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            plain = false;
    return plain ? std::string(text) : quoteScriptString(text);
}

} // namespace

Result<std::unique_ptr<InputRecorder>>
InputRecorder::open(const std::filesystem::path& file, const std::vector<std::string>& options) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot write the recording " + file.string() + ": " + std::strerror(errno));
    // The constructor is private, so make_unique cannot be used here. From this point the recorder
    // owns the descriptor and its destructor closes it.
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(file, fd));
    std::string header(kHeader);
    for (size_t i = 0; i < options.size(); ++i) header += (i ? " " : "") + word(options[i]);
    recorder->write(header +
                    "\n# A play recorded by lifesim " LIFESIM_VERSION
                    ": replay it with  lifesim --headless --script " +
                    word(file.string()) + "\n");
    CrashReport::recordingTo(fd, file.string());
    return recorder;
}

InputRecorder::~InputRecorder() {
    // The crash report lets go of the descriptor before it is closed, since the system may give
    // the same number to another file afterwards.
    CrashReport::recordingTo(-1, {});
    ::close(fd_);
}

void InputRecorder::write(const std::string& text) {
    // Straight to the file: whatever ends the run later, what is written stays.
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // One call may take only part of the text, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // a full disk: the recording ends early, the game goes on
        p += n;
        left -= size_t(n);
    }
}

// Frame numbers become gaps: with at_ at 61, an entry for frame 73 is written after "frames 12". A
// second entry for frame 73 gets no such line and replays before the same frame.
void InputRecorder::line(long long frame, const std::string& text) {
    if (ended_) return;
    std::string out;
    if (frame > at_) out = "frames " + std::to_string(frame - at_) + "\n";
    at_ = std::max(at_, frame);
    CrashReport::recordedUpTo(at_);
    write(out + text + "\n");
}

void InputRecorder::event(long long frame, const SDL_Event& event, const UiLayout& layout, float x,
                          float y, bool adBefore, bool adAfter) {
    // Canvas units times pixels per unit, rounded: 1920 units at two thirds of a pixel give 1280.
    const int width = int(std::lround(layout.canvas.width() * layout.pixelsPerUnit));
    const int height = int(std::lround(layout.canvas.height() * layout.pixelsPerUnit));
    // The size starts at -1, so the first event writes it, even an event that is not recorded
    // itself. It goes ahead of the event, whose canvas point belongs to this layout.
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        line(frame, "input window " + std::to_string(width) + " " + std::to_string(height));
    }
    const std::string at = number(x) + " " + number(y);
    std::string text;
    switch (event.type) {
    case SDL_QUIT: text = "input quit"; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) text = "input focus lost";
        break;
    // Keys always: the keys held are the player's input in every frame, ad or no ad.
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped: the key is already down in the replay.
        if (event.type == SDL_KEYDOWN && event.key.repeat) break;
        text = std::string("input key ") + (event.type == SDL_KEYDOWN ? "down " : "up ") +
               word(SDL_GetScancodeName(event.key.keysym.scancode));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !adBefore) text = "input pointer down " + at;
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && !adBefore) text = "input pointer up " + at;
        break;
    case SDL_MOUSEMOTION: // only where it counts: dragging a stick
        if ((event.motion.state & SDL_BUTTON_LMASK) && !adBefore) text = "input pointer move " + at;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (!adBefore) text = "input pad button " + std::to_string(int(event.cbutton.button));
        break;
    default: break;
    }
    if (!text.empty()) line(frame, text);
    // Written after the event's own line, with the same frame. A click that closed the ad leaves
    // just this line, a key leaves both.
    if (adBefore && !adAfter) line(frame, "ads close");
}

void InputRecorder::pad(long long frame, const PadState& pad) {
    line(frame, "input pad " + number(pad.leftX) + " " + number(pad.leftY) + " " +
                    number(pad.triggerLeft) + " " + number(pad.triggerRight) + " " +
                    (pad.brakeButton ? "1" : "0"));
}

// Without this last gap a replay would stop at the last input: if that was at frame 73 and the run
// ended at 200, "frames 127" is added. Later calls write nothing.
void InputRecorder::end(long long frame) {
    if (ended_) return;
    std::string out;
    if (frame > at_) out = "frames " + std::to_string(frame - at_) + "\n";
    at_ = std::max(at_, frame);
    write(out + "# the end of the run, after frame " + std::to_string(frame) + "\n");
    ended_ = true;
}

Result<std::vector<std::string>> recordedOptions(const std::filesystem::path& script) {
    // The head is enough, as the options are all on the first line. A file that cannot be read
    // gives an empty list here, not an error; only a header that does not split into words fails.
    FileRead head = readFileHead(script, 64 * 1024);
    std::vector<std::string> words;
    if (!head.ok() || !std::string_view(head.bytes).starts_with(kHeader)) return words;
    std::string_view first(head.bytes);
    first = first.substr(kHeader.size(), first.find('\n') - kHeader.size());
    ScriptLineTokens tokens = tokenizeScriptLine(first);
    if (!tokens.error.empty()) return fail(tokens.error);
    for (const ScriptToken& t : tokens.tokens) words.push_back(t.text);
    return words;
}

std::vector<std::string> recordingOptions(const CommandLine& options,
                                          const std::filesystem::path& dataDir,
                                          const std::string& firstScene, bool adsByHand,
                                          const progress_file::Values& store, int& skipped) {
    std::vector<std::string> words = {"--replay"};
    if (adsByHand) words.push_back("--ads-by-hand");
    // The data folder is made absolute so that the replay does not depend on the directory it is
    // started from.
    words.insert(words.end(),
                 {"--seed", std::to_string(options.seed), "--fps", std::to_string(options.fps),
                  "--data", std::filesystem::absolute(dataDir).lexically_normal().string(),
                  "--scene", firstScene, "--fresh-save"});
    skipped = 0;
    for (const auto& [key, value] : store) {
        bool plain = !key.empty() && key.find('=') == std::string::npos;
        // Only printable ASCII without the space passes, and no equals sign, because the key is
        // joined to its value with one. A key such as "a b" is counted in skipped and left out.
        for (unsigned char c : key) plain = plain && c > 0x20 && c < 0x7f;
        if (!plain) {
            ++skipped;
            continue;
        }
        words.push_back("--pref");
        words.push_back(key + "=" + std::to_string(value));
    }
    return words;
}

} // namespace lifesim
