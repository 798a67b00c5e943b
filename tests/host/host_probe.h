// A component for the host's tests: counts presses and calls, logs its configured lines one per
// frame and the keys that went down, and loads a scene or quits when told to.
#pragma once

#include "platform/engine.h"
#include "platform/object.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lifesim::test {

class HostProbe : public Component {
    LIFESIM_COMPONENT(HostProbe)
public:
    std::vector<std::string> lines; // one logged per frame, in order
    int clicks = 0;
    int total = 0;

    static void describe(Describe<HostProbe>& d) {
        d.field("lines", &HostProbe::lines);
        d.op("Click", &HostProbe::Click).op("Add", &HostProbe::Add);
        d.op("LoadOtherIn", &HostProbe::LoadOtherIn).op("QuitIn", &HostProbe::QuitIn);
        d.op("Fail", &HostProbe::Fail);
    }
    void Click() { ++clicks; }
    void Fail() { throw std::runtime_error("probe failure"); }
    void Add(int amount) { total += amount; }
    // Acts in the update of the given frame from now (1 = the next frame).
    void LoadOtherIn(int frames) { loadIn_ = frames; }
    void QuitIn(int frames) { quitIn_ = frames; }

protected:
    void onUpdate() override {
        if (next_ < lines.size()) log(lines[next_++]);
        std::string keys;
        for (int k = 1; k < int(KeyCode::Count); ++k)
            if (engine().keyDown(KeyCode(k))) keys += " " + std::string(keyName(KeyCode(k)));
        if (!keys.empty())
            log("keys" + keys + " in frame " + std::to_string(engine().frameCount()));
        if (loadIn_ > 0 && --loadIn_ == 0) engine().loadScene("Other");
        if (quitIn_ > 0 && --quitIn_ == 0) engine().quit();
    }

private:
    size_t next_ = 0;
    int loadIn_ = 0;
    int quitIn_ = 0;
};

} // namespace lifesim::test
