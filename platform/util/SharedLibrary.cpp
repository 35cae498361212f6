/*
 * Loads a library at run time and looks up its symbols, gathering the missing names so that one
 * Bound() call after the last Bind reports them together.
 */
#include "platform/util/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

Expected<SharedLibrary> SharedLibrary::Open(const std::string& soname) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = dlerror();
        return Error{"cannot load " + soname + ": " + (why ? why : "no reason given")};
    }
    return SharedLibrary(handle, soname);
}

void* SharedLibrary::Find(const char* name) {
    void* symbol = dlsym(m_handle, name);
    if (!symbol) m_missing.emplace_back(name);
    return symbol;
}

Status SharedLibrary::Bound() const {
    if (m_missing.empty()) return Ok();
    std::string names;
    for (const std::string& name : m_missing) names += (names.empty() ? "" : ", ") + name;
    return Error{m_soname + " lacks " + names};
}

}  // namespace engine
