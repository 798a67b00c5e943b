// The mission test scenes under tests/data/missions, which the headless game also plays
// (`--data tests/data/missions`), read for the in-memory gameplay world.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace lifesim::test {

inline std::string missionScene(const std::string& name) {
    std::string path = std::string(LIFESIM_TEST_DATA_DIR) + "/missions/scenes/" + name + ".json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace lifesim::test
