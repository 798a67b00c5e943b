// A list of callbacks raised by an ad object, or by the game itself for its own ad events.
//
//   AdEvent<const Reward&> earned;
//   AdEvent<const Reward&>::Token token = earned.subscribe([](const Reward& r) { ... });
//   earned.raise(reward);
//   earned.unsubscribe(token);
//
// A subscriber that lives apart from the event (a component on the game's own static events)
// holds an AdSubscription instead: it ends when it is destroyed or reassigned, so a callback never
// outlives the component whose members it uses.
//
//   AdSubscription reward_;                                  // a member of the component
//   reward_ = OnRewardedVideoCompletedEvent.connect([this] { pay(); });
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
#include <utility>
#include <vector>

namespace lifesim {

// One subscription to an AdEvent that ends with this object (or at end()); harmless once the
// event itself has gone.
class AdSubscription {
public:
    using Token = unsigned long long;
    // What an event offers its subscriptions.
    struct Source {
        virtual ~Source() = default;
        virtual void drop(Token token) = 0;
        virtual bool holds(Token token) const = 0;
    };

    AdSubscription() = default;
    AdSubscription(std::weak_ptr<Source> source, Token token)
        : source_(std::move(source)), token_(token) {}
    AdSubscription(AdSubscription&& other) noexcept
        : source_(std::move(other.source_)), token_(std::exchange(other.token_, 0)) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            end();
            source_ = std::move(other.source_);
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { end(); }

    void end() {
        if (auto source = source_.lock()) source->drop(token_);
        source_.reset();
        token_ = 0;
    }
    bool active() const {
        auto source = source_.lock();
        return source && source->holds(token_);
    }

private:
    std::weak_ptr<Source> source_;
    Token token_ = 0;
};

template <class... Args> class AdEvent {
public:
    using Callback = std::function<void(Args...)>;
    using Token = AdSubscription::Token; // 0 is never handed out, so it can mean "not subscribed"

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
    // A subscription that ends with the object returned: for subscribers that may go before the
    // event does.
    [[nodiscard]] AdSubscription connect(Callback callback) {
        return AdSubscription(state_, subscribe(std::move(callback)));
    }
    // Does nothing for a token that is not (or no longer) subscribed.
    void unsubscribe(Token token) { state_->drop(token); }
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
            if (state->holds(entry.token)) (*entry.callback)(args...);
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Callback>
            callback; // shared, so a callback that unsubscribes itself lives on
    };
    struct State : AdSubscription::Source {
        std::vector<Entry> entries;
        Token nextToken = 1;
        bool alive = true;
        void drop(Token token) override {
            std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
        }
        bool holds(Token token) const override {
            return std::any_of(entries.begin(), entries.end(),
                               [token](const Entry& e) { return e.token == token; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace lifesim
