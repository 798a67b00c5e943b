// The lifesim program: reads the command line and runs the chosen host.
#pragma once

namespace lifesim {

[[nodiscard]] int runApp(int argc, char** argv);

} // namespace lifesim
