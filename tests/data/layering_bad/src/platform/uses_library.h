// A platform header that pulls in a library of its own: refused too.
#include <nlohmann/json.hpp>
#include <vector>
