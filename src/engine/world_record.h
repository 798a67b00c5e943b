// What a run records for its trace: every event goes to the listeners (the host's --trace, the
// script runner), errors also to standard error, stamped with the world's time and frame. The log
// lines, opened links and played clips are kept for tests and scripts to read, the latest of each
// only (recent_lines.h) so that a long run does not grow, and so are the component types that came
// to life (what a run reached, across its scene changes).
#pragma once

#include "engine/recent_lines.h"
#include "engine/trace_event.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lifesim {

struct TypeInfo;

class WorldRecord {
public:
    // The clock is the world's: scaled seconds and the frame number, read at each event.
    WorldRecord(const double& time, const long long& frame) : time_(time), frame_(frame) {}

    void addListener(std::function<void(const TraceEvent&)> listener);
    void report(TraceEvent::Kind kind, std::string text);
    void log(std::string_view line);
    void openedLink(std::string_view address);
    void playedClip(std::string_view name);
    void created(const TypeInfo& type) { typesCreated_.insert(&type); }

    const std::vector<std::string>& logLines() const { return logLines_.kept(); }
    const std::vector<std::string>& openedLinks() const { return openedLinks_.kept(); }
    const std::vector<std::string>& playedClips() const { return playedClips_.kept(); }
    // The same, numbered from the start of the run.
    const RecentLines& recentLogLines() const { return logLines_; }
    const RecentLines& recentOpenedLinks() const { return openedLinks_; }
    const RecentLines& recentPlayedClips() const { return playedClips_; }
    const std::unordered_set<const TypeInfo*>& typesCreated() const { return typesCreated_; }

private:
    const double& time_;
    const long long& frame_;
    std::vector<std::function<void(const TraceEvent&)>> listeners_;
    RecentLines logLines_;
    RecentLines openedLinks_;
    RecentLines playedClips_;
    std::unordered_set<const TypeInfo*> typesCreated_;
};

} // namespace lifesim
