#pragma once
// The window's stand-in for the store's own purchase sheet: the product, its
// price and two buttons, over every canvas of the game. Its layout is a
// prefab (the title at "Panel/Title", the price at "Panel/Price", buttons
// with the handlers "Confirm_OnClick" and "Cancel_OnClick" and their labels
// at "Panel/Confirm/Label" and "Panel/Cancel/Label").

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/services/PurchaseStore.h"

namespace engine {

class Scene;
class GameObject;

class StoreDialog final : public Component {
public:
    // Above the game's canvases, below the ads stand-in's screen.
    static constexpr int SORT_ORDER = 29000;

    // Makes the dialog on a root object that survives scene changes; none
    // (logged) when the prefab cannot be spawned.
    static StoreDialog* Spawn(Scene& scene, const std::string& prefabPath);

    // Shows the sheet for `product`; the player's button answers once.
    void Ask(const StoreProduct& product, const StoreDialogTexts& texts,
             std::function<void(bool)> answer);
    bool IsOpen() const;

private:
    void Answer(bool confirmed);

    Ref<GameObject> m_sheet;
    std::function<void(bool)> m_answer;
};

}  // namespace engine
