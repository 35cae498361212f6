/*
 * Counts haptic impacts; the post-increment tests the old count, so only the first logs.
 */
#include "platform/services/Haptics.h"

#include "platform/log/Log.h"

namespace engine {

void Haptics::MediumImpact() {
    if (m_impacts++ == 0)
        log::Info("haptics stand-in: this device has no vibration motor; impacts are not played");
}

}  // namespace engine
