#pragma once
// What a backend keeps on an asset (an SDL texture on a Texture, a mixer
// chunk on an AudioClip). Either may go first: a handle destroyed with its
// asset releases the resource and leaves its backend's list; a backend that
// goes first releases every resource on its list and leaves the handles
// empty, so the assets upload again to whichever backend uses them next.

#include <cstddef>

#include "platform/render/LiveList.h"

namespace engine {

template <class Base, class Resource>
class BackendHandle final : public Base {
public:
    using Release = void (*)(Resource*);
    using List = LiveList<BackendHandle>;

    BackendHandle(List& list, Resource* resource, Release release)
        : m_list(&list), m_resource(resource), m_release(release) {
        list.Add(this, m_slot);
    }
    ~BackendHandle() override {
        if (!m_list) return;
        m_release(m_resource);
        m_list->Remove(m_slot);
    }
    BackendHandle(const BackendHandle&) = delete;
    BackendHandle& operator=(const BackendHandle&) = delete;

    Resource* resource() const { return m_resource; }
    bool BelongsTo(const List& list) const { return m_list == &list; }

    // For a backend that is going: releases every resource it made.
    static void ReleaseAll(List& list) {
        for (BackendHandle* handle : list.members()) {
            handle->m_release(handle->m_resource);
            handle->m_resource = nullptr;
            handle->m_list = nullptr;
        }
    }

private:
    List* m_list;
    Resource* m_resource;
    Release m_release;
    size_t m_slot = 0;
};

}  // namespace engine
