#pragma once
// Weak handle to a scene object or component. Testing it is the liveness
// test: a destroyed target reads as absent.

#include <cassert>
#include <memory>

#include "platform/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)          // NOLINT(google-explicit-constructor)
        : m_token(target ? target->GetLifeToken() : nullptr), m_target(target) {}
    template <class U>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_token && m_token->object ? m_target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "dereferenced a dead reference");
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    // Two references are equal when they were made from the same target,
    // whether or not it is still alive.
    bool operator==(const Ref& other) const { return m_token == other.m_token; }
    bool operator==(const T* target) const { return Get() == target; }

    void Reset() {
        m_token.reset();
        m_target = nullptr;
    }

private:
    std::shared_ptr<LifeToken> m_token;
    T* m_target = nullptr;
};

}  // namespace engine
