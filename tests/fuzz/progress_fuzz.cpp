// The progress file's contents: whatever is read back is written so that it reads back the same,
// members this version does not know included.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "engine/progress_file.h"

using namespace lifesim;

LIFESIM_FUZZ_TARGET(progress) {
    progress_file::Values values;
    progress_file::Others others;
    Status read = progress_file::parse(fuzz::textOf(data, size), values, others);
    if (!read) {
        fuzz::fuzzCheck(values.empty() && others.empty(), "nothing of a bad file is taken");
        fuzz::checkMessage(read.error());
        return 0;
    }
    const std::string saved = progress_file::serialize(values, others);
    progress_file::Values valuesAgain;
    progress_file::Others othersAgain;
    Status again = progress_file::parse(saved, valuesAgain, othersAgain);
    fuzz::fuzzCheck(again.ok(), "a saved file reads back", again.error());
    fuzz::fuzzCheck(valuesAgain == values, "the values read back the same", saved);
    fuzz::fuzzCheck(othersAgain == others, "unknown members read back the same", saved);
    fuzz::fuzzCheck(progress_file::serialize(valuesAgain, othersAgain) == saved,
                    "the same values give the same file", saved);
    return 0;
}
