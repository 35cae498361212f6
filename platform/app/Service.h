#pragma once
// The outside services of this run (store, settings, ads, haptics, ...),
// provided by the start-up code and reached by type. A service that was not
// provided reads as nullptr, which tests use to run without it.

namespace engine {

template <class T>
class Service {
public:
    static T* Get() { return s_instance; }
    static void Provide(T* instance) { s_instance = instance; }

private:
    static inline T* s_instance = nullptr;
};

// Provides a service for the lifetime of this object.
template <class T>
class ScopedService {
public:
    explicit ScopedService(T& instance) : m_previous(Service<T>::Get()) {
        Service<T>::Provide(&instance);
    }
    ~ScopedService() { Service<T>::Provide(m_previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* m_previous;
};

}  // namespace engine
