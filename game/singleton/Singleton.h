#pragma once
// A plain object (not in the scene) created on first use under a lock.

#include <memory>
#include <mutex>

template <class T>
class Singleton {
public:
    static T* instance() {
        std::lock_guard<std::mutex> lock(_syncobj);
        if (!m_instance) m_instance = std::make_unique<T>();
        return m_instance.get();
    }

private:
    static inline std::mutex _syncobj;
    static inline std::unique_ptr<T> m_instance;
};
