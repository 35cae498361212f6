#pragma once
// Listeners added from code to a widget's event (a click, a new value).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    // A listener may add or clear listeners; those added run from the next call.
    void Invoke(Args... args) {
        const std::vector<Listener> current = m_listeners;
        for (const Listener& listener : current) listener(args...);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace engine
