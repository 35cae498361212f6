/*
 * Shows one line of text at a time and takes it down after a set time. ShowLong stores the text
 * and its end time, and Update clears both text and view once that time is reached. The view is
 * optional: without one, the text is still logged and kept.
 */
#include "platform/services/Toast.h"

#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"

namespace engine {

Toast& Toast::Spawn(Scene& scene, const std::string& viewPrefab) {
    GameObject& root = scene.CreateObject("Toast");
    scene.SurviveSceneChange(root);
    root.AddComponent<Canvas>()->sortOrder = SORT_ORDER;
    auto* toast = root.AddComponent<Toast>();
    if (viewPrefab.empty()) return *toast;
    if (auto view = Instantiate(scene, viewPrefab, &root)) {
        toast->m_view = *view;
        (*view)->SetActive(false);
    } else {
        log::Warning("toast stand-in: no view: " + view.error().message);
    }
    return *toast;
}

void Toast::ShowLong(const std::string& text) {
    log::Info("toast: " + text);
    m_current = text;
    // A newer toast replaces the text and restarts the time: one shown at 10.0 goes at the first
    // Update from 13.5 on.
    m_hideAt = scene().time().realtimeSinceStartup + LONG_SECONDS;
    if (!m_view) return;
    if (auto* label = FindWidget<Text>(*m_view, "Label")) label->text = text;
    m_view->SetActive(true);
}

void Toast::Update() {
    if (m_current.empty() || scene().time().realtimeSinceStartup < m_hideAt) return;
    m_current.clear();
    if (m_view) m_view->SetActive(false);
}

}  // namespace engine
