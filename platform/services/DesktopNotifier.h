#pragma once
// Shows a notification on the desktop, where the desktop has a notification
// service. The local notification stand-in uses one, when the build turns
// desktop notifications on, for reminders that come due while the game runs.

#include <string>

namespace engine {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Never fails the caller: a desktop without the service shows nothing.
    virtual void Show(const std::string& title, const std::string& body) = 0;
};

}  // namespace engine
