/*
 * Holds a process-wide list of reset functions, which a new run calls in the order they were
 * added, beside helpers for the missing-instance log line and readable type names.
 */
#include "game/singleton/SingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/log/Log.h"

namespace singleton {

namespace {
// The function-local static is built on first use, so a registration made during another file's
// static initialisation still finds a constructed list.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool AddRunReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetForNewRun() {
    for (const auto& reset : Resets()) reset();
}

void LogMissing(std::string_view baseName, std::string_view typeName) {
    engine::log::Error(std::string(baseName) + " Instance Init ERROR - " + std::string(typeName));
}

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it has to be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

}  // namespace singleton
