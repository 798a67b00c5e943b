// Every input kept in the fuzz corpora (seeds and past findings) through its target's own entry
// point, so the normal builds catch a regression the fuzzer found once.
#include "fuzz_target.h"

#include "engine/file_read.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace lifesim::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpora = fs::path(LIFESIM_TEST_DATA_DIR) / ".." / "fuzz" / "corpus";

TEST(FuzzCorpus, EveryKeptInputRunsCleanThroughItsTarget) {
    ASSERT_FALSE(targets().empty());
    for (const Target& target : targets()) {
        SCOPED_TRACE(target.name);
        const fs::path folder = kCorpora / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder << ": every target keeps its seeds";
        std::vector<fs::path> inputs;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        EXPECT_FALSE(inputs.empty());
        for (const fs::path& input : inputs) {
            SCOPED_TRACE(input.filename().string());
            FileRead file = readRegularFile(input, std::size_t(16) << 20);
            ASSERT_TRUE(file.ok()) << file.problem;
            EXPECT_EQ(target.body(reinterpret_cast<const std::uint8_t*>(file.bytes.data()),
                                  file.bytes.size()),
                      0);
        }
    }
}

} // namespace
} // namespace lifesim::fuzz
