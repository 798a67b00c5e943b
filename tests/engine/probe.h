// A component that writes what happens to it into a shared journal, for lifecycle tests.
#pragma once

#include "platform/engine.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace lifesim::test {

// Being inline with a local static, this is one list for the whole test program. Entries outlast
// the world that wrote them, so a test that compares the list must clear it first.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

class Probe : public Component {
    LIFESIM_COMPONENT(Probe)
public:
    std::string label = "probe";
    Ref<GameObject> toActivate; // activated on this probe's first frame

    static void describe(Describe<Probe>& d) {
        d.field("label", &Probe::label).field("toActivate", &Probe::toActivate);
        d.op("Ping", &Probe::Ping).op("Count", &Probe::Count);
    }

    void Ping() { note("ping"); }
    void Count(int n) { note("count " + std::to_string(n)); }
    void note(const std::string& what) {
        journal().push_back(label + " " + what + " @" + std::to_string(engine().frameCount()));
    }

protected:
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onFirstFrame() override {
        note("first");
        // The "first" entry is already written, so whatever the activation notes comes after it.
        // An empty reference is skipped.
        if (toActivate) toActivate->setActive(true);
    }
    void onUpdate() override {
        // The limit counts entries of all probes together and stops only updates; the other events
        // are still noted beyond 200.
        if (journal().size() < 200) note("update");
    }
    void onDestroyed() override { note("destroyed"); }
};

} // namespace lifesim::test
