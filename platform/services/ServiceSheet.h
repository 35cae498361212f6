#pragma once
// The window's stand-in for a sheet a platform kit puts over the game and
// waits on: the store's purchase sheet, the ads kit's consent dialog. Its
// layout is a prefab with two buttons, whose handlers are "Confirm_OnClick"
// and "Cancel_OnClick", and texts the kit writes by path before showing it.
// Like the phone's own sheets it covers everything, the ads stand-in's
// banner too (a sheet at the bottom edge would have its lower button under
// it). No sheet is asked for while a full-screen ad is up.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Scene;
class GameObject;

class ServiceSheet final : public Component {
public:
    static constexpr int SORT_ORDER = 31000;

    // Text per path below the prefab's root ("Panel/Title").
    using Texts = std::vector<std::pair<std::string, std::string>>;

    // Makes the sheet, hidden, on a root object named `name` that survives
    // scene changes; none (logged) when the prefab cannot be spawned.
    static ServiceSheet* Spawn(Scene& scene, const std::string& name,
                               const std::string& prefabPath);

    // Writes the texts and shows the sheet; the player's button answers once
    // (true for confirm). A second question while one is open replaces it:
    // the first is answered as cancelled.
    void Ask(const Texts& texts, std::function<void(bool)> answer);
    bool IsOpen() const;
    GameObject* sheet() const { return m_sheet.Get(); }

private:
    void Answer(bool confirmed);

    Ref<GameObject> m_sheet;
    std::function<void(bool)> m_answer;
};

}  // namespace engine
