#pragma once
// A shared library opened when first wanted, for the kits only some runs use
// (sound, desktop notifications): a headless run never loads them, nor the
// dozens of libraries they bring with them. A library once opened stays for
// the whole process, as a linked one would.

#include <string>
#include <vector>

#include "platform/base/Expected.h"

namespace engine {

class SharedLibrary {
public:
    // Opens the library by its file name (its soname, e.g.
    // "libSDL2_mixer-2.0.so.0"), searched as the loader searches.
    static Expected<SharedLibrary> Open(const std::string& soname);

    // Points `function` at the library's symbol `name` (or a library it
    // brought in); a symbol that is not there is kept for Bound().
    template <class Function>
    void Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Find(name));
    }
    // Whether every Bind found its symbol; the error names those it did not.
    Status Bound() const;

private:
    SharedLibrary(void* handle, std::string soname)
        : m_handle(handle), m_soname(std::move(soname)) {}
    void* Find(const char* name);

    void* m_handle;
    std::string m_soname;
    std::vector<std::string> m_missing;
};

}  // namespace engine
