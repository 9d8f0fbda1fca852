#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rp {

/// Identifies one listener of a UiEvent, for RemoveListener.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

/// An ordered list of listeners of a widget (a button's click, a slider's new value). Listeners
/// run in the order they were added. A listener added or removed while the event runs takes
/// effect from the next invocation, so a click handler may safely rebuild the list.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        ListenerId id{next_++};
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    /// Returns whether the listener was there.
    bool RemoveListener(ListenerId id) {
        return std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::uint64_t next_ = 1;
};

}  // namespace rp
