/*
 * Turns each reported happening into a stamped event and hands it to the listeners within the same
 * call. The methods for log lines, links and clips store their text first and then go through
 * report, so a listener that reads those lists already finds the new entry.
 */
#include "engine/world_record.h"

#include <iostream>

namespace lifesim {

const char* traceKindName(TraceEvent::Kind kind) {
    switch (kind) {
    case TraceEvent::Kind::SceneChange: return "scene";
    case TraceEvent::Kind::Log: return "log";
    case TraceEvent::Kind::Error: return "error";
    case TraceEvent::Kind::OpenedLink: return "opened";
    case TraceEvent::Kind::PlayedClip: return "played";
    case TraceEvent::Kind::AdRequest: return "ad-request";
    case TraceEvent::Kind::AdShown: return "ad-shown";
    case TraceEvent::Kind::Purchase: return "purchase";
    }
    return "event";
}

void WorldRecord::addListener(std::function<void(const TraceEvent&)> listener) {
    listeners_.push_back(std::move(listener));
}

void WorldRecord::report(TraceEvent::Kind kind, std::string text) {
    // Printed before the event is built, because text is moved away on the next line.
    if (kind == TraceEvent::Kind::Error) std::cerr << "lifesim: " << text << '\n';
    TraceEvent event{kind, std::move(text), time_, frame_};
    // Listeners run in the order they were added. One must not add another from here: the growing
    // vector would invalidate this loop.
    for (auto& l : listeners_) l(event);
}

void WorldRecord::log(std::string_view line) {
    logLines_.add(line);
    report(TraceEvent::Kind::Log, std::string(line));
}

void WorldRecord::openedLink(std::string_view address) {
    openedLinks_.add(address);
    report(TraceEvent::Kind::OpenedLink, std::string(address));
}

void WorldRecord::playedClip(std::string_view name) {
    playedClips_.add(name);
    report(TraceEvent::Kind::PlayedClip, std::string(name));
}

} // namespace lifesim
