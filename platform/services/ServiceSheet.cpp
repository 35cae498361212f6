/*
 * Puts a hidden prefab on its own canvas and turns its two buttons into one yes-or-no callback.
 * Spawn builds the object and binds both buttons to Answer; Ask writes the texts, stores the
 * callback and shows the sheet; Answer hides the sheet and passes on the choice. A callback is
 * taken out of the member before it is run, so it cannot be called twice.
 */
#include "platform/services/ServiceSheet.h"

#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"

namespace engine {

static_assert(ServiceSheet::SORT_ORDER > AdPlaceholder::SORT_ORDER,
              "the phone's sheets cover the ads kit's banner");

ServiceSheet* ServiceSheet::Spawn(Scene& scene, const std::string& name,
                                  const std::string& prefabPath) {
    GameObject& root = scene.CreateObject(name);
    scene.SurviveSceneChange(root);
    root.AddComponent<Canvas>()->sortOrder = SORT_ORDER;
    auto sheet = Instantiate(scene, prefabPath, &root);
    if (!sheet) {
        log::Error(name + ": no sheet: " + sheet.error().message);
        return nullptr;
    }
    auto* dialog = root.AddComponent<ServiceSheet>();
    dialog->m_sheet = *sheet;
    (*sheet)->SetActive(false);
    BindHandler(**sheet, "Confirm_OnClick", [dialog] { dialog->Answer(true); });
    BindHandler(**sheet, "Cancel_OnClick", [dialog] { dialog->Answer(false); });
    return dialog;
}

void ServiceSheet::Ask(const Texts& texts, std::function<void(bool)> answer) {
    if (!m_sheet) return;
    // Taking the old callback out first means it hears false once, before the new texts are
    // written.
    if (auto earlier = std::exchange(m_answer, nullptr)) earlier(false);
    for (const auto& [path, text] : texts) {
        if (auto* label = FindWidget<Text>(*m_sheet, path)) {
            label->text = text;
        } else {
            log::Warning(gameObject().name() + ": the sheet has no text at " + path);
        }
    }
    m_answer = std::move(answer);
    m_sheet->SetActive(true);
}

bool ServiceSheet::IsOpen() const {
    return m_sheet && m_sheet->activeSelf();
}

void ServiceSheet::Answer(bool confirmed) {
    if (m_sheet) m_sheet->SetActive(false);
    // Hiding the sheet and emptying the member come before the call, so a callback may Ask the
    // next question: its sheet stays up and its answer stays stored.
    if (auto answer = std::exchange(m_answer, nullptr)) answer(confirmed);
}

}  // namespace engine
