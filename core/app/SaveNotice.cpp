/*
 * Each frame picks at most one notice from the store's state and shows it; a key joins m_told only
 * once its toast was shown, so a missing toast service or text is tried again next frame.
 */
#include "core/app/SaveNotice.h"

#include <algorithm>

#include "platform/app/Service.h"
#include "platform/services/Toast.h"
#include "presentation/Localization.h"

namespace app {

void SaveNotice::EndFrame() {
    const char* key = Due();
    if (!key) return;
    engine::Toast* toast = engine::Service<engine::Toast>::Get();
    const std::string text = localization::Text(key);
    if (!toast || text == key) return;
    toast->ShowLong(text);
    m_told.emplace_back(key);
}

const char* SaveNotice::Due() const {
    if (!m_store.damagedCopy().empty() && !Told(DAMAGED)) return DAMAGED;
    // Returns either way, so FAILING is not considered while the store is unavailable.
    if (!m_store.unavailable().empty()) return Told(UNAVAILABLE) ? nullptr : UNAVAILABLE;
    if (m_store.commitFailing() && !Told(FAILING)) return FAILING;
    return nullptr;
}

bool SaveNotice::Told(const char* key) const {
    return std::find(m_told.begin(), m_told.end(), key) != m_told.end();
}

}  // namespace app
