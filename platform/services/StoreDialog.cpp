/*
 * Shows a product on a prefab sheet and returns the player's choice through a callback. Spawn
 * loads the prefab hidden and binds both buttons to Answer; Ask fills in the labels, keeps the
 * callback and shows the sheet. Answer closes the sheet, then runs the callback it takes out of
 * the member, so a second press finds nothing to call.
 */
#include "platform/services/StoreDialog.h"

#include <utility>

#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"

namespace engine {

StoreDialog* StoreDialog::Spawn(Scene& scene, const std::string& prefabPath) {
    GameObject& root = scene.CreateObject("StoreDialog");
    scene.SurviveSceneChange(root);
    root.AddComponent<Canvas>()->sortOrder = SORT_ORDER;
    auto sheet = Instantiate(scene, prefabPath, &root);
    if (!sheet) {
        log::Error("store stand-in: no dialog: " + sheet.error().message);
        return nullptr;
    }
    auto* dialog = root.AddComponent<StoreDialog>();
    dialog->m_sheet = *sheet;
    (*sheet)->SetActive(false);
    BindHandler(**sheet, "Confirm_OnClick", [dialog] { dialog->Answer(true); });
    BindHandler(**sheet, "Cancel_OnClick", [dialog] { dialog->Answer(false); });
    return dialog;
}

void StoreDialog::Ask(const StoreProduct& product, const StoreDialogTexts& texts,
                      std::function<void(bool)> answer) {
    if (!m_sheet) return;
    // A path with no text in the prefab is skipped silently, and the remaining labels are still
    // written.
    const auto write = [this](const char* path, const std::string& text) {
        if (auto* label = FindWidget<Text>(*m_sheet, path)) label->text = text;
    };
    write("Panel/Title", product.title);
    write("Panel/Price", product.localizedPriceString);
    write("Panel/Confirm/Label", texts.confirm);
    write("Panel/Cancel/Label", texts.cancel);
    m_answer = std::move(answer);
    m_sheet->SetActive(true);
}

bool StoreDialog::IsOpen() const {
    return m_sheet && m_sheet->activeSelf();
}

void StoreDialog::Answer(bool confirmed) {
    // Must come before the callback: if that calls Ask for another product, hiding the sheet
    // afterwards would close the new question.
    if (m_sheet) m_sheet->SetActive(false);
    if (auto answer = std::exchange(m_answer, nullptr)) answer(confirmed);
}

}  // namespace engine
