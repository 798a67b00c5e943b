// A list of callbacks raised by an ad object, or by the game itself for its own ad events.
//
//   AdEvent<const Reward&> earned;
//   AdEvent<const Reward&>::Token token = earned.subscribe([](const Reward& r) { ... });
//   earned.raise(reward);
//   earned.unsubscribe(token);
//
// Callbacks run in the order they subscribed. A callback may subscribe or unsubscribe while the
// event is being raised: one removed is not called after its removal, one added is first called by
// the next raise. A callback may even destroy the event's owner (a handler that frees the ad object
// whose event it is handling): the raise then stops after that callback.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace lifesim {

template <class... Args> class AdEvent {
public:
    using Callback = std::function<void(Args...)>;
    using Token = unsigned long long; // 0 is never handed out, so it can mean "not subscribed"

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;
    ~AdEvent() {
        state_->alive = false;
        state_->entries.clear();
    }

    Token subscribe(Callback callback) {
        Token token = state_->nextToken++;
        state_->entries.push_back({token, std::make_shared<Callback>(std::move(callback))});
        return token;
    }
    // Does nothing for a token that is not (or no longer) subscribed.
    void unsubscribe(Token token) {
        std::erase_if(state_->entries, [token](const Entry& e) { return e.token == token; });
    }
    void clear() { state_->entries.clear(); }
    std::size_t size() const { return state_->entries.size(); }
    bool empty() const { return state_->entries.empty(); }

    void raise(Args... args) const {
        // Only the shared state is touched from here on: it outlives this object if a callback
        // destroys it.
        std::shared_ptr<State> state = state_;
        std::vector<Entry> snapshot = state->entries;
        for (const Entry& entry : snapshot) {
            if (!state->alive) return;
            bool subscribed = std::any_of(state->entries.begin(), state->entries.end(),
                                          [&](const Entry& e) { return e.token == entry.token; });
            if (subscribed) (*entry.callback)(args...);
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Callback>
            callback; // shared, so a callback that unsubscribes itself lives on
    };
    struct State {
        std::vector<Entry> entries;
        Token nextToken = 1;
        bool alive = true;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace lifesim
