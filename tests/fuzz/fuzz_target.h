// A fuzz target, built two ways from one body:
//   - in the fuzz build (LIFESIM_FUZZING, scripts/fuzz.sh) it is libFuzzer's entry point, one
//     executable per tests/fuzz/NAME_fuzz.cpp;
//   - in the test suite it joins a table that corpus_replay_test.cpp runs every input of
//     tests/fuzz/corpus/NAME/ through, so a finding kept in the corpus fails every build.
// A body returns 0 and reports a broken property by aborting (fuzzCheck).
//
//   LIFESIM_FUZZ_TARGET(scene) {
//       std::string_view text(reinterpret_cast<const char*>(data), size);
//       ...
//       return 0;
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim::fuzz {

using Body = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    Body body;
};

inline std::vector<Target>& targets() {
    static std::vector<Target> all;
    return all;
}

inline bool addTarget(const char* name, Body body) {
    targets().push_back({name, body});
    return true;
}

// Stops the run when a property does not hold: libFuzzer keeps the input as a finding.
inline void fuzzCheck(bool holds, const char* what, std::string_view detail = {}) {
    if (holds) return;
    const std::string shown(detail);
    std::fprintf(stderr, "fuzz property broken: %s: %s\n", what, shown.c_str());
    std::abort();
}

// A message for a person is one line of text: no control character reaches the terminal.
inline void checkMessage(std::string_view message) {
    for (char c : message) {
        auto byte = static_cast<unsigned char>(c);
        fuzzCheck(byte >= 0x20 && byte != 0x7F, "a message holds a control character", message);
    }
}

// Messages one a line, as the loader joins them.
inline void checkMessageLines(std::string_view lines) {
    for (std::size_t start = 0; start <= lines.size();) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos) end = lines.size();
        checkMessage(lines.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace lifesim::fuzz

#ifdef LIFESIM_FUZZING
#define LIFESIM_FUZZ_TARGET(name)                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define LIFESIM_FUZZ_TARGET(name)                                                                  \
    static int lifesimFuzz_##name(const std::uint8_t* data, std::size_t size);                     \
    [[maybe_unused]] static const bool lifesimFuzzAdded_##name =                                   \
        ::lifesim::fuzz::addTarget(#name, lifesimFuzz_##name);                                     \
    static int lifesimFuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
