// Keeps a library's own chatter off the terminal while a call runs: the standard error stream
// points at /dev/null for the life of the object and is put back after. The sound library prints a
// page of messages when it finds no sound device; the game says what matters in one line of its
// own.
#pragma once

namespace lifesim {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1; // the stream's own descriptor, kept to put back; -1 when nothing was moved
};

} // namespace lifesim
