/*
 * Subscribes one action to each button under a root whose handler name matches, inactive ones
 * included, so screens that start hidden are bound as well. Finding none is logged, not treated as
 * fatal.
 */
#include "platform/ui/UiBindings.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace engine {

int BindHandler(const GameObject& root, std::string_view handler,
                const std::function<void()>& action) {
    int bound = 0;
    for (Button* button : root.GetComponentsInChildren<Button>(GameObject::Inactive::Include)) {
        if (button->handler != handler) continue;
        button->onClick.Subscribe(action);
        ++bound;
    }
    if (bound == 0)
        log::Warning("no button of " + root.name() + " has the handler " + std::string(handler));
    return bound;
}

}  // namespace engine
