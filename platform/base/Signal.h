#pragma once
// A list of listeners called in subscription order: widget events (a click,
// a new value) and the game's upward notifications (a death, a changed count)
// alike, so that a lower layer tells a higher one without including it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
    struct State;

public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A copy starts with no listeners: they were bound to the original.
    Signal(const Signal& /*other*/) {}
    Signal& operator=(const Signal& /*other*/) { return *this; }

    // Ends its subscription when destroyed; harmless once the signal is gone,
    // so a component can hold one for a signal that may outlive it or not.
    class Connection {
    public:
        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        Connection(Connection&& other) noexcept { *this = std::move(other); }
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                Disconnect();
                m_state = std::move(other.m_state);
                m_id = std::exchange(other.m_id, 0);
            }
            return *this;
        }
        ~Connection() { Disconnect(); }

        void Disconnect() {
            if (auto state = m_state.lock()) state->Remove(m_id);
            m_state.reset();
            m_id = 0;
        }
        bool connected() const { return !m_state.expired() && m_id != 0; }

    private:
        friend class Signal;
        Connection(std::weak_ptr<State> state, int id) : m_state(std::move(state)), m_id(id) {}
        std::weak_ptr<State> m_state;
        int m_id = 0;
    };

    // The id to unsubscribe with.
    int Subscribe(Listener listener) {
        m_state->listeners.emplace_back(m_state->nextId, std::move(listener));
        return m_state->nextId++;
    }
    void Unsubscribe(int id) { m_state->Remove(id); }
    [[nodiscard]] Connection Connect(Listener listener) {
        return Connection(m_state, Subscribe(std::move(listener)));
    }
    void Clear() { m_state->listeners.clear(); }
    int size() const { return static_cast<int>(m_state->listeners.size()); }

    // A listener may subscribe or unsubscribe while it runs; the change
    // counts from the next Emit.
    void Emit(Args... args) const {
        const auto current = m_state->listeners;
        for (const auto& entry : current) entry.second(args...);
    }

private:
    struct State {
        std::vector<std::pair<int, Listener>> listeners;
        int nextId = 1;
        void Remove(int id) {
            std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace engine
