#pragma once
// Showing and hiding optional references to scene objects (layout parts,
// an actor's pieces), any of which an asset may leave out.

#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace layoutshow {

template <class T>
void Show(const engine::Ref<T>& target, bool show) {
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        target->SetActive(show);
    } else {
        target->gameObject().SetActive(show);
    }
}

// Shows the first `count` of `list` and hides the others.
template <class T>
void ShowFirst(const std::vector<engine::Ref<T>>& list, int count) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) Show(list[i], i < count);
}

template <class T>
bool IsShown(const engine::Ref<T>& target) {
    return target && target->activeSelf();
}

}  // namespace layoutshow
