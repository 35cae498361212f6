#pragma once
// What progress changes tell the screens and services that show them. Data
// code includes no screen and no ads service, so those subscribe here:
// the gold counter to goldChanged, the ads service to noAdsChanged (it reads
// the purchase flags again), the challenge screen to challengeChanged (its
// set or prize tier changed).

#include <functional>
#include <utility>
#include <vector>

class UserDataSignal {
public:
    using Listener = std::function<void()>;

    // The id to unsubscribe with.
    int Subscribe(Listener listener) {
        m_listeners.emplace_back(m_nextId, std::move(listener));
        return m_nextId++;
    }
    void Unsubscribe(int id) {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    // Calls every listener in subscription order. A listener may subscribe
    // or unsubscribe while it runs; the change counts from the next Emit.
    void Emit() const {
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners) listener();
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

struct UserDataEvents {
    UserDataSignal goldChanged;
    UserDataSignal noAdsChanged;
    UserDataSignal challengeChanged;
};
