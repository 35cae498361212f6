#pragma once
// How screen code reaches the widgets of its layout: by path of names below
// the layout's root, and by the handler names the layout gives its buttons.
//
//   BindHandler(root, "RetryStage_OnClick", [this] { RetryStage_OnClick(); });

#include <functional>
#include <string_view>

#include "platform/scene/GameObject.h"

namespace engine {

// The component of type T on the object at `path` below `root` ("" is the
// root itself); nullptr when there is no such object or component.
template <class T>
T* FindWidget(const GameObject& root, std::string_view path) {
    const GameObject* object = path.empty() ? &root : root.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// Adds `action` to the clicks of every button below `root` (hidden ones
// too) whose handler is `handler`; returns how many it bound. A handler the
// layout does not name binds nothing, which is logged as a warning.
int BindHandler(const GameObject& root, std::string_view handler,
                const std::function<void()>& action);

}  // namespace engine
